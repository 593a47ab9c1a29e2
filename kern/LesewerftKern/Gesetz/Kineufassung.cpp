#include "LesewerftKern/Gesetz/Kineufassung.hpp"

#include "LesewerftKern/Gesetz/Aenderungsbefehl.hpp"
#include "LesewerftKern/Gesetz/Fassung.hpp"

namespace LesewerftKern {

QString kiNormfrage() {
    return QStringLiteral(
        "Wende die Änderungsbefehle auf die geltende Fassung an. Antworte nur mit der neuen Fassung der ganzen Norm: "
        "jeden Absatz auf einer eigenen Zeile, vorn seine Nummer in Klammern wie „(1)“, einen aufgehobenen Absatz als "
        "„(3) (aufgehoben)“, ohne Überschrift und ohne weiteren Text.");
}

std::optional<std::vector<Normabsatz>> kiNeufassung(const QString& antwort, const std::vector<Normabsatz>& absaetze) {
    // The answer enters here: composed like the law texts it is matched with.
    std::vector<Aenderungsbefehl::Block> nummeriert;
    for (Aenderungsbefehl::Block& b : Aenderungsbefehl::bloecke(antwort.normalized(QString::NormalizationForm_C)))
        if (b.nummer) nummeriert.push_back(std::move(b));
    if (nummeriert.empty()) return std::nullopt;
    Fassung fassung(absaetze);
    fassung.fasse(nummeriert, false);
    return fassung.ergebnis(absaetze, true);
}

KIKontextlage kiKontext(const Projekt& projekt, const Norm& norm, const QString& befehle) {
    if (norm.projekt != projekt.id)
        return KIKontextlage::gesperrt(QStringLiteral("Das gehört zu einem anderen Projekt. So geht nichts hinaus."));
    if (const auto sperre = kiRegelSperre(projekt)) return KIKontextlage::gesperrt(*sperre);
    const QString befehl = befehle.trimmed();
    if (befehl.isEmpty()) return KIKontextlage::gesperrt(QStringLiteral("Füg zuerst den Änderungsbefehl ein."));
    QStringList geltend;
    for (const Normabsatz& a : norm.absaetze)
        if (!a.alt.isEmpty()) geltend << a.alt;
    KIKontext k;
    k.projekt = projekt.id;
    k.sieht = norm.zitat() + QStringLiteral(" in geltender Fassung und der Änderungsbefehl");
    k.text = QStringLiteral("Geltende Fassung von ") + norm.zitat() +
             (norm.titel.isEmpty() ? QString() : QStringLiteral(" (") + norm.titel + QLatin1Char(')')) +
             QStringLiteral(":\n") + geltend.join(QLatin1Char('\n')) +
             QStringLiteral("\n\nÄnderungsbefehle aus dem Entwurf:\n") + befehl;
    k.art = Rechenkern::KiKontextart::eigenerText;
    return KIKontextlage::bereit(std::move(k));
}

}  // namespace LesewerftKern

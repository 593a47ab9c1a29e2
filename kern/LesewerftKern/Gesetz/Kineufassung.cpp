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

}  // namespace LesewerftKern

#include "LesewerftKern/KI/KIBelegpruefung.hpp"

#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

namespace LesewerftKern {

const QString kiBelegfrage = QStringLiteral("Prüfe die Belege: Stützt die Quelle, was der Satz sagt?");

namespace {

const QString kiBelegAnweisung = QStringLiteral(
    "Antworte je Beleg in einer Zeile mit seiner Nummer, einem Urteil (stützt, stützt teilweise, stützt nicht, nicht "
    "prüfbar) und einem Satz Begründung, der die Stelle der Quelle nennt. Urteile nur nach dem, was hier von der Quelle "
    "steht; reicht das nicht, heißt es „nicht prüfbar“.");

// The first `n` user-perceived characters.
QString kiBelegZeichen(const QString& text, int n) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    int gezaehlt = 0;
    qsizetype stelle = 0;
    while (gezaehlt < n) {
        const qsizetype naechste = f.toNextBoundary();
        if (naechste < 0) return text;
        stelle = naechste;
        ++gezaehlt;
    }
    return text.left(stelle);
}

bool kiBelegZahlVorn(const QString& t) {
    if (t.isEmpty()) return false;
    const char32_t c = t.front().isHighSurrogate() && t.size() > 1 ? QChar::surrogateToUcs4(t[0], t[1]) : t[0].unicode();
    return QChar::isNumber(c);
}

}  // namespace

KIKontextlage kiBelegpruefung(const Projekt& projekt, const Textblatt& blatt, const QString& name,
                              const QHash<QString, Quelle>& quellen,
                              const QHash<QString, std::vector<Markierung>>& markierungen, std::int64_t anzahl) {
    if (blatt.projektId != projekt.id) return KIKontextlage::gesperrt(kiAndersProjekt);
    if (const auto sperre = kiRegelSperre(projekt)) return KIKontextlage::gesperrt(*sperre);
    const Rechenkern::Belegtext gelesen = Rechenkern::liesBelege(blatt.markdown.toStdString());
    if (gelesen.belege.empty())
        return KIKontextlage::gesperrt(QStringLiteral(
            "Auf diesem Blatt ist noch kein Beleg mit einer Quelle verknüpft. Setz einen mit @ in den Text, oder wähl im "
            "Menü „Format“ den Punkt „Belege im Text erkennen“."));

    QString nummeriert;
    {
        const QString text = QString::fromStdString(gelesen.text);
        int k = 0;
        for (const QChar c : text) {
            if (c == QChar(0xFFFC)) nummeriert += QStringLiteral("[%1]").arg(++k);
            else nummeriert += c;
        }
    }
    QStringList saetze;
    for (const QString& s : kiSaetze(nummeriert))
        if (const auto t = nichtLeer(s)) saetze << *t;

    static const QRegularExpression marke(QStringLiteral("\\[\\d+\\]"));
    const qsizetype grenze = Rechenkern::kiKontextgrenze(Rechenkern::KiKontextart::eigenerText);
    qsizetype verbraucht = kiSkalare(kiBelegAnweisung) + 2;
    QStringList bloecke;
    QSet<QString> gesendet;
    const std::int64_t n = static_cast<std::int64_t>(gelesen.belege.size());
    for (std::int64_t i = 0; i < std::min(anzahl, n); ++i) {
        const QString zeichen = QStringLiteral("[%1]").arg(i + 1);
        QString satz = zeichen;
        for (qsizetype s = 0; s < saetze.size(); ++s) {
            if (!saetze[s].contains(zeichen)) continue;
            satz = saetze[s];
            QString rest = saetze[s];
            rest.remove(marke);
            bool leer = true;
            for (const QChar c : rest)
                if (!c.isSpace() && !c.isPunct()) leer = false;
            if (s > 0 && leer) satz = saetze[s - 1] + QLatin1Char(' ') + saetze[s];
            break;
        }
        QStringList zeilen{zeichen + QStringLiteral(" Satz: „") + satz + QStringLiteral("“")};
        QSet<QString> dieser;
        for (const auto& teil : gelesen.belege[std::size_t(i)].teile) {
            const QString kennung = QString::fromStdString(teil.kennung);
            const auto q = quellen.constFind(kennung);
            std::optional<Rechenkern::Anzeige> anzeige;
            if (q != quellen.constEnd() && !q->nieAnKI()) {
                try {
                    anzeige = Rechenkern::anzeige(q->cslJson.toStdString());
                } catch (...) {
                }
            }
            if (!anzeige) {
                zeilen << QStringLiteral("Quelle: nicht prüfbar (ihre Angaben gehen nicht an die KI).");
                continue;
            }
            QString z = QStringLiteral("Quelle: ") + kurz(*anzeige) + QStringLiteral(". Titel: ") +
                        QString::fromStdString(anzeige->titel);
            const QString fundstelle = QString::fromStdString(teil.fundstelle);
            if (!fundstelle.isEmpty())
                z += QStringLiteral(". Fundstelle: ") + (kiBelegZahlVorn(fundstelle) ? QStringLiteral("S. ") : QString()) + fundstelle;
            zeilen << z;
            if (const auto abstract = nichtLeer(QString::fromStdString(anzeige->zusammenfassung)))
                zeilen << QStringLiteral("Abstract: ") + kiBelegZeichen(*abstract, 1500);
            const auto m = markierungen.constFind(kennung);
            if (m != markierungen.constEnd() && !m->empty()) {
                QStringList teile;
                for (std::size_t j = 0; j < m->size() && j < 5; ++j) {
                    QString t = QStringLiteral("„") + kiBelegZeichen((*m)[j].text, 400) + QStringLiteral("“");
                    if (!(*m)[j].seitenzahl.isEmpty()) t += QStringLiteral(" (S. ") + (*m)[j].seitenzahl + QLatin1Char(')');
                    teile << t;
                }
                zeilen << QStringLiteral("Markierungen: ") + teile.join(QLatin1Char(' '));
            }
            dieser.insert(kennung);
        }
        const QString block = zeilen.join(QLatin1Char('\n'));
        const qsizetype laenge = kiSkalare(block);
        if (verbraucht + laenge + 2 > grenze) break;
        verbraucht += laenge + 2;
        bloecke << block;
        gesendet.unite(dieser);
    }
    if (bloecke.isEmpty()) return KIKontextlage::gesperrt(QStringLiteral("Der erste Beleg ist zu lang für eine Anfrage."));
    const qsizetype k = bloecke.size();
    QString sieht = k == n ? (n == 1 ? QStringLiteral("den belegten Satz") : QStringLiteral("die %1 belegten Sätze").arg(n))
                           : QStringLiteral("die ersten %1 von %2 belegten Sätzen").arg(k).arg(n);
    sieht += QStringLiteral(" von Blatt „") + name + QStringLiteral("“");
    if (!gesendet.isEmpty())
        sieht += QStringLiteral(" und Titel, Abstract und Markierungen von ") +
                 (gesendet.size() == 1 ? QStringLiteral("1 Quelle") : QStringLiteral("%1 Quellen").arg(gesendet.size()));
    return KIKontextlage::bereit(KIKontext{projekt.id, sieht, kiBelegAnweisung + QStringLiteral("\n\n") + bloecke.join(QStringLiteral("\n\n")),
                                           Rechenkern::KiKontextart::eigenerText, KIGegenstand::ueberBlatt(blatt.id)});
}

}  // namespace LesewerftKern

// The editor controller's figure and table commands: inserting figures from
// files or image data (stored by the library off the interface thread), a
// table skeleton, and the width of a figure.
#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QPointer>
#include <QThreadPool>

#include <memory>

void Schreibsteuerung::abbildungsbreite(std::optional<int> breite) {
    if (!gezeigt_) return;
    if (!gezeigt_->abbildungsbreite(breite, gezeigt_->auswahl().first) && hinweis)
        hinweis(QStringLiteral("Setz die Schreibmarke in die Zeile einer Abbildung."));
}

void Schreibsteuerung::abbildungEinfuegen() {
    if (gezeigt_) emit abbildungWaehlen();
}

void Schreibsteuerung::setzeAbbildungenEinAusWahl(const QList<QUrl>& dateien) {
    if (gezeigt_ && !dateien.isEmpty()) setzeAbbildungenEin(dateien, gezeigt_);
}

void Schreibsteuerung::tabelleEinfuegen() {
    if (!gezeigt_) return;
    const QString beschriftung = LesewerftKern::beschriftungsvorgabe();
    const QString text = QStringLiteral("Tabelle: ") + beschriftung +
                         QStringLiteral("\n| Spalte 1 | Spalte 2 | Spalte 3 |\n|  |  |  |\n|  |  |  |\nQuelle: ");
    gezeigt_->setzeZeilenEin(text, 9, int(beschriftung.size()));
}

bool Schreibsteuerung::setzeAbbildungenEin(const QList<QUrl>& dateien, Feldzugang* feld) {
    std::vector<Ablageschritt> schritte;
    for (const QUrl& datei : dateien)
        schritte.push_back([datei](LesewerftKern::Bibliothek& b) { return b.legeAbbildungAb(datei); });
    return setzeEin(feld, std::move(schritte), LesewerftKern::beschriftungsvorgabe());
}

bool Schreibsteuerung::setzeAbbildungEin(const QByteArray& daten, Feldzugang* feld,
                                         const std::optional<QString>& beschriftung) {
    std::vector<Ablageschritt> schritte;
    schritte.push_back(
        [daten](LesewerftKern::Bibliothek& b) { return b.legeAbbildungAb(daten, QStringLiteral("Abbildung")); });
    const QString text =
        beschriftung && !beschriftung->isEmpty() ? *beschriftung : LesewerftKern::beschriftungsvorgabe();
    return setzeEin(feld, std::move(schritte), text);
}

bool Schreibsteuerung::setzeEin(Feldzugang* feld, std::vector<Ablageschritt> schritte, const QString& beschriftung) {
    if (!bibliothek || !feld || schritte.empty()) return false;
    struct Ertrag {
        QStringList namen;
        QStringList fehler;
    };
    auto ertrag = std::make_shared<Ertrag>();
    LesewerftKern::Bibliothek* bib = bibliothek;
    QPointer<Schreibsteuerung> selbst(this);
    QPointer<QObject> feldObjekt(feld->qobjekt());
    // Storing reads and writes files (a PDF becomes a picture): not on the
    // interface thread. Each step on its own: one bad file leaves the others.
    QThreadPool::globalInstance()->start([ertrag, bib, schritte = std::move(schritte), selbst, feldObjekt, feld,
                                          beschriftung] {
        for (const Ablageschritt& schritt : schritte) {
            try {
                ertrag->namen << schritt(*bib);
            } catch (const std::exception& e) {
                ertrag->fehler << LesewerftKern::meldung(e);
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ertrag, selbst, feldObjekt, feld, beschriftung] {
                if (!selbst) return;
                for (const QString& satz : ertrag->fehler)
                    if (selbst->fehler) selbst->fehler(satz);
                bool eingesetzt = false;
                // the field must still be the one cached for its sheet
                if (!ertrag->namen.isEmpty() && feldObjekt && selbst->felder_.value(feld->blatt(), nullptr) == feld) {
                    QStringList bloecke;
                    for (const QString& name : ertrag->namen)
                        bloecke << QStringLiteral("![") + beschriftung + QStringLiteral("](") + name +
                                       QStringLiteral(")\nQuelle: ");
                    eingesetzt = feld->setzeZeilenEin(bloecke.join(QLatin1Char('\n')), 2, int(beschriftung.size()));
                }
                emit selbst->abbildungenEingesetzt(eingesetzt);
            },
            Qt::QueuedConnection);
    });
    return true;
}

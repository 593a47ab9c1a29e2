// Figures and tables in the writing field: whole lines inserted at the
// selection, the width of a figure line, pasted pictures, and the room a
// figure line keeps below it for its picture.
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include "Arbeitsplatz/Blattbilder.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

bool Schreibfeld::setzeZeilenEin(const QString& text, int wahlVon, int wahlLaenge) {
    beendeEingabe();
    const auto [von, laenge] = auswahl_;
    const int bis = von + laenge;
    if (von < 0 || bis > letzterText_.size()) return false;
    if (bis > imDokument()) fuelleFertig();
    const QString& t = letzterText_;
    // the lines always stand as paragraphs of their own
    const QString vor = von == 0 || t[von - 1] == QChar(0x0A) ? QString() : QStringLiteral("\n");
    const QString nach = bis < t.size() && t[bis] != QChar(0x0A) ? QStringLiteral("\n") : QString();
    if (!ersetze(von, bis, vor + text + nach)) return false;
    selektiere(von + int(vor.size()) + wahlVon, wahlLaenge);
    return true;
}

std::optional<std::pair<std::pair<int, int>, LesewerftKern::Abbildungszeile>> Schreibfeld::abbildung(int an) const {
    const QString& t = letzterText_;
    an = std::clamp(an, 0, int(t.size()));
    const int anfang = an == 0 ? 0 : int(t.lastIndexOf(QChar(0x0A), an - 1)) + 1;
    int ende = int(t.indexOf(QChar(0x0A), an));
    if (ende < 0) ende = int(t.size());
    const auto zeile = LesewerftKern::abbildungszeile(t.mid(anfang, ende - anfang));
    if (!zeile) return std::nullopt;
    return std::make_pair(std::make_pair(anfang, ende), *zeile);
}

bool Schreibfeld::abbildungsbreite(std::optional<int> breite, int an) {
    const auto a = abbildung(an);
    if (!a) return false;
    const auto [anfang, ende] = a->first;
    const std::optional<QString> neu = LesewerftKern::mitBreite(letzterText_.mid(anfang, ende - anfang), breite);
    if (!neu) return false;
    // the width it has already: nothing to do, no step
    if (a->second.breite == breite) return true;
    if (ende > imDokument()) fuelleFertig();
    return ersetze(anfang, ende, *neu);
}

QVariantList Schreibfeld::abbildungsbreiten() {
    const auto eintrag = [](const char* titel, int breite) {
        return QVariantMap{{QStringLiteral("titel"), QString::fromUtf8(titel)}, {QStringLiteral("breite"), breite}};
    };
    return {eintrag("Wie das Bild", 0), eintrag("Ganze Breite", 100), eintrag("Zwei Drittel", 67),
            eintrag("Halbe Breite", 50), eintrag("Ein Drittel", 33)};
}

bool Schreibfeld::setzeBildEin(const QMimeData* daten) {
    Schreibsteuerung* s = steuerung();
    if (!daten || !s) return false;
    QByteArray bild = daten->data(QStringLiteral("image/png"));
    if (bild.isEmpty()) bild = daten->data(QStringLiteral("image/tiff"));
    if (bild.isEmpty() && daten->hasImage()) {
        const QImage b = qvariant_cast<QImage>(daten->imageData());
        QBuffer puffer(&bild);
        puffer.open(QIODevice::WriteOnly);
        b.save(&puffer, "PNG");
    }
    if (bild.isEmpty()) return false;
    return s->setzeAbbildungEin(bild, this, std::nullopt);
}

bool Schreibfeld::fuegeBildEin() {
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    // text goes in as text; only a paste without text is taken as a picture
    if (!daten || daten->hasText()) return false;
    return setzeBildEin(daten);
}

double Schreibfeld::abbildungsraum(const QString& zeile) const {
    const auto a = LesewerftKern::abbildungszeile(zeile);
    if (!a) return 0;
    const std::optional<QSize> g = Blattbilder::gemeinsam().groesse(a->datei, a->breite);
    return g ? g->height() + 16 : 0;
}

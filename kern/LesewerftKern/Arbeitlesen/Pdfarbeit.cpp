// The PDF reader: pages cut into lines from the text layer, pages without
// usable text recognised, then running heads, footnotes, the outline and
// the paragraphs. Poppler's documents and Tesseract's recogniser are made
// and used on the calling thread only.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Pdfseiten.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QFileInfo>
#include <QImage>

#include <poppler/qt6/poppler-qt6.h>

#include <atomic>
#include <memory>

namespace LesewerftKern {

namespace {

// Pictures for recognition: 2.5 pixels per point, 180 dots per inch.
constexpr double kPdfarbeitSkala = 2.5;

void pdfarbeitLesezeichen(const QVector<Poppler::OutlineItem>& items, int tiefe, std::vector<Lesezeichen>& aus) {
    for (const Poppler::OutlineItem& item : items) {
        if (item.isNull()) continue;
        const QString titel = item.name();
        const QSharedPointer<const Poppler::LinkDestination> ziel = item.destination();
        if (!titel.isEmpty() && ziel && ziel->pageNumber() >= 1) aus.push_back({titel, tiefe, ziel->pageNumber() - 1});
        if (item.hasChildren()) pdfarbeitLesezeichen(item.children(), tiefe + 1, aus);
    }
}

}  // namespace

Arbeitsdokument liesPdf(const QString& pfad, double frist, const Lesefortschritt& fortschritt, std::stop_token halt) {
    const auto melde = [&](double anteil, const QString& schritt) {
        if (fortschritt) fortschritt(Lesestand(anteil, schritt));
    };
    const QByteArray daten = arbeitBytes(pfad);
    std::unique_ptr<Poppler::Document> qt(Poppler::Document::loadFromData(daten));
    if (!qt)
        throw Lesefehler(QStringLiteral("Das PDF ließ sich nicht öffnen. Öffne es in einem PDF-Programm, sichere es "
                                        "neu und versuch es noch einmal."));
    if (qt->isLocked())
        throw Lesefehler(QStringLiteral("Das PDF ist mit einem Kennwort geschützt. Öffne es in einem PDF-Programm, "
                                        "sichere es ohne Kennwort und versuch es noch einmal."));
    const std::unique_ptr<Pdfdokument> dok = Pdfdokument::ausDaten(daten);
    if (!dok)
        throw Lesefehler(QStringLiteral("Das PDF ließ sich nicht öffnen. Öffne es in einem PDF-Programm, sichere es "
                                        "neu und versuch es noch einmal."));

    const int n = dok->seiten();
    std::vector<std::vector<Seitenzeile>> seiten;
    std::vector<double> hoehen;
    for (int c = 0; c < n; ++c) {
        if (halt.stop_requested()) throw Abgebrochen();
        if (c % 3 == 0 || c == n - 1)
            melde(0.03 + 0.8 * c / n, QStringLiteral("Seite %1 von %2 lesen").arg(c + 1).arg(n));
        const QSizeF groesse = dok->gezeigteGroesse(c);
        if (groesse.isEmpty()) {
            seiten.emplace_back();
            hoehen.push_back(0);
            continue;
        }
        std::vector<Seitenwort> woerter;
        for (Pdfwort& w : dok->gezeigteWoerter(c))
            woerter.push_back({std::move(w.text), w.box, std::move(w.schrift), w.groesse, w.leerDanach, w.drehung});
        seiten.push_back(zeilenAusWoertern(woerter, c));
        hoehen.push_back(groesse.height());
    }

    // Recognition of pages without usable text.
    std::vector<int> ungelesen;
    bool ohneSprachdaten = false;
    std::atomic<bool> abbruch = false;
    const std::stop_callback haltRuf(halt, [&abbruch] { abbruch = true; });
    const std::size_t duenn = duenneSeiten(seiten);
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        const Erkennungsgrund grund = erkennungsgrund(seiten, i, duenn);
        if (grund == Erkennungsgrund::keiner) continue;
        if (!ungelesen.empty()) {
            ungelesen.push_back(int(i) + 1);
            continue;
        }
        if (halt.stop_requested()) throw Abgebrochen();
        melde(0.03 + 0.8 * double(i) / std::max(n, 1),
              QStringLiteral("Seite %1 von %2: Text im Bild erkennen").arg(i + 1).arg(n));
        std::unique_ptr<Poppler::Page> seite(qt->page(int(i)));
        if (!seite) continue;
        const QSizeF g = dok->gezeigteGroesse(int(i));
        if (g.width() <= 0 || g.height() <= 0) continue;
        const QImage bild = seite->renderToImage(72 * kPdfarbeitSkala, 72 * kPdfarbeitSkala);
        if (bild.isNull()) continue;
        std::optional<std::vector<ErkannteZeile>> erkannt;
        try {
            erkannt = texterkennung(bild, frist, int(72 * kPdfarbeitSkala), &abbruch);
        } catch (const Lesefehler&) {
            ohneSprachdaten = true;
        }
        if (halt.stop_requested()) throw Abgebrochen();
        if (!erkannt) {
            ungelesen.push_back(int(i) + 1);
            continue;
        }
        std::vector<Bildzeile> bildzeilen;
        for (const ErkannteZeile& z : *erkannt) bildzeilen.push_back({z.text, z.box});
        std::vector<Seitenzeile> neu = erkannteSeitenzeilen(bildzeilen, int(i), g.width(), g.height(), kPdfarbeitSkala);
        if (erkannteErsetzen(grund, seiten[i], neu)) seiten[i] = std::move(neu);
    }
    passeErkannteAn(seiten);
    if (std::all_of(seiten.begin(), seiten.end(), [](const auto& s) { return s.empty(); })) {
        if (ohneSprachdaten)
            throw Lesefehler(QStringLiteral("In diesem PDF steht kein lesbarer Text, und für die Texterkennung fehlen "
                                            "die Sprachdaten (Pakete tesseract-ocr-deu und tesseract-ocr-eng)."));
        if (!ungelesen.empty())
            throw Lesefehler(
                QStringLiteral("Die Texterkennung antwortet gerade nicht. Versuch es in ein paar Minuten noch einmal."));
        throw Lesefehler(QStringLiteral("In diesem PDF steht kein lesbarer Text, auch die Texterkennung fand keinen. "
                                        "Nimm die Word-Datei oder einen schärferen Scan."));
    }

    melde(0.85, QStringLiteral("Kopf- und Fußzeilen entfernen"));
    entferneKopfUndFuss(seiten, hoehen);
    std::vector<Seitenzeile> zeilen;
    for (auto& s : seiten)
        for (Seitenzeile& z : s)
            if (!z.weg) zeilen.push_back(std::move(z));
    const double grund = grundgroesse(zeilen);
    markiereFussnoten(zeilen, hoehen, grund);

    melde(0.9, QStringLiteral("Gliederung erkennen"));
    std::vector<Lesezeichen> lesezeichen;
    pdfarbeitLesezeichen(qt->outline(), 1, lesezeichen);
    Gliederungsquelle quelle = Gliederungsquelle::muster;
    if (markiereLesezeichen(lesezeichen, zeilen)) quelle = Gliederungsquelle::lesezeichen;
    else if (markiereInhaltsverzeichnis(zeilen)) quelle = Gliederungsquelle::inhaltsverzeichnis;

    melde(0.95, QStringLiteral("Absätze zusammenfügen"));
    Arbeitsdokument d;
    d.name = QFileInfo(pfad).fileName();
    d.format = Arbeitsformat::pdf;
    const QString titel = qt->info(QStringLiteral("Title"));
    if (zeichenzahl(titel) >= 4) d.titel = titel;
    d.absaetze = pdfAbsaetze(zeilen, grund);
    d.quelle = quelle;
    d.ungelesen = std::move(ungelesen);
    return d;
}

}  // namespace LesewerftKern

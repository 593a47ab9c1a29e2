// Small PDFs written byte by byte for the tests of the PDF facility: pages
// with text at known places, crop boxes, rotation and page labels, so that
// every expected box can be worked out by hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pdfhilfen {

struct Seite {
    // Lines of text in Helvetica: (x, y of the baseline, size, text).
    struct Zeile {
        double x, y, groesse;
        QByteArray text;
    };
    std::vector<Zeile> zeilen;
    QByteArray schnitt;  // e.g. "50 100 562 742"; empty: none
    int drehung = 0;
};

// `labels`: the /Nums array of the catalogue's /PageLabels, empty for none.
inline QByteArray pdf(const std::vector<Seite>& seiten, const QByteArray& labels = {},
                      const QByteArray& info = {}) {
    std::vector<QByteArray> objekte;
    const int n = static_cast<int>(seiten.size());
    // 1 catalogue, 2 pages, 3 font, 4 info, then per page: page, contents.
    QByteArray katalog = "<< /Type /Catalog /Pages 2 0 R";
    if (!labels.isEmpty()) katalog += " /PageLabels << /Nums [" + labels + "] >>";
    objekte.push_back(katalog + " >>");
    QByteArray kinder;
    for (int i = 0; i < n; ++i) kinder += QByteArray::number(5 + 2 * i) + " 0 R ";
    objekte.push_back("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(n) + " >>");
    objekte.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objekte.push_back("<< " + info + " >>");
    for (int i = 0; i < n; ++i) {
        const Seite& s = seiten[i];
        QByteArray seite = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>"
                           " /Contents " + QByteArray::number(6 + 2 * i) + " 0 R";
        if (!s.schnitt.isEmpty()) seite += " /CropBox [" + s.schnitt + "]";
        if (s.drehung) seite += " /Rotate " + QByteArray::number(s.drehung);
        objekte.push_back(seite + " >>");
        QByteArray inhalt;
        for (const auto& z : s.zeilen)
            inhalt += "BT /F1 " + QByteArray::number(z.groesse) + " Tf " + QByteArray::number(z.x) + " " +
                      QByteArray::number(z.y) + " Td (" + z.text + ") Tj ET\n";
        objekte.push_back("<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream");
    }
    QByteArray aus = "%PDF-1.4\n";
    std::vector<qsizetype> stellen;
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        stellen.push_back(aus.size());
        aus += QByteArray::number(static_cast<int>(i + 1)) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = aus.size();
    aus += "xref\n0 " + QByteArray::number(static_cast<int>(objekte.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype s : stellen) aus += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    aus += "trailer\n<< /Size " + QByteArray::number(static_cast<int>(objekte.size() + 1)) +
           " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return aus;
}

inline Seite textseite(const QByteArray& text, double x = 100, double y = 700) { return Seite{{{x, y, 12, text}}, {}, 0}; }
inline Seite leerseite() { return Seite{}; }

}  // namespace pdfhilfen

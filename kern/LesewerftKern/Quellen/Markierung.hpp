// A highlight in a source's PDF (or a quotation kept without a place in it)
// and its rectangles, in PDF user space: points, origin at the lower left of
// the page, a larger y lies higher up.
#pragma once

#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Rechteck {
    int seite = 0;
    double x = 0, y = 0, breite = 0, hoehe = 0;
    bool operator==(const Rechteck&) const = default;
};

struct Markierung {
    QString id;
    QString quelleId;
    std::optional<int> seite;  // none: detached from the PDF
    QString seitenzahl;
    std::vector<Rechteck> rechtecke;
    QString text;
    QString notiz;
    QDateTime erstellt;
    Schlagwortfarbe farbe = Schlagwortfarbe::grau;

    static constexpr const char* databaseTableName = "markierung";

    static Markierung ausZeile(const Anweisung& zeile);
    // Insert, or every column of the row with this id.
    void speichere(Verbindung& v) const;

    bool operator==(const Markierung&) const = default;
};

// The rectangles as the column keeps them: a compact JSON array, keys sorted.
QString rechteckeJson(const std::vector<Rechteck>& r);
// Rectangles of the column; unreadable parts are left out.
std::vector<Rechteck> rechteckeAusJson(const QString& json);
// The record's encoded form with the keys of its fields; a missing page is
// left out.
QByteArray markierungJson(const Markierung& m);
std::optional<Markierung> markierungAusJson(const QByteArray& json);

// Reading order: placed before detached; by page, then higher on the page
// first; detached ones by creation time.
bool lesereihenfolge(const Markierung& a, const Markierung& b);

// "Zuletzt auf S. 3 von 10", "Noch nicht gelesen", or none without a PDF.
struct Quelle;
std::optional<QString> lesestandsatz(const Quelle& q);

}  // namespace LesewerftKern

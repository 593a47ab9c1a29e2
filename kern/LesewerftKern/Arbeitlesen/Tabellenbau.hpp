// A table being read from a Word or OpenDocument body, shared by both
// readers: its finished rows, the row and the cell being read. A nested
// table becomes text of its outer cell; rows without any text are dropped.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace LesewerftKern {

struct Tabellenbau {
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString zelle;
};

// A paragraph's text, already trimmed, added to the innermost open cell.
inline void tabellentext(std::vector<Tabellenbau>& tabellen, const QString& text) {
    if (text.isEmpty()) return;
    QString& zelle = tabellen.back().zelle;
    if (!zelle.isEmpty()) zelle += QLatin1Char(' ');
    zelle += text;
}

inline void zelleFertig(std::vector<Tabellenbau>& tabellen) {
    if (!tabellen.empty()) tabellen.back().zeile.push_back(tabellen.back().zelle);
}

inline void zeileFertig(std::vector<Tabellenbau>& tabellen) {
    if (!tabellen.empty()) tabellen.back().zeilen.push_back(tabellen.back().zeile);
}

// Closes the innermost table: into its outer cell as "a | b / c | d", or as
// a table paragraph of the result.
inline void tabelleFertig(std::vector<Tabellenbau>& tabellen, std::vector<Rohabsatz>& ergebnis) {
    if (tabellen.empty()) return;
    Tabellenbau t = std::move(tabellen.back());
    tabellen.pop_back();
    std::vector<QStringList> behalten;
    for (QStringList& z : t.zeilen)
        if (std::any_of(z.begin(), z.end(), [](const QString& c) { return !c.isEmpty(); })) behalten.push_back(std::move(z));
    if (!tabellen.empty()) {
        QStringList zeilen;
        for (const QStringList& z : behalten) zeilen.push_back(z.join(QStringLiteral(" | ")));
        tabellen.back().zelle += zeilen.join(QStringLiteral(" / "));
        return;
    }
    Rohabsatz r;
    r.art = Rohabsatz::Art::tabelle(0, std::nullopt, std::move(behalten));
    ergebnis.push_back(std::move(r));
}

}  // namespace LesewerftKern

// The records of the study data that screens outside the data workshops
// read: interviews, data tables, categories of the code system and
// calculations, each with the fields shown for it. The core has records of
// the same names in its namespace; where a file sees both, these are named
// with "::".
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct Interview {
    QString id;
    QString kuerzel;  // the short code, shown as its title
};

struct Datentabelle {
    QString id;
    QString name;
};

struct Kategorie {
    QString id;
    QString name;
};

struct Rechnung {
    QString id;
    // The columns of its data table the calculation uses, by position.
    std::vector<int> spalten;
    // The title from the table's column headers; a column the headers lack
    // is named "Spalte fehlt".
    QString titel(const QStringList& kopf) const {
        QStringList teile;
        for (int s : spalten) teile << (s >= 0 && s < kopf.size() ? kopf[s] : QStringLiteral("Spalte fehlt"));
        return teile.join(QStringLiteral(" · "));
    }
};

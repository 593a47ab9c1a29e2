// A highlight in a source's PDF, as the window's sheets and quick look carry
// it: a plain record compared by all of its fields.
#pragma once

#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

struct Markierung {
    QString id;
    QString quelleId;
    std::optional<int> seite;
    QString seitenzahl;
    QList<QRectF> rechtecke;
    QString text;
    QString notiz;
    QDateTime erstellt;
    std::optional<LesewerftKern::Schlagwortfarbe> farbe;

    bool operator==(const Markierung&) const = default;
};

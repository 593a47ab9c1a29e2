// The import plan: the sheets an edited split becomes, each with its place
// group, its markdown and the Word comments of its paragraphs.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Einfuhr/Aufteilung.hpp"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Einfuhrblatt {
    Lage lage = Lage::haupt;
    QString markdown;
    std::vector<int> teile;
    std::vector<Wordkommentar> kommentare;
    bool operator==(const Einfuhrblatt&) const = default;
};

// Stores a figure's image under a suggested name and answers the name the
// sheet refers to, or none when it was not stored.
using Bildablage = std::function<std::optional<QString>(const QByteArray& daten, const QString& name)>;

std::vector<Einfuhrblatt> einfuhrplan(const Aufteilung& aufteilung, const Bildablage& bild);
// The markdown of one sheet made of these parts.
QString einfuhrmarkdown(const std::vector<const Arbeitsteil*>& teile, const Bildablage& bild);
// One footnote as inline markdown "^[…]"; empty when nothing is left of it.
QString einfuhrfussnote(const QString& text);

}  // namespace LesewerftKern

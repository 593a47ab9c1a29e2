// The side parts of a Word package that the document reader needs before it
// walks the main part: styles, numbering, footnotes and endnotes, image
// relationships, comments and the title. Each reader takes the bytes of one
// member (none when the package lacks it, which gives the empty result).
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <stop_token>
#include <vector>

namespace LesewerftKern {

class Muster;

// One style, as far as the import needs it; an absent field means the style
// says nothing and its base is asked.
struct Vorlage {
    QString name;
    std::optional<QString> basis;
    std::optional<int> ebene;  // outline level as written, 0 the top
    std::optional<QString> numId;
    std::optional<int> ilvl;
    std::optional<bool> fett;
    std::optional<bool> kursiv;
    std::optional<double> groesse;
    std::optional<bool> haengend;
};

struct Vorlagen {
    QHash<QString, Vorlage> je;
    std::optional<double> grundgroesse;

    // The style, its base, the base's base, … at most 12.
    std::vector<const Vorlage*> kette(const std::optional<QString>& id) const;
    // Heading level 1 to 9 from the outline level or a heading name.
    std::optional<int> ebene(const std::optional<QString>& id) const;
    // Whether a display name along the chain, lower-cased, matches wholly.
    bool hatName(const std::optional<QString>& id, const Muster& muster) const;
};

using Nummerierung = QHash<QString, std::map<int, bool>>;  // numId → level → bullet

Vorlagen liesVorlagen(const std::optional<QByteArray>& xml, std::stop_token halt = {});
Nummerierung liesNummerierung(const std::optional<QByteArray>& xml, std::stop_token halt = {});
QHash<QString, QString> liesNoten(const std::optional<QByteArray>& xml, std::stop_token halt = {});
// The title of Word's or OpenDocument's document properties; never fails.
std::optional<QString> liesTitel(const std::optional<QByteArray>& xml);
// Relationship id → package path of an embedded image; never fails.
QHash<QString, QString> liesBezuege(const std::optional<QByteArray>& xml);
// Comment id → comment with its replies; `zitat` and `kontext` stay empty.
QHash<QString, Wordkommentar> liesKommentare(const std::optional<QByteArray>& kommentare,
                                             const std::optional<QByteArray>& erweitert,
                                             std::stop_token halt = {});
// Non-overlapping occurrences of `muster` in `daten`.
qsizetype zahl(const QByteArray& muster, const QByteArray& daten);

// The file endings that count as images.
bool istBildendung(const QString& endungKlein);

}  // namespace LesewerftKern

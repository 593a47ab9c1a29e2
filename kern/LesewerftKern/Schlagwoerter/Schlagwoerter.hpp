// Keywords: free labels of sources and sheets that are nothing but their
// text, shared by all projects. Two texts name the same keyword when they are
// equal ignoring case; the spelling already stored wins. A keyword may carry
// one of six named colours.
#pragma once

#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace LesewerftKern {

// The dot drawn before a keyword: a colour the user chose, or a place in the
// views' palette of shades.
struct Schlagwortpunkt {
    struct Gewaehlt {
        Schlagwortfarbe farbe;
        bool operator==(const Gewaehlt&) const = default;
    };
    struct Reihe {
        int stelle;
        bool operator==(const Reihe&) const = default;
    };
    std::variant<Gewaehlt, Reihe> fall;
    bool operator==(const Schlagwortpunkt&) const = default;
};

// The cleaned text of a name the user typed: white space runs made one blank,
// cut to 60 user-perceived characters, blanks and tabs trimmed. May be empty.
QString bereinigt(const QString& text);
// The stored spelling of a keyword (on sources, sheets or only as a coloured
// name), or none.
std::optional<QString> gespeichert(Verbindung& v, const QString& name);
// Whether an item with these keywords passes a keyword filter.
bool passt(const QStringList& schlagwoerter, const QString& zu);
// At most five suggestions while typing: known keywords not yet given that
// begin with the text, then those that contain it.
QStringList schlagwortvorschlaege(const QString& text, const QStringList& alle, const QStringList& vergeben);
// The keyword of a search text that begins with "#", unchanged; else none.
std::optional<QString> schlagwortsuche(const QString& text);
// The spelling to use for a typed keyword: the known one, else the cleaned
// text; none when the text is empty after cleaning.
std::optional<QString> vorhandenesSchlagwort(const QString& text, const QStringList& aus);
Schlagwortpunkt schlagwortpunkt(const QString& name, const QHash<QString, Schlagwortfarbe>& farben,
                                const QStringList& reihe, int stufen);

}  // namespace LesewerftKern

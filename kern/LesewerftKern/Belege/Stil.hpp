// A citation style a project can use: the five that come with the
// application and the library's own ones, and the choice of a project's
// style from the available ones.
#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Stil {
    QString kennung;
    QString titel;
    bool nummeriert = false;
    bool hatVerzeichnis = true;
    bool operator==(const Stil&) const = default;

    // "apa", "APA 7": the default style.
    static const Stil& apa();
    // The built-in styles in menu order.
    static const std::vector<Stil>& mitgeliefert();

    struct Wahl;
    static Wahl waehle(const std::optional<QString>& kennung, const std::vector<Stil>& aus);
};

inline size_t qHash(const Stil& s, size_t seed = 0) {
    return qHashMulti(seed, s.kennung, s.titel, s.nummeriert, s.hatVerzeichnis);
}

struct Stil::Wahl {
    Stil stil;
    // The id that was asked for and is not available (an own style's name
    // without "eigen:").
    std::optional<QString> fehlt;
};

}  // namespace LesewerftKern

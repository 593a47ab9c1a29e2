// The CSL style model: the element tree of a style with its macros, the
// locale blocks it carries and the options its elements inherit.
#pragma once

#include "zitieren/sprache.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::csl {

struct Knoten {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attribute;
    std::vector<Knoten> kinder;
    std::string text;

    const std::string* attr(std::string_view k) const {
        for (const auto& [n, w] : attribute)
            if (n == k) return &w;
        return nullptr;
    }
    std::string attr_oder(std::string_view k, std::string_view vorgabe = {}) const {
        const std::string* w = attr(k);
        return w ? *w : std::string(vorgabe);
    }
    const Knoten* kind(std::string_view n) const {
        for (const auto& k : kinder)
            if (k.name == n) return &k;
        return nullptr;
    }
};

// Reads an XML element tree (local names, attributes, direct text).
std::optional<Knoten> lies_xml(const std::string& text, std::string& fehler);

enum class Stilart { Unabhaengig, Abhaengig };

struct Stil {
    std::shared_ptr<const Knoten> wurzel;
    Stilart art = Stilart::Unabhaengig;
    std::string klasse;  // "in-text" or "note"
    std::string standardsprache;
    std::string titel;
    std::string eltern;  // the independent parent of a dependent style
    std::vector<std::string> zitierformate;
    std::map<std::string, const Knoten*> makros;
    const Knoten* zitat = nullptr;
    const Knoten* verzeichnis = nullptr;
    std::vector<Sprache> sprachbloecke;

    bool istNote() const { return klasse == "note"; }
    bool istNumerisch() const;
};

struct Stilfehler {
    std::string grund;
};

// Parses a style, independent or dependent; a dependent style has no
// citation of its own. Throws Stilfehler with the reason.
Stil lies_stil(const std::string& csl);

}  // namespace rechenkern::csl

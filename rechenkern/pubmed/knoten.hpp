// A small element tree of an XML answer (PubMed's records, arXiv's feed).
// The document is read by pugixml without entity expansion, without the
// document type and without any outside loading; references are resolved
// here, so that an undefined entity contributes nothing instead of text the
// service never meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::pubmed {

// One element. Its character data is kept once: `eigentext` holds the data
// that stands directly in the element, and `einschub[i]` the place in it at
// which the text of child i follows, so that the whole text of an element
// (its own and that of all descendants, in document order) is put together
// only when a reader asks for it.
struct Knoten {
    std::string name;                                           // local name
    std::vector<std::pair<std::string, std::string>> attribute;  // local name, resolved value
    std::vector<Knoten> kinder;
    std::string eigentext;
    std::vector<std::size_t> einschub;

    // All character data inside the element, descendants included.
    std::string text() const;
    // The text with runs of white space made one blank, trimmed, in NFC;
    // nothing when empty.
    std::optional<std::string> rein() const;
    // The children with exactly this name, in document order.
    std::vector<const Knoten*> alle(std::string_view name) const;
    // The first child with this name.
    const Knoten* erstes(std::string_view name) const;
    // Follows the path by first children and gives the cleaned text there.
    std::optional<std::string> wert(std::initializer_list<std::string_view> pfad) const;
    // The value of the first attribute with this local name.
    const std::string* attribut(std::string_view name) const;
};

// The cleaned form of any text: white space runs as one blank, trimmed, NFC.
std::optional<std::string> rein(std::string_view text);

// The tree of a whole document: the last top-level element, or nothing when
// the document holds no element. A document that cannot be read raises
// ZitierFehler::UnlesbareDatei with "XML zu tief verschachtelt" (more than 64
// open elements), "XML nicht vollständig" (input ends inside an element) or
// "XML nicht lesbar: " and what is wrong with its line and column.
std::optional<Knoten> baum(std::string_view xml);

}  // namespace rechenkern::pubmed

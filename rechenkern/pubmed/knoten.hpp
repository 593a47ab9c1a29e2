// The elements of an XML answer (PubMed's records, arXiv's feed), read in
// place from the document that pugixml parsed: nothing of the document is
// copied until a reader asks for a text. The document is parsed without
// entity expansion, without the document type and without any outside
// loading; references are resolved here, so that an undefined entity
// contributes nothing instead of text the service never meant.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::pubmed {

// One element of a parsed document, or none (`!knoten`). A view: it lives
// only as long as the tree it was taken from.
class Knoten {
public:
    Knoten() = default;
    explicit Knoten(pugi::xml_node element) : element_(element) {}

    explicit operator bool() const { return static_cast<bool>(element_); }

    // The local name (after the first ":"), ill-formed UTF-8 replaced.
    std::string name() const;
    // Whether the local name is exactly `name` (compared as bytes; meant for
    // the ASCII names the readers look for).
    bool heisst(std::string_view name) const;
    // The attributes in document order: local name and resolved value; one
    // whose value holds a broken or undefined reference is left out.
    std::vector<std::pair<std::string, std::string>> attribute() const;
    // The value of the first attribute with this local name among those
    // `attribute` keeps.
    std::optional<std::string> attribut(std::string_view name) const;

    // The child elements in document order.
    std::vector<Knoten> kinder() const;
    // The children with exactly this name, in document order.
    std::vector<Knoten> alle(std::string_view name) const;
    // The first child with this name, or none.
    Knoten erstes(std::string_view name) const;

    // All character data inside the element, descendants included.
    std::string text() const;
    // The text with runs of white space made one blank, trimmed, in NFC;
    // nothing when empty.
    std::optional<std::string> rein() const;
    // Follows the path by first children and gives the cleaned text there.
    std::optional<std::string> wert(std::initializer_list<std::string_view> pfad) const;

private:
    pugi::xml_node element_;
};

// A whole parsed document; its root element is the tree's own `Knoten`.
class Baum : public Knoten {
public:
    Baum(std::unique_ptr<pugi::xml_document> dokument, pugi::xml_node wurzel)
        : Knoten(wurzel), dokument_(std::move(dokument)) {}

private:
    std::unique_ptr<pugi::xml_document> dokument_;
};

// The cleaned form of any text: white space runs as one blank, trimmed, NFC.
std::optional<std::string> rein(std::string_view text);

// The tree of a whole document: the last top-level element, or nothing when
// the document holds no element. A document that cannot be read raises
// ZitierFehler::UnlesbareDatei with "XML zu tief verschachtelt" (more than 64
// open elements), "XML nicht vollständig" (input ends inside an element) or
// "XML nicht lesbar: " and what is wrong with its line and column. The whole
// root element is checked here, so that reading its texts later never fails.
std::optional<Baum> baum(std::string_view xml);

}  // namespace rechenkern::pubmed

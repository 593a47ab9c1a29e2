// Reading CSL styles.

#include "zitieren/stil.hpp"

#include <pugixml.hpp>

#include <functional>

namespace rechenkern::csl {

namespace {

std::string lokal(const char* name) {
    std::string n = name;
    const auto p = n.find(':');
    return p == std::string::npos ? n : n.substr(p + 1);
}

Knoten baue(const pugi::xml_node& x) {
    Knoten k;
    k.name = lokal(x.name());
    for (const pugi::xml_attribute& a : x.attributes()) {
        std::string n = a.name();
        if (n.rfind("xmlns", 0) == 0) continue;
        k.attribute.emplace_back(lokal(n.c_str()), a.value());
    }
    for (const pugi::xml_node& c : x.children()) {
        if (c.type() == pugi::node_element) k.kinder.push_back(baue(c));
        else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) k.text += c.value();
    }
    return k;
}


}  // namespace

std::optional<Knoten> lies_xml(const std::string& text, std::string& fehler) {
    pugi::xml_document dok;
    const pugi::xml_parse_result r =
        dok.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!r) {
        fehler = std::string("XML nicht lesbar: ") + r.description() + " (Byte " + std::to_string(r.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node wurzel = dok.document_element();
    if (!wurzel) {
        fehler = "Das XML hat kein Element.";
        return std::nullopt;
    }
    return baue(wurzel);
}

bool Stil::istNumerisch() const {
    for (const std::string& f : zitierformate)
        if (f == "numeric") return true;
    return false;
}

Stil lies_stil(const std::string& csl) {
    std::string fehler;
    auto wurzel = lies_xml(csl, fehler);
    if (!wurzel) throw Stilfehler{fehler};
    if (wurzel->name != "style") throw Stilfehler{"Das Wurzelelement ist nicht style, sondern " + wurzel->name + "."};
    Stil s;
    auto geteilt = std::make_shared<Knoten>(std::move(*wurzel));
    s.wurzel = geteilt;
    const Knoten& w = *geteilt;
    s.klasse = w.attr_oder("class", "in-text");
    s.standardsprache = w.attr_oder("default-locale");
    bool hatEltern = false;
    if (const Knoten* info = w.kind("info")) {
        for (const Knoten& k : info->kinder) {
            if (k.name == "title") s.titel = k.text;
            else if (k.name == "category") {
                if (const std::string* f = k.attr("citation-format")) s.zitierformate.push_back(*f);
            } else if (k.name == "link" && k.attr_oder("rel") == "independent-parent") {
                hatEltern = true;
                s.eltern = k.attr_oder("href");
            }
        }
    }
    for (const Knoten& k : w.kinder) {
        if (k.name == "macro") {
            const std::string* n = k.attr("name");
            if (!n) throw Stilfehler{"Ein Makro hat keinen Namen."};
            s.makros[*n] = &k;
        } else if (k.name == "citation") {
            s.zitat = &k;
        } else if (k.name == "bibliography") {
            s.verzeichnis = &k;
        } else if (k.name == "locale") {
            s.sprachbloecke.push_back(lies_sprache(k));
        }
    }
    if (!s.zitat) {
        if (hatEltern) {
            s.art = Stilart::Abhaengig;
            return s;
        }
        throw Stilfehler{"Der Stil hat kein Element citation."};
    }
    if (!s.zitat->kind("layout")) throw Stilfehler{"Das Element citation hat kein layout."};
    if (s.verzeichnis && !s.verzeichnis->kind("layout")) throw Stilfehler{"Das Element bibliography hat kein layout."};
    // Every macro that is called must exist; an unknown one would leave a
    // silent hole in every reference.
    std::function<void(const Knoten&)> pruefe = [&](const Knoten& k) {
        if (const std::string* m = k.attr("macro"); m && (k.name == "text" || k.name == "key"))
            if (!s.makros.count(*m)) throw Stilfehler{"Das Makro " + *m + " fehlt."};
        for (const Knoten& c : k.kinder) pruefe(c);
    };
    pruefe(w);
    return s;
}

}  // namespace rechenkern::csl

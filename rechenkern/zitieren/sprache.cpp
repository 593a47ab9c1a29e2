// Reading CSL locales and looking terms up along a locale chain.

#include "zitieren/sprache.hpp"

#include "zitieren/stil.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace rechenkern::csl {

namespace {

const char* const SPRACHORDNER = "/usr/share/citation-style-language/locales";

}  // namespace

// A term written over several lines with nothing but the layout's white
// space in it is an empty term, not a line break.
static std::string begriffstext(const std::string& t) {
    if (t.find('\n') != std::string::npos && t.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    return t;
}

Sprache lies_sprache(const Knoten& locale) {
    Sprache s;
    for (const auto& [n, w] : locale.attribute)
        if (n == "lang") s.code = w;
    for (const Knoten& k : locale.kinder) {
        if (k.name == "terms") {
            for (const Knoten& t : k.kinder) {
                if (t.name != "term") continue;
                const std::string name = t.attr_oder("name");
                Begriff b;
                if (const Knoten* e = t.kind("single")) {
                    b.einzahl = begriffstext(e->text);
                    if (const Knoten* m = t.kind("multiple")) b.mehrzahl = begriffstext(m->text);
                } else {
                    b.einzahl = begriffstext(t.text);
                    b.mehrzahl = b.einzahl;
                }
                b.geschlecht = t.attr_oder("gender");
                b.passung = t.attr_oder("match");
                if (name.rfind("ordinal", 0) == 0) s.hatOrdinale = true;
                const std::string schl = Sprache::schluessel(name, t.attr_oder("form", "long"), t.attr_oder("gender-form"));
                s.begriffe[schl] = b;
            }
        } else if (k.name == "date") {
            s.datumsformen[k.attr_oder("form")] = std::make_shared<const Knoten>(k);
        } else if (k.name == "style-options") {
            if (const std::string* w = k.attr("punctuation-in-quote")) s.zeichenInAnfuehrung = *w == "true";
            if (const std::string* w = k.attr("limit-day-ordinals-to-day-1")) s.tagOrdinalNurErster = *w == "true";
        }
    }
    return s;
}

const std::vector<std::string>& sprachcodes() {
    static const std::vector<std::string> codes{
        "af-ZA", "ar", "bal-PK", "bg-BG", "brh-PK", "ca-AD", "cs-CZ", "cy-GB", "da-DK", "de-AT", "de-CH",
        "de-DE", "el-GR", "en-GB", "en-US", "es-CL", "es-ES", "es-MX", "et-EE", "eu", "fa-IR", "fi-FI",
        "fr-CA", "fr-FR", "gl-ES", "he-IL", "hi-IN", "hr-HR", "hu-HU", "hy-AM", "id-ID", "is-IS", "it-IT",
        "ja-JP", "km-KH", "ko-KR", "la", "lij-IT", "lt-LT", "lv-LV", "mn-MN", "ms-MY", "nb-NO", "nl-NL",
        "nn-NO", "pa-PK", "pl-PL", "pt-BR", "pt-PT", "ro-RO", "ru-RU", "sk-SK", "sl-SI", "sr-Cyrl-RS",
        "sr-Latn-RS", "sv-SE", "th-TH", "tl-PH", "tr-TR", "uk-UA", "vi-VN", "zh-CN", "zh-TW"};
    return codes;
}

const std::map<std::string, Sprache>& sprachdateien() {
    static std::map<std::string, Sprache> dateien;
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // The Debian package ships the files as locales-<code>.xml; codes the
        // package lacks are rendered through the fallback chain.
        std::vector<std::string> vorhanden = sprachcodes();
        vorhanden.push_back("sr-RS");
        for (const std::string& code : vorhanden) {
            std::ifstream ein(std::string(SPRACHORDNER) + "/locales-" + code + ".xml", std::ios::binary);
            if (!ein) continue;
            std::stringstream ss;
            ss << ein.rdbuf();
            std::string fehler;
            auto wurzel = lies_xml(ss.str(), fehler);
            if (!wurzel || wurzel->name != "locale") continue;
            Sprache s = lies_sprache(*wurzel);
            s.code = code;
            dateien.emplace(code, std::move(s));
        }
    });
    return dateien;
}

std::optional<std::string> Sprachkette::begriff(const std::string& name, const std::string& form, bool mehrzahl,
                                               const std::string& geschlecht) const {
    std::vector<std::string> formen{form};
    if (form == "verb-short") formen = {"verb-short", "verb", "long"};
    else if (form == "symbol") formen = {"symbol", "short", "long"};
    else if (form == "short") formen = {"short", "long"};
    else if (form != "long") formen.push_back("long");
    for (const std::string& f : formen) {
        for (const Sprache* s : kette) {
            if (!geschlecht.empty()) {
                auto it = s->begriffe.find(Sprache::schluessel(name, f, geschlecht));
                if (it != s->begriffe.end()) return mehrzahl ? it->second.mehrzahl : it->second.einzahl;
            }
            auto it = s->begriffe.find(Sprache::schluessel(name, f, ""));
            if (it != s->begriffe.end()) return mehrzahl ? it->second.mehrzahl : it->second.einzahl;
        }
    }
    return std::nullopt;
}

std::string Sprachkette::geschlecht_von(const std::string& name) const {
    for (const Sprache* s : kette) {
        auto it = s->begriffe.find(Sprache::schluessel(name, "long", ""));
        if (it != s->begriffe.end()) return it->second.geschlecht;
    }
    return {};
}

std::string Sprachkette::ordinal(long zahl, const std::string& geschlecht, bool lang) const {
    if (lang && zahl >= 1 && zahl <= 10) {
        char n[32];
        std::snprintf(n, sizeof n, "long-ordinal-%02ld", zahl);
        if (auto b = begriff(n, "long", false, geschlecht)) return *b;
    }
    // The first locale that defines ordinals defines all of them.
    const Sprache* quelle = nullptr;
    for (const Sprache* s : kette)
        if (s->hatOrdinale) {
            quelle = s;
            break;
        }
    const std::string ziffern = std::to_string(zahl);
    if (!quelle) return ziffern;
    auto suche = [&](const std::string& name, const std::string& passung) -> const Begriff* {
        const Begriff* neutral = nullptr;
        for (const std::string& g : {geschlecht, std::string{}}) {
            auto it = quelle->begriffe.find(Sprache::schluessel(name, "long", g));
            if (it == quelle->begriffe.end()) continue;
            std::string p = it->second.passung;
            if (p.empty()) p = name.size() == 10 && name[8] == '0' ? "last-digit" : "last-two-digits";
            if (!passung.empty() && p != passung) continue;
            if (!g.empty() || geschlecht.empty()) return &it->second;
            if (!neutral) neutral = &it->second;
        }
        return neutral;
    };
    char n[32];
    const long a = zahl < 0 ? -zahl : zahl;
    std::snprintf(n, sizeof n, "ordinal-%02ld", a % 100);
    if (const Begriff* b = suche(n, "")) {
        const std::string p = b->passung.empty() ? (a % 100 < 10 ? "last-digit" : "last-two-digits") : b->passung;
        if (p != "whole-number" || a < 100) {
            if (p != "last-digit" || a % 100 < 10) return ziffern + b->einzahl;
        }
    }
    std::snprintf(n, sizeof n, "ordinal-%02ld", a % 10);
    if (const Begriff* b = suche(n, "")) {
        const std::string p = b->passung.empty() ? "last-digit" : b->passung;
        if (p == "last-digit") return ziffern + b->einzahl;
        if (p == "whole-number" && a == a % 10) return ziffern + b->einzahl;
    }
    if (const Begriff* b = suche("ordinal", "")) return ziffern + b->einzahl;
    return ziffern;
}

const Knoten* Sprachkette::datumsform(const std::string& form) const {
    for (const Sprache* s : kette) {
        auto it = s->datumsformen.find(form);
        if (it != s->datumsformen.end()) return it->second.get();
    }
    return nullptr;
}

bool Sprachkette::zeichenInAnfuehrung() const {
    for (const Sprache* s : kette)
        if (s->zeichenInAnfuehrung) return *s->zeichenInAnfuehrung;
    return false;
}

bool Sprachkette::tagOrdinalNurErster() const {
    for (const Sprache* s : kette)
        if (s->tagOrdinalNurErster) return *s->tagOrdinalNurErster;
    return false;
}

}  // namespace rechenkern::csl

// The processor run over all citations of a document: its phases in order.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <set>

namespace rechenkern::csl {

namespace {

std::string hauptsprache(const std::string& code) { return code.substr(0, code.find('-')); }

std::string hauptdialekt(const std::string& sprache) {
    static const std::map<std::string, std::string> d{
        {"af", "af-ZA"}, {"bg", "bg-BG"}, {"ca", "ca-AD"}, {"cs", "cs-CZ"}, {"cy", "cy-GB"}, {"da", "da-DK"},
        {"de", "de-DE"}, {"el", "el-GR"}, {"en", "en-US"}, {"es", "es-ES"}, {"et", "et-EE"}, {"fa", "fa-IR"},
        {"fi", "fi-FI"}, {"fr", "fr-FR"}, {"gl", "gl-ES"}, {"he", "he-IL"}, {"hi", "hi-IN"}, {"hr", "hr-HR"},
        {"hu", "hu-HU"}, {"id", "id-ID"}, {"is", "is-IS"}, {"it", "it-IT"}, {"ja", "ja-JP"}, {"km", "km-KH"},
        {"ko", "ko-KR"}, {"lt", "lt-LT"}, {"lv", "lv-LV"}, {"mn", "mn-MN"}, {"nb", "nb-NO"}, {"nl", "nl-NL"},
        {"nn", "nn-NO"}, {"pl", "pl-PL"}, {"pt", "pt-PT"}, {"ro", "ro-RO"}, {"ru", "ru-RU"}, {"sk", "sk-SK"},
        {"sl", "sl-SI"}, {"sr", "sr-RS"}, {"sv", "sv-SE"}, {"th", "th-TH"}, {"tr", "tr-TR"}, {"uk", "uk-UA"},
        {"vi", "vi-VN"}, {"zh", "zh-CN"}};
    auto it = d.find(sprache);
    return it == d.end() ? sprache : it->second;
}

bool hat_variable(const Knoten& k, const std::string& var, const Stil& stil, std::set<std::string>& besucht) {
    if (k.name == "text" && k.attr_oder("variable") == var) return true;
    if (const std::string* m = k.attr("macro"); m && !besucht.count(*m)) {
        besucht.insert(*m);
        auto it = stil.makros.find(*m);
        if (it != stil.makros.end() && hat_variable(*it->second, var, stil, besucht)) return true;
    }
    for (const Knoten& c : k.kinder)
        if (hat_variable(c, var, stil, besucht)) return true;
    return false;
}

}  // namespace

Sprachkette sprachkette(const Stil& stil, const std::string& code, const std::map<std::string, Sprache>& dateien) {
    Sprachkette k;
    const std::string haupt = hauptsprache(code);
    for (const Sprache& s : stil.sprachbloecke)
        if (s.code == code) k.kette.push_back(&s);
    if (haupt != code)
        for (const Sprache& s : stil.sprachbloecke)
            if (s.code == haupt) k.kette.push_back(&s);
    for (const Sprache& s : stil.sprachbloecke)
        if (s.code.empty()) k.kette.push_back(&s);
    for (const std::string& c : {code, hauptdialekt(haupt), std::string("en-US")}) {
        auto it = dateien.find(c);
        if (it != dateien.end() && std::find(k.kette.begin(), k.kette.end(), &it->second) == k.kette.end())
            k.kette.push_back(&it->second);
    }
    return k;
}

Prozessor::Prozessor(const Stil& stil, Sprachkette sprache, const std::vector<Posten>& posten)
    : stil_(stil), sprache_(std::move(sprache)), posten_(posten) {
    for (std::size_t i = 0; i < posten_.size(); ++i) index_.emplace(posten_[i].id, i);
    std::set<std::string> besucht;
    implizitesSuffix_ = !hat_variable(*stil_.wurzel, "year-suffix", stil_, besucht);
    std::string code;
    for (const Sprache* s : sprache_.kette)
        if (!s->code.empty()) {
            code = s->code;
            break;
        }
    UErrorCode fehler = U_ZERO_ERROR;
    sammler_.reset(icu::Collator::createInstance(icu::Locale(code.empty() ? "en_US" : code.c_str()), fehler));
    if (U_FAILURE(fehler)) sammler_.reset();
    if (sammler_) {
        // Spaces count and sort below letters; sort keys come without
        // punctuation (sortierung.cpp).
        sammler_->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, fehler);
    }
}

const Posten* Prozessor::posten(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &posten_[it->second];
}

const Zitierstand* Prozessor::stand(const std::string& id) const {
    auto it = staende_.find(id);
    return it == staende_.end() ? nullptr : &it->second.basis;
}

Ergebnis Prozessor::lauf(const std::vector<Zitat>& zitate, bool mitVerzeichnis) {
    nummeriere(zitate);
    disambiguiere();
    Ergebnis e;
    Verlauf verlauf;
    for (const Zitat& zitat : zitate) e.zitate.push_back(setze_zitat(zitat, verlauf));
    if (mitVerzeichnis && stil_.verzeichnis) verzeichnis(e);
    return e;
}

Format layoutformat(const Knoten& layout) {
    Format f;
    for (const auto& [n, w] : layout.attribute) {
        if (n == "font-style") f.stil = w == "italic" ? 1 : w == "oblique" ? 2 : 0;
        else if (n == "font-variant") f.variante = w == "small-caps" ? 1 : 0;
        else if (n == "font-weight") f.gewicht = w == "bold" ? 1 : w == "light" ? 2 : 0;
        else if (n == "text-decoration") f.unterstrich = w == "underline" ? 1 : 0;
        else if (n == "vertical-align") f.lage = w == "sup" ? 1 : w == "sub" ? 2 : 0;
    }
    return f;
}

}  // namespace rechenkern::csl

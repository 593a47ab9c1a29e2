#include "formate/marc21.hpp"

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/namen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <memory>
#include <mutex>
#include <optional>

namespace rechenkern::formate {

namespace {

using eintrag::Json;

[[noreturn]] void unlesbar(std::string grund) {
    throw ZitierFehler{ZitierFehler::UnlesbareDatei{std::move(grund)}};
}

std::string_view lokal(const xmlChar* name) {
    if (!name) return {};
    const std::string_view n(reinterpret_cast<const char*>(name));
    const auto doppelpunkt = n.find(':');
    return doppelpunkt == std::string_view::npos ? n : n.substr(doppelpunkt + 1);
}

std::optional<std::string> attribut(xmlTextReaderPtr leser, const char* name) {
    xmlChar* wert = xmlTextReaderGetAttribute(leser, reinterpret_cast<const xmlChar*>(name));
    if (!wert) return std::nullopt;
    std::string t(reinterpret_cast<const char*>(wert));
    xmlFree(wert);
    return t;
}

// The first fault the reader reports, with its line and column; warnings
// (such as an undeclared namespace prefix) do not stop the reading.
void merke_fehler(void* ziel, xmlErrorPtr fehler) {
    auto* meldung = static_cast<std::string*>(ziel);
    if (!fehler || fehler->level < XML_ERR_ERROR || !meldung->empty()) return;
    std::string text = fehler->message ? fehler->message : "unbekannter Fehler";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    *meldung = text + " (Zeile " + std::to_string(fehler->line) + ", Spalte " + std::to_string(fehler->int2) + ")";
}

struct LeserFrei {
    void operator()(xmlTextReaderPtr l) const { xmlFreeTextReader(l); }
};

const std::pair<std::string, std::string>* erstes(const Marcfeld& f, std::string_view code) {
    for (const auto& u : f.unterfelder)
        if (u.first == code) return &u;
    return nullptr;
}

// The first non-empty value of the first subfield with that code.
std::optional<std::string> erster_wert(const Marcfeld& f, std::string_view code) {
    const auto* u = erstes(f, code);
    if (!u || u->second.empty()) return std::nullopt;
    return u->second;
}

const Marcfeld* erstes_feld(const std::vector<Marcfeld>& felder, std::string_view tag) {
    for (const auto& f : felder)
        if (f.tag == tag) return &f;
    return nullptr;
}

}  // namespace

std::vector<Marcfeld> marc_felder(std::string_view xml) {
    static std::once_flag bereit;
    std::call_once(bereit, [] { xmlInitParser(); });

    std::vector<Marcfeld> felder;
    if (xml.empty()) unlesbar("Kein MARC21-Datensatz gefunden");
    if (xml.size() > static_cast<std::size_t>(INT32_MAX)) unlesbar("XML nicht lesbar: Der Text ist zu lang.");

    // No network, no external entities, no substitution of entities into the
    // text: a record needs none of them.
    std::unique_ptr<xmlTextReader, LeserFrei> leser(
        xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET));
    if (!leser) unlesbar("XML nicht lesbar: Der Text lässt sich nicht öffnen.");
    std::string meldung;
    xmlTextReaderSetStructuredErrorHandler(leser.get(), merke_fehler, &meldung);

    bool feld_offen = false;
    std::optional<std::string> code;
    std::string puffer;
    for (;;) {
        const int schritt = xmlTextReaderRead(leser.get());
        if (schritt == 0) break;
        if (schritt < 0 || !meldung.empty())
            unlesbar("XML nicht lesbar: " + (meldung.empty() ? std::string("unbekannter Fehler") : meldung));
        const int art = xmlTextReaderNodeType(leser.get());
        const auto name = lokal(xmlTextReaderConstName(leser.get()));
        if (art == XML_READER_TYPE_ELEMENT) {
            if (xmlTextReaderIsEmptyElement(leser.get())) continue;
            if (name == "datafield") {
                auto tag = attribut(leser.get(), "tag");
                feld_offen = tag.has_value();
                felder.push_back({tag.value_or(""), {}});
            } else if (name == "subfield" && feld_offen) {
                code = attribut(leser.get(), "code");
                puffer.clear();
            }
        } else if (art == XML_READER_TYPE_TEXT || art == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
                   art == XML_READER_TYPE_WHITESPACE) {
            if (code)
                if (const xmlChar* wert = xmlTextReaderConstValue(leser.get()))
                    puffer += reinterpret_cast<const char*>(wert);
        } else if (art == XML_READER_TYPE_END_ELEMENT) {
            if (name == "subfield") {
                if (code && !felder.empty())
                    felder.back().unterfelder.emplace_back(*code, text::nfc(text::getrimmt(puffer)));
                code.reset();
            } else if (name == "datafield") {
                feld_offen = false;
            } else if (name == "record" && !felder.empty()) {
                break;
            }
        }
    }
    if (felder.empty()) unlesbar("Kein MARC21-Datensatz gefunden");
    return felder;
}

std::string marc_text(std::string_view wert) {
    std::string ohne;
    std::size_t i = 0;
    while (i < wert.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(wert, i);
        if (c != 0x98 && c != 0x9C) ohne.append(wert.substr(von, i - von));
    }
    std::string_view t = text::getrimmt(ohne);
    const auto satzzeichen = [](char c) { return c == ' ' || c == '/' || c == ':' || c == ';' || c == ','; };
    while (!t.empty() && satzzeichen(t.front())) t.remove_prefix(1);
    while (!t.empty() && satzzeichen(t.back())) t.remove_suffix(1);
    return std::string(t);
}

std::string lies_marc21(std::string_view xml) {
    const auto felder = marc_felder(xml);
    constexpr const char* OHNE_TITEL = "Der MARC21-Datensatz hat keinen Titel";

    const Marcfeld* titelfeld = erstes_feld(felder, "245");
    const auto a = titelfeld ? erster_wert(*titelfeld, "a") : std::nullopt;
    if (!a) unlesbar(OHNE_TITEL);
    std::string titel = marc_text(*a);
    if (const auto b = erster_wert(*titelfeld, "b")) {
        const std::string zusatz = marc_text(*b);
        if (!zusatz.empty()) titel += ": " + zusatz;
    }
    if (titel.empty()) unlesbar(OHNE_TITEL);

    bool dissertation = false;
    for (const auto& f : felder)
        if (f.tag == "502")
            for (const auto& u : f.unterfelder)
                if (u.second.find("Dissertation") != std::string::npos) dissertation = true;

    Json e = Json::object();
    e["type"] = dissertation ? "thesis" : "book";
    if (dissertation) e["genre"] = "Dissertation";
    e["title"] = titel;

    if (const Marcfeld* isbn = erstes_feld(felder, "020")) {
        if (auto neun = erster_wert(*isbn, "9")) {
            e["ISBN"] = *neun;
        } else if (auto a020 = erster_wert(*isbn, "a")) {
            // "3-123-45678-9 (kart.) : EUR 20.00": the number alone.
            const auto woerter = text::woerter(*a020);
            if (!woerter.empty()) e["ISBN"] = std::string(woerter.front());
        }
    }

    Json autoren = Json::array();
    Json herausgeber = Json::array();
    for (const char* tag : {"100", "700"}) {
        for (const auto& f : felder) {
            if (f.tag != tag) continue;
            const auto name = erster_wert(f, "a");
            if (!name) continue;
            const auto* rolle = erstes(f, "4");
            if (!rolle || rolle->second.empty()) {
                if (f.tag == "100") autoren.push_back(quelle::name(*name));
            } else if (rolle->second == "aut") {
                autoren.push_back(quelle::name(*name));
            } else if (rolle->second == "edt") {
                herausgeber.push_back(quelle::name(*name));
            }
        }
    }
    if (const Marcfeld* koerperschaft = erstes_feld(felder, "110"))
        if (auto name = erster_wert(*koerperschaft, "a")) autoren.push_back(Json{{"literal", marc_text(*name)}});
    if (!autoren.empty()) e["author"] = std::move(autoren);
    if (!herausgeber.empty()) e["editor"] = std::move(herausgeber);

    if (const Marcfeld* ausgabe = erstes_feld(felder, "250"))
        if (auto a250 = erster_wert(*ausgabe, "a")) e["edition"] = marc_text(*a250);

    const Marcfeld* erschienen = erstes_feld(felder, "264");
    if (!erschienen) erschienen = erstes_feld(felder, "260");
    if (erschienen) {
        if (auto ort = erster_wert(*erschienen, "a")) e["publisher-place"] = marc_text(*ort);
        if (auto verlag = erster_wert(*erschienen, "b")) {
            std::string v = marc_text(*verlag);
            while (!v.empty() && v.back() == '.') v.pop_back();
            e["publisher"] = v;
        }
        if (auto jahr = erster_wert(*erschienen, "c"))
            if (const auto j = quelle::erste_jahreszahl(*jahr)) e["issued"] = quelle::datum(*j);
    }
    return eintrag::schreibe(e);
}

}  // namespace rechenkern::formate

// What the fuzz targets check alike: a finding ends the run with the
// reason on stderr; a refusal must be the declared error with its sentence.
#pragma once

#include "kern_typen.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace fuzz {

[[noreturn]] inline void befund(const std::string& was) {
    std::fprintf(stderr, "Befund: %s\n", was.c_str());
    std::abort();
}

// The reason of an unreadable file; any other case of the error is a finding.
inline std::string unlesbar_grund(const rechenkern::ZitierFehler& fehler) {
    const auto* unlesbar = std::get_if<rechenkern::ZitierFehler::UnlesbareDatei>(&fehler.fall);
    if (!unlesbar) befund("ein anderer Fehlerfall als UnlesbareDatei");
    return unlesbar->grund;
}

// Reads a text as a reference file. `erlaubt` is the one reason it may be
// refused with (empty: never). Accepted entries are JSON objects with a
// non-blank string title, and the format is the one named (empty: any).
inline void datei_lesen(const std::string& text, const std::string& dateiname, const std::string& format,
                        const std::string& erlaubt) {
    rechenkern::Einlesung e;
    try {
        e = rechenkern::lies_datei(text, dateiname);
    } catch (const rechenkern::ZitierFehler& fehler) {
        const std::string grund = unlesbar_grund(fehler);
        if (erlaubt.empty() || grund != erlaubt) befund(dateiname + " abgelehnt: " + grund);
        return;
    }
    if (!format.empty() && e.format != format) befund("Format " + e.format + " statt " + format);
    for (const std::string& eintrag : e.eintraege) {
        const auto json = nlohmann::json::parse(eintrag, nullptr, false);
        if (!json.is_object() || !json.contains("title") || !json["title"].is_string())
            befund("Eintrag ohne Titel: " + eintrag.substr(0, 200));
    }
    if (e.eintraege.empty() && e.fehler.empty()) befund("weder Einträge noch Sätze");
}

}  // namespace fuzz

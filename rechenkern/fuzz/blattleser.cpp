// libFuzzer target: two texts of a sheet (the input split at its first byte
// 0xFF), read one after the other by the reader that follows edits. Each
// reading must equal the whole re-read of its text.
#include "fuzz_pruefung.hpp"

#include <algorithm>
#include <memory>

namespace {

bool gleich(const rechenkern::Blattbaum& a, const rechenkern::Blattbaum& b) {
    const auto zeilen = [](const rechenkern::Zeile& x, const rechenkern::Zeile& y) {
        return x.art == y.art && x.stufe == y.stufe && x.von == y.von && x.bis == y.bis;
    };
    const auto bereiche = [](const rechenkern::Bereich& x, const rechenkern::Bereich& y) {
        return x.art == y.art && x.von == y.von && x.bis == y.bis;
    };
    const auto ueberschriften = [](const rechenkern::Ueberschrift& x, const rechenkern::Ueberschrift& y) {
        return x.stufe == y.stufe && x.titel == y.titel && x.von == y.von && x.kennung == y.kennung;
    };
    return std::equal(a.zeilen.begin(), a.zeilen.end(), b.zeilen.begin(), b.zeilen.end(), zeilen) &&
           std::equal(a.bereiche.begin(), a.bereiche.end(), b.bereiche.begin(), b.bereiche.end(), bereiche) &&
           std::equal(a.ueberschriften.begin(), a.ueberschriften.end(), b.ueberschriften.begin(),
                      b.ueberschriften.end(), ueberschriften) &&
           a.stufe == b.stufe && a.woerter == b.woerter && a.anfang == b.anfang && a.ausschnitt == b.ausschnitt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);
    const std::size_t trenner = eingabe.find('\xFF');
    const std::string vorher = eingabe.substr(0, trenner);
    const std::string nachher = trenner == std::string::npos ? vorher + "x" : eingabe.substr(trenner + 1);
    const std::unique_ptr<rechenkern::Blattleser> leser = rechenkern::Blattleser::neu();
    if (!gleich(leser->lies(vorher), rechenkern::lies_blatt(vorher))) fuzz::befund("erste Lesung");
    if (!gleich(leser->lies(nachher), rechenkern::lies_blatt(nachher))) fuzz::befund("Lesung nach der Änderung");
    return 0;
}

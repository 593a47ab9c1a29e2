// MeSH look-up while typing, the trap warning and a descriptor with its
// broader and narrower terms, all read from the shipped tables.

#include "kern_typen.hpp"
#include "mesh/nachschlagen.hpp"
#include "mesh/schluessel.hpp"
#include "mesh/tabelle.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace rechenkern {

namespace mesh {

namespace {

constexpr const char* begriffe_datei = "begriffe.tsv";
constexpr const char* deskriptoren_datei = "deskriptoren.tsv";
constexpr const char* baum_datei = "baum.tsv";
constexpr const char* fallen_datei = "fallen.tsv";

// Keys of fewer characters never start the scan inside words.
constexpr std::size_t kuerzester_mittenschluessel = 4;
constexpr std::size_t hoechstens_unterbegriffe = 50;
constexpr int proben_je_baumnummer = 500;

// A candidate of the look-up: views into the word index, which the call
// holds alive.
struct Kandidat {
    std::uint8_t stufe = 0;
    std::uint64_t laenge = 0;
    std::string_view kennung;
    std::string_view text;
};

bool vor(const Kandidat& a, const Kandidat& b) {
    return std::tie(a.stufe, a.laenge, a.kennung, a.text) < std::tie(b.stufe, b.laenge, b.kennung, b.text);
}

std::optional<std::string> schluessel_fuer(const std::string& text) {
    std::string s = mesh_schluessel(text);
    if (s.empty() || zeichenzahl(s) > laengster_schluessel) return std::nullopt;
    return s;
}

std::vector<std::string> liste(const std::string& feld) {
    std::vector<std::string> aus;
    std::size_t ab = 0;
    while (ab <= feld.size()) {
        const std::size_t strich = std::min(feld.find('|', ab), feld.size());
        if (strich > ab) aus.push_back(feld.substr(ab, strich - ab));
        ab = strich + 1;
    }
    return aus;
}

// Every valid line of begriffe.tsv, unpacked once per table file and then
// kept: the look-up while typing answers from it without unpacking a block,
// and the scan inside words searches its list of keys instead of the file.
struct Wortindex {
    std::string text;
    struct Zeile {
        std::uint32_t anfang;
        std::uint32_t kennung_ab;
        std::uint32_t text_ab;
        std::uint32_t ende;
        std::uint8_t rang;
    };
    // In table order, so sorted by key.
    std::vector<Zeile> zeilen;
    // The distinct keys of main names and synonyms, each followed by LF.
    std::string schluessel;
    // Where key i begins in `schluessel` (one entry more at the end) and
    // its lines: zeilen[rang01[erste[i]]] up to zeilen[rang01[erste[i + 1]]].
    std::vector<std::uint32_t> anfang;
    std::vector<std::uint32_t> erste;
    std::vector<std::uint32_t> rang01;
    bool mit_nul = false;

    std::string_view schluessel_von(const Zeile& z) const {
        return std::string_view(text).substr(z.anfang, z.kennung_ab - 1 - z.anfang);
    }
    std::string_view kennung_von(const Zeile& z) const {
        const std::string_view rest = std::string_view(text).substr(z.kennung_ab);
        return rest.substr(0, rest.find('\t'));
    }
    std::string_view text_von(const Zeile& z) const {
        return std::string_view(text).substr(z.text_ab, z.ende - z.text_ab);
    }
    // The lines whose key equals `s` (`genau`) or begins with it.
    std::pair<std::size_t, std::size_t> bereich(std::string_view s, bool genau) const {
        const auto von = std::lower_bound(zeilen.begin(), zeilen.end(), s,
                                          [&](const Zeile& z, std::string_view k) { return schluessel_von(z) < k; });
        auto bis = von;
        while (bis != zeilen.end()) {
            const std::string_view k = schluessel_von(*bis);
            if (genau ? k != s : k.substr(0, s.size()) != s) break;
            ++bis;
        }
        return {static_cast<std::size_t>(von - zeilen.begin()), static_cast<std::size_t>(bis - zeilen.begin())};
    }
};

std::shared_ptr<const Wortindex> wortindex(Tabelle& begriffe) {
    return std::static_pointer_cast<const Wortindex>(beigabe(begriffe, [&begriffe]() -> std::shared_ptr<const void> {
        auto index = std::make_shared<Wortindex>();
        index->text.reserve(begriffe.groesse());
        begriffe.alle([&](std::string_view zeile) {
            const auto b = begriff_sicht(zeile);
            if (!b) return;
            const auto anfang = static_cast<std::uint32_t>(index->text.size());
            index->text += zeile;
            index->text += '\n';
            const auto kennung_ab = static_cast<std::uint32_t>(anfang + b->schluessel.size() + 1);
            const auto ende = static_cast<std::uint32_t>(anfang + zeile.size());
            const auto text_ab = static_cast<std::uint32_t>(ende - b->text.size());
            index->zeilen.push_back({anfang, kennung_ab, text_ab, ende, b->rang});
            if (b->rang > 1) return;
            const bool neuer_schluessel =
                index->anfang.empty() ||
                std::string_view(index->schluessel).substr(index->anfang.back(), b->schluessel.size() + 1) !=
                    std::string_view(index->text).substr(anfang, b->schluessel.size() + 1);
            if (neuer_schluessel) {
                index->anfang.push_back(static_cast<std::uint32_t>(index->schluessel.size()));
                index->erste.push_back(static_cast<std::uint32_t>(index->rang01.size()));
                index->schluessel += b->schluessel;
                index->schluessel += '\n';
            }
            index->rang01.push_back(static_cast<std::uint32_t>(index->zeilen.size() - 1));
        });
        index->anfang.push_back(static_cast<std::uint32_t>(index->schluessel.size()));
        index->erste.push_back(static_cast<std::uint32_t>(index->rang01.size()));
        index->mit_nul = index->schluessel.find('\0') != std::string::npos;
        index->text.shrink_to_fit();
        index->zeilen.shrink_to_fit();
        index->schluessel.shrink_to_fit();
        return index;
    }));
}

// The best candidates with distinct descriptors, at most `platz` of them, in
// the look-up's order. A candidate that cannot be among them is dropped at
// once, so a short key with thousands of lines costs no sort.
class Auswahl {
public:
    explicit Auswahl(std::size_t platz) : platz_(platz), gross_(platz > 256) {}

    void nimm(const Kandidat& k) {
        if (platz_ == 0) return;
        if (gross_) {
            beste_.push_back(k);
            geordnet_ = false;
            return;
        }
        if (beste_.size() >= platz_ && !vor(k, beste_.back())) return;
        const auto gleich = std::find_if(beste_.begin(), beste_.end(), [&](const Kandidat& b) { return b.kennung == k.kennung; });
        if (gleich != beste_.end()) {
            if (!vor(k, *gleich)) return;
            beste_.erase(gleich);
        }
        beste_.insert(std::upper_bound(beste_.begin(), beste_.end(), k, vor), k);
        if (beste_.size() > platz_) beste_.pop_back();
    }

    // Whether no candidate of this stage can still get in.
    bool chancenlos(std::uint8_t stufe) const {
        return platz_ == 0 || (!gross_ && beste_.size() >= platz_ && stufe > beste_.back().stufe);
    }

    std::size_t anzahl() { return beste().size(); }

    const std::vector<Kandidat>& beste() {
        if (gross_ && !geordnet_) {
            // A very large choice: sort everything once, keep each
            // descriptor's best candidate.
            std::stable_sort(beste_.begin(), beste_.end(), vor);
            std::unordered_set<std::string_view> gesehen;
            std::vector<Kandidat> eindeutig;
            for (const auto& k : beste_) {
                if (eindeutig.size() >= platz_) break;
                if (gesehen.insert(k.kennung).second) eindeutig.push_back(k);
            }
            beste_ = std::move(eindeutig);
            geordnet_ = true;
        }
        return beste_;
    }

private:
    std::size_t platz_;
    bool gross_;
    bool geordnet_ = true;
    std::vector<Kandidat> beste_;
};

// Candidates of stages 5 and 6: main names and synonyms whose key holds the
// search key after its first character.
template <typename F>
void mitten_im_wort(const Wortindex& index, const std::string& schluessel, F&& nimm) {
    const std::string& alle = index.schluessel;
    const char* const anfang_alle = alle.c_str();
    const char* const ende_alle = anfang_alle + alle.size();
    // strstr is the fastest search here; a NUL byte in the keys or in the
    // search key would end it early, so then memmem searches.
    const bool mit_nul = index.mit_nul || schluessel.find('\0') != std::string::npos;
    const auto suche = [&](const char* ab) -> const char* {
        if (!mit_nul) return std::strstr(ab, schluessel.c_str());
        return static_cast<const char*>(::memmem(ab, static_cast<std::size_t>(ende_alle - ab), schluessel.data(), schluessel.size()));
    };
    const char* ab = anfang_alle;
    while (ab < ende_alle) {
        const char* treffer = suche(ab);
        if (treffer == nullptr) break;
        const auto stelle = static_cast<std::uint32_t>(treffer - anfang_alle);
        const auto it = std::upper_bound(index.anfang.begin(), index.anfang.end(), stelle);
        const auto i = static_cast<std::size_t>(it - index.anfang.begin()) - 1;
        const std::uint32_t anfang = index.anfang[i];
        // The length of the key's first character.
        std::uint32_t erstes = 1;
        while (anfang + erstes < alle.size() && (static_cast<unsigned char>(alle[anfang + erstes]) & 0xC0U) == 0x80U) ++erstes;
        if (stelle < anfang + erstes) {
            ab = anfang_alle + anfang + erstes;
            continue;
        }
        const std::uint64_t laenge = zeichenzahl(std::string_view(alle).substr(anfang, index.anfang[i + 1] - anfang - 1));
        for (std::uint32_t z = index.erste[i]; z < index.erste[i + 1]; ++z) {
            const auto& zeile = index.zeilen[index.rang01[z]];
            nimm(Kandidat{static_cast<std::uint8_t>(zeile.rang + 5), laenge, index.kennung_von(zeile), index.text_von(zeile)});
        }
        ab = anfang_alle + index.anfang[i + 1];
    }
}

}  // namespace

std::optional<Begriffsicht> begriff_sicht(std::string_view zeile) {
    std::array<std::string_view, 4> f;
    std::size_t ab = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t tab = zeile.find('\t', ab);
        if ((i < 3) == (tab == std::string_view::npos)) return std::nullopt;
        f[i] = zeile.substr(ab, i < 3 ? tab - ab : std::string_view::npos);
        ab = tab + 1;
    }
    std::size_t i = 0;
    const std::string_view r = f[2];
    if (i < r.size() && r[i] == '+') ++i;
    if (i == r.size()) return std::nullopt;
    unsigned wert = 0;
    for (; i < r.size(); ++i) {
        if (r[i] < '0' || r[i] > '9') return std::nullopt;
        wert = wert * 10 + static_cast<unsigned>(r[i] - '0');
        if (wert > 255) return std::nullopt;
    }
    if (wert > 2 || !gueltiges_utf8(zeile)) return std::nullopt;
    return Begriffsicht{f[0], f[1], static_cast<std::uint8_t>(wert), f[3]};
}

std::optional<Begriff> begriff(std::string_view zeile) {
    const auto b = begriff_sicht(zeile);
    if (!b) return std::nullopt;
    return Begriff{std::string(b->schluessel), std::string(b->kennung), b->rang, std::string(b->text)};
}

std::optional<Meshtreffer> als_treffer(Tabelle& deskriptoren, const std::string& kennung, const std::string& gefunden_als) {
    auto f = deskriptoren.genau(kennung, 6);
    if (!f) return std::nullopt;
    return Meshtreffer{kennung, std::move((*f)[1]), std::move((*f)[2]), gefunden_als};
}

std::optional<Meshtreffer> mesh_genau(const std::string& ordner, const std::string& text) {
    const auto schluessel = schluessel_fuer(text);
    if (!schluessel) return std::nullopt;
    if (mesh_falle(ordner, text)) return std::nullopt;
    auto begriffe = Tabelle::oeffne(ordner, begriffe_datei);
    const auto index = wortindex(begriffe);
    std::vector<std::tuple<std::uint8_t, std::string, std::string>> kandidaten;
    const auto [von, bis] = index->bereich(*schluessel, true);
    for (std::size_t i = von; i < bis; ++i) {
        const auto& z = index->zeilen[i];
        if (z.rang <= 1) kandidaten.emplace_back(z.rang, index->kennung_von(z), index->text_von(z));
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end());
    if (kandidaten.empty()) return std::nullopt;
    for (const auto& k : kandidaten) {
        if (std::get<1>(k) != std::get<1>(kandidaten.front())) return std::nullopt;
    }
    auto deskriptoren = Tabelle::oeffne(ordner, deskriptoren_datei);
    return als_treffer(deskriptoren, std::get<1>(kandidaten.front()), std::get<2>(kandidaten.front()));
}

}  // namespace mesh

using namespace mesh;

std::vector<Meshtreffer> mesh_nachschlagen(const std::string& ordner, const std::string& text, std::uint32_t hoechstens) {
    const auto schluessel = schluessel_fuer(text);
    if (!schluessel) return {};
    auto begriffe = Tabelle::oeffne(ordner, begriffe_datei);
    const auto index = wortindex(begriffe);
    const std::uint64_t eigene_laenge = zeichenzahl(*schluessel);
    const auto [von, bis] = index->bereich(*schluessel, false);
    const auto kandidat = [&](const Wortindex::Zeile& z) {
        const std::string_view k = index->schluessel_von(z);
        std::uint8_t stufe = 4;
        if (z.rang < 2) stufe = k.size() == schluessel->size() ? 1 : (z.rang == 0 ? 2 : 3);
        return Kandidat{stufe, k.size() == schluessel->size() ? eigene_laenge : zeichenzahl(k), index->kennung_von(z),
                        index->text_von(z)};
    };
    auto deskriptoren = Tabelle::oeffne(ordner, deskriptoren_datei);
    // Descriptors missing from deskriptoren.tsv give nothing, and the walk
    // goes on to the next candidates; so the choice is widened by as many
    // places as were missed until it is filled or runs out.
    std::size_t platz = hoechstens;
    while (true) {
        Auswahl auswahl(platz);
        for (std::size_t i = von; i < bis; ++i) {
            const auto& z = index->zeilen[i];
            const std::uint8_t stufe = z.rang == 2 ? 4 : (z.kennung_ab - 1 - z.anfang == schluessel->size() ? 1 : z.rang + 2);
            if (!auswahl.chancenlos(stufe)) auswahl.nimm(kandidat(z));
        }
        if (eigene_laenge >= kuerzester_mittenschluessel && auswahl.anzahl() < hoechstens) {
            mitten_im_wort(*index, *schluessel, [&](const Kandidat& k) { auswahl.nimm(k); });
        }
        std::vector<Meshtreffer> treffer;
        std::size_t fehlend = 0;
        for (const auto& k : auswahl.beste()) {
            if (treffer.size() >= hoechstens) break;
            if (auto t = als_treffer(deskriptoren, std::string(k.kennung), std::string(k.text))) {
                treffer.push_back(std::move(*t));
            } else {
                ++fehlend;
            }
        }
        if (fehlend == 0 || treffer.size() >= hoechstens || auswahl.anzahl() < platz) return treffer;
        platz += fehlend;
    }
}

std::optional<std::string> mesh_falle(const std::string& ordner, const std::string& text) {
    const auto schluessel = schluessel_fuer(text);
    if (!schluessel) return std::nullopt;
    {
        auto fallen = Tabelle::oeffne(ordner, fallen_datei);
        std::optional<std::string> satz;
        fallen.je_zeile(*schluessel, true, [&](std::string_view zeile) {
            if (satz) return;
            if (auto f = felder(zeile, 2)) satz = std::move((*f)[1]);
        });
        if (satz) return satz;
    }
    auto begriffe = Tabelle::oeffne(ordner, begriffe_datei);
    const auto index = wortindex(begriffe);
    std::vector<std::pair<std::uint8_t, std::string>> kandidaten;
    const auto [von, bis] = index->bereich(*schluessel, true);
    for (std::size_t i = von; i < bis; ++i) {
        const auto& z = index->zeilen[i];
        if (z.rang <= 1) kandidaten.emplace_back(z.rang, index->kennung_von(z));
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end());
    std::vector<std::string> kennungen;
    std::set<std::string> gesehen;
    for (auto& k : kandidaten) {
        if (gesehen.insert(k.second).second) kennungen.push_back(std::move(k.second));
    }
    if (kennungen.size() < 2) return std::nullopt;
    auto deskriptoren = Tabelle::oeffne(ordner, deskriptoren_datei);
    std::vector<std::string> namen;
    for (const auto& kennung : kennungen) {
        if (auto t = als_treffer(deskriptoren, kennung, "")) {
            namen.push_back("„" + (t->deutsch.empty() ? t->englisch : t->deutsch) + "“");
        }
    }
    if (namen.size() < 2) return std::nullopt;
    std::string aufzaehlung;
    const std::size_t gezeigte = namen.size() > 4 ? 4 : namen.size();
    for (std::size_t i = 0; i < gezeigte; ++i) {
        if (i > 0) aufzaehlung += ", ";
        aufzaehlung += namen[i];
    }
    if (namen.size() > 4) aufzaehlung += " und " + std::to_string(namen.size() - 4) + " weitere";
    return "„" + gezeigt(text) + "“ steht im MeSH für " + std::to_string(namen.size()) + " Begriffe: " + aufzaehlung +
           ". Wähl den, den du meinst.";
}

std::optional<Meshbegriff> mesh_begriff(const std::string& ordner, const std::string& kennung) {
    auto deskriptoren = Tabelle::oeffne(ordner, deskriptoren_datei);
    auto f = deskriptoren.genau(kennung, 6);
    if (!f) return std::nullopt;
    const std::vector<std::string> baumnummern = liste((*f)[5]);
    auto baum = Tabelle::oeffne(ordner, baum_datei);
    std::set<std::string> gesehen{(*f)[0]};
    std::vector<Meshtreffer> ober;
    for (const auto& t : baumnummern) {
        const std::size_t punkt = t.rfind('.');
        if (punkt == std::string::npos) continue;
        const std::string eltern = t.substr(0, punkt);
        for (const auto& zeile : baum.zeilen(eltern, true)) {
            auto z = felder(zeile, 2);
            if (!z || !gesehen.insert((*z)[1]).second) continue;
            if (auto treffer = als_treffer(deskriptoren, (*z)[1], eltern)) ober.push_back(std::move(*treffer));
        }
    }
    std::vector<Meshtreffer> unter;
    for (const auto& t : baumnummern) {
        const std::string praefix = t + ".";
        std::string schluessel = praefix;
        for (int probe = 0; probe < proben_je_baumnummer; ++probe) {
            const auto zeile = baum.erste_ab(schluessel);
            if (!zeile) break;
            const std::string nummer(erstes_feld(*zeile));
            if (nummer.compare(0, praefix.size(), praefix) != 0) break;
            if (nummer.find('.', praefix.size()) == std::string::npos) {
                auto z = felder(*zeile, 2);
                if (z && gesehen.insert((*z)[1]).second) {
                    if (auto treffer = als_treffer(deskriptoren, (*z)[1], nummer)) unter.push_back(std::move(*treffer));
                }
            }
            schluessel = nummer + "/";
        }
    }
    std::vector<std::pair<std::string, std::size_t>> ordnung;
    for (std::size_t i = 0; i < unter.size(); ++i) {
        ordnung.emplace_back(mesh_schluessel(unter[i].deutsch.empty() ? unter[i].englisch : unter[i].deutsch), i);
    }
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](const auto& a, const auto& b) {
        return std::tie(a.first, unter[a.second].kennung) < std::tie(b.first, unter[b.second].kennung);
    });
    std::vector<Meshtreffer> unterbegriffe;
    for (std::size_t i = 0; i < ordnung.size() && i < hoechstens_unterbegriffe; ++i) {
        unterbegriffe.push_back(std::move(unter[ordnung[i].second]));
    }
    std::optional<std::string> falle;
    if (!(*f)[2].empty()) falle = mesh_falle(ordner, (*f)[2]);
    return Meshbegriff{(*f)[0], (*f)[1], (*f)[2], (*f)[3], liste((*f)[4]), std::move(ober), std::move(unterbegriffe), falle};
}

}  // namespace rechenkern

#include "verweis/quellteile.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/teile.hpp"
#include "verweis/personen.hpp"

#include <algorithm>
#include <array>

namespace rechenkern::verweis {

namespace {

constexpr std::array<std::string_view, 7> HERAUSGEBERMARKEN = {"(Hrsg.)", "(Hrsg)", "(Hg.)", "(Eds.)",
                                                               "(Ed.)",   "(eds.)", "(ed.)"};
constexpr std::array<std::string_view, 4> HERAUSGEBERENDUNGEN = {", editors", ", editor", ", eds", ", Hrsg."};
constexpr std::array<std::string_view, 7> SEITENMARKEN = {", S. ", ". p. ", ". S. ", ", pp. ", ", p. ", " p. ", ". pp. "};
constexpr std::array<std::string_view, 8> SEITENVORSAETZE = {"S. ", "pp. ", "p. ", "Seiten ", "Seite ", "S.", "pp.", "p."};
constexpr std::array<std::string_view, 7> REIHENWOERTER = {"band", "bd.", "reihe", "series", "vol.", "publications", "heft"};
constexpr std::array<std::string_view, 5> AUFLAGENWOERTER = {"ed", "edn", "aufl", "auflage", "edition"};
constexpr std::array<std::string_view, 6> HEFTWOERTER = {"h.", "nr.", "heft", "suppl.", "sonderheft", "supplement"};

struct Hochschulschrift {
    std::string_view wort;
    std::string_view art;
};
constexpr std::array<Hochschulschrift, 9> HOCHSCHULSCHRIFTEN = {{
    {"masterarbeit", "Masterarbeit"},
    {"master's thesis", "Masterarbeit"},
    {"master thesis", "Masterarbeit"},
    {"bachelorarbeit", "Bachelorarbeit"},
    {"bachelor's thesis", "Bachelorarbeit"},
    {"dissertation", "Dissertation"},
    {"diss.", "Dissertation"},
    {"doctoral", "Dissertation"},
    {"habilitation", "Habilitation"},
}};

enum class Feld { Heft, Band, Nummer };
struct Vorsatz {
    std::string_view anfang;
    Feld feld;
};
constexpr std::array<Vorsatz, 14> ZEITSCHRIFTVORSAETZE = {{
    {"nr. ", Feld::Heft},     {"no. ", Feld::Heft},    {"h. ", Feld::Heft},       {"heft ", Feld::Heft},
    {"issue ", Feld::Heft},   {"bd. ", Feld::Band},    {"jg. ", Feld::Band},      {"vol. ", Feld::Band},
    {"band ", Feld::Band},    {"volume ", Feld::Band}, {"art. ", Feld::Nummer},   {"article ", Feld::Nummer},
    {"artikel ", Feld::Nummer}, {"art.-nr. ", Feld::Nummer},
}};

std::string_view trimmen(std::string_view text) {
    return text::getrimmt(text);
}

bool ist_auflagenwort(std::string_view wort, std::u32string_view weg) {
    return eines_von(text::klein(ohne_ende(wort, weg)), AUFLAGENWOERTER);
}

// Editors written with their given names first: "A. B. Müller & C. Meyer".
std::vector<Json> namen_vorn(std::string_view text) {
    std::string t = text::ersetzt(text::ersetzt(text::ersetzt(text, " & ", ", "), " und ", ", "), " and ", ", ");
    std::vector<Json> liste;
    for (const auto roh : geteilt(t, ", ")) {
        const auto name = trimmen(roh);
        if (name.empty()) continue;
        const auto leer = name.rfind(' ');
        if (leer == std::string_view::npos) {
            liste.push_back(literal(name));
        } else {
            liste.push_back(person(name.substr(leer + 1), name.substr(0, leer)));
        }
    }
    return liste;
}

// A word of a publisher part that reads as a year ("(2019)", "2019.", "12.03.2019").
std::optional<std::uint32_t> jahr_im_verlagsteil(std::string_view wort) {
    if (wort.size() >= 2 && wort.front() == '(' && wort.back() == ')') wort = wort.substr(1, wort.size() - 2);
    wort = ohne_ende(wort, U".");
    if (auto jahr = jahr_wort(wort)) return jahr;
    if (enthaelt(wort, ".") && std::all_of(wort.begin(), wort.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) {
        return jahr_wort(wort.substr(wort.rfind('.') + 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> seitenangabe(std::string_view text) {
    text = trimmen(text);
    for (const auto vorsatz : SEITENVORSAETZE) {
        if (text.starts_with(vorsatz)) return seiten(text.substr(vorsatz.size()));
    }
    return std::nullopt;
}

std::string seiten(std::string_view text) {
    const std::string_view t = ohne_ende(trimmen(text), U".");
    const auto stuecke = text::seitenstuecke(t);
    if (stuecke.size() != 2) return std::string(t);
    const auto a = stuecke[0];
    std::string b(stuecke[1]);
    if (nur_ascii_ziffern(a) && nur_ascii_ziffern(b) && !b.empty() && b.size() < a.size()) {
        b = std::string(a.substr(0, a.size() - b.size())) + b;
    }
    return std::string(a) + "\u2013" + b;
}

std::optional<std::string> auflage(std::string_view text) {
    const auto woerter = text::woerter(text);
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        if (!ist_auflagenwort(woerter[i], U",.)")) continue;
        if (i > 3) return std::nullopt;
        const auto erstes_wort = woerter[0];
        std::size_t n = 0;
        while (n < erstes_wort.size() && erstes_wort[n] >= '0' && erstes_wort[n] <= '9') ++n;
        if (n == 0) return std::nullopt;
        return std::string(erstes_wort.substr(0, n));
    }
    return std::nullopt;
}

std::optional<std::string> hochschulschrift(std::string_view text) {
    for (const auto& h : HOCHSCHULSCHRIFTEN) {
        if (enthaelt(text, h.wort)) return std::string(h.art);
    }
    return std::nullopt;
}

std::vector<std::string> kommateile(std::string_view text) {
    std::vector<std::string> teile;
    int tiefe = 0;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[') ++tiefe;
        if (c == ')' || c == ']') --tiefe;
        if (c == ',' && tiefe <= 0 && i + 1 < text.size() && text[i + 1] == ' ') {
            teile.emplace_back(trimmen(text.substr(anfang, i - anfang)));
            anfang = i + 1;
        }
    }
    teile.emplace_back(trimmen(text.substr(anfang)));
    std::erase_if(teile, [](const std::string& t) { return t.empty(); });
    return teile;
}

bool zeitschrift(std::string_view text, Teile& teile) {
    const auto stuecke = kommateile(ohne_ende(trimmen(text), U"."));
    if (stuecke.empty()) return false;
    auto woerter = an_leerzeichen(stuecke[0]);
    std::vector<std::string> aus_titel;  // numbers taken off the title's end, last first
    while (woerter.size() > 1) {
        const auto w = woerter.back();
        if (w.empty()) break;
        if (text::ascii_ziffer(static_cast<unsigned char>(w[0]))) {
            if (woerter.size() >= 4 && eines_von(text::klein(woerter[woerter.size() - 2]), HEFTWOERTER)) {
                aus_titel.push_back("Nr. " + std::string(w));
                woerter.resize(woerter.size() - 2);
            } else {
                aus_titel.emplace_back(w);
                woerter.pop_back();
            }
        } else if (w.size() >= 2 && w.front() == '(' && w.back() == ')') {
            aus_titel.emplace_back(w);
            woerter.pop_back();
        } else {
            break;
        }
    }
    const std::string titel = verbunden(woerter, " ");
    std::vector<std::string> zahlen(aus_titel.rbegin(), aus_titel.rend());
    zahlen.insert(zahlen.end(), stuecke.begin() + 1, stuecke.end());

    std::string band, heft, seitenbereich, nummer;
    std::optional<Json> erschienen;
    bool klammerjahr_davor = false;
    for (const auto& p : zahlen) {
        const bool klammerjahr = klammerjahr_davor;
        klammerjahr_davor = false;
        const std::string l = text::klein(p);
        if (auto s = seitenangabe(p)) {
            seitenbereich = *s;
            continue;
        }
        const Vorsatz* vorsatz = nullptr;
        for (const auto& v : ZEITSCHRIFTVORSAETZE) {
            if (l.starts_with(v.anfang)) {
                vorsatz = &v;
                break;
            }
        }
        if (vorsatz) {
            switch (vorsatz->feld) {
            case Feld::Heft: heft = l.substr(vorsatz->anfang.size()); break;
            case Feld::Band: band = l.substr(vorsatz->anfang.size()); break;
            case Feld::Nummer: nummer = std::string(nach_zeichen(p, text::zeichenzahl(vorsatz->anfang))); break;
            }
            continue;
        }
        if (p.size() >= 2 && p.front() == '(' && p.back() == ')') {
            const auto innen = std::string_view(p).substr(1, p.size() - 2);
            if (auto jahr = jahr_wort(innen)) {
                erschienen = jahreswert(*jahr);
                klammerjahr_davor = true;
            } else {
                heft = std::string(innen);
            }
            continue;
        }
        const auto klammer = p.find('(');
        if (klammer != std::string::npos && p.back() == ')' && text::ascii_ziffer(static_cast<unsigned char>(p[0]))) {
            const auto vor = std::string(trimmen(std::string_view(p).substr(0, klammer)));
            const auto innen = std::string(trimmen(std::string_view(p).substr(klammer + 1, p.size() - klammer - 2)));
            if (auto jahr = jahr_wort(innen)) {
                erschienen = jahreswert(*jahr);
                (enthaelt(vor, "/") ? heft : band) = vor;
            } else {
                band = vor;
                heft = innen;
            }
            continue;
        }
        if (auto jahr = jahr_wort(p); jahr && *jahr >= 1800 && p.size() <= 5) {
            erschienen = jahreswert(*jahr);
            continue;
        }
        if ((enthaelt(p, "-") || enthaelt(p, "\u2013"))) {
            const auto ohne_buchstaben = text::zeichen_von(p);
            std::size_t k = 0;
            while (k < ohne_buchstaben.size() && text::buchstabe(ohne_buchstaben[k].wert)) ++k;
            if (k < ohne_buchstaben.size() && text::ascii_ziffer(ohne_buchstaben[k].wert)) {
                seitenbereich = seiten(p);
                continue;
            }
        }
        if (text::woerter(p).size() == 1 && hat_ascii_ziffer(p)) {
            if (nur_ascii_ziffern(p)) {
                if (band.empty()) {
                    band = p;
                } else if (klammerjahr && heft.empty()) {
                    heft = p;
                } else {
                    seitenbereich = p;
                }
            } else {
                seitenbereich = p;
            }
            continue;
        }
        return false;
    }
    if (titel.empty() || enthaelt(titel, " : ") ||
        (band.empty() && heft.empty() && seitenbereich.empty() && nummer.empty())) {
        return false;
    }
    teile.quelltitel = titel;
    teile.in_zeitschrift = true;
    teile.band = band;
    teile.heft = heft;
    teile.seitenbereich = seitenbereich;
    teile.nummer = nummer;
    if (erschienen) teile.erschienen = erschienen;
    return true;
}

void verlagsteil(std::string_view eingabe, std::string_view stil, Teile& teile) {
    std::string text(trimmen(ohne_ende(trimmen(eingabe), U".")));
    if (text.empty()) return;

    if (auto nummer = auflage(text)) {
        teile.ausgabe = *nummer;
        const auto woerter = text::woerter(text);
        std::size_t ab = 1;
        for (std::size_t i = 0; i < woerter.size(); ++i) {
            if (ist_auflagenwort(woerter[i], U",.")) {
                ab = i + 1;
                break;
            }
        }
        text = verbunden(woerter, " ", ab);
    }

    for (const auto marke : SEITENMARKEN) {
        const auto stelle = text.rfind(marke);
        if (stelle == std::string::npos) continue;
        teile.seitenbereich = seiten(std::string_view(text).substr(stelle + marke.size()));
        text.resize(stelle);
        break;
    }

    if (!text.empty() && text.back() == ')' && enthaelt(text, " (")) {
        const auto stelle = text.rfind(" (");
        const std::string reihe = text::klein(std::string_view(text).substr(stelle));
        if (std::any_of(REIHENWOERTER.begin(), REIHENWOERTER.end(), [&](auto w) { return enthaelt(reihe, w); })) {
            text = std::string(ohne_ende(std::string_view(text).substr(0, stelle), U" ."));
        }
    }

    if (auto art = hochschulschrift(text::klein(text))) {
        teile.gattung = *art;
        std::vector<std::string> uebrig;
        for (auto& stueck : kommateile(text)) {
            if (!hochschulschrift(text::klein(stueck))) uebrig.push_back(std::move(stueck));
        }
        text = verbunden(uebrig, ", ");
    }

    const auto woerter = an_leerzeichen(text);
    for (std::size_t i = woerter.size(); i-- > 0;) {
        const auto jahr = jahr_im_verlagsteil(woerter[i]);
        if (!jahr) continue;
        if (i + 3 >= woerter.size() && (i > 0 || woerter.size() == 1)) {
            teile.erschienen = jahreswert(*jahr);
            text = std::string(ohne_ende(verbunden(woerter, " ", 0, i), U" ,;"));
        }
        break;
    }

    const std::string_view rest = trimmen(ohne_ende(trimmen(text), U",.;"));
    if (rest.empty()) return;
    auto doppelpunkt = rest.find(" : ");
    std::size_t laenge = 3;
    if (doppelpunkt == std::string_view::npos) {
        doppelpunkt = rest.find(": ");
        laenge = 2;
    }
    if (doppelpunkt != std::string_view::npos) {
        teile.verlagsort = std::string(trimmen(rest.substr(0, doppelpunkt)));
        teile.verlag = std::string(ohne_ende(trimmen(rest.substr(doppelpunkt + laenge)), U";,"));
    } else if (stil == DIN) {
        const auto stuecke = kommateile(rest);
        teile.verlagsort = stuecke.empty() ? std::string() : stuecke[0];
        if (stuecke.size() > 1) teile.verlag = stuecke[1];
    } else if (teile.verlag.empty()) {
        teile.verlag = std::string(rest);
    }
}

void quellteile(const std::vector<std::string>& eingabe, std::string_view stil, Teile& teile) {
    std::vector<std::string> teile_;
    for (const auto& teil : eingabe) {
        if (enthaelt(text::klein(teil), "registernummer")) {
            const auto woerter = an_leerzeichen(teil);
            teile.nummer = std::string(woerter.back());
        } else {
            teile_.push_back(teil);
        }
    }
    if (teile_.empty()) return;

    const auto ohne_in = [](std::string_view t) -> std::optional<std::string_view> {
        for (const std::string_view vorsatz : {"In: ", "In ", "in: "}) {
            if (t.starts_with(vorsatz)) return t.substr(vorsatz.size());
        }
        return std::nullopt;
    };
    const auto verbunden_ab = [&](std::size_t ab) { return verbunden(teile_, ". ", ab); };

    if (const auto r_ = ohne_in(teile_[0])) {
        const std::string_view r = *r_;
        std::optional<std::string> namen;
        std::string nach;
        for (const auto marke : HERAUSGEBERMARKEN) {
            const auto stelle = r.find(marke);
            if (stelle == std::string_view::npos) continue;
            namen = std::string(trimmen(r.substr(0, stelle)));
            nach = std::string(ohne_anfang(r.substr(stelle + marke.size()), U",. :"));
            break;
        }
        if (!namen) {
            for (const auto ende : HERAUSGEBERENDUNGEN) {
                if (!r.ends_with(ende)) continue;
                namen = std::string(trimmen(r.substr(0, r.size() - ende.size())));
                break;
            }
        }
        if (namen) {
            teile.im_sammelwerk = true;
            if (stil == DIN) {
                auto liste = din_personen(*namen);
                teile.herausgeber = liste ? std::move(liste->first) : std::vector<Json>{};
            } else if (stil == VANCOUVER) {
                teile.herausgeber = vancouver_personen(*namen).value_or(std::vector<Json>{});
            } else {
                teile.herausgeber = namen_vorn(*namen);
            }
            std::string buchtitel;
            if (!nach.empty()) {
                buchtitel = nach;
                verlagsteil(verbunden_ab(1), stil, teile);
            } else if (teile_.size() >= 2) {
                buchtitel = teile_[1];
                verlagsteil(verbunden_ab(2), stil, teile);
            }
            if (!buchtitel.empty() && buchtitel.back() == ')' && enthaelt(buchtitel, " (")) {
                const auto stelle = buchtitel.rfind(" (");
                if (auto s = seitenangabe(std::string_view(buchtitel).substr(stelle + 2, buchtitel.size() - stelle - 3))) {
                    teile.seitenbereich = *s;
                    buchtitel.resize(stelle);
                }
            }
            teile.quelltitel = std::string(ohne_ende(trimmen(buchtitel), U"."));
            return;
        }

        if (zeitschrift(r, teile)) return;
        const std::string alle = verbunden_ab(0);
        const std::string_view j = ohne_in(alle).value_or(std::string_view(alle));
        const auto auf = j.find(" (");
        const auto zu = auf == std::string_view::npos ? auf : j.find(')', auf + 2);
        if (zu != std::string_view::npos) {
            const auto klammer = j.substr(auf + 2, zu - auf - 2);
            for (const auto stueck : geteilt(klammer, ", ")) {
                auto s = seitenangabe(stueck);
                if (!s) continue;
                teile.im_sammelwerk = true;
                teile.seitenbereich = *s;
                if (auto nummer = auflage(klammer)) teile.ausgabe = *nummer;
                teile.quelltitel = std::string(ohne_ende(trimmen(j.substr(0, auf)), U"."));
                verlagsteil(ohne_anfang(j.substr(zu + 1), U". "), stil, teile);
                return;
            }
        }
    }

    if (zeitschrift(teile_[0], teile)) {
        if (teile_.size() > 1) verlagsteil(verbunden_ab(1), stil, teile);
        return;
    }
    if (teile_.size() == 1) {
        verlagsteil(teile_[0], stil, teile);
        return;
    }
    const auto& letzter = teile_.back();
    if (enthaelt(letzter, "(") || enthaelt(letzter, "\u2013") || enthaelt(letzter, "-")) {
        if (zeitschrift(verbunden_ab(0), teile)) return;
    }
    verlagsteil(verbunden_ab(0), stil, teile);
}

}  // namespace rechenkern::verweis

#include "suche/datei.hpp"

#include "suche/json.hpp"
#include "text/json_text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rechenkern::suche {

// ---- writing ----

namespace {

class Schreiber {
  public:
    std::string text;

    void zeichenkette(std::string_view s) { text::json_text_anhaengen(s, text); }

    void schluessel(std::string_view s, bool erster = false) {
        if (!erster) text += ',';
        text += '"';
        text += s;
        text += "\":";
    }

    void wahrheit(bool w) { text += w ? "true" : "false"; }

    void jahr(const std::optional<std::uint16_t>& j) {
        if (j) text += std::to_string(*j);
        else text += "null";
    }

    void vielleicht(const std::optional<std::string>& s) {
        if (s) zeichenkette(*s);
        else text += "null";
    }

    void texte(const std::vector<std::string>& liste) {
        text += '[';
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (i > 0) text += ',';
            zeichenkette(liste[i]);
        }
        text += ']';
    }

    void begriff(const Suchbegriff& b) {
        text += '{';
        schluessel("text", true);
        zeichenkette(b.text);
        schluessel("art");
        text += b.art == Begriffsart::Mesh ? "\"mesh\"" : "\"wort\"";
        schluessel("aktiv");
        wahrheit(b.aktiv);
        schluessel("kennung");
        vielleicht(b.kennung);
        schluessel("deutsch");
        zeichenkette(b.deutsch);
        text += '}';
    }

    void begriffe(const std::vector<Suchbegriff>& liste) {
        text += '[';
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (i > 0) text += ',';
            begriff(liste[i]);
        }
        text += ']';
    }
};

}  // namespace

bool passt_in_format_1(const Eingrenzung& e) {
    const bool nur_de_en = std::all_of(e.sprachen.begin(), e.sprachen.end(),
                                       [](const std::string& s) { return s == "de" || s == "en"; });
    const bool nur_uebersicht =
        e.studientypen.empty() || (e.studientypen.size() == 1 && e.studientypen.front() == "uebersicht");
    return !e.nur_mit_abstract && !e.nur_frei && !e.von_tag && !e.bis_tag && e.laender.empty() && e.alter.empty() &&
           e.ohne.empty() && e.weitere_laender.empty() && e.autoren.empty() && e.zeitschriften.empty() && nur_de_en &&
           nur_uebersicht;
}

std::string als_json(const Suchstrategie& strategie) {
    const Eingrenzung& e = strategie.eingrenzung;
    const bool format_1 = passt_in_format_1(e);
    Schreiber s;
    s.text += '{';
    s.schluessel("format", true);
    s.text += format_1 ? '1' : '2';
    s.schluessel("aufbau");
    s.zeichenkette(strategie.aufbau);
    s.schluessel("bloecke");
    s.text += '[';
    for (std::size_t i = 0; i < strategie.bloecke.size(); ++i) {
        if (i > 0) s.text += ',';
        s.text += '{';
        s.schluessel("titel", true);
        s.zeichenkette(strategie.bloecke[i].titel);
        s.schluessel("begriffe");
        s.begriffe(strategie.bloecke[i].begriffe);
        s.text += '}';
    }
    s.text += ']';
    s.schluessel("eingrenzung");
    s.text += '{';
    s.schluessel("von_jahr", true);
    s.jahr(e.von_jahr);
    s.schluessel("bis_jahr");
    s.jahr(e.bis_jahr);
    if (format_1) {
        s.schluessel("sprachen");
        s.texte(e.sprachen);
        s.schluessel("nur_uebersichten");
        s.wahrheit(!e.studientypen.empty());
    } else {
        s.schluessel("von_tag");
        s.vielleicht(e.von_tag);
        s.schluessel("bis_tag");
        s.vielleicht(e.bis_tag);
        s.schluessel("sprachen");
        s.texte(e.sprachen);
        s.schluessel("studientypen");
        s.texte(e.studientypen);
        s.schluessel("laender");
        s.texte(e.laender);
        s.schluessel("weitere_laender");
        s.zeichenkette(e.weitere_laender);
        s.schluessel("alter");
        s.texte(e.alter);
        s.schluessel("nur_mit_abstract");
        s.wahrheit(e.nur_mit_abstract);
        s.schluessel("nur_frei");
        s.wahrheit(e.nur_frei);
        s.schluessel("autoren");
        s.zeichenkette(e.autoren);
        s.schluessel("zeitschriften");
        s.zeichenkette(e.zeitschriften);
        s.schluessel("ohne");
        s.begriffe(e.ohne);
    }
    s.text += "}}";
    return s.text;
}

// ---- reading ----

namespace {

using json::Wert;

// A shape failed; the reader then tries the next format or gives up.
struct Passt_nicht {};

template <std::size_t N>
std::array<const Wert*, N> felder(const Wert& wert, const std::array<std::string_view, N>& namen) {
    std::array<const Wert*, N> ergebnis{};
    if (const auto* liste = std::get_if<json::Liste>(&wert.inhalt)) {
        // An object may also stand as the array of its values in key order.
        if (liste->werte.size() != N) throw Passt_nicht{};
        for (std::size_t i = 0; i < N; ++i) ergebnis[i] = &liste->werte[i];
        return ergebnis;
    }
    const auto* objekt = std::get_if<json::Objekt>(&wert.inhalt);
    if (!objekt || objekt->schluessel.size() != N) throw Passt_nicht{};
    // The reader refused repeated keys, so N distinct known keys are all of them.
    for (std::size_t k = 0; k < N; ++k) {
        const auto* name = std::find(namen.begin(), namen.end(), objekt->schluessel[k]);
        if (name == namen.end()) throw Passt_nicht{};
        ergebnis[static_cast<std::size_t>(name - namen.begin())] = &objekt->werte[k];
    }
    return ergebnis;
}

std::string text(const Wert& w) {
    const auto* s = std::get_if<std::string>(&w.inhalt);
    if (!s) throw Passt_nicht{};
    return *s;
}

std::optional<std::string> text_oder_null(const Wert& w) {
    if (std::holds_alternative<std::nullptr_t>(w.inhalt)) return std::nullopt;
    return text(w);
}

bool wahrheit(const Wert& w) {
    const auto* b = std::get_if<bool>(&w.inhalt);
    if (!b) throw Passt_nicht{};
    return *b;
}

unsigned long long zahl(const Wert& w, unsigned long long hoechstens) {
    const auto* z = std::get_if<json::Zahl>(&w.inhalt);
    if (!z) throw Passt_nicht{};
    const auto wert = json::ganze_zahl(*z, hoechstens);
    if (!wert) throw Passt_nicht{};
    return *wert;
}

std::optional<std::uint16_t> jahr(const Wert& w) {
    if (std::holds_alternative<std::nullptr_t>(w.inhalt)) return std::nullopt;
    return static_cast<std::uint16_t>(zahl(w, 65535));
}

const std::vector<Wert>& liste(const Wert& w) {
    const auto* l = std::get_if<json::Liste>(&w.inhalt);
    if (!l) throw Passt_nicht{};
    return l->werte;
}

std::vector<std::string> texte(const Wert& w) {
    std::vector<std::string> ergebnis;
    for (const Wert& t : liste(w)) ergebnis.push_back(text(t));
    return ergebnis;
}

Begriffsart art(const Wert& w) {
    std::string name;
    if (const auto* objekt = std::get_if<json::Objekt>(&w.inhalt)) {
        // The enum's object form: its one case as the key, with null.
        if (objekt->schluessel.size() != 1 || !std::holds_alternative<std::nullptr_t>(objekt->werte[0].inhalt)) {
            throw Passt_nicht{};
        }
        name = objekt->schluessel[0];
    } else {
        name = text(w);
    }
    if (name == "mesh") return Begriffsart::Mesh;
    if (name == "wort") return Begriffsart::Wort;
    throw Passt_nicht{};
}

Suchbegriff begriff(const Wert& w) {
    const auto f = felder<5>(w, {"text", "art", "aktiv", "kennung", "deutsch"});
    Suchbegriff b;
    b.text = text(*f[0]);
    b.art = art(*f[1]);
    b.aktiv = wahrheit(*f[2]);
    b.kennung = text_oder_null(*f[3]);
    b.deutsch = text(*f[4]);
    return b;
}

std::vector<Suchbegriff> begriffe(const Wert& w) {
    std::vector<Suchbegriff> ergebnis;
    for (const Wert& b : liste(w)) ergebnis.push_back(begriff(b));
    return ergebnis;
}

Suchblock block(const Wert& w) {
    const auto f = felder<2>(w, {"titel", "begriffe"});
    Suchblock b;
    b.titel = text(*f[0]);
    b.begriffe = begriffe(*f[1]);
    return b;
}

Eingrenzung eingrenzung_1(const Wert& w) {
    const auto f = felder<4>(w, {"von_jahr", "bis_jahr", "sprachen", "nur_uebersichten"});
    Eingrenzung e;
    e.von_jahr = jahr(*f[0]);
    e.bis_jahr = jahr(*f[1]);
    // Format 1 knows only German and English.
    for (std::string& sprache : texte(*f[2])) {
        if (sprache == "de" || sprache == "en") e.sprachen.push_back(std::move(sprache));
    }
    if (wahrheit(*f[3])) e.studientypen.emplace_back("uebersicht");
    return e;
}

Eingrenzung eingrenzung_2(const Wert& w) {
    const auto f = felder<14>(w, {"von_jahr", "bis_jahr", "von_tag", "bis_tag", "sprachen", "studientypen", "laender",
                                  "weitere_laender", "alter", "nur_mit_abstract", "nur_frei", "autoren",
                                  "zeitschriften", "ohne"});
    Eingrenzung e;
    e.von_jahr = jahr(*f[0]);
    e.bis_jahr = jahr(*f[1]);
    e.von_tag = text_oder_null(*f[2]);
    e.bis_tag = text_oder_null(*f[3]);
    e.sprachen = texte(*f[4]);
    e.studientypen = texte(*f[5]);
    e.laender = texte(*f[6]);
    e.weitere_laender = text(*f[7]);
    e.alter = texte(*f[8]);
    e.nur_mit_abstract = wahrheit(*f[9]);
    e.nur_frei = wahrheit(*f[10]);
    e.autoren = text(*f[11]);
    e.zeitschriften = text(*f[12]);
    e.ohne = begriffe(*f[13]);
    return e;
}

std::optional<Suchstrategie> in_format(const Wert& wert, unsigned format) {
    try {
        const auto f = felder<4>(wert, {"format", "aufbau", "bloecke", "eingrenzung"});
        if (zahl(*f[0], 4294967295ULL) != format) return std::nullopt;
        Suchstrategie s;
        s.aufbau = text(*f[1]);
        for (const Wert& b : liste(*f[2])) s.bloecke.push_back(block(b));
        s.eingrenzung = format == 1 ? eingrenzung_1(*f[3]) : eingrenzung_2(*f[3]);
        return s;
    } catch (const Passt_nicht&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Suchstrategie> aus_json(std::string_view text) {
    const std::optional<Wert> wert = json::lies(text);
    if (!wert) return std::nullopt;
    if (auto s = in_format(*wert, 1)) return s;
    return in_format(*wert, 2);
}

}  // namespace rechenkern::suche

// The end of a federated search: the post-filter that checks hits for what a
// service cannot do itself, the merging of all services' hits into works by
// the one duplicate rule, and the protocol run of one database.

#include "eintrag/eintrag.hpp"
#include "kern_typen.hpp"
#include "quelle/anzeige.hpp"
#include "quelle/dubletten.hpp"
#include "suche/wahlen.hpp"
#include "suche/worte.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verbund/antwort.hpp"
#include "verbund/katalog.hpp"
#include "verbund/uebersetzung.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace rechenkern {

namespace {

using eintrag::Json;
using verbund::Muster;

std::string grund_von(Nachfilterart art) {
    switch (art) {
        case Nachfilterart::Bloecke: return "mit fehlendem Block in Titel oder Abstract";
        case Nachfilterart::Zeitraum: return "außerhalb des Zeitraums";
        case Nachfilterart::Sprache: return "in anderer Sprache";
        case Nachfilterart::Ohne: return "mit ausgeschlossenem Begriff";
        case Nachfilterart::MitAbstract: return "ohne Abstract";
        case Nachfilterart::Frei: return "nicht frei zugänglich";
    }
    return {};
}

std::string text_oder_leer(const Json& e, const char* feld) {
    const auto it = e.find(feld);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// The words of title and abstract, lower case, cut at everything that is not
// a letter or a number.
std::vector<std::string> woerter_von(const Json& e) {
    const std::string t = text::klein(text_oder_leer(e, "title") + " " + text_oder_leer(e, "abstract"));
    std::vector<std::string> woerter;
    std::string stueck;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(t, i);
        if (text::buchstabe(c) || text::kategorie_zahl(c)) {
            stueck.append(t, von, i - von);
        } else if (!stueck.empty()) {
            woerter.push_back(std::move(stueck));
            stueck.clear();
        }
    }
    if (!stueck.empty()) woerter.push_back(std::move(stueck));
    return woerter;
}

bool kommt_vor(const Muster& m, const std::vector<std::string>& woerter) {
    if (m.empty() || m.size() > woerter.size()) return false;
    for (std::size_t start = 0; start + m.size() <= woerter.size(); ++start) {
        bool passt = true;
        for (std::size_t k = 0; k < m.size() && passt; ++k) {
            const std::string& w = woerter[start + k];
            passt = m[k].praefix ? text::beginnt_mit(w, m[k].wort) : w == m[k].wort;
        }
        if (passt) return true;
    }
    return false;
}

bool eines_kommt_vor(const std::vector<Muster>& muster, const std::vector<std::string>& woerter) {
    return std::any_of(muster.begin(), muster.end(), [&](const Muster& m) { return kommt_vor(m, woerter); });
}

std::vector<Muster> muster_von(const std::vector<Suchbegriff>& begriffe) {
    std::vector<Muster> m;
    for (const Suchbegriff& b : begriffe)
        if (b.aktiv) m.push_back(verbund::muster(b.text));
    return m;
}

// Unicode scalar values after trimming.
std::size_t laenge(const std::string& s) { return text::zeichenzahl(text::getrimmt(s)); }

int rang(const Json& herkunft) {
    if (!herkunft.is_string()) return 0;
    const std::string& h = herkunft.get_ref<const std::string&>();
    return h == "cinahl" ? 2 : h == "ebsco" ? 1 : 0;
}

void fuehre_zusammen(Json& werk, const Json& neu) {
    for (auto it = neu.begin(); it != neu.end(); ++it) {
        const std::string& name = it.key();
        const Json& n = it.value();
        const auto alt_it = werk.find(name);
        if (alt_it == werk.end()) {
            werk[name] = n;
            continue;
        }
        Json& alt = *alt_it;
        if (name == "id" || name == "type" || name == "title" || name == "language" || name == "_openalexTyp") continue;
        if (name == "_herkunft") {
            if (rang(n) > rang(alt)) alt = n;
        } else if (alt.is_string() && n.is_string()) {
            if (laenge(n.get_ref<const std::string&>()) > laenge(alt.get_ref<const std::string&>())) alt = n;
        } else if (alt.is_array() && n.is_array()) {
            if (n.size() > alt.size()) alt = n;
        } else if (alt.is_object() && n.is_object()) {
            if (eintrag::schreibe(n).size() > eintrag::schreibe(alt).size()) alt = n;
        } else if (alt.is_boolean() && n.is_boolean()) {
            if (n.get<bool>() && !alt.get<bool>()) alt = n;
        }
    }
}

struct Gruppe {
    Json eintrag;
    std::vector<std::size_t> stellen;
    Dublettenschluessel schluessel;
};

}  // namespace

Nachfilterung verbund_nachfiltern(const std::string& kennung, const Suchstrategie& strategie,
                                  const std::vector<std::string>& eintraege) {
    const Verbunduebersetzung u = verbund_uebersetzung(kennung, strategie);
    std::vector<std::uint32_t> zaehler(u.nachfilter.size(), 0);
    std::vector<std::vector<Muster>> bloecke;
    for (const Suchblock& b : strategie.bloecke) {
        if (std::any_of(b.begriffe.begin(), b.begriffe.end(), [](const Suchbegriff& x) { return x.aktiv; })) {
            bloecke.push_back(muster_von(b.begriffe));
        }
    }
    const std::vector<Muster> ohne = muster_von(strategie.eingrenzung.ohne);
    const verbund::Zeitraum zeitraum = verbund::zeitraum(strategie.eingrenzung);
    const suche::Sprachwahl wahl = suche::sprachwahl(strategie.eingrenzung);

    Nachfilterung n;
    n.geprueft = static_cast<std::uint32_t>(std::min<std::size_t>(eintraege.size(), std::numeric_limits<std::uint32_t>::max()));
    for (const std::string& text : eintraege) {
        const Json e = eintrag::lies_objekt(text);
        std::optional<std::vector<std::string>> woerter;
        auto worte = [&]() -> const std::vector<std::string>& {
            if (!woerter) woerter = woerter_von(e);
            return *woerter;
        };
        std::optional<std::size_t> durchgefallen;
        for (std::size_t i = 0; i < u.nachfilter.size() && !durchgefallen; ++i) {
            bool besteht = true;
            switch (u.nachfilter[i]) {
                case Nachfilterart::Bloecke:
                    besteht = std::all_of(bloecke.begin(), bloecke.end(),
                                          [&](const std::vector<Muster>& b) { return eines_kommt_vor(b, worte()); });
                    break;
                case Nachfilterart::Zeitraum: {
                    const auto jahr_text = quelle::jahr(e);
                    std::uint16_t jahr = 0;
                    if (jahr_text) {
                        const auto [ende, fehler] = std::from_chars(jahr_text->data(), jahr_text->data() + jahr_text->size(), jahr);
                        if (fehler != std::errc{} || ende != jahr_text->data() + jahr_text->size()) break;
                        if ((zeitraum.von && jahr < *zeitraum.von) || (zeitraum.bis && jahr > *zeitraum.bis)) besteht = false;
                    }
                    break;
                }
                case Nachfilterart::Sprache: {
                    const auto code = verbund::iso1(text_oder_leer(e, "language"));
                    if (!code) break;
                    auto hat = [&](const std::vector<const suche::Wahl*>& l) {
                        return std::any_of(l.begin(), l.end(), [&](const suche::Wahl* w) { return w->kennung == *code; });
                    };
                    besteht = !wahl.ausgeschlossen.empty() ? !hat(wahl.ausgeschlossen) : hat(wahl.gewaehlt);
                    break;
                }
                case Nachfilterart::Ohne: besteht = !eines_kommt_vor(ohne, worte()); break;
                case Nachfilterart::MitAbstract: besteht = !text::leer(text_oder_leer(e, "abstract")); break;
                case Nachfilterart::Frei: {
                    const auto frei = e.find("_frei");
                    besteht = frei != e.end() && frei->is_boolean() && frei->get<bool>();
                    break;
                }
            }
            if (!besteht) durchgefallen = i;
        }
        if (durchgefallen) ++zaehler[*durchgefallen];
        else n.eintraege.push_back(text);
    }
    n.behalten = static_cast<std::uint32_t>(n.eintraege.size());
    std::vector<std::string> stuecke;
    for (std::size_t i = 0; i < zaehler.size(); ++i) {
        if (zaehler[i] == 0) continue;
        n.gruende.push_back(Nachfiltergrund{grund_von(u.nachfilter[i]), zaehler[i]});
        stuecke.push_back(suche::tausender(zaehler[i]) + " " + grund_von(u.nachfilter[i]));
    }
    if (u.nachfilter.empty()) {
        n.satz.clear();
    } else if (n.gruende.empty()) {
        n.satz = "Von " + suche::tausender(n.geprueft) + " abgerufenen Treffern bleiben alle.";
    } else {
        n.satz = "Von " + suche::tausender(n.geprueft) + " abgerufenen Treffern " + (n.behalten == 1 ? "bleibt " : "bleiben ") +
                 suche::tausender(n.behalten) + ". Weg: " + verbund::aufzaehlung(stuecke) + ".";
    }
    return n;
}

Zusammenfuehrung verbund_zusammenfuehren(const std::vector<Verbundergebnis>& ergebnisse) {
    std::vector<Gruppe> gruppen;
    std::unordered_map<std::string, std::size_t> nach_doi, nach_pmid, nach_openalex, nach_titel;
    auto finde = [](const std::unordered_map<std::string, std::size_t>& karte,
                    const std::optional<std::string>& k) -> std::optional<std::size_t> {
        if (!k) return std::nullopt;
        const auto it = karte.find(*k);
        if (it == karte.end()) return std::nullopt;
        return it->second;
    };
    auto trage_ein = [](std::unordered_map<std::string, std::size_t>& karte, const std::optional<std::string>& k,
                        std::size_t g) {
        if (k) karte.emplace(*k, g);
    };
    for (std::size_t r = 0; r < ergebnisse.size(); ++r) {
        for (const std::string& text : ergebnisse[r].eintraege) {
            Json e = eintrag::lies_objekt(text);
            const Dublettenschluessel s = quelle::schluessel_von(e);
            std::optional<std::size_t> g = finde(nach_doi, s.doi);
            if (!g) g = finde(nach_pmid, s.pmid);
            if (!g) g = finde(nach_openalex, s.openalex);
            if (!g) {
                if (auto t = finde(nach_titel, s.titel); t && quelle::gleich(gruppen[*t].schluessel, s)) g = t;
            }
            if (!g) {
                g = gruppen.size();
                gruppen.push_back(Gruppe{std::move(e), {r}, s});
            } else {
                Gruppe& gr = gruppen[*g];
                fuehre_zusammen(gr.eintrag, e);
                if (!gr.schluessel.doi) gr.schluessel.doi = s.doi;
                if (!gr.schluessel.pmid) gr.schluessel.pmid = s.pmid;
                if (!gr.schluessel.openalex) gr.schluessel.openalex = s.openalex;
                if (!gr.schluessel.titel) gr.schluessel.titel = s.titel;
                if (std::find(gr.stellen.begin(), gr.stellen.end(), r) == gr.stellen.end()) gr.stellen.push_back(r);
            }
            trage_ein(nach_doi, s.doi, *g);
            trage_ein(nach_pmid, s.pmid, *g);
            trage_ein(nach_openalex, s.openalex, *g);
            trage_ein(nach_titel, s.titel, *g);
        }
    }

    Zusammenfuehrung z;
    std::vector<std::uint32_t> nur_hier(ergebnisse.size(), 0);
    z.werke.reserve(gruppen.size());
    for (const Gruppe& g : gruppen) {
        if (g.stellen.size() == 1) ++nur_hier[g.stellen.front()];
        std::vector<std::string> kennungen;
        for (const std::size_t r : g.stellen) kennungen.push_back(ergebnisse[r].kennung);
        std::stable_sort(kennungen.begin(), kennungen.end(), [](const std::string& a, const std::string& b) {
            return verbund::stelle(a) < verbund::stelle(b);
        });
        kennungen.erase(std::unique(kennungen.begin(), kennungen.end()), kennungen.end());
        std::vector<std::string> kurz;
        for (const std::string& k : kennungen) kurz.push_back(verbund::kurzname(k));
        z.werke.push_back(Verbundwerk{eintrag::schreibe(g.eintrag), kennungen, text::verbunden(kurz, " · ")});
    }
    std::uint64_t summe = 0;
    for (std::size_t r = 0; r < ergebnisse.size(); ++r) {
        const Verbundergebnis& e = ergebnisse[r];
        const auto behalten = static_cast<std::uint32_t>(e.eintraege.size());
        summe += behalten;
        z.zahlen.push_back(
            Verbundzahlen{e.kennung, verbund::anzeigename(e.kennung), e.gemeldet, e.abgerufen, behalten, nur_hier[r]});
    }
    z.summe = static_cast<std::uint32_t>(std::min<std::uint64_t>(summe, std::numeric_limits<std::uint32_t>::max()));
    z.ohne_dubletten = static_cast<std::uint32_t>(gruppen.size());
    z.satz = suche::tausender(z.summe) + " Treffer, " + suche::tausender(z.ohne_dubletten) + " ohne Dubletten";
    return z;
}

Protokolllauf verbund_protokolllauf(const std::string& lauf, const std::string& art, const std::string& suche,
                                    std::uint32_t fassung, const std::string& datum, const Suchstrategie& strategie,
                                    const Verbundzahlen& zahlen) {
    const Verbunduebersetzung u = verbund_uebersetzung(zahlen.kennung, strategie);
    const std::uint64_t g = zahlen.gemeldet.value_or(0);
    const std::uint64_t a = zahlen.abgerufen;
    const std::uint64_t b = zahlen.behalten;
    std::vector<std::string> notizen = u.hinweise;
    if (g != a || a != b) {
        std::string satz = "Abgerufen: " + suche::tausender(a) + " von " + suche::tausender(g) + " Treffern";
        if (a != b) satz += ", nach dem Nachfiltern " + suche::tausender(b);
        notizen.push_back(satz + ".");
    }
    Protokolllauf p;
    p.lauf = lauf;
    p.art = art;
    p.dienst = zahlen.kennung;
    p.datum = datum;
    p.suche = suche;
    p.fassung = fassung;
    p.gesendet = u.suchstring;
    p.eingrenzung = eingrenzung_text(strategie.eingrenzung);
    p.weggefallen = std::move(notizen);
    p.treffer = static_cast<std::uint32_t>(std::min<std::uint64_t>(g, std::numeric_limits<std::uint32_t>::max()));
    return p;
}

}  // namespace rechenkern

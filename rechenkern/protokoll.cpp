// The search protocol: how the literature of a project was found. Runs in the
// databases and the other ways by which sources came in become the lines the
// application shows, and the protocol is handed over as tab-separated text and
// as an RTF table. Also the texts around hand searches and searches entered
// from outside: their lines, the check of a typed hit count, the database an
// imported file comes from and the notices after entering and removing.

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"
#include "suche/fehler.hpp"
#include "suche/tage.hpp"
#include "suche/worte.hpp"
#include "tabelle/rtf.hpp"
#include "text/teile.hpp"
#include "verbund/katalog.hpp"

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace {

// "1 " and the singular for one, otherwise the grouped number, a space and
// the plural: "0 Quellen", "1 Quelle", "1.234 Quellen".
std::string zahl(std::uint64_t n, std::string_view einzahl, std::string_view mehrzahl) {
    if (n == 1) return "1 " + std::string(einzahl);
    return suche::tausender(n) + " " + std::string(mehrzahl);
}

constexpr std::string_view MITTELPUNKT = " \u00B7 ";

std::string anfuehrung(std::string_view name) { return "\u201E" + std::string(name) + "\u201C"; }

std::string datenbankzahlen(const Protokolllauf& l) {
    std::string z = suche::tausender(l.treffer) + " Treffer";
    const auto teil = [&z](const std::string& stueck) { z.append(MITTELPUNKT).append(stueck); };
    if (l.neu > 0) teil(suche::tausender(l.neu) + " neu");
    if (l.schon_da > 0) teil(suche::tausender(l.schon_da) + " schon im Projekt");
    if (l.dubletten > 0) teil(zahl(l.dubletten, "Dublette", "Dubletten"));
    if (l.ohne_titel > 0) teil(suche::tausender(l.ohne_titel) + " ohne Titel");
    if (l.abgewaehlt > 0) teil(suche::tausender(l.abgewaehlt) + " nicht übernommen");
    return z;
}

// A line of the other ways that stands for a count, not for a run.
Protokolleintrag sammelzeile(std::string etikett, std::string beschreibung, std::string zahlen) {
    Protokolleintrag e;
    e.etikett = std::move(etikett);
    e.beschreibung = std::move(beschreibung);
    e.zahlen = std::move(zahlen);
    e.entfernbar = false;
    return e;
}

// The fixed columns of the handed-over table: heading and right cell edge in
// twips (2.4, 2.4, 8.0 and 3.2 cm: 16 cm in all).
constexpr std::array<std::string_view, 4> KOEPFE{"Datenbank", "Datum", "Suche und Suchstring", "Treffer"};
const std::vector<std::uint32_t> KANTEN{1361, 2722, 7257, 9071};


std::string eine_zeile(std::string_view text) { return tabelle::normiert(text, " ", " "); }

}  // namespace

Suchprotokoll suchprotokoll(const std::vector<Protokolllauf>& laeufe, std::uint32_t vorschlaege,
                            std::uint32_t graue_literatur) {
    Suchprotokoll p;
    if (vorschlaege > 0) {
        p.weitere_wege.push_back(sammelzeile("Zitationsnetz", "Vorschläge aus OpenAlex",
                                             zahl(vorschlaege, "Quelle übernommen", "Quellen übernommen")));
    }
    for (const Protokolllauf& l : laeufe) {
        const bool handsuche = l.art == "handsuche";
        const bool suche = l.art == "suche";
        const bool aktualisierung = l.art == "aktualisierung";
        const bool von_aussen = l.art == "von-aussen";
        if (!handsuche && !suche && !aktualisierung && !von_aussen) continue;

        Protokolleintrag e;
        e.lauf = l.lauf;
        if (!l.eingrenzung.empty()) e.angaben.push_back("Eingrenzung: " + l.eingrenzung);
        e.angaben.insert(e.angaben.end(), l.weggefallen.begin(), l.weggefallen.end());
        e.datum = suche::tag_de(l.datum).value_or("");

        if (handsuche) {
            e.etikett = "Handsuche";
            e.beschreibung = l.gesendet;
            e.zahlen = handsuche_zahlensatz(l.treffer);
            // Only a hand search that brought nothing may go again.
            e.entfernbar = l.treffer == 0;
            p.weitere_wege.push_back(std::move(e));
            continue;
        }
        e.etikett = verbund::anzeigename(l.dienst);
        if (suche) {
            e.beschreibung = "Deine Suche " + anfuehrung(l.suche) + ", Fassung " + std::to_string(l.fassung);
        } else if (aktualisierung) {
            e.beschreibung = "Aktualisierung von " + anfuehrung(l.suche) + ", Fassung " + std::to_string(l.fassung);
        } else {
            e.beschreibung = "Von außen eingetragen";
        }
        e.suchstring = l.gesendet;
        e.zahlen = datenbankzahlen(l);
        // Runs of the application itself are the record of the search; what
        // the user typed in from outside may be taken back.
        e.entfernbar = von_aussen;
        p.datenbanken.push_back(std::move(e));
    }
    if (graue_literatur > 0) {
        p.weitere_wege.push_back(
            sammelzeile("Graue Literatur", "", zahl(graue_literatur, "Quelle im Projekt", "Quellen im Projekt")));
    }
    return p;
}

Weitergabetext suchprotokoll_weitergabe(const Suchprotokoll& protokoll) {
    if (protokoll.datenbanken.empty() && protokoll.weitere_wege.empty()) return Weitergabetext{};
    std::vector<std::string> zeilen;
    std::string rtf(tabelle::KOPF);
    rtf += '\n';

    if (!protokoll.datenbanken.empty()) {
        zeilen.push_back(text::verbunden(std::vector<std::string_view>(KOEPFE.begin(), KOEPFE.end()), "\t"));
        std::vector<std::vector<std::string>> rtf_zeilen;
        for (const Protokolleintrag& e : protokoll.datenbanken) {
            std::vector<std::string> teile;
            for (const std::string* t : {&e.beschreibung, &e.suchstring}) {
                if (!t->empty()) teile.push_back(*t);
            }
            for (const std::string& a : e.angaben) {
                if (!a.empty()) teile.push_back(a);
            }
            zeilen.push_back(text::verbunden(std::vector<std::string>{eine_zeile(e.etikett), eine_zeile(e.datum),
                                                                      eine_zeile(text::verbunden(teile, "; ")),
                                                                      eine_zeile(e.zahlen)},
                                             "\t"));
            std::vector<std::string> gemaskt;
            for (const std::string& t : teile) gemaskt.push_back(tabelle::maske(t));
            rtf_zeilen.push_back({tabelle::maske(e.etikett), tabelle::maske(e.datum),
                                  text::verbunden(gemaskt, "\\line "), tabelle::maske(e.zahlen)});
        }
        rtf += tabelle::rtf_tabelle(KANTEN, {KOEPFE.begin(), KOEPFE.end()}, rtf_zeilen);
        if (!protokoll.weitere_wege.empty()) zeilen.emplace_back();
    }

    if (!protokoll.weitere_wege.empty()) {
        zeilen.emplace_back("Weitere Wege");
        rtf += "\\pard\\sb240\\sa120\\b Weitere Wege\\b0\\par\n";
        for (const Protokolleintrag& e : protokoll.weitere_wege) {
            std::string zeile = e.datum.empty() ? e.etikett : e.etikett + " (" + e.datum + ")";
            std::vector<std::string> teile;
            if (!e.beschreibung.empty()) teile.push_back(e.beschreibung);
            if (!e.zahlen.empty()) teile.push_back(e.zahlen);
            if (!teile.empty()) zeile += ": " + text::verbunden(teile, ", ");
            zeilen.push_back(eine_zeile(zeile));
            rtf += "\\pard\\sa120 " + tabelle::maske(zeile) + "\\par\n";
        }
    }
    rtf += "\\pard\\par}";
    return Weitergabetext{text::verbunden(zeilen, "\n"), std::move(rtf)};
}

std::string handsuche_zahlensatz(std::uint32_t quellen) {
    if (quellen == 0) return "keine Quelle";
    return zahl(quellen, "Quelle", "Quellen");
}

std::string handsuchezeile(const std::string& tag, std::uint32_t quellen) {
    const std::optional<std::string> tag_kurz = suche::tag_de(tag);
    if (!tag_kurz) return handsuche_zahlensatz(quellen);
    return "Handsuche am " + *tag_kurz + std::string(MITTELPUNKT) + handsuche_zahlensatz(quellen);
}

std::uint32_t pruefe_trefferzahl(const std::string& text) {
    static const char* const SATZ = "Schreib die Trefferzahl in Ziffern, etwa 412.";
    const std::string_view rest = text::getrimmt(text);
    std::vector<std::string_view> gruppen;
    std::size_t anfang = 0;
    while (true) {
        const std::size_t punkt = rest.find('.', anfang);
        gruppen.push_back(rest.substr(anfang, punkt == std::string_view::npos ? std::string_view::npos : punkt - anfang));
        if (punkt == std::string_view::npos) break;
        anfang = punkt + 1;
    }
    std::uint64_t wert = 0;
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        const std::string_view g = gruppen[i];
        if (g.empty()) throw suche::ungueltig(SATZ);
        if (gruppen.size() > 1 && (i == 0 ? g.size() > 3 : g.size() != 3)) throw suche::ungueltig(SATZ);
        for (const char c : g) {
            if (c < '0' || c > '9') throw suche::ungueltig(SATZ);
            wert = wert * 10 + static_cast<std::uint64_t>(c - '0');
            // Leading zeros keep the value small, so any length may be read.
            if (wert > 0xFFFFFFFFULL) throw suche::ungueltig(SATZ);
        }
    }
    return static_cast<std::uint32_t>(wert);
}

std::string datenbank_der_einfuhr(const std::string& format, const std::vector<std::string>& eintraege) {
    bool ebsco = false;
    for (const std::string& text : eintraege) {
        eintrag::Json objekt;
        try {
            objekt = eintrag::lies_objekt(text);
        } catch (const ZitierFehler&) {
            continue;  // an entry that cannot be read says nothing about the origin
        }
        const eintrag::Json* herkunft = eintrag::member(objekt, "_herkunft");
        if (!herkunft || !herkunft->is_string()) continue;
        const std::string& h = herkunft->get_ref<const std::string&>();
        // CINAHL is a database on the EBSCO platform: the more precise name wins.
        if (h == "cinahl") return "CINAHL";
        if (h == "ebsco") ebsco = true;
    }
    if (ebsco) return "EBSCO";
    if (format == "nbib" || format == "pubmed-xml") return "PubMed";
    return {};
}

std::string protokoll_eingetragen_satz(const std::string& datenbank, const std::string& tag) {
    const std::optional<std::string> tag_kurz = suche::tag_de(tag);
    return anfuehrung(datenbank) + (tag_kurz ? " vom " + *tag_kurz : "") + " ins Suchprotokoll eingetragen.";
}

std::string protokoll_entfernt_satz(const std::string& art, const std::string& etikett,
                                    const std::string& beschreibung, const std::string& tag) {
    if (art == "handsuche") return "Handsuche " + anfuehrung(beschreibung) + " entfernt.";
    const std::optional<std::string> tag_kurz = suche::tag_de(tag);
    return "Eintrag " + anfuehrung(etikett + (tag_kurz ? ", " + *tag_kurz : "")) + " entfernt.";
}

}  // namespace rechenkern

// Federated search over the catalogue's databases: the catalogue and the
// subject areas, the translation of a strategy for each database, its
// requests, the reading of the answers, the post-filter, the merging of hits
// into works and the protocol run of one database.

#include "faelle.hpp"
#include "kern_typen.hpp"
#include "text/normal.hpp"
#include "text/zahlen.hpp"
#include "verbund/anfrage.hpp"
#include "verbund/katalog.hpp"
#include "verbund/uebersetzung.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace rechenkern {

namespace {

struct Fach {
    std::string_view kennung;
    std::string_view name;
    std::vector<std::string_view> an;
    std::vector<std::string_view> hochschule;
};

const std::vector<Fach>& faecher() {
    static const std::vector<Fach> alle{
        {"pflege", "Pflege und Gesundheit", {"pubmed", "europepmc", "openalex"}, {"cinahl"}},
        {"medizin", "Medizin", {"pubmed", "europepmc", "openalex", "clinicaltrials"}, {"scopus", "wos"}},
        {"psychologie", "Psychologie", {"pubmed", "europepmc", "openalex"}, {"psycinfo"}},
        {"soziale-arbeit", "Soziale Arbeit", {"openalex", "eric", "doaj", "dnb"}, {}},
        {"bildung", "Bildung", {"eric", "openalex", "doaj", "dnb"}, {}},
        {"mathematik", "Mathematik", {"zbmath", "arxiv", "openalex"}, {}},
        {"physik", "Physik", {"arxiv", "openalex"}, {"wos"}},
        {"informatik", "Informatik", {"arxiv", "openalex"}, {"scopus"}},
        {"biologie", "Biologie", {"pubmed", "europepmc", "openalex"}, {}},
        {"wirtschaft", "Wirtschaft", {"econbiz", "openalex", "dnb"}, {}},
        {"geistes-sozial", "Geistes- und Sozialwissenschaften", {"openalex", "doaj", "dnb"}, {}},
        {"fachuebergreifend", "Fachübergreifend", {"openalex", "doaj", "dnb"}, {}},
    };
    return alle;
}

std::vector<std::string> texte(const std::vector<std::string_view>& s) { return {s.begin(), s.end()}; }

std::vector<std::string> namen(const std::vector<std::string_view>& kennungen) {
    std::vector<std::string> n;
    for (const std::string_view k : kennungen) n.push_back(verbund::anzeigename(k));
    return n;
}

}  // namespace

std::vector<Datenbankangabe> verbund_katalog() {
    std::vector<Datenbankangabe> liste;
    for (const verbund::Db& zeile : verbund::katalog()) liste.push_back(verbund::angabe(zeile));
    return liste;
}

std::vector<Fachgebiet> verbund_faecher() {
    std::vector<Fachgebiet> liste;
    for (const Fach& f : faecher()) {
        std::string zeile = "Für dein Fach passen: " + verbund::aufzaehlung(namen(f.an)) + ".";
        if (!f.hochschule.empty()) {
            zeile += " Über deine Hochschule auch " + verbund::aufzaehlung(namen(f.hochschule)) + ".";
        }
        liste.push_back(Fachgebiet{std::string(f.kennung), std::string(f.name), texte(f.an), std::move(zeile),
                                   texte(f.hochschule)});
    }
    return liste;
}

Verbunduebersetzung verbund_uebersetzung(const std::string& kennung, const Suchstrategie& strategie) {
    if (const verbund::Db* zeile = verbund::db(kennung); zeile && zeile->gruppe == Datenbankgruppe::Hochschule) {
        const char* plattform = kennung == "scopus" ? "scopus" : kennung == "wos" ? "wos" : "ebsco";
        Verbunduebersetzung u =
            verbund::uebersetze_mit(kennung, strategie, verbund::schreibweise_plattform(plattform));
        if (kennung == "psycinfo") {
            u.hinweise.emplace_back(
                "Der Suchstring passt zu PsycInfo über EBSCO; über Ovid oder APA PsycNet schreibt man anders. "
                "Schlagwörter aus dem APA-Thesaurus setzt die App nicht.");
        } else if (kennung == "cinahl") {
            u.hinweise.emplace_back(
                "Schlagwörter (CINAHL Headings) setzt die App nicht. Willst du sie, such sie in CINAHL dazu.");
        }
        return u;
    }
    verbund::abrufbar(kennung);
    if (kennung == "pubmed") return Verbunduebersetzung{kennung, pubmed_suchstring(strategie), {}, {}};
    if (kennung == "openalex") {
        OpenalexFassung fassung = openalex_fassung(strategie);
        return Verbunduebersetzung{kennung, openalex_gesendet(fassung), std::move(fassung.weggefallen), {}};
    }
    return verbund::uebersetze_mit(kennung, strategie, *verbund::schreibweise_db(kennung));
}

Verbunduebersetzung datenbank_suchstring(const std::string& name, const Suchstrategie& strategie) {
    std::optional<Fachdatenbank> eintrag;
    const std::string gesucht = text::gefaltet(name);
    for (Fachdatenbank& f : fachdatenbanken()) {
        if (text::gefaltet(f.name) == gesucht) {
            eintrag = std::move(f);
            break;
        }
    }
    if (!eintrag) throw ZitierFehler{ZitierFehler::UngueltigeSuche{"Diese Datenbank kennt die App nicht."}};
    const std::string& liste = eintrag->name;
    const std::string& o = eintrag->oberflaeche;
    std::string katalogisiert;
    if (o == "pubmed") katalogisiert = "pubmed";
    else if (liste == "Web of Science Core Collection") katalogisiert = "wos";
    else if (liste == "CINAHL") katalogisiert = "cinahl";
    else if (liste == "Scopus") katalogisiert = "scopus";
    if (!katalogisiert.empty()) {
        Verbunduebersetzung u = verbund_uebersetzung(katalogisiert, strategie);
        u.kennung = liste;
        u.nachfilter.clear();
        return u;
    }
    Verbunduebersetzung u = verbund::uebersetze_mit(liste, strategie, verbund::schreibweise_plattform(o));
    if (o == "ovid") {
        u.hinweise.emplace_back(
            "In Ovid: „Map Term to Subject Heading“ ausschalten, sonst sucht Ovid nach Schlagwörtern statt nach deinen "
            "Wörtern.");
    } else if (o == "cochrane") {
        u.hinweise.emplace_back(
            "In der Cochrane Library in den „Search Manager“ einfügen; Wortgruppen mit Stern nimmt sie nicht.");
    } else if (o == "proquest") {
        u.hinweise.emplace_back("In ProQuest ersetzt der Stern höchstens fünf Buchstaben.");
    } else if (o != "wos" && o != "ebsco" && o != "embase" && o != "scopus" && o != "livivo") {
        u.hinweise.push_back(liste +
                             " hat eine einfache Suche. Kennt sie Klammern, AND oder den Stern nicht, such mit den "
                             "Begriffen eines Blocks einzeln.");
    }
    return u;
}

Verbundanfrage verbund_zaehlanfrage(const std::string& kennung, const Suchstrategie& strategie,
                                    const std::optional<std::string>& schluessel) {
    return verbund::anfrage(kennung, strategie, schluessel, true);
}

Verbundanfrage verbund_seitenanfrage(const std::string& kennung, const Suchstrategie& strategie,
                                     const std::optional<std::string>& schluessel) {
    return verbund::anfrage(kennung, strategie, schluessel, false);
}

std::string verbund_fehlersatz(const Verbundfehler& fehler) {
    return std::visit(
        Faelle{
            [](const Verbundfehler::NichtErreichbar& f) {
                return f.dienst + " ist gerade nicht erreichbar. Versuch es später noch einmal.";
            },
            [](const Verbundfehler::ZuSchnell& f) {
                if (f.warten_s) {
                    return f.dienst + " bittet um eine Pause. Versuch es in " + std::to_string(*f.warten_s) +
                           " Sekunden noch einmal.";
                }
                return f.dienst + " bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal.";
            },
            [](const Verbundfehler::Kontingent& f) {
                return "Das Tageskontingent von " + f.dienst +
                       " ist aufgebraucht. Ab morgen geht es wieder; mit einem eigenen Schlüssel hast du mehr "
                       "(Einstellungen › Netz).";
            },
            [](const Verbundfehler::UeberGrenze& f) {
                return f.dienst + " meldet " + text::gruppiert(f.zahl) + " Treffer, mehr als " + text::gruppiert(f.grenze) +
                       ". Grenz die Suche ein, dann holt die App sie.";
            },
            [](const Verbundfehler::Abgelehnt& f) {
                return f.dienst + " nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
            },
            [](const Verbundfehler::SchluesselAbgelehnt& f) {
                return f.dienst + " nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz.";
            },
            [](const Verbundfehler::Unlesbar& f) {
                return "Die Antwort von " + f.dienst + " ließ sich nicht lesen. Versuch es später noch einmal.";
            },
        },
        fehler.fall);
}

}  // namespace rechenkern

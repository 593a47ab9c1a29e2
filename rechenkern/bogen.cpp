// Appraisal forms: reading and checking a form text of format 1, the file
// reader in front of it, the forms built into the program, the study types
// and the tally of an appraisal against its form.
//
// A form text is read completely or refused with one German sentence that
// says what is wrong and where; nothing is repaired. The same reader serves
// the built-in forms, a user's form files and the copy of its form that every
// appraisal keeps, so reading a record's `json` again gives the same record.

#include "bogen/mitgeliefert.hpp"
#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rechenkern {

namespace {

using nlohmann::json;

// Deeper nesting than this is refused as invalid JSON before the JSON reader
// builds it: a form needs five levels, and a file of a million brackets must
// not cost a million nested values.
constexpr std::size_t HOECHSTE_TIEFE = 64;
constexpr std::size_t GROESSTE_DATEI = 1048576;

[[noreturn]] void abgelehnt(std::string satz) { throw ZitierFehler{ZitierFehler::UngueltigerBogen{std::move(satz)}}; }

std::string feld(std::string_view name) { return "„" + std::string(name) + "“"; }

// The place phrase at the start of a sentence: its first letter upper-cased.
std::string satzanfang(const std::string& ort) {
    if (ort.empty()) return ort;
    std::size_t stelle = 0;
    const char32_t erstes = text::naechstes(ort, stelle);
    std::string anfang;
    text::haenge_an(anfang, erstes);
    return text::gross(anfang) + ort.substr(stelle);
}

std::string ort_eintrag(std::string_view liste, std::size_t k) {
    return "in " + feld(liste) + ", Eintrag " + std::to_string(k);
}
std::string ort_frage(std::size_t i, std::size_t j) {
    return "in Abschnitt " + std::to_string(i) + ", Frage " + std::to_string(j);
}

// Unknown keys first (in byte order, which is the order of the JSON object),
// then the required keys in the order given.
void felder(const json& objekt, const std::string& ort, std::initializer_list<std::string_view> noetig,
            std::initializer_list<std::string_view> erlaubt) {
    for (const auto& [schluessel, wert] : objekt.items()) {
        bool bekannt = false;
        for (std::string_view n : noetig) bekannt = bekannt || n == schluessel;
        for (std::string_view e : erlaubt) bekannt = bekannt || e == schluessel;
        if (!bekannt) abgelehnt("Unbekanntes Feld " + feld(schluessel) + " " + ort + ".");
    }
    for (std::string_view n : noetig)
        if (!objekt.contains(std::string(n))) abgelehnt(satzanfang(ort) + " fehlt das Feld " + feld(n) + ".");
}

std::string text_von(const json& wert, std::string_view name, const std::string& ort) {
    if (!wert.is_string()) abgelehnt(feld(name) + " " + ort + " muss Text sein.");
    const std::string& s = wert.get_ref<const std::string&>();
    if (text::leer(s)) abgelehnt(feld(name) + " " + ort + " ist leer.");
    return s;
}

std::string pflichttext(const json& objekt, std::string_view name, const std::string& ort) {
    return text_von(objekt.at(std::string(name)), name, ort);
}

std::optional<std::string> freier_text(const json& objekt, std::string_view name, const std::string& ort) {
    const auto stelle = objekt.find(std::string(name));
    if (stelle == objekt.end()) return std::nullopt;
    if (!stelle->is_string()) abgelehnt(feld(name) + " " + ort + " muss Text sein.");
    const std::string& s = stelle->get_ref<const std::string&>();
    if (text::leer(s)) return std::nullopt;
    return s;
}

std::string ganze_zahl(const json& wert) {
    return wert.is_number_unsigned() ? std::to_string(wert.get<std::uint64_t>())
                                     : std::to_string(wert.get<std::int64_t>());
}

std::string text_oder_zahl(const json& objekt, std::string_view name, const std::string& ort) {
    const json& wert = objekt.at(std::string(name));
    if (wert.is_string()) return text_von(wert, name, ort);
    if (wert.is_number_integer()) return ganze_zahl(wert);
    abgelehnt(feld(name) + " " + ort + " muss Text oder eine ganze Zahl sein.");
}

bool kennungszeichen(std::string_view s) {
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The identifier at "kennung"; `oben` is the top level, whose sentence names
// no place.
std::string kennung(const json& objekt, const std::string& ort, bool oben) {
    std::string k = pflichttext(objekt, "kennung", ort);
    if (!kennungszeichen(k))
        abgelehnt(feld("kennung") + (oben ? std::string() : " " + ort) +
                  " darf nur kleine Buchstaben von a bis z, Ziffern und Bindestriche enthalten.");
    return k;
}

std::vector<Antwortwahl> antwortliste(const json& wert, const std::string& ort, std::string_view liste) {
    if (!wert.is_array()) abgelehnt(feld("antworten") + " " + ort + " muss eine Liste sein.");
    if (wert.size() < 2) abgelehnt(feld("antworten") + " " + ort + " braucht mindestens zwei Einträge.");
    std::vector<Antwortwahl> wahlen;
    std::unordered_set<std::string> gesehen;
    for (std::size_t k = 1; k <= wert.size(); ++k) {
        const json& eintrag = wert[k - 1];
        if (!eintrag.is_object())
            abgelehnt("In " + feld(liste) + " muss Eintrag " + std::to_string(k) + " ein Objekt sein.");
        const std::string hier = ort_eintrag(liste, k);
        felder(eintrag, hier, {"kennung", "titel"}, {});
        std::string id = kennung(eintrag, hier, false);
        if (!gesehen.insert(id).second)
            abgelehnt("Die Antwort " + feld(id) + " steht zweimal in " + feld(liste) + ".");
        wahlen.push_back(Antwortwahl{std::move(id), pflichttext(eintrag, "titel", hier)});
    }
    return wahlen;
}

Gesamturteil gesamturteil(const json& wert) {
    if (!wert.is_object()) abgelehnt(feld("gesamturteil") + " im Bogen muss ein Objekt sein.");
    const std::string ort = "in " + feld("gesamturteil");
    felder(wert, ort, {"titel", "antworten"}, {});
    std::string titel = pflichttext(wert, "titel", ort);
    return Gesamturteil{std::move(titel), antwortliste(wert.at("antworten"), ort, "gesamturteil")};
}

std::string bezeichnung(const std::string& nummer) {
    if (!nummer.empty() && nummer[0] >= '0' && nummer[0] <= '9') return "Frage " + nummer;
    return nummer;
}

std::vector<Bogenabschnitt> abschnitte(const json& wert) {
    if (!wert.is_array()) abgelehnt(feld("abschnitte") + " im Bogen muss eine Liste sein.");
    if (wert.empty()) abgelehnt(feld("abschnitte") + " braucht mindestens einen Abschnitt.");
    struct Platz {
        std::size_t abschnitt, frage;
    };
    std::unordered_map<std::string, Platz> nummern;
    std::vector<Bogenabschnitt> liste;
    for (std::size_t i = 1; i <= wert.size(); ++i) {
        const json& abschnitt = wert[i - 1];
        if (!abschnitt.is_object())
            abgelehnt("In " + feld("abschnitte") + " muss Abschnitt " + std::to_string(i) + " ein Objekt sein.");
        const std::string ort = "in Abschnitt " + std::to_string(i);
        felder(abschnitt, ort, {"fragen"}, {"titel"});
        const json& fragen = abschnitt.at("fragen");
        if (!fragen.is_array()) abgelehnt(feld("fragen") + " " + ort + " muss eine Liste sein.");
        if (fragen.empty()) abgelehnt("Abschnitt " + std::to_string(i) + " hat keine Fragen.");
        Bogenabschnitt neu;
        for (std::size_t j = 1; j <= fragen.size(); ++j) {
            const json& frage = fragen[j - 1];
            if (!frage.is_object())
                abgelehnt("In Abschnitt " + std::to_string(i) + " muss Frage " + std::to_string(j) + " ein Objekt sein.");
            const std::string hier = ort_frage(i, j);
            felder(frage, hier, {"nummer"}, {"text", "hinweis"});
            std::string nummer = text_oder_zahl(frage, "nummer", hier);
            const auto [frueher, neu_eingetragen] = nummern.emplace(nummer, Platz{i, j});
            if (!neu_eingetragen)
                abgelehnt("Die Nummer " + feld(nummer) + " steht zweimal: Abschnitt " +
                          std::to_string(frueher->second.abschnitt) + ", Frage " + std::to_string(frueher->second.frage) +
                          " und Abschnitt " + std::to_string(i) + ", Frage " + std::to_string(j) + ".");
            Bogenfrage f;
            f.bezeichnung = bezeichnung(nummer);
            f.nummer = std::move(nummer);
            f.text = freier_text(frage, "text", hier);
            f.hinweis = freier_text(frage, "hinweis", hier);
            neu.fragen.push_back(std::move(f));
        }
        neu.titel = freier_text(abschnitt, "titel", ort).value_or(std::string());
        liste.push_back(std::move(neu));
    }
    return liste;
}

// The byte offset of the first bracket that opens one level too many, read
// as JSON would read it (brackets inside strings do not count); none when the
// text stays within the limit.
std::optional<std::size_t> zu_tief(std::string_view s) {
    std::size_t tiefe = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (in_text) {
            if (c == '\\') ++i;
            else if (c == '"') in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (c == '[' || c == '{') {
            if (++tiefe > HOECHSTE_TIEFE) return i;
        } else if ((c == ']' || c == '}') && tiefe > 0) {
            --tiefe;
        }
    }
    return std::nullopt;
}

[[noreturn]] void json_fehler(std::string_view s, std::size_t versatz) {
    const text::Textort ort = text::ort_von(s, versatz);
    abgelehnt("Das ist keine Bogen-Datei: In Zeile " + std::to_string(ort.zeile) + ", Spalte " +
              std::to_string(ort.spalte) + " ist das JSON nicht gültig.");
}

// The first place outside strings where the number `zahl` stands: the JSON
// reader names a number too large for a floating-point value only by its text.
std::size_t stelle_der_zahl(std::string_view s, std::string_view zahl) {
    bool in_text = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (in_text) {
            if (c == '\\') ++i;
            else if (c == '"') in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (!zahl.empty() && s.substr(i, zahl.size()) == zahl) {
            return i;
        }
    }
    return 0;
}

// Where the JSON reader failed: a syntax error counts the bytes read, the
// failing one included; a number out of range is found by its text.
std::size_t fehlerstelle(std::string_view s, const json::exception& fehler) {
    if (const auto* syntax = dynamic_cast<const json::parse_error*>(&fehler))
        return syntax->byte > 0 ? syntax->byte - 1 : 0;
    const std::string_view was = fehler.what();
    const std::size_t auf = was.find('\''), zu = was.rfind('\'');
    if (auf == std::string_view::npos || zu <= auf) return 0;
    return stelle_der_zahl(s, was.substr(auf + 1, zu - auf - 1));
}

bool endet_vorzeitig(const json::exception& fehler) {
    return std::string_view(fehler.what()).find("end of input") != std::string_view::npos;
}

json geparst(const std::string& s) {
    if (const auto tief = zu_tief(s)) {
        // A fault before the deep bracket is the first one and is named.
        try {
            const json vorn = json::parse(std::string_view(s).substr(0, *tief));
            (void)vorn;
        } catch (const json::exception& fehler) {
            // Reading up to the deep bracket ends early; any other fault is earlier.
            if (!endet_vorzeitig(fehler)) json_fehler(s, fehlerstelle(s, fehler));
        }
        json_fehler(s, *tief);
    }
    try {
        return json::parse(s);
    } catch (const json::exception& fehler) {
        json_fehler(s, fehlerstelle(s, fehler));
    }
}

std::string format_von(const json& wert) {
    if (wert.is_number_integer()) return ganze_zahl(wert);
    if (wert.is_string()) {
        const std::string& s = wert.get_ref<const std::string&>();
        if (text::zeichenzahl(s) <= 20 && s.find('\n') == std::string::npos && s.find('\r') == std::string::npos)
            return s;
    }
    abgelehnt(feld("format") + " im Bogen muss Text oder eine ganze Zahl sein.");
}

}  // namespace

Bogen lies_bogen(const std::string& eingabe) {
    const json bogen = geparst(eingabe);
    if (!bogen.is_object()) abgelehnt("Das ist keine Bogen-Datei.");
    if (const auto format = bogen.find("format"); format != bogen.end()) {
        const std::string wert = format_von(*format);
        if (wert != "1") abgelehnt("Diese Bogen-Datei hat Format " + wert + ". Lesewerft liest Format 1.");
    }
    const std::string oben = "im Bogen";
    felder(bogen, oben, {"format", "kennung", "name", "fassung", "herausgeber", "design", "abschnitte"},
           {"adresse", "hinweis", "antworten", "gesamturteil"});

    Bogen b;
    b.adresse = freier_text(bogen, "adresse", oben);
    if (bogen.contains("adresse") && (!b.adresse || b.adresse->size() < 8 || b.adresse->rfind("https://", 0) != 0))
        abgelehnt(feld("adresse") + " muss mit https:// beginnen.");
    b.kennung = kennung(bogen, oben, true);
    b.name = pflichttext(bogen, "name", oben);
    b.fassung = text_oder_zahl(bogen, "fassung", oben);
    b.herausgeber = pflichttext(bogen, "herausgeber", oben);
    b.design = pflichttext(bogen, "design", oben);
    b.hinweis = freier_text(bogen, "hinweis", oben);
    if (const auto antworten = bogen.find("antworten"); antworten != bogen.end())
        b.antworten = antwortliste(*antworten, oben, "antworten");
    if (const auto urteil = bogen.find("gesamturteil"); urteil != bogen.end()) b.gesamturteil = gesamturteil(*urteil);
    b.abschnitte = abschnitte(bogen.at("abschnitte"));

    b.antwortbogen = true;
    for (const Bogenabschnitt& a : b.abschnitte) {
        b.fragen += static_cast<std::uint32_t>(a.fragen.size());
        for (const Bogenfrage& f : a.fragen) b.antwortbogen = b.antwortbogen && !f.text;
    }
    b.json = eingabe;
    return b;
}

Bogen lies_bogen_datei(const std::vector<std::uint8_t>& daten) {
    if (daten.size() > GROESSTE_DATEI) abgelehnt("Die Datei ist größer als 1 MB. Ein Bogen ist eine kleine Textdatei.");
    std::size_t anfang = 0;
    if (daten.size() >= 3 && daten[0] == 0xEF && daten[1] == 0xBB && daten[2] == 0xBF) anfang = 3;
    std::string inhalt(reinterpret_cast<const char*>(daten.data()) + anfang, daten.size() - anfang);
    if (!text::gueltig(inhalt))
        abgelehnt("Die Datei ist nicht in UTF-8 gespeichert. Sichere sie als UTF-8 und lade sie noch einmal.");
    return lies_bogen(inhalt);
}

std::vector<Bogen> mitgelieferte_boegen() {
    // Read once per process under a one-time guard; a text that would not
    // read is left out rather than failing every caller.
    static const std::vector<Bogen> boegen = [] {
        std::vector<Bogen> gelesen;
        for (std::string_view t : bogen::mitgelieferte_texte()) {
            try {
                gelesen.push_back(lies_bogen(std::string(t)));
            } catch (const ZitierFehler&) {
            }
        }
        return gelesen;
    }();
    return boegen;
}

std::vector<Studienart> studienarten() {
    return {
        {"intervention", "Interventionsstudie (mit oder ohne Zufallszuteilung)",
         "Eine Maßnahme wird erprobt und mit einer Vergleichsgruppe verglichen, am besten per Zufall zugeteilt (RCT).",
         "Interventionsstudie"},
        {"beobachtung", "Beobachtungsstudie (Kohorte, Fall-Kontroll, Querschnitt)",
         "Niemand greift ein; es wird beobachtet und verglichen.", "Beobachtungsstudie"},
        {"qualitativ", "Qualitative Studie", "Interviews, Beobachtungen oder Texte, ausgewertet in Worten.",
         "Qualitative Studie"},
        {"uebersicht", "Systematische Übersichtsarbeit",
         "Fasst viele Studien zu einer Frage nach festen Regeln zusammen.", "Systematische Übersichtsarbeit"},
        {"leitlinie", "Leitlinie", "Empfehlungen für die Versorgung, von einer Fachgesellschaft.", "Leitlinie"},
        {"mixed", "Mixed-Methods-Studie",
         "Verbindet eine qualitative und eine quantitative Teilstudie zu einer Frage.", "Mixed-Methods-Studie"},
        {"meinung", "Expertenmeinung oder Positionspapier",
         "Fachleute oder ein Gremium legen ihre Sicht dar, ohne eigene Studie.", "Expertenmeinung"},
    };
}

Auszaehlung zaehle_aus(const Bogen& bogen, const Bewertungsinhalt& inhalt) {
    std::unordered_set<std::string> nummern;
    for (const Bogenabschnitt& a : bogen.abschnitte)
        for (const Bogenfrage& f : a.fragen) nummern.insert(f.nummer);
    const bool mit_wahl = !bogen.antworten.empty();

    std::unordered_map<std::string, std::string> gewaehlt;
    for (const Antwort& antwort : inhalt.antworten) {
        if (!nummern.contains(antwort.nummer)) continue;
        if (mit_wahl) {
            if (!antwort.urteil) continue;
            for (const Antwortwahl& w : bogen.antworten)
                if (w.kennung == *antwort.urteil) {
                    gewaehlt[antwort.nummer] = w.kennung;
                    break;
                }
        } else if (!text::leer(antwort.begruendung)) {
            gewaehlt[antwort.nummer] = std::string();
        }
    }

    Auszaehlung a;
    a.fragen = static_cast<std::uint32_t>(nummern.size());
    a.beantwortet = static_cast<std::uint32_t>(gewaehlt.size());
    std::vector<std::string> teile;
    for (const Antwortwahl& w : bogen.antworten) {
        std::uint32_t zahl = 0;
        for (const auto& [nummer, kennung] : gewaehlt) zahl += kennung == w.kennung ? 1 : 0;
        if (zahl > 0) teile.push_back(std::to_string(zahl) + " " + w.titel);
        a.je_antwort.push_back(Antwortzahl{w.kennung, w.titel, zahl});
    }
    a.vollstaendig = a.beantwortet == a.fragen;
    if (mit_wahl) {
        a.text = text::verbunden(teile, ", ");
    } else if (a.vollstaendig) {
        a.text = a.fragen == 1 ? "1 Frage beantwortet" : "Alle " + std::to_string(a.fragen) + " Fragen beantwortet";
    }
    a.fertig = a.vollstaendig;
    if (bogen.gesamturteil) {
        bool gewaehlt_urteil = false;
        for (const Antwortwahl& w : bogen.gesamturteil->antworten)
            gewaehlt_urteil = gewaehlt_urteil || (inhalt.gesamturteil && *inhalt.gesamturteil == w.kennung);
        a.fertig = a.fertig && gewaehlt_urteil;
    }
    return a;
}

}  // namespace rechenkern

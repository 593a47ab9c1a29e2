// Appraisal forms: the reader's sentences with their places, the file
// reader's size, byte-order mark and encoding rules, the built-in forms as
// stored data, the study types and the tally.
#include "Rechenkern.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

using namespace Rechenkern;
using nlohmann::ordered_json;

namespace {

// A small valid form; each case changes one thing of it.
ordered_json grundform() {
    return ordered_json::parse(R"({
  "format": 1,
  "kennung": "eigene-probe",
  "name": "Probebogen",
  "fassung": "2024",
  "herausgeber": "Arbeitsgruppe Pflege",
  "adresse": "https://example.org/bogen",
  "design": "intervention",
  "antworten": [{"kennung": "ja", "titel": "Ja"}, {"kennung": "nein", "titel": "Nein"}],
  "gesamturteil": {"titel": "Gesamturteil", "antworten": [{"kennung": "gut", "titel": "Gut"}, {"kennung": "schlecht", "titel": "Schlecht"}]},
  "abschnitte": [
    {"titel": "Erster Teil", "fragen": [{"nummer": "1", "text": "Erste Frage?"}, {"nummer": 2}, {"nummer": 3}]},
    {"fragen": [{"nummer": "4a", "hinweis": "Schau in Tabelle 1."}]}
  ]
})");
}

std::string grund_von(const std::string& json) {
    try {
        liesBogen(json);
    } catch (const ZitierFehler& f) {
        const auto* b = std::get_if<ZitierFehler::UngueltigerBogen>(&f.fall);
        return b ? b->grund : std::string("anderer Fehlerfall");
    }
    return "angenommen";
}

std::string grund_von(const std::function<void(ordered_json&)>& aendere) {
    ordered_json j = grundform();
    aendere(j);
    return grund_von(j.dump(2));
}

std::string grund_der_datei(const std::vector<std::uint8_t>& daten) {
    try {
        liesBogenDatei(daten);
    } catch (const ZitierFehler& f) {
        const auto* b = std::get_if<ZitierFehler::UngueltigerBogen>(&f.fall);
        return b ? b->grund : std::string("anderer Fehlerfall");
    }
    return "angenommen";
}

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(LiesBogen, GrundformWirdGelesen) {
    const std::string text = grundform().dump(2);
    const Bogen b = liesBogen(text);
    EXPECT_EQ(b.kennung, "eigene-probe");
    EXPECT_EQ(b.fassung, "2024");
    EXPECT_EQ(b.adresse, "https://example.org/bogen");
    EXPECT_FALSE(b.hinweis);
    ASSERT_EQ(b.abschnitte.size(), 2u);
    EXPECT_EQ(b.abschnitte[0].titel, "Erster Teil");
    EXPECT_EQ(b.abschnitte[1].titel, "");
    EXPECT_EQ(b.abschnitte[0].fragen[1].nummer, "2");
    EXPECT_EQ(b.abschnitte[0].fragen[1].bezeichnung, "Frage 2");
    EXPECT_EQ(b.abschnitte[1].fragen[0].hinweis, "Schau in Tabelle 1.");
    EXPECT_EQ(b.fragen, 4u);
    EXPECT_FALSE(b.antwortbogen);
    EXPECT_EQ(b.json, text);
    EXPECT_EQ(liesBogen(b.json), b);
}

// One case per sentence the reader can give, each with its place.
TEST(LiesBogen, JederSatzMitSeinemOrt) {
    struct Fall {
        const char* name;
        std::function<void(ordered_json&)> aendere;
        const char* satz;
    };
    const std::vector<Fall> faelle = {
        {"format falscher Art", [](ordered_json& j) { j["format"] = 1.0; },
         "„format“ im Bogen muss Text oder eine ganze Zahl sein."},
        {"format nicht 1", [](ordered_json& j) { j["format"] = 2; },
         "Diese Bogen-Datei hat Format 2. Lesewerft liest Format 1."},
        {"unbekanntes Feld", [](ordered_json& j) { j["autor"] = "X"; }, "Unbekanntes Feld „autor“ im Bogen."},
        {"fehlendes Feld", [](ordered_json& j) { j.erase("name"); }, "Im Bogen fehlt das Feld „name“."},
        {"fehlende Nummer", [](ordered_json& j) { j["abschnitte"][1]["fragen"].push_back({{"text", "T"}}); },
         "In Abschnitt 2, Frage 2 fehlt das Feld „nummer“."},
        {"kein Text", [](ordered_json& j) { j["adresse"] = 5; }, "„adresse“ im Bogen muss Text sein."},
        {"leerer Titel einer Antwort", [](ordered_json& j) { j["antworten"][1]["titel"] = " \n"; },
         "„titel“ in „antworten“, Eintrag 2 ist leer."},
        {"Nummer falscher Art", [](ordered_json& j) { j["abschnitte"][0]["fragen"][2]["nummer"] = 3.5; },
         "„nummer“ in Abschnitt 1, Frage 3 muss Text oder eine ganze Zahl sein."},
        {"Adresse ohne https", [](ordered_json& j) { j["adresse"] = "http://example.org"; },
         "„adresse“ muss mit https:// beginnen."},
        {"Kennung oben", [](ordered_json& j) { j["kennung"] = "CASP-RCT"; },
         "„kennung“ darf nur kleine Buchstaben von a bis z, Ziffern und Bindestriche enthalten."},
        {"Kennung einer Antwort", [](ordered_json& j) { j["gesamturteil"]["antworten"][0]["kennung"] = "Gut"; },
         "„kennung“ in „gesamturteil“, Eintrag 1 darf nur kleine Buchstaben von a bis z, Ziffern und Bindestriche "
         "enthalten."},
        {"abschnitte keine Liste", [](ordered_json& j) { j["abschnitte"] = "x"; },
         "„abschnitte“ im Bogen muss eine Liste sein."},
        {"fragen keine Liste", [](ordered_json& j) { j["abschnitte"][1]["fragen"] = {{"nummer", 1}}; },
         "„fragen“ in Abschnitt 2 muss eine Liste sein."},
        {"antworten keine Liste", [](ordered_json& j) { j["antworten"] = "ja"; },
         "„antworten“ im Bogen muss eine Liste sein."},
        {"zu wenig Antworten", [](ordered_json& j) { j["gesamturteil"]["antworten"].erase(1); },
         "„antworten“ in „gesamturteil“ braucht mindestens zwei Einträge."},
        {"Antwort kein Objekt", [](ordered_json& j) { j["antworten"][1] = "nein"; },
         "In „antworten“ muss Eintrag 2 ein Objekt sein."},
        {"Antwort zweimal", [](ordered_json& j) { j["antworten"].push_back({{"kennung", "ja"}, {"titel", "Ja"}}); },
         "Die Antwort „ja“ steht zweimal in „antworten“."},
        {"gesamturteil kein Objekt", [](ordered_json& j) { j["gesamturteil"] = ordered_json::array(); },
         "„gesamturteil“ im Bogen muss ein Objekt sein."},
        {"kein Abschnitt", [](ordered_json& j) { j["abschnitte"] = ordered_json::array(); },
         "„abschnitte“ braucht mindestens einen Abschnitt."},
        {"Abschnitt kein Objekt", [](ordered_json& j) { j["abschnitte"][1] = 7; },
         "In „abschnitte“ muss Abschnitt 2 ein Objekt sein."},
        {"leerer Abschnitt", [](ordered_json& j) { j["abschnitte"][1]["fragen"] = ordered_json::array(); },
         "Abschnitt 2 hat keine Fragen."},
        {"Frage kein Objekt", [](ordered_json& j) { j["abschnitte"][0]["fragen"][1] = "2"; },
         "In Abschnitt 1 muss Frage 2 ein Objekt sein."},
        {"Nummer zweimal", [](ordered_json& j) { j["abschnitte"][1]["fragen"].push_back({{"nummer", "3"}}); },
         "Die Nummer „3“ steht zweimal: Abschnitt 1, Frage 3 und Abschnitt 2, Frage 2."},
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund_von(f.aendere), f.satz) << f.name;
    EXPECT_EQ(grund_von("[]"), "Das ist keine Bogen-Datei.");
    EXPECT_EQ(grund_von("{\n  \"format\": 1,\n  x"),
              "Das ist keine Bogen-Datei: In Zeile 3, Spalte 3 ist das JSON nicht gültig.");
    EXPECT_EQ(grund_der_datei(std::vector<std::uint8_t>(1048577, 0xFF)),
              "Die Datei ist größer als 1 MB. Ein Bogen ist eine kleine Textdatei.");
    EXPECT_EQ(grund_der_datei(bytes("{\"name\": \"Pr\xFC" "fung\"}")),
              "Die Datei ist nicht in UTF-8 gespeichert. Sichere sie als UTF-8 und lade sie noch einmal.");
}

TEST(LiesBogen, Grenzfaelle) {
    struct Fall {
        const char* name;
        std::function<void(ordered_json&)> aendere;
        const char* satz;  // "angenommen" when the form reads
    };
    const std::vector<Fall> faelle = {
        {"format als Text", [](ordered_json& j) { j["format"] = "1"; }, "angenommen"},
        {"format Text 21 Zeichen", [](ordered_json& j) { j["format"] = std::string(21, '1'); },
         "„format“ im Bogen muss Text oder eine ganze Zahl sein."},
        {"format Text mit Zeilenwechsel", [](ordered_json& j) { j["format"] = "1\n"; },
         "„format“ im Bogen muss Text oder eine ganze Zahl sein."},
        {"format Text 2", [](ordered_json& j) { j["format"] = "zwei"; },
         "Diese Bogen-Datei hat Format zwei. Lesewerft liest Format 1."},
        {"format fehlt", [](ordered_json& j) { j.erase("format"); }, "Im Bogen fehlt das Feld „format“."},
        {"unbekannt vor fehlend", [](ordered_json& j) { j.erase("format"); j["zusatz"] = 1; j["autor"] = 1; },
         "Unbekanntes Feld „autor“ im Bogen."},
        {"Adresse mit Leerzeichen davor", [](ordered_json& j) { j["adresse"] = " https://example.org"; },
         "„adresse“ muss mit https:// beginnen."},
        {"Adresse leer", [](ordered_json& j) { j["adresse"] = "  "; }, "„adresse“ muss mit https:// beginnen."},
        {"Kennung leer", [](ordered_json& j) { j["kennung"] = ""; }, "„kennung“ im Bogen ist leer."},
        {"Kennung mit Umlaut", [](ordered_json& j) { j["kennung"] = "prüfung"; },
         "„kennung“ darf nur kleine Buchstaben von a bis z, Ziffern und Bindestriche enthalten."},
        {"hinweis null", [](ordered_json& j) { j["hinweis"] = nullptr; }, "„hinweis“ im Bogen muss Text sein."},
        {"antworten leer", [](ordered_json& j) { j["antworten"] = ordered_json::array(); },
         "„antworten“ im Bogen braucht mindestens zwei Einträge."},
        {"gleiche Kennung in beiden Listen", [](ordered_json& j) { j["gesamturteil"]["antworten"][0]["kennung"] = "ja"; },
         "angenommen"},
        {"Zahl 3 und Text 3", [](ordered_json& j) { j["abschnitte"][1]["fragen"][0]["nummer"] = "3"; },
         "Die Nummer „3“ steht zweimal: Abschnitt 1, Frage 3 und Abschnitt 2, Frage 1."},
        {"Text 3 und Text mit Leerzeichen", [](ordered_json& j) { j["abschnitte"][1]["fragen"][0]["nummer"] = " 3"; },
         "angenommen"},
        {"Frage vor Abschnittstitel", [](ordered_json& j) {
             j["abschnitte"][0]["titel"] = 5;
             j["abschnitte"][0]["fragen"][0]["text"] = 5;
         },
         "„text“ in Abschnitt 1, Frage 1 muss Text sein."},
        {"Abschnittstitel kein Text", [](ordered_json& j) { j["abschnitte"][0]["titel"] = 5; },
         "„titel“ in Abschnitt 1 muss Text sein."},
        {"doppelter Schluessel zaehlt spaeter", [](ordered_json&) {}, "angenommen"},
        {"gesamturteil mit Zusatz", [](ordered_json& j) { j["gesamturteil"]["farbe"] = "rot"; },
         "Unbekanntes Feld „farbe“ in „gesamturteil“."},
        {"Antwort ohne titel", [](ordered_json& j) { j["antworten"][0].erase("titel"); },
         "In „antworten“, Eintrag 1 fehlt das Feld „titel“."},
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund_von(f.aendere), f.satz) << f.name;

    EXPECT_EQ(grund_von("{}"), "Im Bogen fehlt das Feld „format“.");
    EXPECT_EQ(grund_von(""), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 1 ist das JSON nicht gültig.");
    EXPECT_EQ(grund_von("{} x"), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 4 ist das JSON nicht gültig.");
    // A number too large for a floating-point value is invalid JSON at its place
    // (the same text in a string before it does not count).
    EXPECT_EQ(grund_von("{\"format\": 1e999}"), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 12 ist das JSON nicht gültig.");
    EXPECT_EQ(grund_von("{\"name\": \"1e999\", \"format\": 1e999}"),
              "Das ist keine Bogen-Datei: In Zeile 1, Spalte 29 ist das JSON nicht gültig.");
    EXPECT_EQ(grund_von("{\n  \"fo$rmat\": 22222222e222222222022222222222222222222\"CAite  l\":"),
              "Das ist keine Bogen-Datei: In Zeile 2, Spalte 14 ist das JSON nicht gültig.");
    // Columns count characters, not bytes.
    EXPECT_EQ(grund_von("{\"ä\": ü}"), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 7 ist das JSON nicht gültig.");
}

TEST(LiesBogen, WerteWieGeschrieben) {
    ordered_json j = grundform();
    j["format"] = "1";
    j["hinweis"] = "   ";
    j["fassung"] = -2;
    j.erase("adresse");
    j.erase("antworten");
    j["name"] = "  Mit Rand  ";
    j["abschnitte"][0]["fragen"][0]["text"] = " \t";
    j["abschnitte"][1]["fragen"] = {{{"nummer", "S1"}}, {{"nummer", "Bereich 2"}}, {{"nummer", 12}}, {{"nummer", "1.1"}}};
    const Bogen b = liesBogen(j.dump());
    EXPECT_EQ(b.fassung, "-2");
    EXPECT_FALSE(b.hinweis);
    EXPECT_FALSE(b.adresse);
    EXPECT_TRUE(b.antworten.empty());
    EXPECT_EQ(b.name, "  Mit Rand  ");
    EXPECT_TRUE(b.antwortbogen);
    std::vector<std::string> namen;
    for (const auto& f : b.abschnitte[1].fragen) namen.push_back(f.bezeichnung);
    EXPECT_EQ(namen, (std::vector<std::string>{"S1", "Bereich 2", "Frage 12", "Frage 1.1"}));

    // A key given twice counts once, with its later value.
    std::string doppelt = grundform().dump();
    doppelt.insert(1, "\"name\": \"Erster\", ");
    EXPECT_EQ(liesBogen(doppelt).name, "Probebogen");
}

TEST(LiesBogen, ZuTiefeVerschachtelungIstUngueltigesJson) {
    const std::string tief = "{\"hinweis\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_EQ(grund_von(tief), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 76 ist das JSON nicht gültig.");
    // A fault before the deep part is the one named.
    const std::string frueher = "{\"a\" 1, \"b\": " + std::string(1000, '[');
    EXPECT_EQ(grund_von(frueher), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 6 ist das JSON nicht gültig.");
    // Brackets in strings do not count.
    ordered_json j = grundform();
    j["hinweis"] = std::string(500, '[');
    EXPECT_EQ(grund_von(j.dump()), "angenommen");
}

TEST(LiesBogenDatei, GroesseBomUndKodierung) {
    const std::string form = grundform().dump(2);
    // Exactly 1 MiB is read: the form padded with blanks.
    std::string voll = form + std::string(1048576 - form.size(), ' ');
    EXPECT_EQ(liesBogenDatei(bytes(voll)).json, voll);
    EXPECT_EQ(grund_der_datei(bytes(voll + " ")), "Die Datei ist größer als 1 MB. Ein Bogen ist eine kleine Textdatei.");

    const Bogen mit_bom = liesBogenDatei(bytes("\xEF\xBB\xBF" + form));
    EXPECT_EQ(mit_bom, liesBogen(form));
    EXPECT_EQ(mit_bom.json, form);

    std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
    for (char c : std::string("{\"format\": 1}")) {
        utf16.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(0);
    }
    EXPECT_EQ(grund_der_datei(utf16),
              "Die Datei ist nicht in UTF-8 gespeichert. Sichere sie als UTF-8 und lade sie noch einmal.");
    EXPECT_EQ(grund_der_datei({0xEF, 0xBB, 0xBF}), "Das ist keine Bogen-Datei: In Zeile 1, Spalte 1 ist das JSON nicht gültig.");
}

// ---- the built-in forms ----

std::string datei_inhalt(const std::filesystem::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

TEST(MitgelieferteBoegen, GleichDerEingechecktenAbschriftByteFuerByte) {
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::directory_iterator(BOEGEN_ORDNER)) dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    const auto boegen = mitgelieferteBoegen();
    ASSERT_EQ(boegen.size(), 29u);
    ASSERT_EQ(dateien.size(), 29u);
    for (std::size_t i = 0; i < boegen.size(); ++i) {
        EXPECT_EQ(dateien[i].filename().string().substr(3), boegen[i].kennung + ".bogen.json");
        EXPECT_EQ(boegen[i].json, datei_inhalt(dateien[i])) << boegen[i].kennung;
        EXPECT_EQ(boegen[i].json.back(), '\n');
        EXPECT_EQ(boegen[i].json.find('\\'), std::string::npos) << "no escapes";
        EXPECT_EQ(liesBogen(boegen[i].json), boegen[i]);
    }
    EXPECT_EQ(mitgelieferteBoegen(), boegen);
}

TEST(MitgelieferteBoegen, WieDieTabelle) {
    const std::string L = "ja,nein,unklar,trifft-nicht-zu", J3 = "ja,nein,unklar", J4 = "ja,nein,unklar,nicht-zutreffend",
                      R = "niedrig,einige-bedenken,hoch", M = "ja,nein,nicht-beurteilbar",
                      S = "ja,teilweise-ja,nein,keine-metaanalyse";
    const std::string V = "Vertrauen in die Ergebnisse:hoch,mittel,gering", N = "Note:1,2,3,4,5,6",
                      G = "Gesamtbewertung:einschliessen,ausschliessen,weitere-informationen",
                      RG = "Verzerrungsrisiko insgesamt:niedrig,einige-bedenken,hoch",
                      S2 = "Vertrauen in die Ergebnisse:hoch,moderat,gering,kritisch-gering";
    struct Zeile {
        const char *kennung, *name, *fassung, *design;
        std::string antworten, gesamt;
        std::size_t abschnitte, fragen;
    };
    const std::vector<Zeile> tabelle = {
        {"leitfragen-intervention", "Leitfragen von Lesewerft: Interventionsstudie", "1", "intervention", L, V, 5, 13},
        {"leitfragen-beobachtung", "Leitfragen von Lesewerft: Beobachtungsstudie", "1", "beobachtung", L, V, 5, 12},
        {"leitfragen-qualitativ", "Leitfragen von Lesewerft: Qualitative Studie", "1", "qualitativ", L, V, 6, 12},
        {"leitfragen-uebersicht", "Leitfragen von Lesewerft: Systematische Übersichtsarbeit", "1", "uebersicht", L, V, 5, 13},
        {"leitfragen-leitlinie", "Leitfragen von Lesewerft: Leitlinie", "1", "leitlinie", L, V, 6, 12},
        {"casp-rct", "CASP: RCT (Antwortbogen)", "2024", "intervention", J3, "", 1, 13},
        {"casp-kohorte", "CASP: Kohortenstudie (Antwortbogen)", "2024", "beobachtung", J3, "", 1, 14},
        {"casp-qualitativ", "CASP: Qualitative Studie (Antwortbogen)", "2024", "qualitativ", J3, "", 1, 10},
        {"casp-uebersicht", "CASP: Systematische Übersichtsarbeit (Antwortbogen)", "2024", "uebersicht", J3, "", 1, 10},
        {"rob2", "RoB 2 (Antwortbogen)", "22. August 2019", "intervention", R, RG, 1, 5},
        {"behrens-langer-intervention", "Behrens & Langer: Interventionsstudie (Antwortbogen)", "V 1.4", "intervention", "", N, 1, 14},
        {"behrens-langer-qualitativ", "Behrens & Langer: Qualitative Studie (Antwortbogen)", "V 1.2", "qualitativ", "", N, 1, 12},
        {"behrens-langer-uebersicht", "Behrens & Langer: Systematische Übersichtsarbeit (Antwortbogen)", "V 1.2", "uebersicht", "", N, 1, 12},
        {"mmat-qualitativ", "MMAT: Qualitative Studie (Antwortbogen)", "2018", "qualitativ", M, "", 1, 7},
        {"mmat-rct", "MMAT: Randomisierte kontrollierte Studie (Antwortbogen)", "2018", "intervention", M, "", 1, 7},
        {"mmat-nichtrandomisiert", "MMAT: Nicht randomisierte Studie (Antwortbogen)", "2018", "beobachtung", M, "", 1, 7},
        {"mmat-deskriptiv", "MMAT: Quantitativ-deskriptive Studie (Antwortbogen)", "2018", "beobachtung", M, "", 1, 7},
        {"mmat-mixed", "MMAT: Mixed-Methods-Studie (Antwortbogen)", "2018", "mixed", M, "", 1, 7},
        {"jbi-rct", "JBI: Randomisierte kontrollierte Studie (Antwortbogen)", "2023", "intervention", J4, G, 1, 13},
        {"jbi-quasi", "JBI: Quasi-experimentelle Studie (Antwortbogen)", "2024", "intervention", J4, G, 1, 9},
        {"jbi-kohorte", "JBI: Kohortenstudie (Antwortbogen)", "2025", "beobachtung", J4, G, 1, 11},
        {"jbi-fall-kontroll", "JBI: Fall-Kontroll-Studie (Antwortbogen)", "2020", "beobachtung", J4, G, 1, 10},
        {"jbi-querschnitt", "JBI: Analytische Querschnittstudie (Antwortbogen)", "2026", "beobachtung", J4, G, 1, 8},
        {"jbi-praevalenz", "JBI: Prävalenzstudie (Antwortbogen)", "2020", "beobachtung", J4, G, 1, 9},
        {"jbi-fallserie", "JBI: Fallserie (Antwortbogen)", "2020", "beobachtung", J4, G, 1, 10},
        {"jbi-qualitativ", "JBI: Qualitative Studie (Antwortbogen)", "2024", "qualitativ", J3, G, 1, 10},
        {"jbi-uebersicht", "JBI: Systematische Übersichtsarbeit (Antwortbogen)", "2020", "uebersicht", J4, G, 1, 11},
        {"jbi-meinung", "JBI: Expertenmeinung (Antwortbogen)", "2020", "meinung", J4, G, 1, 6},
        {"amstar-2", "AMSTAR 2 (Antwortbogen)", "2017", "uebersicht", S, S2, 1, 16},
    };
    const auto boegen = mitgelieferteBoegen();
    ASSERT_EQ(boegen.size(), tabelle.size());
    std::set<std::string> arten;
    for (const auto& a : studienarten()) arten.insert(a.kennung);
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const Zeile& z = tabelle[i];
        const Bogen& b = boegen[i];
        SCOPED_TRACE(z.kennung);
        EXPECT_EQ(b.kennung, z.kennung);
        EXPECT_EQ(b.name, z.name);
        EXPECT_EQ(b.fassung, z.fassung);
        EXPECT_EQ(b.design, z.design);
        EXPECT_TRUE(arten.contains(b.design));
        std::string antworten;
        for (const auto& a : b.antworten) antworten += (antworten.empty() ? "" : ",") + a.kennung;
        EXPECT_EQ(antworten, z.antworten);
        std::string gesamt;
        if (b.gesamturteil) {
            gesamt = b.gesamturteil->titel + ":";
            for (std::size_t k = 0; k < b.gesamturteil->antworten.size(); ++k)
                gesamt += (k ? "," : "") + b.gesamturteil->antworten[k].kennung;
        }
        EXPECT_EQ(gesamt, z.gesamt);
        EXPECT_EQ(b.abschnitte.size(), z.abschnitte);
        EXPECT_EQ(b.fragen, z.fragen);
        const bool leitfragen = i < 5;
        EXPECT_EQ(b.antwortbogen, !leitfragen);
        EXPECT_EQ(b.adresse.has_value(), !leitfragen);
        if (b.adresse) {
            EXPECT_EQ(b.adresse->rfind("https://", 0), 0u);
        }
        EXPECT_FALSE(b.herausgeber.empty());
        for (const auto& a : b.abschnitte) {
            EXPECT_EQ(a.titel.empty(), !leitfragen);
            for (const auto& f : a.fragen) {
                EXPECT_EQ(f.text.has_value(), leitfragen);
                EXPECT_EQ(f.hinweis.has_value(), leitfragen);
            }
        }
    }
}

std::vector<std::string> nummern(const Bogen& b) {
    std::vector<std::string> n;
    for (const auto& a : b.abschnitte)
        for (const auto& f : a.fragen) n.push_back(f.nummer);
    return n;
}

TEST(MitgelieferteBoegen, NummernTitelUndTitelDerAntworten) {
    const auto boegen = mitgelieferteBoegen();
    EXPECT_EQ(nummern(boegen[5]), (std::vector<std::string>{"1", "2", "3", "4a", "4b", "4c", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(boegen[5].abschnitte[0].fragen[3].bezeichnung, "Frage 4a");
    EXPECT_EQ(nummern(boegen[6]),
              (std::vector<std::string>{"1", "2", "3", "4", "5a", "5b", "6a", "6b", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(boegen[9].abschnitte[0].fragen[4].bezeichnung, "Bereich 5");
    EXPECT_EQ(nummern(boegen[13]), (std::vector<std::string>{"S1", "S2", "1.1", "1.2", "1.3", "1.4", "1.5"}));
    EXPECT_EQ(boegen[13].abschnitte[0].fragen[0].bezeichnung, "S1");
    EXPECT_EQ(boegen[13].abschnitte[0].fragen[2].bezeichnung, "Frage 1.1");
    EXPECT_EQ(nummern(boegen[17])[6], "5.5");
    EXPECT_EQ(nummern(boegen[28]).back(), "16");
    for (std::size_t i = 0; i < 5; ++i) {
        std::vector<std::string> erwartet;
        for (std::uint32_t k = 1; k <= boegen[i].fragen; ++k) erwartet.push_back(std::to_string(k));
        EXPECT_EQ(nummern(boegen[i]), erwartet);
    }
    std::vector<std::string> titel;
    for (const auto& a : boegen[2].abschnitte) titel.push_back(a.titel + " " + std::to_string(a.fragen.size()));
    EXPECT_EQ(titel, (std::vector<std::string>{"Frage und Ansatz 2", "Teilnehmende und Feld 2", "Daten 2", "Forschende 2",
                                               "Auswertung 3", "Bedeutung 1"}));
    const Bogenfrage& erste = boegen[0].abschnitte[0].fragen[0];
    EXPECT_EQ(erste.text, "Ist klar, wer untersucht wurde, was verglichen wurde und woran der Erfolg gemessen wird?");
    EXPECT_EQ(erste.hinweis, "Teilnehmende, Maßnahme, Vergleich und Hauptzielgröße stehen meist am Ende der Einleitung "
                             "oder am Anfang des Methodenteils.");
    const Bogenfrage& vierte = boegen[0].abschnitte[1].fragen[1];
    EXPECT_EQ(vierte.nummer, "4");
    EXPECT_EQ(vierte.text, "Waren die Gruppen zu Beginn vergleichbar?");
    EXPECT_EQ(vierte.hinweis, "Die erste Tabelle zeigt Alter, Schwere der Erkrankung und andere wichtige Einflüsse je Gruppe.");
    EXPECT_EQ(boegen[18].antworten[3].titel, "Nicht zutreffend");
    EXPECT_EQ(boegen[18].gesamturteil->antworten[2].titel, "Weitere Informationen einholen");
    EXPECT_EQ(boegen[28].gesamturteil->antworten[3].titel, "Kritisch gering");
    EXPECT_EQ(boegen[9].antworten[1].titel, "einige Bedenken");
    EXPECT_EQ(boegen[10].hinweis, "Die Note gilt dem Teil des Originals, bei dem sie dort steht.");
    EXPECT_TRUE(boegen[17].hinweis->ends_with("mit dem passenden MMAT-Bogen (1 und 2, 3 oder 4)."));
    EXPECT_FALSE(boegen[21].hinweis);
    EXPECT_TRUE(boegen[22].hinweis.has_value());
}

TEST(MitgelieferteBoegen, ErsteAufrufeNebeneinanderSehenDieselbeListe) {
    std::vector<std::vector<Bogen>> ergebnisse(4);
    std::vector<std::thread> faeden;
    for (auto& e : ergebnisse) faeden.emplace_back([&e] { e = mitgelieferteBoegen(); });
    for (auto& f : faeden) f.join();
    for (const auto& e : ergebnisse) EXPECT_EQ(e, ergebnisse[0]);
}

TEST(Studienarten, SiebenInDerReihenfolge) {
    std::vector<std::string> kurz;
    for (const auto& a : studienarten()) kurz.push_back(a.kennung + "=" + a.kurz);
    EXPECT_EQ(kurz, (std::vector<std::string>{"intervention=Interventionsstudie", "beobachtung=Beobachtungsstudie",
                                              "qualitativ=Qualitative Studie", "uebersicht=Systematische Übersichtsarbeit",
                                              "leitlinie=Leitlinie", "mixed=Mixed-Methods-Studie", "meinung=Expertenmeinung"}));
    EXPECT_EQ(studienarten()[0].titel, "Interventionsstudie (mit oder ohne Zufallszuteilung)");
    EXPECT_EQ(studienarten()[6].erkennung, "Fachleute oder ein Gremium legen ihre Sicht dar, ohne eigene Studie.");
}

// ---- the tally ----

Bogen wahlbogen(std::size_t fragen, bool mit_gesamt) {
    ordered_json j = grundform();
    j["antworten"] = {{{"kennung", "ja"}, {"titel", "Ja"}},
                      {{"kennung", "nein"}, {"titel", "Nein"}},
                      {{"kennung", "unklar"}, {"titel", "Unklar"}},
                      {{"kennung", "trifft-nicht-zu"}, {"titel", "Trifft nicht zu"}}};
    if (!mit_gesamt) j.erase("gesamturteil");
    else j["gesamturteil"]["titel"] = "Gesamtbewertung";
    ordered_json liste = ordered_json::array();
    for (std::size_t i = 1; i <= fragen; ++i) liste.push_back({{"nummer", std::to_string(i)}});
    j["abschnitte"] = {{{"fragen", liste}}};
    return liesBogen(j.dump());
}

Bogen freitextbogen(std::size_t fragen) {
    ordered_json j = grundform();
    j.erase("antworten");
    j.erase("gesamturteil");
    ordered_json liste = ordered_json::array();
    for (std::size_t i = 1; i <= fragen; ++i) liste.push_back({{"nummer", std::to_string(i)}});
    j["abschnitte"] = {{{"fragen", liste}}};
    return liesBogen(j.dump());
}

Antwort antwort(std::string nummer, std::optional<std::string> urteil, std::string grund = "") {
    return Antwort{std::move(nummer), std::move(urteil), std::move(grund)};
}

TEST(ZaehleAus, DreizehnFragenZwoelfBeantwortet) {
    Bewertungsinhalt inhalt;
    for (int i = 1; i <= 9; ++i) inhalt.antworten.push_back(antwort(std::to_string(i), "ja"));
    inhalt.antworten.push_back(antwort("10", "nein"));
    inhalt.antworten.push_back(antwort("11", "nein"));
    inhalt.antworten.push_back(antwort("12", "unklar"));
    const Auszaehlung a = zaehleAus(wahlbogen(13, true), inhalt);
    EXPECT_EQ(a.fragen, 13u);
    EXPECT_EQ(a.beantwortet, 12u);
    ASSERT_EQ(a.jeAntwort.size(), 4u);
    EXPECT_EQ(a.jeAntwort[0].zahl, 9u);
    EXPECT_EQ(a.jeAntwort[1].zahl, 2u);
    EXPECT_EQ(a.jeAntwort[2].zahl, 1u);
    EXPECT_EQ(a.jeAntwort[3].zahl, 0u);
    EXPECT_EQ(a.jeAntwort[3].titel, "Trifft nicht zu");
    EXPECT_EQ(a.text, "9 Ja, 2 Nein, 1 Unklar");
    EXPECT_FALSE(a.vollstaendig);
    EXPECT_FALSE(a.fertig);
}

TEST(ZaehleAus, Faelle) {
    struct Fall {
        const char* name;
        Bogen bogen;
        Bewertungsinhalt inhalt;
        std::uint32_t beantwortet;
        std::string text;
        bool vollstaendig, fertig;
    };
    const Bogen drei = wahlbogen(3, false), drei_gesamt = wahlbogen(3, true), frei = freitextbogen(3),
                eins_frei = freitextbogen(1);
    const std::vector<Fall> faelle = {
        {"fremde Nummer und fremde Kennung", drei, {{antwort("9", "ja"), antwort("1", "Ja"), antwort("2", "vielleicht")}, {}, ""}, 0, "", false, false},
        {"spaetere zaehlende Antwort ersetzt", drei, {{antwort("3", "ja"), antwort("3", "nein")}, {}, ""}, 1, "1 Nein", false, false},
        {"nicht zaehlende Antwort laesst stehen", drei, {{antwort("3", "ja"), antwort("3", std::nullopt, "doch")}, {}, ""}, 1, "1 Ja", false, false},
        {"Begruendung ohne Urteil zaehlt nicht", drei, {{antwort("1", std::nullopt, "Text")}, {}, ""}, 0, "", false, false},
        {"vollstaendig ohne Gesamturteil", drei, {{antwort("1", "ja"), antwort("2", "ja"), antwort("3", "nein")}, "egal", ""}, 3, "2 Ja, 1 Nein", true, true},
        {"vollstaendig, Gesamturteil fehlt", drei_gesamt, {{antwort("1", "ja"), antwort("2", "ja"), antwort("3", "nein")}, std::nullopt, "x"}, 3, "2 Ja, 1 Nein", true, false},
        {"vollstaendig, Gesamturteil fremd", drei_gesamt, {{antwort("1", "ja"), antwort("2", "ja"), antwort("3", "ja")}, "ja", ""}, 3, "3 Ja", true, false},
        {"vollstaendig und fertig", drei_gesamt, {{antwort("1", "ja"), antwort("2", "ja"), antwort("3", "ja")}, "gut", ""}, 3, "3 Ja", true, true},
        {"Freitext alle", frei, {{antwort("1", std::nullopt, "a"), antwort("2", "ja", "b"), antwort("3", std::nullopt, "c")}, {}, ""}, 3, "Alle 3 Fragen beantwortet", true, true},
        {"Freitext zwei von drei", frei, {{antwort("1", std::nullopt, "a"), antwort("2", std::nullopt, "b")}, {}, ""}, 2, "", false, false},
        {"Freitext Urteil ohne Text", frei, {{antwort("1", "ja", ""), antwort("2", std::nullopt, " \n\u00a0")}, {}, ""}, 0, "", false, false},
        {"Freitext eine Frage", eins_frei, {{antwort("1", std::nullopt, "ja")}, {}, ""}, 1, "1 Frage beantwortet", true, true},
        {"leer", drei_gesamt, {}, 0, "", false, false},
    };
    for (const Fall& f : faelle) {
        const Auszaehlung a = zaehleAus(f.bogen, f.inhalt);
        EXPECT_EQ(a.beantwortet, f.beantwortet) << f.name;
        EXPECT_EQ(a.text, f.text) << f.name;
        EXPECT_EQ(a.vollstaendig, f.vollstaendig) << f.name;
        EXPECT_EQ(a.fertig, f.fertig) << f.name;
        EXPECT_EQ(a.jeAntwort.size(), f.bogen.antworten.size()) << f.name;
    }
}

}  // namespace

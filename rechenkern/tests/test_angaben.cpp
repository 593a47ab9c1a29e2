// The reference form through the binding: reading an entry, the rows per
// source type, the quiet checks, taking over fetched data, an entry from a
// PDF's own data, and writing the form back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Angaben;
using Rechenkern::Person;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

bool ist_ungueltig(const Rechenkern::ZitierFehler& f) {
    return std::holds_alternative<Rechenkern::ZitierFehler::UngueltigeQuellen>(f.fall);
}

Angaben leer() {
    return Rechenkern::angaben("{}");
}

string personen_text(const vector<Person>& personen) {
    string t;
    for (const auto& p : personen) t += "[" + p.familie + "|" + p.vorname + "]";
    return t;
}

// The year as the kernel counts it: mean Gregorian years since 1970.
std::uint32_t dieses_jahr() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return static_cast<std::uint32_t>(1970 + s / 31556952);
}

// ---------------------------------------------------------------- reading

TEST(Angaben, EmptyEntryGivesEmptyFormPublishedAndNotGrey) {
    Angaben erwartet;
    erwartet.veroeffentlicht = true;
    erwartet.graueLiteratur = false;
    EXPECT_TRUE(leer() == erwartet);
    EXPECT_TRUE(Rechenkern::angaben("  {}\n") == erwartet);
}

TEST(Angaben, TextThatIsNoObjectFails) {
    for (const string text : {"", "[]", "[{}]", "null", "\"{}\"", "{} {}", "{\"title\":", "{\"a\":1}x"}) {
        try {
            Rechenkern::angaben(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Rechenkern::ZitierFehler& f) {
            EXPECT_TRUE(ist_ungueltig(f)) << text;
            EXPECT_FALSE(std::get<Rechenkern::ZitierFehler::UngueltigeQuellen>(f.fall).grund.empty()) << text;
        }
    }
}

TEST(Angaben, TitleSplitsAtFirstColonWithSpace) {
    struct Fall {
        string title;
        string titel;
        string untertitel;
    };
    const vector<Fall> faelle{
        {R"("Pflege im Alter: Eine Einführung")", "Pflege im Alter", "Eine Einführung"},
        {R"("Pflege:Alter")", "Pflege:Alter", ""},
        {R"(": Eine Einführung")", ": Eine Einführung", ""},
        {R"("Pflege im Alter:  ")", "Pflege im Alter:", ""},
        {R"("  Teil A :  Teil B: C  ")", "Teil A", "Teil B: C"},
        {R"(["Erster: Zweiter", "Anderer"])", "Erster", "Zweiter"},
        {R"(12)", "12", ""},
        {R"({"x": 1})", "", ""},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::angaben(R"({"title":)" + f.title + "}");
        EXPECT_EQ(a.titel, f.titel) << f.title;
        EXPECT_EQ(a.untertitel, f.untertitel) << f.title;
    }
}

TEST(Angaben, YearOfIssued) {
    struct Fall {
        string issued;
        string jahr;
    };
    const vector<Fall> faelle{
        {R"({"date-parts":[[2024]]})", "2024"},
        {R"({"date-parts":[[2024,9]]})", "09.2024"},
        {R"({"date-parts":[[2024,9,25]]})", "25.09.2024"},
        {R"({"date-parts":[[33,1,2]]})", "02.01.0033"},
        {R"({"date-parts":[[2024,13,40]]})", "40.13.2024"},
        {R"({"date-parts":[["2024"]]})", "2024"},
        {R"({"date-parts":[[" 2024 ", 9]]})", "2024"},
        {R"({"date-parts":[[2024,-1]]})", "2024"},
        {R"({"date-parts":[[2024,"9"]]})", "2024"},
        {R"({"date-parts":[[2024,9,"25"]]})", "09.2024"},
        {R"({"date-parts":[[2024.5]]})", "2024.5"},
        {R"({"date-parts":[[-44]]})", "-44"},
        {R"({"literal":"o. J."})", "o. J."},
        {R"({"raw":"  Frühjahr 2020 ","literal":"x"})", "Frühjahr 2020"},
        {R"({"raw":2020,"literal":"x"})", ""},
        {R"({"date-parts":[[null]],"raw":"2019"})", "2019"},
        {R"({"date-parts":[[]],"literal":"im Druck"})", "im Druck"},
        {R"("2024")", ""},
        {R"([2024])", ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Rechenkern::angaben(R"({"issued":)" + f.issued + "}").jahr, f.jahr) << f.issued;
    }
}

TEST(Angaben, AccessDateNeedsYearMonthAndDay) {
    struct Fall {
        string accessed;
        string abgerufen;
    };
    const vector<Fall> faelle{
        {R"({"date-parts":[[2024,9,25]]})", "2024-09-25"},
        {R"({"date-parts":[[999,1,2]]})", "0999-01-02"},
        {R"({"date-parts":[[2024,9]]})", ""},
        {R"({"date-parts":[["2024",9,25]]})", ""},
        {R"({"raw":"2024-09-25"})", ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Rechenkern::angaben(R"({"accessed":)" + f.accessed + "}").abgerufen, f.abgerufen) << f.accessed;
    }
}

TEST(Angaben, PersonsFromNameLists) {
    struct Fall {
        string liste;
        string personen;
    };
    const vector<Fall> faelle{
        {R"([{"family":"Meer","given":"Erika","non-dropping-particle":"van der"}])", "[van der Meer|Erika]"},
        {R"([{"family":" Meer ","given":" Erika ","non-dropping-particle":" "}])", "[Meer|Erika]"},
        {R"([{"literal":" Landesamt für Pflege "}])", "[Landesamt für Pflege|]"},
        {R"([{"given":"Erika"}])", ""},
        {R"([{"family":" ","literal":"DNQP"},{"family":1,"given":"X"}])", "[DNQP|]"},
        {R"([{"family":"Meer","given":5,"dropping-particle":"de","suffix":"Jr."}])", "[Meer|]"},
        {R"([{"family":"A","given":"B"},"Text",{"literal":"C"}])", "[A|B][C|]"},
        {R"({"family":"Meer"})", ""},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::angaben(R"({"author":)" + f.liste + R"(,"editor":)" + f.liste +
                                           R"(,"translator":)" + f.liste + "}");
        EXPECT_EQ(personen_text(a.autoren), f.personen) << f.liste;
        EXPECT_EQ(personen_text(a.herausgeber), f.personen) << f.liste;
        EXPECT_EQ(personen_text(a.uebersetzer), f.personen) << f.liste;
    }
}

TEST(Angaben, MembersReadAsText) {
    const auto a = Rechenkern::angaben(R"({
        "type":"article-journal","title-short":" Kurz ","container-title":["Pflege","Andere"],
        "container-title-short":"Pfl.","volume":12,"issue":"3","page":"45-67","number":[7],
        "edition":true,"publisher":null,"publisher-place":{"x":1},"collection-title":"Reihe",
        "collection-number":2.5,"event-title":"Tagung","version":"1.0","DOI":"10.1/X","PMID":"123",
        "ISBN":"978","ISSN":"1234-5679","URL":"https://a.de","language":"de","abstract":"Text",
        "keyword":["Pflege","Alter"],"_gueltigBis":"2029","_studienart":"rct"})");
    EXPECT_EQ(a.art, "article-journal");
    EXPECT_EQ(a.kurztitel, "Kurz");
    EXPECT_EQ(a.erschienenIn, "Pflege");
    EXPECT_EQ(a.band, "12");
    EXPECT_EQ(a.heft, "3");
    EXPECT_EQ(a.seiten, "45-67");
    EXPECT_EQ(a.nummer, "");
    EXPECT_EQ(a.auflage, "");
    EXPECT_EQ(a.verlag, "");
    EXPECT_EQ(a.ort, "");
    EXPECT_EQ(a.reihe, "Reihe");
    EXPECT_EQ(a.reiheBand, "2.5");
    EXPECT_EQ(a.veranstaltung, "Tagung");
    EXPECT_EQ(a.version, "1.0");
    EXPECT_EQ(a.doi, "10.1/X");
    EXPECT_EQ(a.pmid, "123");
    EXPECT_EQ(a.isbn, "978");
    EXPECT_EQ(a.issn, "1234-5679");
    EXPECT_EQ(a.url, "https://a.de");
    EXPECT_EQ(a.sprache, "de");
    EXPECT_EQ(a.zusammenfassung, "Text");
    EXPECT_EQ(a.schlagwoerter, "Pflege");
    EXPECT_EQ(a.gueltigBis, "2029");
    EXPECT_EQ(a.studienart, "rct");
}

TEST(Angaben, TypeDegreeGreyLiteratureAndStudyType) {
    struct Fall {
        string eintrag;
        string art;
        string abschluss;
        bool veroeffentlicht;
        bool grau;
        string studienart;
    };
    const vector<Fall> faelle{
        {R"({"type":"thesis","genre":"Unveröffentlichte Masterarbeit"})", "thesis", "master", false, true, ""},
        {R"({"type":"thesis","genre":"Dissertation"})", "thesis", "doktor", true, true, ""},
        {R"({"type":"thesis","genre":"unpublished bachelor's thesis"})", "thesis", "bachelor", false, true, ""},
        {R"({"type":"thesis","genre":"Habilitation"})", "thesis", "", true, true, ""},
        {R"({"type":"report","genre":"Masterarbeit"})", "report", "", true, true, ""},
        {R"({"type":"report","genre":"Leitlinie"})", "leitlinie", "", true, true, ""},
        {R"({"type":"report","genre":"expertenstandard","_graueLiteratur":false})", "expertenstandard", "", true,
         false, ""},
        {R"({"type":"book","editor":[{"literal":"DNQP"}]})", "sammelwerk", "", true, false, ""},
        {R"({"type":"book","_graueLiteratur":true})", "book", "", true, true, ""},
        {R"({"type":"book","_graueLiteratur":"ja"})", "book", "", true, false, ""},
        {R"({"type":"broadcast","medium":"Audio-Podcast-Folge"})", "podcast", "", true, false, ""},
        {R"({"type":"webpage"})", "webpage", "", true, true, ""},
        {R"({"type":"post-weblog"})", "post-weblog", "", true, true, ""},
        {R"({"type":"article-journal","_studienart":"rct"})", "article-journal", "", true, false, "rct"},
        {R"({"type":"article-journal","_studienart":"RCT"})", "article-journal", "", true, false, ""},
        {R"({"type":"article-journal","_studienart":["rct"]})", "article-journal", "", true, false, ""},
        {R"({"type":" chapter "})", "chapter", "", true, false, ""},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::angaben(f.eintrag);
        EXPECT_EQ(a.art, f.art) << f.eintrag;
        EXPECT_EQ(a.abschluss, f.abschluss) << f.eintrag;
        EXPECT_EQ(a.veroeffentlicht, f.veroeffentlicht) << f.eintrag;
        EXPECT_EQ(a.graueLiteratur, f.grau) << f.eintrag;
        EXPECT_EQ(a.studienart, f.studienart) << f.eintrag;
    }
}

// ---------------------------------------------------------------- rows per type

string schluessel_von(const vector<Rechenkern::Angabenfeld>& felder) {
    string t;
    for (const auto& f : felder) t += (t.empty() ? "" : ", ") + f.feld;
    return t;
}

const string ALLE_27 =
    "studienart, personen, untertitel, kurztitel, veranstaltung, erschienen_in, band, heft, seiten, nummer, jahr, "
    "version, auflage, verlag, ort, reihe, reihe_band, doi, pmid, isbn, issn, url, abgerufen, sprache, "
    "zusammenfassung, schlagwoerter, notiz";

TEST(Angabenfelder, KeysPerType) {
    struct Fall {
        string art;
        std::size_t zeilen;
        string schluessel;
    };
    const string buch =
        "personen, untertitel, kurztitel, jahr, auflage, verlag, ort, reihe, reihe_band, doi, isbn, url, sprache, "
        "zusammenfassung, schlagwoerter, notiz";
    const string software =
        "personen, untertitel, kurztitel, jahr, version, verlag, doi, url, abgerufen, sprache, zusammenfassung, "
        "schlagwoerter, notiz";
    const vector<Fall> faelle{
        {"article-journal", 18,
         "studienart, personen, untertitel, kurztitel, erschienen_in, band, heft, seiten, nummer, jahr, doi, pmid, "
         "issn, url, sprache, zusammenfassung, schlagwoerter, notiz"},
        {"book", 16, buch},
        {"sammelwerk", 16, buch},
        {"chapter", 18,
         "personen, untertitel, kurztitel, erschienen_in, seiten, jahr, auflage, verlag, ort, reihe, reihe_band, doi, "
         "isbn, url, sprache, zusammenfassung, schlagwoerter, notiz"},
        {"thesis", 15,
         "studienart, personen, untertitel, kurztitel, jahr, abschluss, veroeffentlicht, verlag, ort, doi, url, "
         "sprache, zusammenfassung, schlagwoerter, notiz"},
        {"report", 18,
         "studienart, personen, untertitel, kurztitel, nummer, jahr, verlag, ort, reihe, reihe_band, doi, isbn, url, "
         "abgerufen, sprache, zusammenfassung, schlagwoerter, notiz"},
        {"leitlinie", 15,
         "personen, untertitel, kurztitel, nummer, jahr, version, gueltig_bis, verlag, doi, url, abgerufen, sprache, "
         "zusammenfassung, schlagwoerter, notiz"},
        {"expertenstandard", 13,
         "personen, untertitel, kurztitel, jahr, auflage, verlag, ort, isbn, url, sprache, zusammenfassung, "
         "schlagwoerter, notiz"},
        {"legislation", 12,
         "personen, untertitel, kurztitel, erschienen_in, seiten, jahr, url, abgerufen, sprache, zusammenfassung, "
         "schlagwoerter, notiz"},
        {"standard", 12,
         "personen, untertitel, kurztitel, nummer, jahr, verlag, ort, url, sprache, zusammenfassung, schlagwoerter, "
         "notiz"},
        {"paper-conference", 17,
         "studienart, personen, untertitel, kurztitel, veranstaltung, erschienen_in, seiten, jahr, verlag, ort, doi, "
         "isbn, url, sprache, zusammenfassung, schlagwoerter, notiz"},
        {"article-newspaper", 13,
         "personen, untertitel, kurztitel, erschienen_in, seiten, jahr, issn, url, abgerufen, sprache, "
         "zusammenfassung, schlagwoerter, notiz"},
        {"webpage", 11,
         "personen, untertitel, kurztitel, erschienen_in, jahr, url, abgerufen, sprache, zusammenfassung, "
         "schlagwoerter, notiz"},
        {"speech", 11,
         "personen, untertitel, kurztitel, veranstaltung, jahr, ort, url, sprache, zusammenfassung, schlagwoerter, "
         "notiz"},
        {"podcast", 12,
         "personen, untertitel, kurztitel, erschienen_in, nummer, jahr, verlag, url, sprache, zusammenfassung, "
         "schlagwoerter, notiz"},
        {"software", 13, software},
        {"dataset", 13, software},
        {"manuscript", 11,
         "studienart, personen, untertitel, kurztitel, jahr, verlag, url, sprache, zusammenfassung, schlagwoerter, "
         "notiz"},
        {"document", 27, ALLE_27},
        {"entry-encyclopedia", 27, ALLE_27},
        {"", 27, ALLE_27},
        {"Book", 27, ALLE_27},
        {" book", 27, ALLE_27},
        {"book ", 27, ALLE_27},
    };
    for (const auto& f : faelle) {
        const auto felder = Rechenkern::angabenfelder(f.art);
        EXPECT_EQ(felder.size(), f.zeilen) << f.art;
        EXPECT_EQ(schluessel_von(felder), f.schluessel) << f.art;
    }
}

TEST(Angabenfelder, EveryKnownTypeIsInTheTable) {
    // Every type the chooser offers has rows of its own; only "document"
    // shows all of them.
    for (const auto& a : Rechenkern::quellenarten()) {
        const auto zeilen = Rechenkern::angabenfelder(a.kennung).size();
        if (a.kennung == "document") {
            EXPECT_EQ(zeilen, 27u);
        } else {
            EXPECT_LT(zeilen, 27u) << a.kennung;
        }
    }
}

// The name of the row `feld`, or "-" when the type does not show it.
string name_von(const string& art, const string& feld) {
    for (const auto& f : Rechenkern::angabenfelder(art)) {
        if (f.feld == feld) return f.name;
    }
    return "-";
}

TEST(Angabenfelder, NamesThatDependOnTheType) {
    struct Fall {
        string art;
        string veranstaltung;
        string erschienen_in;
        string nummer;
        string jahr;
        string verlag;
    };
    const vector<Fall> faelle{
        {"article-journal", "-", "Zeitschrift", "Artikelnummer", "Jahr", "-"},
        {"chapter", "-", "Sammelwerk", "-", "Jahr", "Verlag"},
        {"paper-conference", "Tagung", "Tagungsband", "-", "Jahr", "Verlag"},
        {"article-newspaper", "-", "Zeitung", "-", "Datum", "-"},
        {"webpage", "-", "Website", "-", "Datum", "-"},
        {"legislation", "-", "Gesetzblatt", "-", "Datum", "-"},
        {"podcast", "-", "Podcast", "Folge", "Datum", "Produktion"},
        {"speech", "Veranstaltung", "-", "-", "Datum", "-"},
        {"report", "-", "-", "Berichtsnummer", "Jahr", "Institution"},
        {"manuscript", "-", "-", "-", "Jahr", "Institution"},
        {"leitlinie", "-", "-", "Registernummer", "Stand", "Herausgebende Fachgesellschaft"},
        {"standard", "-", "-", "Normnummer", "Jahr", "Herausgeber"},
        {"software", "-", "-", "-", "Jahr", "Herausgeber"},
        {"dataset", "-", "-", "-", "Jahr", "Herausgeber"},
        {"expertenstandard", "-", "-", "-", "Jahr", "Herausgeber"},
        {"thesis", "-", "-", "-", "Jahr", "Hochschule"},
        {"book", "-", "-", "-", "Jahr", "Verlag"},
        {"document", "Tagung", "Zeitschrift", "Nummer", "Jahr", "Verlag"},
        {"entry-encyclopedia", "Tagung", "Zeitschrift", "Nummer", "Jahr", "Verlag"},
        {"", "Tagung", "Zeitschrift", "Nummer", "Jahr", "Verlag"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(name_von(f.art, "veranstaltung"), f.veranstaltung) << f.art;
        EXPECT_EQ(name_von(f.art, "erschienen_in"), f.erschienen_in) << f.art;
        EXPECT_EQ(name_von(f.art, "nummer"), f.nummer) << f.art;
        EXPECT_EQ(name_von(f.art, "jahr"), f.jahr) << f.art;
        EXPECT_EQ(name_von(f.art, "verlag"), f.verlag) << f.art;
    }
}

TEST(Angabenfelder, FixedNamesAndGroups) {
    vector<string> zeilen;
    for (const auto& f : Rechenkern::angabenfelder("thesis")) zeilen.push_back(f.feld + "|" + f.name + "|" + f.gruppe);
    const vector<string> thesis{
        "studienart|Studienart|Studienart",
        "personen|Personen|Personen",
        "untertitel|Untertitel|Titel",
        "kurztitel|Kurztitel|Titel",
        "jahr|Jahr|Veröffentlichung",
        "abschluss|Abschluss|Veröffentlichung",
        "veroeffentlicht|Veröffentlicht|Veröffentlichung",
        "verlag|Hochschule|Veröffentlichung",
        "ort|Ort|Veröffentlichung",
        "doi|DOI|Kennungen",
        "url|Adresse (URL)|Im Netz",
        "sprache|Sprache|Inhalt",
        "zusammenfassung|Abstract|Inhalt",
        "schlagwoerter|Schlagwörter|Inhalt",
        "notiz|Notiz|Inhalt",
    };
    EXPECT_EQ(zeilen, thesis);

    zeilen.clear();
    for (const auto& f : Rechenkern::angabenfelder("entry-encyclopedia")) zeilen.push_back(f.feld + "|" + f.gruppe);
    for (const string z : {"erschienen_in|Erschienen in", "band|Erschienen in", "heft|Erschienen in",
                           "pmid|Kennungen", "issn|Kennungen", "abgerufen|Im Netz", "reihe_band|Veröffentlichung"}) {
        EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), z), zeilen.end()) << z;
    }
    EXPECT_EQ(name_von("leitlinie", "gueltig_bis"), "Gültig bis");
    EXPECT_EQ(name_von("leitlinie", "version"), "Version");
    EXPECT_EQ(name_von("article-journal", "band"), "Jahrgang");
    EXPECT_EQ(name_von("report", "reihe_band"), "Band der Reihe");
    EXPECT_EQ(name_von("report", "abgerufen"), "Abgerufen am");
    for (const auto& a : Rechenkern::quellenarten()) {
        if (a.kennung == "thesis") continue;
        EXPECT_EQ(name_von(a.kennung, "abschluss"), "-") << a.kennung;
        EXPECT_EQ(name_von(a.kennung, "veroeffentlicht"), "-") << a.kennung;
    }
}

// ---------------------------------------------------------------- checks

string hinweise_von(const Angaben& a) {
    string t;
    for (const auto& h : Rechenkern::pruefeAngaben(a)) t += "[" + h.feld + "] " + h.satz + "\n";
    return t;
}

// A form that the general checks and the needs of an article leave alone.
Angaben vollstaendiger_aufsatz() {
    Angaben a = leer();
    a.art = "article-journal";
    a.autoren = {Person{"Meer", "Erika"}};
    a.erschienenIn = "Pflege";
    a.jahr = "2020";
    a.seiten = "12-34";
    return a;
}

TEST(PruefeAngaben, EmptyArticleGetsFourHintsInOrder) {
    Angaben a = leer();
    a.art = "article-journal";
    EXPECT_EQ(hinweise_von(a),
              "[personen] Ohne Autor:in steht der Titel vorn im Beleg.\n"
              "[jahr] Ohne Jahr steht „o. J.“ im Beleg.\n"
              "[erschienen_in] Ohne Zeitschrift fehlt dem Beleg, wo der Aufsatz erschien.\n"
              "[seiten] Ohne Seiten oder Artikelnummer fehlt dem Beleg die Fundstelle.\n");
    EXPECT_EQ(hinweise_von(vollstaendiger_aufsatz()), "");
}

TEST(PruefeAngaben, FieldShapes) {
    const string doi = "[doi] Eine DOI beginnt mit „10.“ und vier Ziffern, etwa 10.1056/abc123.\n";
    const string pmid = "[pmid] Eine PMID hat nur Ziffern, höchstens acht.\n";
    const string isbn = "[isbn] Diese ISBN stimmt nicht. Prüf die Ziffern, auch die letzte.\n";
    const string issn = "[issn] Eine ISSN hat die Form 1234-567X. Prüf die Ziffern.\n";
    const string url = "[url] Eine Adresse beginnt mit https://. Kopier sie am besten aus dem Browser.\n";
    struct Fall {
        string Angaben::*feld;
        string wert;
        string hinweis;
    };
    const vector<Fall> faelle{
        {&Angaben::doi, "10.1056/NEJMoa2034577", ""},
        {&Angaben::doi, "https://doi.org/10.1056/abc123", ""},
        {&Angaben::doi, "  ", ""},
        {&Angaben::doi, "1056/abc123", doi},
        {&Angaben::doi, "10.12/abc", doi},
        {&Angaben::pmid, "12345678", ""},
        {&Angaben::pmid, "PMID: 12345678", ""},
        {&Angaben::pmid, " 1 ", ""},
        {&Angaben::pmid, "123456789", pmid},
        {&Angaben::pmid, "1234 5678", pmid},
        {&Angaben::pmid, "12345678 9", pmid},
        {&Angaben::pmid, "12a", pmid},
        {&Angaben::pmid, "PMID", pmid},
        {&Angaben::isbn, "978-3-16-148410-0", ""},
        {&Angaben::isbn, "ISBN 978 3 16 148410 0", ""},
        {&Angaben::isbn, "ISBNISBN: 3-16-148410-X", ""},
        {&Angaben::isbn, "3-16-148410-x", ""},
        {&Angaben::isbn, "978-3-16-148410-1", isbn},
        {&Angaben::isbn, "isbn 978-3-16-148410-0", isbn},
        {&Angaben::isbn, "3-16-148410-0", isbn},
        {&Angaben::issn, "1234-5679", ""},
        {&Angaben::issn, "1234 5679", ""},
        {&Angaben::issn, "12345679", ""},
        {&Angaben::issn, "0317-8471", ""},
        {&Angaben::issn, "2434-561x", ""},
        {&Angaben::issn, "2434-561X", ""},
        {&Angaben::issn, "1234-5678", issn},
        {&Angaben::issn, "1234-567X", issn},
        {&Angaben::issn, "1234\t5679", issn},
        {&Angaben::issn, "1234-56790", issn},
        {&Angaben::url, "https://www.dnqp.de", ""},
        {&Angaben::url, " HTTP://WWW.DNQP.DE ", ""},
        {&Angaben::url, "www.dnqp.de", url},
        {&Angaben::url, "ftp://dnqp.de", url},
    };
    for (const auto& f : faelle) {
        Angaben a = vollstaendiger_aufsatz();
        a.*f.feld = f.wert;
        EXPECT_EQ(hinweise_von(a), f.hinweis) << f.wert;
    }
}

TEST(PruefeAngaben, Pages) {
    const string form = "[seiten] Seiten als „12–34“, eine Seite als „12“ oder eine Artikelnummer wie „e123“.\n";
    const string reihenfolge = "[seiten] Die erste Seite steht vor der letzten. Tausch die Zahlen.\n";
    struct Fall {
        string seiten;
        string hinweis;
    };
    const vector<Fall> faelle{
        {"45–123", ""},
        {"12", ""},
        {"e123", ""},
        {"S12", ""},
        {"1234-56", ""},
        {"12–12", ""},
        {" 12 — 34 ", ""},
        {"e12–5", ""},
        {"Ⅻ3-4", ""},
        {"34–12", reihenfolge},
        {"S34-S12", reihenfolge},
        {"34-1a", ""},
        {"99999999999999999999-1", ""},
        {"12-34-56", form},
        {"12-", form},
        {"-12", form},
        {"12, 34", form},
        {"iv", form},
        {"iv-12", form},
        {"12 13", form},
    };
    for (const auto& f : faelle) {
        Angaben a = vollstaendiger_aufsatz();
        a.seiten = f.seiten;
        EXPECT_EQ(hinweise_von(a), f.hinweis) << f.seiten;
    }
}

TEST(PruefeAngaben, Year) {
    const string form =
        "[jahr] Ein Jahr hat vier Ziffern, etwa 2024; ein Datum etwa 25.09.2024. Auch „o. J.“ und „im Druck“ gehen.\n";
    const string zukunft = "[jahr] Dieses Jahr liegt in der Zukunft. Prüf die Ziffern.\n";
    const auto jahr = dieses_jahr();
    struct Fall {
        string jahr;
        string hinweis;
    };
    const vector<Fall> faelle{
        {"o. J.", ""},
        {"ohne Jahr", ""},
        {"im Druck", ""},
        {"In press", ""},
        {"2024", ""},
        {"09.2024", ""},
        {"25.09.2024", ""},
        {"2024-09-25", ""},
        {std::to_string(jahr), ""},
        {std::to_string(jahr + 1), ""},
        {"01.01." + std::to_string(jahr + 1), ""},
        {std::to_string(jahr + 2), zukunft},
        {"9999", zukunft},
        {"2024a", form},
        {"Frühjahr 2020", form},
        {"In Druck", form},
        {"32.01.2024", form},
        {"999", form},
        {"2024/09", form},
    };
    for (const auto& f : faelle) {
        Angaben a = vollstaendiger_aufsatz();
        a.jahr = f.jahr;
        EXPECT_EQ(hinweise_von(a), f.hinweis) << f.jahr;
    }
}

TEST(PruefeAngaben, PersonsPerType) {
    const string ohne_autor = "[personen] Ohne Autor:in steht der Titel vorn im Beleg.\n";
    const string ohne_hg = "[personen] Ohne Herausgeber:innen steht der Titel vorn im Beleg.\n";
    const string ohne_hg_sammelwerk = "[personen] Ohne Herausgeber:innen des Sammelwerks fehlen sie im Beleg.\n";
    struct Fall {
        string art;
        vector<Person> autoren;
        vector<Person> herausgeber;
        string hinweis;
    };
    const Person p{"Meer", "Erika"};
    const Person leere_person{"", ""};
    const vector<Fall> faelle{
        {"webpage", {}, {}, ""},
        {"document", {}, {}, ""},
        {"standard", {}, {}, ""},
        {"legislation", {}, {}, ""},
        {"sammelwerk", {p}, {}, ohne_hg},
        {"sammelwerk", {}, {p}, ""},
        {"book", {}, {p}, ""},
        {"book", {}, {}, ohne_autor},
        {"book", {leere_person}, {}, ""},
        {"", {}, {}, ohne_autor},
        {"Webpage", {}, {}, ohne_autor},
        // The persons' row shows only the first hint found for it.
        {"chapter", {}, {}, ohne_autor},
        {"chapter", {p}, {}, ohne_hg_sammelwerk},
        {"chapter", {p}, {p}, ""},
    };
    for (const auto& f : faelle) {
        Angaben a = leer();
        a.art = f.art;
        a.autoren = f.autoren;
        a.herausgeber = f.herausgeber;
        a.jahr = "2020";
        a.erschienenIn = "Sammelwerk";
        a.seiten = "1-2";
        a.verlag = "Verlag";
        a.url = "https://a.de";
        a.nummer = "1";
        EXPECT_EQ(hinweise_von(a), f.hinweis) << f.art;
    }
}

TEST(PruefeAngaben, WhatEachTypeNeeds) {
    struct Fall {
        string art;
        string hinweise;
    };
    const vector<Fall> faelle{
        {"article-journal",
         "[erschienen_in] Ohne Zeitschrift fehlt dem Beleg, wo der Aufsatz erschien.\n"
         "[seiten] Ohne Seiten oder Artikelnummer fehlt dem Beleg die Fundstelle.\n"},
        {"article-newspaper", "[erschienen_in] Ohne Zeitung fehlt dem Beleg, wo der Artikel erschien.\n"},
        {"book", "[verlag] Ohne Verlag fehlt er im Beleg.\n"},
        {"sammelwerk", "[verlag] Ohne Verlag fehlt er im Beleg.\n"},
        {"expertenstandard", "[verlag] Ohne Verlag fehlt er im Beleg.\n"},
        {"chapter",
         "[erschienen_in] Ohne Sammelwerk fehlt dem Beleg, worin der Beitrag steht.\n"
         "[seiten] Ohne Seiten fehlt dem Beleg die Fundstelle.\n"
         "[verlag] Ohne Verlag fehlt er im Beleg.\n"},
        {"thesis", "[verlag] Ohne Hochschule fehlt sie im Beleg.\n"},
        {"report", ""},
        {"leitlinie", "[url] Ohne Adresse findet niemand die Leitlinie.\n"},
        {"speech", "[veranstaltung] Ohne Tagung fehlt dem Beleg, wo der Beitrag gehalten wurde.\n"},
        {"paper-conference", "[veranstaltung] Ohne Tagung fehlt dem Beleg, wo der Beitrag gehalten wurde.\n"},
        {"standard", "[nummer] Ohne Normnummer fehlt sie im Beleg.\n"},
        {"webpage", "[url] Ohne Adresse findet niemand die Quelle.\n"},
        {"dataset", "[url] Ohne Adresse findet niemand die Quelle.\n"},
        {"software", "[url] Ohne Adresse findet niemand die Quelle.\n"},
        {"podcast",
         "[erschienen_in] Ohne den Namen des Podcasts fehlt dem Beleg, wo die Folge erschien.\n"
         "[url] Ohne Adresse findet niemand die Folge.\n"},
        {"legislation", ""},
        {"manuscript", ""},
        {"document", ""},
        {"Article-Journal", ""},
    };
    for (const auto& f : faelle) {
        Angaben a = leer();
        a.art = f.art;
        a.autoren = {Person{"Meer", "Erika"}};
        a.herausgeber = {Person{"Hase", "Jan"}};
        a.jahr = "2020";
        EXPECT_EQ(hinweise_von(a), f.hinweise) << f.art;
    }
}

TEST(PruefeAngaben, NeedsThatDependOnOtherFields) {
    Angaben a = leer();
    a.jahr = "2020";
    a.art = "report";
    EXPECT_EQ(hinweise_von(a),
              "[personen] Ohne Autor:in steht der Titel vorn im Beleg.\n"
              "[verlag] Ohne Institution fehlt dem Beleg, wer den Bericht herausgab.\n");
    a.art = "leitlinie";
    EXPECT_EQ(hinweise_von(a),
              "[personen] Ohne Autor:in steht der Titel vorn im Beleg.\n"
              "[verlag] Ohne herausgebende Fachgesellschaft fehlt dem Beleg, wer die Leitlinie verantwortet.\n"
              "[url] Ohne Adresse findet niemand die Leitlinie.\n");
    a.art = "webpage";
    a.doi = "10.1000/xyz";
    EXPECT_EQ(hinweise_von(a), "");
    a.art = "article-journal";
    a.doi = "";
    a.autoren = {Person{"Meer", "Erika"}};
    a.erschienenIn = "Pflege";
    a.nummer = "e123";
    EXPECT_EQ(hinweise_von(a), "");
    // A shape hint at a field keeps the need hint of the same field away.
    a.art = "podcast";
    a.url = "podcast.de";
    a.jahr = "2024a";
    EXPECT_EQ(hinweise_von(a),
              "[jahr] Ein Jahr hat vier Ziffern, etwa 2024; ein Datum etwa 25.09.2024. Auch „o. J.“ und „im Druck“ "
              "gehen.\n"
              "[url] Eine Adresse beginnt mit https://. Kopier sie am besten aus dem Browser.\n");
    a.jahr = " ";
    a.url = "";
    a.erschienenIn = "";
    EXPECT_EQ(hinweise_von(a),
              "[jahr] Ohne Jahr steht „o. J.“ im Beleg.\n"
              "[erschienen_in] Ohne den Namen des Podcasts fehlt dem Beleg, wo die Folge erschien.\n"
              "[url] Ohne Adresse findet niemand die Folge.\n");
}

// ---------------------------------------------------------------- writing back

string mit(const string& eintrag, const Angaben& a) {
    return Rechenkern::mitAngaben(eintrag, a);
}

TEST(MitAngaben, NewEntryFromEmptyText) {
    Angaben a = leer();
    a.art = "leitlinie";
    a.titel = "X";
    a.jahr = "2024";
    a.graueLiteratur = true;
    EXPECT_EQ(mit("{}", a),
              R"({"_vonHand":["genre","issued","title","type"],"genre":"Leitlinie","issued":{"date-parts":[[2024]]},)"
              R"("title":"X","type":"report"})");
    a.graueLiteratur = false;
    EXPECT_EQ(mit("{}", a),
              R"({"_graueLiteratur":false,"_vonHand":["genre","issued","title","type"],"genre":"Leitlinie",)"
              R"("issued":{"date-parts":[[2024]]},"title":"X","type":"report"})");
    EXPECT_EQ(mit("{}", leer()), "{}");
}

TEST(MitAngaben, TextThatIsNoObjectFails) {
    for (const string text : {"", "[]", "null", "{} x"}) {
        try {
            mit(text, leer());
            ADD_FAILURE() << "no error for " << text;
        } catch (const Rechenkern::ZitierFehler& f) {
            EXPECT_TRUE(ist_ungueltig(f)) << text;
        }
    }
}

// Entries written compactly with sorted members, so that an unchanged form
// must give them back as they are.
const vector<string> VIELE_EINTRAEGE{
    R"({"DOI":"10.1000/ABC","ISSN":"1234-5679","PMID":31234567,"URL":"https://a.de","_herkunft":"pubmed",)"
    R"("_mesh":["Pflege"],"_publikationstypen":["Journal Article"],"abstract":"Erster\n\nZweiter",)"
    R"("author":[{"family":"Meer","given":"Erika","non-dropping-particle":"van der"},{"literal":"DNQP"},)"
    R"({"given":"Ohne"}],"container-title":"Pflege","container-title-short":"Pfl.","id":"q1",)"
    R"("issue":3,"issued":{"date-parts":[[2024,9,25]]},"page":45,"title":"Pflege im Alter: Eine Einführung",)"
    R"("type":"article-journal","volume":12})",
    R"({"_graueLiteratur":true,"_studienart":"unbekannt","_vonHand":["title"],"editor":[{"family":"Hase"}],)"
    R"("issued":{"literal":"o. J.","raw":"ohne"},"keyword":["Pflege","Alter"],"title":["Sammelband"],"type":"book"})",
    R"({"accessed":{"date-parts":[[2024,9]]},"genre":"Masterarbeit","issued":{"date-parts":[["2024"]]},)"
    R"("medium":"CD","publisher":{"name":"Uni"},"title":"Pflege: ","type":"thesis","x-extra":[1,2.5,null,true]})",
    R"({"edition":2.5,"genre":"Leitlinie","issued":{"date-parts":[[2024,-1]]},"number":"S3-001",)"
    R"("title":" : Vorn ","type":"report","volume":-7})",
    R"({"author":[],"genre":"Podcast","medium":"Audio","title":"Folge 1","type":"broadcast"})",
    R"({"title-short":"K","translator":[{"family":"Ü","given":"A"}],"type":"entry-encyclopedia"})",
    R"({"issued":{"date-parts":[[2024.5]]},"language":"de","type":"Book"})",
    R"({"_vonHand":[5,"title"],"title":"A","type":"webpage"})",
};

TEST(MitAngaben, UnchangedFormChangesNothing) {
    for (const auto& e : VIELE_EINTRAEGE) {
        EXPECT_EQ(mit(e, Rechenkern::angaben(e)), e) << e;
    }
}

TEST(MitAngaben, UnchangedFormOnlyConfirmsPdfData) {
    const string e = R"({"_angabenPruefen":true,"title":"Aus dem PDF","type":"document","volume":12})";
    EXPECT_EQ(mit(e, Rechenkern::angaben(e)), R"({"title":"Aus dem PDF","type":"document","volume":12})");
    // Members are written sorted and compact, whatever the stored text.
    const string locker = "{ \"type\" : \"book\",\n \"DOI\" : \"x\", \"volume\": 1.50 }";
    EXPECT_EQ(mit(locker, Rechenkern::angaben(locker)), R"({"DOI":"x","type":"book","volume":1.5})");
}

TEST(MitAngaben, OneChangedFieldRewritesOnlyItsMembers) {
    const string basis = VIELE_EINTRAEGE[0];
    struct Fall {
        string beschreibung;
        void (*aendere)(Angaben&);
        string erwartet;
    };
    const vector<Fall> faelle{
        {"volume", [](Angaben& a) { a.band = "13"; },
         R"({"DOI":"10.1000/ABC","ISSN":"1234-5679","PMID":31234567,"URL":"https://a.de","_herkunft":"pubmed",)"
         R"("_mesh":["Pflege"],"_publikationstypen":["Journal Article"],"_vonHand":["volume"],)"
         R"("abstract":"Erster\n\nZweiter","author":[{"family":"Meer","given":"Erika","non-dropping-particle":)"
         R"("van der"},{"literal":"DNQP"},{"given":"Ohne"}],"container-title":"Pflege","container-title-short":)"
         R"("Pfl.","id":"q1","issue":3,"issued":{"date-parts":[[2024,9,25]]},"page":45,"title":)"
         R"("Pflege im Alter: Eine Einführung","type":"article-journal","volume":"13"})"},
        {"container", [](Angaben& a) { a.erschienenIn = " Pflegezeitschrift "; },
         R"({"DOI":"10.1000/ABC","ISSN":"1234-5679","PMID":31234567,"URL":"https://a.de","_herkunft":"pubmed",)"
         R"("_mesh":["Pflege"],"_publikationstypen":["Journal Article"],"_vonHand":["container-title",)"
         R"("container-title-short"],"abstract":"Erster\n\nZweiter","author":[{"family":"Meer","given":"Erika",)"
         R"("non-dropping-particle":"van der"},{"literal":"DNQP"},{"given":"Ohne"}],"container-title":)"
         R"("Pflegezeitschrift","id":"q1","issue":3,"issued":{"date-parts":[[2024,9,25]]},"page":45,"title":)"
         R"("Pflege im Alter: Eine Einführung","type":"article-journal","volume":12})"},
        {"authors", [](Angaben& a) { a.autoren.push_back(Person{"Hase", " Jan "}); },
         R"({"DOI":"10.1000/ABC","ISSN":"1234-5679","PMID":31234567,"URL":"https://a.de","_herkunft":"pubmed",)"
         R"("_mesh":["Pflege"],"_publikationstypen":["Journal Article"],"_vonHand":["author"],)"
         R"("abstract":"Erster\n\nZweiter","author":[{"family":"Meer","given":"Erika","non-dropping-particle":)"
         R"("van der"},{"literal":"DNQP"},{"family":"Hase","given":"Jan"}],"container-title":"Pflege",)"
         R"("container-title-short":"Pfl.","id":"q1","issue":3,"issued":{"date-parts":[[2024,9,25]]},"page":45,)"
         R"("title":"Pflege im Alter: Eine Einführung","type":"article-journal","volume":12})"},
        {"doi and pmid",
         [](Angaben& a) {
             a.doi = "https://doi.org/10.1000/NEU";
             a.pmid = "PMID: 31234568";
         },
         R"({"DOI":"10.1000/neu","ISSN":"1234-5679","PMID":"31234568","URL":"https://a.de","_herkunft":"pubmed",)"
         R"("_mesh":["Pflege"],"_publikationstypen":["Journal Article"],"_vonHand":["DOI","PMID"],)"
         R"("abstract":"Erster\n\nZweiter","author":[{"family":"Meer","given":"Erika","non-dropping-particle":)"
         R"("van der"},{"literal":"DNQP"},{"given":"Ohne"}],"container-title":"Pflege","container-title-short":)"
         R"("Pfl.","id":"q1","issue":3,"issued":{"date-parts":[[2024,9,25]]},"page":45,"title":)"
         R"("Pflege im Alter: Eine Einführung","type":"article-journal","volume":12})"},
    };
    for (const auto& f : faelle) {
        Angaben a = Rechenkern::angaben(basis);
        f.aendere(a);
        EXPECT_EQ(mit(basis, a), f.erwartet) << f.beschreibung;
    }
}

TEST(MitAngaben, PmidWithPrefixEqualToStoredChangesNothing) {
    const string e = R"({"PMID":"31234567","title":"T"})";
    Angaben a = Rechenkern::angaben(e);
    a.pmid = "PMID: 31234567";
    EXPECT_EQ(mit(e, a), e);
    a.pmid = "keine";
    EXPECT_EQ(mit(e, a), R"({"_vonHand":["PMID"],"title":"T"})");
}

// One field of an empty form changed, and the members written for it.
TEST(MitAngaben, SingleFieldsOnANewEntry) {
    struct Fall {
        string beschreibung;
        void (*aendere)(Angaben&);
        string erwartet;
    };
    const vector<Fall> faelle{
        {"title and subtitle",
         [](Angaben& a) {
             a.titel = " Pflege im Alter ";
             a.untertitel = " Eine Einführung ";
         },
         R"({"_vonHand":["title"],"title":"Pflege im Alter: Eine Einführung"})"},
        {"subtitle alone", [](Angaben& a) { a.untertitel = "Nur Untertitel"; },
         R"({"_vonHand":["title"],"title":"Nur Untertitel"})"},
        {"blank title", [](Angaben& a) { a.titel = "   "; }, R"({"_vonHand":["title"]})"},
        {"persons",
         [](Angaben& a) {
             a.autoren = {Person{"van der Meer", "Erika"}, Person{" Landesamt für Pflege ", " "}, Person{" ", "X"}};
             a.herausgeber = {Person{"  ", "Niemand"}};
             a.uebersetzer = {Person{"von", "A"}};
         },
         R"({"_vonHand":["author","editor","translator"],"author":[{"family":"Meer","given":"Erika",)"
         R"("non-dropping-particle":"van der"},{"literal":"Landesamt für Pflege"}],"translator":[{"family":"von",)"
         R"("given":"A"}]})"},
        {"access date", [](Angaben& a) { a.abgerufen = " 2024-09-25 "; },
         R"({"_vonHand":["accessed"],"accessed":{"date-parts":[[2024,9,25]]}})"},
        {"access date without ranges", [](Angaben& a) { a.abgerufen = "2024-13-+40"; },
         R"({"_vonHand":["accessed"],"accessed":{"date-parts":[[2024,13,40]]}})"},
        {"access date with a word", [](Angaben& a) { a.abgerufen = "2024-x-09-25"; },
         R"({"_vonHand":["accessed"],"accessed":{"date-parts":[[2024,9,25]]}})"},
        {"access date day first", [](Angaben& a) { a.abgerufen = "25.09.2024"; }, R"({"_vonHand":["accessed"]})"},
        {"access date with padded piece", [](Angaben& a) { a.abgerufen = "2024- 09-25"; },
         R"({"_vonHand":["accessed"]})"},
        {"plain members",
         [](Angaben& a) {
             a.kurztitel = "K";
             a.band = "1";
             a.heft = "2";
             a.seiten = "3-4";
             a.auflage = "5";
             a.verlag = "V";
             a.ort = "O";
             a.isbn = "I";
             a.url = "U";
             a.nummer = "N";
             a.reihe = "R";
             a.reiheBand = "RB";
             a.veranstaltung = "E";
             a.version = "1.0";
             a.issn = "S";
             a.sprache = "de";
             a.zusammenfassung = " Text ";
             a.schlagwoerter = "Pflege";
             a.gueltigBis = "2029";
             a.studienart = "rct";
         },
         R"({"ISBN":"I","ISSN":"S","URL":"U","_gueltigBis":"2029","_studienart":"rct","_vonHand":["ISBN","ISSN",)"
         R"("URL","_gueltigBis","_studienart","abstract","collection-number","collection-title","edition",)"
         R"("event-title","issue","keyword","language","number","page","publisher","publisher-place","title-short",)"
         R"("version","volume"],"abstract":"Text","collection-number":"RB","collection-title":"R","edition":"5",)"
         R"("event-title":"E","issue":"2","keyword":"Pflege","language":"de","number":"N","page":"3-4",)"
         R"("publisher":"V","publisher-place":"O","title-short":"K","version":"1.0","volume":"1"})"},
        {"doi not found", [](Angaben& a) { a.doi = " keine DOI "; }, R"({"DOI":"keine DOI","_vonHand":["DOI"]})"},
        {"grey literature on an entry without type", [](Angaben& a) { a.graueLiteratur = true; },
         R"({"_graueLiteratur":true})"},
        {"unknown type", [](Angaben& a) { a.art = "Irgendwas"; },
         R"({"_vonHand":["type"],"type":"Irgendwas"})"},
        {"podcast",
         [](Angaben& a) { a.art = "podcast"; },
         R"({"_vonHand":["medium","type"],"medium":"Audio-Podcast-Folge","type":"broadcast"})"},
        {"thesis", [](Angaben& a) {
             a.art = "thesis";
             a.abschluss = "master";
             a.veroeffentlicht = false;
             a.graueLiteratur = true;
         },
         R"({"_vonHand":["genre","type"],"genre":"Unveröffentlichte Masterarbeit","type":"thesis"})"},
        {"sammelwerk without editors", [](Angaben& a) { a.art = "sammelwerk"; },
         R"({"_vonHand":["type"],"type":"book"})"},
    };
    for (const auto& f : faelle) {
        Angaben a = leer();
        f.aendere(a);
        EXPECT_EQ(mit("{}", a), f.erwartet) << f.beschreibung;
    }
}

TEST(MitAngaben, WrittenFormReadsBack) {
    Angaben a = leer();
    a.art = "thesis";
    a.abschluss = "master";
    a.veroeffentlicht = false;
    a.autoren = {Person{"van der Meer", "Erika"}, Person{"DNQP", ""}};
    a.titel = "Pflege";
    a.untertitel = "Alter";
    a.jahr = "25.09.2024";
    a.abgerufen = "2024-09-25";
    a.graueLiteratur = true;
    const auto zurueck = Rechenkern::angaben(mit("{}", a));
    EXPECT_TRUE(zurueck == a);

    a.art = "sammelwerk";
    a.autoren.clear();
    a.abschluss.clear();
    a.veroeffentlicht = true;
    EXPECT_EQ(Rechenkern::angaben(mit("{}", a)).art, "book");
}

TEST(MitAngaben, Year) {
    struct Fall {
        string jahr;
        string issued;
    };
    const vector<Fall> faelle{
        {"2024", R"({"date-parts":[[2024]]})"},
        {"09.2024", R"({"date-parts":[[2024,9]]})"},
        {"2024-09", R"({"date-parts":[[2024,9]]})"},
        {"25.09.2024", R"({"date-parts":[[2024,9,25]]})"},
        {"2024-09-25", R"({"date-parts":[[2024,9,25]]})"},
        {" 25 . 9 . +2024 ", R"({"date-parts":[[2024,9,25]]})"},
        {"31.02.2024", R"({"date-parts":[[2024,2,31]]})"},
        {"o.J.", R"({"literal":"o. J."})"},
        {"o. J.", R"({"literal":"o. J."})"},
        {"ohne Jahr", R"({"literal":"o. J."})"},
        {"O. JAHR", R"({"literal":"o. J."})"},
        {"n. d.", R"({"literal":"o. J."})"},
        {"im druck", R"({"literal":"im Druck"})"},
        {"In press", R"({"literal":"im Druck"})"},
        {"In Druck", R"({"literal":"In Druck"})"},
        {"32.01.2024", R"({"literal":"32.01.2024"})"},
        {"999", R"({"literal":"999"})"},
        {"9.24", R"({"literal":"9.24"})"},
        {" Frühjahr 2020 ", R"({"literal":"Frühjahr 2020"})"},
        {"2024/09", R"({"literal":"2024/09"})"},
        {"1.1.1.2024", R"({"literal":"1.1.1.2024"})"},
        {"00.2024", R"({"literal":"00.2024"})"},
        {"4294967296", R"({"literal":"4294967296"})"},
    };
    const string alt = R"({"issued":{"date-parts":[[1999]],"raw":"1999"}})";
    for (const auto& f : faelle) {
        Angaben a = Rechenkern::angaben(alt);
        a.jahr = f.jahr;
        EXPECT_EQ(mit(alt, a), R"({"_vonHand":["issued"],"issued":)" + f.issued + "}") << f.jahr;
    }
    Angaben a = Rechenkern::angaben(alt);
    a.jahr = "  ";
    EXPECT_EQ(mit(alt, a), R"({"_vonHand":["issued"]})");
}

TEST(MitAngaben, TypeGenreAndMedium) {
    struct Fall {
        string eintrag;
        void (*aendere)(Angaben&);
        string erwartet;
    };
    const vector<Fall> faelle{
        // The CSL type stays "report"; the genre the guideline put there goes.
        {R"({"genre":"Leitlinie","type":"report"})", [](Angaben& a) { a.art = "report"; },
         R"({"_vonHand":["genre"],"type":"report"})"},
        // A genre no form type governs stays.
        {R"({"genre":"Editorial","type":"article-journal"})", [](Angaben& a) { a.art = "book"; },
         R"({"_vonHand":["type"],"genre":"Editorial","type":"book"})"},
        {R"({"genre":"Masterarbeit","type":"thesis"})", [](Angaben& a) { a.veroeffentlicht = false; },
         R"({"_vonHand":["genre"],"genre":"Unveröffentlichte Masterarbeit","type":"thesis"})"},
        {R"({"genre":"Masterarbeit","type":"thesis"})", [](Angaben& a) { a.abschluss = ""; },
         R"({"_vonHand":["genre"],"type":"thesis"})"},
        {R"({"genre":"Habilitation","type":"thesis"})", [](Angaben& a) { a.abschluss = "doktor"; },
         R"({"_vonHand":["genre"],"genre":"Dissertation","type":"thesis"})"},
        {R"({"medium":"Audio-Podcast-Folge","type":"broadcast"})", [](Angaben& a) { a.art = "book"; },
         R"({"_vonHand":["medium","type"],"type":"book"})"},
        {R"({"genre":"Podcast","medium":"Audio","type":"broadcast"})", [](Angaben& a) { a.art = "book"; },
         R"({"_vonHand":["type"],"genre":"Podcast","medium":"Audio","type":"book"})"},
        {R"({"type":"book"})", [](Angaben& a) { a.art = "expertenstandard"; },
         R"({"_graueLiteratur":false,"_vonHand":["genre","type"],"genre":"Expertenstandard","type":"report"})"},
        {R"({"_graueLiteratur":false,"type":"report"})", [](Angaben& a) { a.art = "book"; },
         R"({"_vonHand":["type"],"type":"book"})"},
        {R"({"_graueLiteratur":true,"type":"book"})", [](Angaben& a) { a.graueLiteratur = false; },
         R"({"type":"book"})"},
        {R"({"type":"webpage"})", [](Angaben& a) { a.graueLiteratur = false; },
         R"({"_graueLiteratur":false,"type":"webpage"})"},
        {R"({"type":"book","volume":12})", [](Angaben& a) { a.art = ""; },
         R"({"_vonHand":["type"],"type":"document","volume":12})"},
    };
    for (const auto& f : faelle) {
        Angaben a = Rechenkern::angaben(f.eintrag);
        f.aendere(a);
        EXPECT_EQ(mit(f.eintrag, a), f.erwartet) << f.eintrag;
    }
}

TEST(MitAngaben, HandListSortedAndUnique) {
    const string e = R"({"_vonHand":["title",7,"DOI","title"],"title":"T","volume":12})";
    Angaben a = Rechenkern::angaben(e);
    a.doi = "10.1000/x";
    a.autoren = {Person{"Meer", "Erika"}};
    a.band = "";
    EXPECT_EQ(mit(e, a),
              R"({"DOI":"10.1000/x","_vonHand":["DOI","author","title","volume"],)"
              R"("author":[{"family":"Meer","given":"Erika"}],"title":"T"})");
    // Nothing changed: the list stays as stored, whatever it holds.
    EXPECT_EQ(mit(e, Rechenkern::angaben(e)), e);
}

// ---------------------------------------------------------------- taking over fetched data

string aenderungen_von(const Rechenkern::Abgleichung& g) {
    string t;
    for (const auto& a : g.aenderungen) t += a.feld + ": " + a.vorher + " -> " + a.nachher + "\n";
    return t;
}

TEST(UebernimmAngaben, FetchedFieldsReplaceEnteredOnes) {
    Angaben jetzt = leer();
    jetzt.art = "chapter";
    jetzt.titel = "Alt";
    jetzt.autoren = {Person{"Meer", "Erika"}};
    jetzt.verlag = "Springer";
    jetzt.doi = "10.1000/ABC";
    jetzt.pmid = "PMID: 123";
    jetzt.seiten = " 12-34 ";
    jetzt.erschienenIn = "Sammelband";
    const auto g = Rechenkern::uebernimmAngaben(
        jetzt, R"({"type":"book","title":"Neu: Teil","author":[{"family":"Hase","given":"Jan"}],)"
               R"("editor":[{"literal":"DNQP"}],"publisher":"","DOI":"https://doi.org/10.1000/abc","PMID":"123",)"
               R"("page":"12-34","container-title":"Reihe","issued":{"date-parts":[[2020,5]]},"volume":3,)"
               R"("abstract":"<p>Text</p>","accessed":{"date-parts":[[2024,1,2]]},"_graueLiteratur":true,)"
               R"("_studienart":"rct","_gueltigBis":"2030"})");
    EXPECT_EQ(aenderungen_von(g),
              "Art: Beitrag in Sammelwerk -> Buch\n"
              "Titel: Alt -> Neu: Teil\n"
              "Personen: Meer, Erika -> Hase, Jan\n"
              "Personen:  -> DNQP\n"
              "Zeitschrift: Sammelband -> Reihe\n"
              "Jahr:  -> 05.2020\n"
              "Jahrgang:  -> 3\n"
              "Abstract:  -> Text\n");
    EXPECT_EQ(g.angaben.art, "book");
    EXPECT_EQ(g.angaben.untertitel, "Teil");
    EXPECT_EQ(g.angaben.verlag, "Springer");
    EXPECT_EQ(g.angaben.doi, "10.1000/ABC");
    EXPECT_EQ(g.angaben.pmid, "PMID: 123");
    EXPECT_EQ(g.angaben.seiten, " 12-34 ");
    EXPECT_EQ(g.angaben.band, "3");
    // Never taken from fetched data.
    EXPECT_EQ(g.angaben.abgerufen, "");
    EXPECT_EQ(g.angaben.gueltigBis, "");
    EXPECT_EQ(g.angaben.studienart, "");
    EXPECT_FALSE(g.angaben.graueLiteratur);
}

TEST(UebernimmAngaben, ChangesAreNamedAsTheResultingSheetNamesThem) {
    struct Fall {
        string art;
        string geholt;
        string aenderungen;
    };
    const vector<Fall> faelle{
        {"article-journal", R"({"number":"e12","container-title":"Pflege","publisher":"P"})",
         "Zeitschrift:  -> Pflege\nArtikelnummer:  -> e12\nVerlag:  -> P\n"},
        {"leitlinie", R"({"number":"AWMF 1","issued":{"date-parts":[[2020]]},"publisher":"DGP"})",
         "Stand:  -> 2020\nRegisternummer:  -> AWMF 1\nHerausgebende Fachgesellschaft:  -> DGP\n"},
        {"thesis", R"({"publisher":"Uni","event-title":"T","version":"2","ISSN":"x"})",
         "Hochschule:  -> Uni\nTagung:  -> T\nVersion:  -> 2\nISSN:  -> x\n"},
        {"document", R"({"volume":"1","URL":"u","language":"de","keyword":"k","title-short":"K"})",
         "Kurztitel:  -> K\nJahrgang:  -> 1\nAdresse (URL):  -> u\nSprache:  -> de\nSchlagwörter:  -> k\n"},
        {"speech", R"({"event-title":"Kongress","collection-number":"4","edition":"2","issue":"1"})",
         "Heft:  -> 1\nAuflage:  -> 2\nBand der Reihe:  -> 4\nVeranstaltung:  -> Kongress\n"},
    };
    for (const auto& f : faelle) {
        Angaben jetzt = leer();
        jetzt.art = f.art;
        EXPECT_EQ(aenderungen_von(Rechenkern::uebernimmAngaben(jetzt, f.geholt)), f.aenderungen) << f.art;
    }
}

TEST(UebernimmAngaben, SameValuesAddNoChange) {
    struct Fall {
        string Angaben::*feld;
        string jetzt;
        string geholt;
        string aenderungen;
    };
    const vector<Fall> faelle{
        {&Angaben::doi, "10.1000/ABC", R"({"DOI":"doi:10.1000/abc"})", ""},
        {&Angaben::doi, "https://doi.org/10.1000/abc", R"({"DOI":"10.1000/ABC"})", ""},
        {&Angaben::doi, "kaputt", R"({"DOI":"10.1000/abc"})", "DOI: kaputt -> 10.1000/abc\n"},
        {&Angaben::doi, "10.1000/abc", R"({"DOI":"keine"})", "DOI: 10.1000/abc -> keine\n"},
        {&Angaben::doi, "10.1000/abc", R"({"DOI":" "})", ""},
        {&Angaben::pmid, "PMID: 31234567", R"({"PMID":"31234567"})", ""},
        {&Angaben::pmid, "31234567", R"({"PMID":31234568})", "PMID: 31234567 -> 31234568\n"},
        {&Angaben::verlag, " Springer ", R"({"publisher":"Springer"})", ""},
        {&Angaben::verlag, "Springer", R"({"publisher":""})", ""},
        {&Angaben::verlag, "Springer", R"({"publisher":"springer"})", "Verlag: Springer -> springer\n"},
    };
    for (const auto& f : faelle) {
        Angaben jetzt = leer();
        jetzt.art = "article-journal";
        jetzt.*f.feld = f.jetzt;
        EXPECT_EQ(aenderungen_von(Rechenkern::uebernimmAngaben(jetzt, f.geholt)), f.aenderungen) << f.geholt;
    }
}

TEST(UebernimmAngaben, TypeTitlePersonsAndDegree) {
    Angaben jetzt = leer();
    jetzt.art = "thesis";
    jetzt.titel = "Pflege";
    jetzt.untertitel = "Alter";
    jetzt.autoren = {Person{"Meer", "Erika"}};
    // A fetched "document" says nothing about the type, an empty title and
    // empty person lists bring nothing.
    auto g = Rechenkern::uebernimmAngaben(jetzt, R"({"type":"document","title":" ","author":[]})");
    EXPECT_EQ(aenderungen_von(g), "");
    EXPECT_TRUE(g.angaben == jetzt);

    g = Rechenkern::uebernimmAngaben(jetzt, R"({"title":"Pflege: Alter","author":[{"family":"Meer","given":"Erika"}]})");
    EXPECT_EQ(aenderungen_von(g), "");

    g = Rechenkern::uebernimmAngaben(jetzt, R"({"title":"Pflege","type":"thesis","genre":"Unveröffentlichte Dissertation"})");
    EXPECT_EQ(aenderungen_von(g), "Titel: Pflege: Alter -> Pflege\n");
    EXPECT_EQ(g.angaben.untertitel, "");
    EXPECT_EQ(g.angaben.abschluss, "doktor");
    EXPECT_FALSE(g.angaben.veroeffentlicht);

    jetzt.abschluss = "master";
    g = Rechenkern::uebernimmAngaben(jetzt, R"({"type":"thesis","genre":"Habilitation"})");
    EXPECT_EQ(g.angaben.abschluss, "master");
    EXPECT_TRUE(g.angaben.veroeffentlicht);
}

TEST(UebernimmAngaben, UnreadableFetchedTextFails) {
    for (const string text : {"", "[]", "kein JSON"}) {
        try {
            Rechenkern::uebernimmAngaben(leer(), text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Rechenkern::ZitierFehler& f) {
            EXPECT_TRUE(ist_ungueltig(f)) << text;
        }
    }
}

// ---------------------------------------------------------------- refreshing a stored entry

string namen_von(const Rechenkern::Frischung& f) {
    string t;
    for (const auto& n : f.geaendert) t += (t.empty() ? "" : ", ") + n;
    return t;
}

TEST(FrischeAngaben, MergesNewOverOld) {
    struct Fall {
        string beschreibung;
        string alt;
        string neu;
        string zusammen;
        string geaendert;
    };
    const vector<Fall> faelle{
        {"hand list keeps the title",
         R"({"_vonHand":["title"],"id":"q1","title":"Mein Titel","type":"article-journal"})",
         R"({"id":"x","title":"Fremder Titel","volume":5})",
         R"({"_vonHand":["title"],"id":"q1","title":"Mein Titel","type":"article-journal","volume":5})", "Band"},
        {"hand list keeps an absent member", R"({"_vonHand":["DOI"],"type":"book"})",
         R"({"DOI":"10.1/x","type":"chapter","container-title":"B"})",
         R"({"_vonHand":["DOI"],"container-title":"B","type":"chapter"})", "Art, Buchtitel"},
        {"empty publication types keep the old ones",
         R"({"_publikationstypen":["Review"],"type":"article-journal"})",
         R"({"_publikationstypen":[],"_herkunft":"pubmed","type":"article-journal"})",
         R"({"_publikationstypen":["Review"],"type":"article-journal"})", ""},
        {"other publication types are taken",
         R"({"_publikationstypen":["Review"],"type":"article-journal"})",
         R"({"_publikationstypen":["Randomized Controlled Trial"],"type":"article-journal"})",
         R"({"_publikationstypen":["Randomized Controlled Trial"],"type":"article-journal"})", "Publikationstypen"},
        {"members only the old entry has stay, the check flag goes",
         R"({"_angabenPruefen":true,"note":"N","PMID":"1","type":"document","title":"T"})",
         R"({"type":"document","title":"T"})", R"({"PMID":"1","note":"N","title":"T","type":"document"})", ""},
        {"normalised as on insertion",
         R"({"abstract":"Alt","author":[{"family":"A"}],"type":"article-journal"})",
         R"({"abstract":"<p>Neu</p>","author":[{"family":"A"},{"family":"B"}],"type":"journal-article",)"
         R"("keyword":["K1","K2"],"issued":{"date-parts":[[2020,null]],"raw":"2020"}})",
         R"({"abstract":"Neu","author":[{"family":"A"},{"family":"B"}],"issued":{"date-parts":[[2020]]},)"
         R"("keyword":"K1","type":"article-journal"})",
         "Autor:innen, Jahr, Zusammenfassung"},
        {"every named field",
         R"({"type":"article-journal"})",
         R"({"title":"T","editor":[{"literal":"E"}],"container-title":"Z","issue":"1","page":"2","edition":"3",)"
         R"("publisher":"V","publisher-place":"O","DOI":"10.1/x","ISBN":"I","URL":"U",)"
         R"("accessed":{"date-parts":[[2024,1,2]]},"PMID":"9","number":"N","language":"de"})",
         R"({"DOI":"10.1/x","ISBN":"I","PMID":"9","URL":"U","accessed":{"date-parts":[[2024,1,2]]},)"
         R"("container-title":"Z","edition":"3","editor":[{"literal":"E"}],"issue":"1","language":"de",)"
         R"("number":"N","page":"2","publisher":"V","publisher-place":"O","title":"T","type":"article-journal"})",
         "Titel, Herausgeber:innen, Zeitschrift, Heft, Seiten, Auflage, Verlag, Ort, DOI, ISBN, Adresse (URL), "
         "Abgerufen am"},
        {"own members and the id stay",
         R"({"_graueLiteratur":true,"_mesh":["A"],"id":"q1","type":"report"})",
         R"({"_graueLiteratur":false,"_mesh":["B"],"_neu":1,"id":"anders","type":"report"})",
         R"({"_graueLiteratur":true,"_mesh":["A"],"id":"q1","type":"report"})", ""},
        {"same data", R"({"type":"book","volume":12,"id":"q1","_angabenPruefen":true})",
         R"({"volume":12,"type":"book"})", R"({"id":"q1","type":"book","volume":12})", ""},
    };
    for (const auto& f : faelle) {
        const auto r = Rechenkern::frischeAngaben(f.alt, f.neu);
        EXPECT_EQ(r.cslJson, f.zusammen) << f.beschreibung;
        EXPECT_EQ(namen_von(r), f.geaendert) << f.beschreibung;
    }
}

TEST(FrischeAngaben, KeepsWhatTheFormChangedByHand) {
    const string gespeichert = R"({"DOI":"10.1/x","id":"q1","title":"Alt","type":"article-journal","volume":1})";
    Angaben a = Rechenkern::angaben(gespeichert);
    a.titel = "Von Hand";
    a.band = "";
    const string bearbeitet = mit(gespeichert, a);
    const auto r = Rechenkern::frischeAngaben(
        bearbeitet, R"({"DOI":"10.1/x","title":"Aus Crossref","type":"article-journal","volume":2,"issue":"4"})");
    EXPECT_EQ(r.cslJson,
              R"({"DOI":"10.1/x","_vonHand":["title","volume"],"id":"q1","issue":"4","title":"Von Hand",)"
              R"("type":"article-journal"})");
    EXPECT_EQ(namen_von(r), "Heft");
}

TEST(FrischeAngaben, UnreadableEntriesFail) {
    for (const auto& [alt, neu] : vector<std::pair<string, string>>{{"[]", "{}"}, {"{}", ""}, {"", ""}, {"{}", "1"}}) {
        try {
            Rechenkern::frischeAngaben(alt, neu);
            ADD_FAILURE() << "no error for " << alt << " / " << neu;
        } catch (const Rechenkern::ZitierFehler& f) {
            EXPECT_TRUE(ist_ungueltig(f)) << alt << " / " << neu;
        }
    }
}

// ---------------------------------------------------------------- entry from a PDF

Rechenkern::Pdfangaben pdf(string titel, string autoren = "", string datum = "", string gross = "",
                           string datei = "datei.pdf", optional<string> doi = nullopt,
                           optional<string> pmid = nullopt) {
    return Rechenkern::Pdfangaben{titel, autoren, datum, gross, datei, doi, pmid};
}

TEST(EintragAusPdf, Title) {
    const string vierhundert(400, 'a');
    struct Fall {
        Rechenkern::Pdfangaben angaben;
        string titel;
        string stufe;
    };
    const vector<Fall> faelle{
        {pdf("Pflege im Alter"), "Pflege im Alter", "pdf"},
        {pdf("  Pflege\n im \t  Alter  "), "Pflege im Alter", "pdf"},
        {pdf("Kurz", "", "", "Die größte Zeile"), "Die größte Zeile", "pdf"},
        {pdf("Bericht.DOCX", "", "", "Die größte Zeile"), "Die größte Zeile", "pdf"},
        {pdf("MICROSOFT WORD - Entwurf", "", "", "Die größte Zeile"), "Die größte Zeile", "pdf"},
        {pdf("Ohne Titel", "", "", "Lizenziert für Uni Bremen"), "datei", "nichts"},
        {pdf("Downloaded from a.org", "", "", "heruntergeladen von x.de"), "datei", "nichts"},
        {pdf(vierhundert), vierhundert, "pdf"},
        {pdf(vierhundert + "a"), "datei", "nichts"},
        // Characters are counted, not bytes.
        {pdf("Übergänge", "", "", "", "a.b.c.pdf"), "a.b.c", "nichts"},
        {pdf("Übergänge!"), "Übergänge!", "pdf"},
        {pdf("Zehn Zeich"), "Zehn Zeich", "pdf"},
        {pdf("Neun Zeic", "", "", "", " mein.bericht.pdf "), "mein.bericht", "nichts"},
        {pdf("", "", "2020", "", "ohne_endung"), "ohne_endung", "nichts"},
        {pdf("", "", "", "", ".pdf"), "", "nichts"},
    };
    for (const auto& f : faelle) {
        const auto e = Rechenkern::eintragAusPdf(f.angaben);
        EXPECT_NE(e.cslJson.find(R"("title":")" + f.titel + "\""), string::npos) << e.cslJson;
        EXPECT_EQ(e.stufe, f.stufe) << f.angaben.titel;
    }
}

TEST(EintragAusPdf, WholeEntries) {
    const auto jahr = std::to_string(dieses_jahr());
    struct Fall {
        Rechenkern::Pdfangaben angaben;
        string eintrag;
        string stufe;
    };
    const vector<Fall> faelle{
        {pdf("", "", "", "", "Scan 12.pdf", string("10.1000/xyz")),
         R"({"DOI":"10.1000/xyz","_angabenPruefen":true,"title":"Scan 12","type":"article-journal"})", "pdf"},
        {pdf("", "", "", "", "s.pdf", nullopt, string("31234567")),
         R"({"PMID":"31234567","_angabenPruefen":true,"title":"s","type":"article-journal"})", "pdf"},
        {pdf("Pflege im Alter", "Fahrbach, Ilka; Tessmer, Pia", "D:20190305120000+01'00'"),
         R"({"_angabenPruefen":true,"author":[{"family":"Fahrbach","given":"Ilka"},{"family":"Tessmer",)"
         R"("given":"Pia"}],"issued":{"date-parts":[[2019]]},"title":"Pflege im Alter","type":"document"})",
         "pdf"},
        {pdf("x", "Administrator", "2020-05-01", "", "b.pdf"),
         R"({"_angabenPruefen":true,"issued":{"date-parts":[[2020]]},"title":"b","type":"document"})", "nichts"},
        {pdf("x", "DNQP", "", "", "b.pdf"),
         R"({"_angabenPruefen":true,"author":[{"literal":"DNQP"}],"title":"b","type":"document"})", "pdf"},
        {pdf("x", "", jahr, "", "b.pdf"),
         R"({"_angabenPruefen":true,"issued":{"date-parts":[[)" + jahr + R"(]]},"title":"b","type":"document"})",
         "nichts"},
    };
    for (const auto& f : faelle) {
        const auto e = Rechenkern::eintragAusPdf(f.angaben);
        EXPECT_EQ(e.cslJson, f.eintrag);
        EXPECT_EQ(e.stufe, f.stufe) << f.eintrag;
    }
}

TEST(EintragAusPdf, Year) {
    const auto jahr = dieses_jahr();
    struct Fall {
        string datum;
        optional<std::uint32_t> jahr;
    };
    const vector<Fall> faelle{
        {"2020", 2020},
        {" D:D:20190305120000Z ", 2019},
        {"2019-03-05", 2019},
        {"1900", 1900},
        {"1899", nullopt},
        {std::to_string(jahr + 1), jahr + 1},
        {std::to_string(jahr + 2), nullopt},
        {"05.03.2019", nullopt},
        {"201", nullopt},
        {"20a0", nullopt},
        {"d:2019", nullopt},
        {"", nullopt},
    };
    for (const auto& f : faelle) {
        const auto e = Rechenkern::eintragAusPdf(pdf("", "", f.datum));
        const string erwartet = f.jahr ? R"("issued":{"date-parts":[[)" + std::to_string(*f.jahr) + "]]}" : "";
        if (f.jahr) {
            EXPECT_NE(e.cslJson.find(erwartet), string::npos) << f.datum << " " << e.cslJson;
        } else {
            EXPECT_EQ(e.cslJson.find("issued"), string::npos) << f.datum << " " << e.cslJson;
        }
    }
}

TEST(EintragAusPdf, Authors) {
    struct Fall {
        string autoren;
        string author;
    };
    const vector<Fall> faelle{
        {"Fahrbach, Ilka; Tessmer, Pia",
         R"([{"family":"Fahrbach","given":"Ilka"},{"family":"Tessmer","given":"Pia"}])"},
        {"Ilka Fahrbach, Pia Tessmer",
         R"([{"family":"Fahrbach","given":"Ilka"},{"family":"Tessmer","given":"Pia"}])"},
        {"Fahrbach, Ilka", R"([{"family":"Fahrbach","given":"Ilka"}])"},
        {"Ilka Fahrbach and Pia Tessmer",
         R"([{"family":"Fahrbach","given":"Ilka"},{"family":"Tessmer","given":"Pia"}])"},
        {"Ilka Fahrbach und Pia Tessmer & Jan Hase",
         R"([{"family":"Fahrbach","given":"Ilka"},{"family":"Tessmer","given":"Pia"},{"family":"Hase",)"
         R"("given":"Jan"}])"},
        {"Ilka van der Wendel", R"([{"family":"Wendel","given":"Ilka","non-dropping-particle":"van der"}])"},
        {"Anna Maria Schmidt", R"([{"family":"Schmidt","given":"Anna Maria"}])"},
        {"Landesamt", R"([{"literal":"Landesamt"}])"},
        {"Administrator", ""},
        {"Microsoft Office User", ""},
        {"user; Owner of it; Unknown", ""},
        {"Userin Meyer", R"([{"family":"Meyer","given":"Userin"}])"},
        {"X", ""},
        {"  ", ""},
        {"Ilka Fahrbach AND Pia Tessmer", R"([{"family":"Tessmer","given":"Ilka Fahrbach AND Pia"}])"},
        {"Meyer, Ilka Fahrbach", R"([{"family":"Meyer","given":"Ilka Fahrbach"}])"},
    };
    for (const auto& f : faelle) {
        const auto e = Rechenkern::eintragAusPdf(pdf("", f.autoren));
        if (f.author.empty()) {
            EXPECT_EQ(e.cslJson.find("author"), string::npos) << f.autoren << " " << e.cslJson;
            EXPECT_EQ(e.stufe, "nichts") << f.autoren;
        } else {
            EXPECT_NE(e.cslJson.find(R"("author":)" + f.author + ","), string::npos) << f.autoren << " " << e.cslJson;
            EXPECT_EQ(e.stufe, "pdf") << f.autoren;
        }
    }
}

}  // namespace

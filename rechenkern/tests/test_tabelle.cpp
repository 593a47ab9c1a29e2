// A citation without the brackets that enclose it as a whole; an appraisal
// and the evidence table handed on as plain text and as RTF, read back by two
// outside RTF readers; the short verdict lines.
#include "Rechenkern.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace Rechenkern;

namespace {

std::vector<Textstueck> stuecke(std::initializer_list<std::pair<const char*, bool>> teile) {
    std::vector<Textstueck> v;
    for (const auto& [text, kursiv] : teile) v.push_back(Textstueck{text, kursiv, false});
    return v;
}

std::string text(const std::vector<Textstueck>& v) {
    std::string t;
    for (const auto& s : v) t += s.text;
    return t;
}

TEST(BelegOhneKlammern, Faelle) {
    struct Fall {
        const char* ein;
        const char* aus;
    };
    for (Fall f : {Fall{"(Müller, 2020)", "Müller, 2020"}, Fall{"[1]", "1"}, Fall{"  (Weber & Roth, 2019)  ", "  Weber & Roth, 2019  "},
                   Fall{"(a) und (b)", "(a) und (b)"}, Fall{"(Müller (Hrsg.), 2020)", "Müller (Hrsg.), 2020"},
                   Fall{"Müller (2020)", "Müller (2020)"}, Fall{"[1)", "[1)"}, Fall{"()", ""}, Fall{"(", "("}, Fall{"", ""},
                   Fall{"(A (b) c)", "A (b) c"}, Fall{"(A, 2019) und (B, 2020)", "(A, 2019) und (B, 2020)"},
                   Fall{"[A, 2019)", "[A, 2019)"}, Fall{" \u00a0 ", " \u00a0 "},
                   // White space is Unicode's: a no-break and a thin space around the brackets stay outside.
                   Fall{"\u00a0(Müller, 2020)\u2009", "\u00a0Müller, 2020\u2009"},
                   Fall{"\u2009[3]\u00a0", "\u2009" "3\u00a0"}})
        EXPECT_EQ(text(belegOhneKlammern(stuecke({{f.ein, false}}))), f.aus) << f.ein;
}

TEST(BelegOhneKlammern, AuszeichnungBleibtLeereStueckeFallenWeg) {
    const auto aus = belegOhneKlammern(stuecke({{"(", false}, {"Pflege", true}, {", 2020", false}, {")", false}}));
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[0].text, "Pflege");
    EXPECT_TRUE(aus[0].kursiv);
    EXPECT_EQ(aus[1].text, ", 2020");
}

// ---- appraisal hand-over ----

Bogen bogen_aus(const std::string& json) { return liesBogen(json); }

// A form named N of version 1 with one untitled section and one question.
const char* KLEIN = R"({"format": 1, "kennung": "n", "name": "N", "fassung": 1, "herausgeber": "H", "design": "intervention",
  "antworten": [{"kennung": "ja", "titel": "Ja"}, {"kennung": "nein", "titel": "Nein"}],
  "abschnitte": [{"fragen": [{"nummer": "1", "text": "T"}]}]})";

const char* GROSS = R"({"format": 1, "kennung": "g", "name": "Gross", "fassung": "2018", "herausgeber": "H", "design": "intervention",
  "antworten": [{"kennung": "ja", "titel": "Ja"}, {"kennung": "nein", "titel": "Nein"}],
  "gesamturteil": {"titel": "Vertrauen", "antworten": [{"kennung": "hoch", "titel": "hoch"}, {"kennung": "gering", "titel": "gering"}]},
  "abschnitte": [{"titel": "Anlage", "fragen": [{"nummer": "1", "text": "Klar?"}, {"nummer": "2"}]},
                 {"fragen": [{"nummer": "S1"}]}]})";

const char* FREI = R"({"format": 1, "kennung": "f", "name": "Frei", "fassung": "V 1.2", "herausgeber": "H", "design": "qualitativ",
  "abschnitte": [{"fragen": [{"nummer": "1"}, {"nummer": "2"}, {"nummer": "3"}]}]})";

Antwort antw(std::string nummer, std::optional<std::string> urteil, std::string grund = "") {
    return Antwort{std::move(nummer), std::move(urteil), std::move(grund)};
}

TEST(BewertungWeitergabe, KleinsterBogenAlsTextUndRtf) {
    const auto w = bewertungWeitergabe(bogen_aus(KLEIN), {{antw("1", "ja")}, {}, ""}, {}, {});
    EXPECT_EQ(w.text, "N (Fassung 1)\n\n1 T\nJa.");
    EXPECT_EQ(w.rtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24\n"
              "\\pard\\sb240\\sa120\\b N (Fassung 1)\\b0\\par\n"
              "\\pard\\sa0 1 T\\par\n"
              "\\pard\\sa120 Ja.\\par\n"
              "}");
}

TEST(BewertungWeitergabe, Faelle) {
    struct Fall {
        const char* name;
        const char* bogen;
        Bewertungsinhalt inhalt;
        std::vector<Textstueck> beleg;
        Steckbrief steckbrief;
        std::string text;
    };
    const std::vector<Fall> faelle = {
        {"spaetere Antwort gilt, Grund getrimmt", KLEIN, {{antw("1", "nein"), antw("1", "ja", "  passt \n")}, {}, ""}, {}, {},
         "N (Fassung 1)\n\n1 T\nJa. passt"},
        {"Grund ohne Urteil", KLEIN, {{antw("1", std::nullopt, "weil")}, {}, ""}, {}, {},
         "N (Fassung 1)\n\n1 T\nNoch nicht beantwortet. weil"},
        {"fremdes Urteil", KLEIN, {{antw("1", "Ja")}, {}, ""}, {}, {}, "N (Fassung 1)\n\n1 T\nNoch nicht beantwortet."},
        {"Gesamtgrund ohne Gesamturteil im Bogen", KLEIN, {{}, "hoch", " gut so "}, {}, {},
         "N (Fassung 1)\n\n1 T\nNoch nicht beantwortet.\n\nGesamturteil\ngut so"},
        {"Beleg und Steckbrief", KLEIN, {}, {Textstueck{"Autor", true, false}, Textstueck{", 2019", false, false}},
         Steckbrief{" RCT ", "", " \n", "Schulung\nzweimal", "weniger Stürze"},
         "N (Fassung 1)\nAutor, 2019\nDesign: RCT\nMaßnahme: Schulung\nzweimal\nErgebnis: weniger Stürze\n\n1 T\nNoch nicht beantwortet."},
        {"Titel, Bezeichnung und offenes Gesamturteil", GROSS, {{antw("2", "nein", "x")}, std::nullopt, "  unsicher "}, {}, {},
         "Gross (Fassung 2018)\n\nAnlage\n1 Klar?\nNoch nicht beantwortet.\nFrage 2\nNein. x\n\nS1\nNoch nicht beantwortet."
         "\n\nGesamturteil\nVertrauen: noch offen. unsicher"},
        {"gewaehltes Gesamturteil", GROSS, {{}, "hoch", ""}, {}, {},
         "Gross (Fassung 2018)\n\nAnlage\n1 Klar?\nNoch nicht beantwortet.\nFrage 2\nNoch nicht beantwortet.\n\nS1\n"
         "Noch nicht beantwortet.\n\nGesamturteil\nVertrauen: hoch."},
        {"Freitext", FREI, {{antw("1", std::nullopt, " ein\nzwei "), antw("2", "ja", " \t\u00a0")}, {}, ""}, {}, {},
         "Frei (Fassung V 1.2)\n\nFrage 1\nein\nzwei\nFrage 2\nNoch nicht beantwortet.\nFrage 3\nNoch nicht beantwortet."},
    };
    for (const Fall& f : faelle) {
        const auto w = bewertungWeitergabe(bogen_aus(f.bogen), f.inhalt, f.beleg, f.steckbrief);
        EXPECT_EQ(w.text, f.text) << f.name;
        for (char c : w.rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << f.name;
    }
    // Without a version the brackets stay; the label Maßnahme is ASCII in the RTF.
    auto ohne = bogen_aus(KLEIN);
    ohne.fassung = "";
    const auto w = bewertungWeitergabe(ohne, {}, {Textstueck{"A", true, true}}, Steckbrief{"", "", "", "Ä", ""});
    EXPECT_EQ(w.text.substr(0, w.text.find('\n')), "N (Fassung )");
    EXPECT_NE(w.rtf.find("\\pard\\sa120 {\\i\\b A}\\par\n"), std::string::npos);
    EXPECT_NE(w.rtf.find("\\pard\\sa120 Ma\\u223?nahme: \\u196?\\par\n"), std::string::npos);
}

TEST(BewertungKurz, Faelle) {
    Bewertungsinhalt sieben;
    const Bogen dreizehn = bogen_aus(R"({"format": 1, "kennung": "d", "name": "Dreizehn", "fassung": 1, "herausgeber": "H",
      "design": "x", "antworten": [{"kennung": "ja", "titel": "Ja"}, {"kennung": "nein", "titel": "Nein"}],
      "gesamturteil": {"titel": "Vertrauen", "antworten": [{"kennung": "hoch", "titel": "Hoch"}, {"kennung": "gering", "titel": "Gering"}]},
      "abschnitte": [{"fragen": [{"nummer": 1}, {"nummer": 2}, {"nummer": 3}, {"nummer": 4}, {"nummer": 5}, {"nummer": 6},
        {"nummer": 7}, {"nummer": 8}, {"nummer": 9}, {"nummer": 10}, {"nummer": 11}, {"nummer": 12}, {"nummer": 13}]}]})");
    for (int i = 1; i <= 7; ++i) sieben.antworten.push_back(antw(std::to_string(i), "ja"));
    sieben.gesamturteil = "gering";
    EXPECT_EQ(bewertungKurz(dreizehn, sieben), (std::vector<std::string>{"Vertrauen: Gering", "7 von 13 beantwortet", "Dreizehn"}));
    sieben.gesamturteil = "mittel";
    EXPECT_EQ(bewertungKurz(dreizehn, sieben), (std::vector<std::string>{"7 von 13 beantwortet", "Dreizehn"}));
    const Bewertungsinhalt frei{{antw("1", std::nullopt, "a"), antw("2", std::nullopt, "b"), antw("3", std::nullopt, "c")}, "hoch", ""};
    EXPECT_EQ(bewertungKurz(bogen_aus(FREI), frei), (std::vector<std::string>{"Alle 3 Fragen beantwortet", "Frei"}));
    // A form with options but without questions is complete with an empty tally.
    Bogen leer = bogen_aus(KLEIN);
    leer.abschnitte.clear();
    EXPECT_EQ(bewertungKurz(leer, {}), (std::vector<std::string>{"", "N"}));
    EXPECT_EQ(bewertungKurz(bogen_aus(KLEIN), {{antw("1", "nein")}, {}, ""}), (std::vector<std::string>{"1 Nein", "N"}));
}

// ---- evidence table ----

std::vector<std::uint32_t> kanten_von(const std::string& rtf) {
    std::vector<std::uint32_t> k;
    const std::string kopfzeile = rtf.substr(0, rtf.find("\\pard"));
    const std::regex muster(R"(\\cellx([0-9]+))");
    for (auto it = std::sregex_iterator(kopfzeile.begin(), kopfzeile.end(), muster); it != std::sregex_iterator(); ++it)
        k.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1])));
    return k;
}

TEST(EvidenztabelleWeitergabe, RechteKantenJeEigenerSpaltenzahl) {
    EXPECT_EQ(kanten_von(evidenztabelleWeitergabe({}, {}).rtf),
              (std::vector<std::uint32_t>{1451, 2540, 3628, 4898, 6168, 7620, 9071}));
    EXPECT_EQ(kanten_von(evidenztabelleWeitergabe({}, {"Follow-up"}).rtf),
              (std::vector<std::uint32_t>{1296, 2268, 3240, 4374, 5507, 6803, 7775, 9071}));
    EXPECT_EQ(kanten_von(evidenztabelleWeitergabe({}, {"A", "B"}).rtf),
              (std::vector<std::uint32_t>{1170, 2048, 2926, 3950, 4974, 6145, 7023, 7901, 9071}));
}

TEST(EvidenztabelleWeitergabe, Zeilen) {
    const auto leer = evidenztabelleWeitergabe({}, {});
    EXPECT_EQ(leer.text, "Studie\tDesign\tSetting\tTeilnehmende\tMaßnahme\tErgebnis\tBewertung");
    EXPECT_EQ(leer.rtf.find("\\trowd\\trgaph108"), std::string::npos);
    EXPECT_TRUE(leer.rtf.ends_with("\\row\n\\pard\\par}"));

    const Tabellenzeile ohne{{Textstueck{"(Meier, 2020)", false, false}}, Steckbrief{"RCT", "Klinik", "n = 40", "Schulung", "besser"}, {}, {"a", "b", "c"}};
    const Tabellenzeile mit{{Textstueck{"Huber", true, false}, Textstueck{" 2019", false, false}},
                            Steckbrief{"Kohorte\nprospektiv", "Heim\tA", "", "", "Ä"},
                            {"Vertrauen: hoch", "3 Ja", "CASP"}, {"x"}};
    const auto w = evidenztabelleWeitergabe({ohne, mit}, {"Eins", "Zwei"});
    EXPECT_EQ(w.text,
              "Studie\tDesign\tSetting\tTeilnehmende\tMaßnahme\tErgebnis\tEins\tZwei\tBewertung\n"
              "(Meier, 2020)\tRCT\tKlinik\tn = 40\tSchulung\tbesser\ta\tb\tnoch nicht bewertet\n"
              "Huber 2019\tKohorte prospektiv\tHeim A\t\t\tÄ\tx\t\tVertrauen: hoch; 3 Ja; CASP");
    EXPECT_NE(w.rtf.find("\\pard\\intbl {\\i Huber} 2019\\cell\\pard\\intbl Kohorte\\line prospektiv\\cell"
                         "\\pard\\intbl Heim\\tab A\\cell\\pard\\intbl \\cell\\pard\\intbl \\cell\\pard\\intbl \\u196?\\cell"
                         "\\pard\\intbl x\\cell\\pard\\intbl \\cell"
                         "\\pard\\intbl Vertrauen: hoch\\line 3 Ja\\line CASP\\cell\\row\n"),
              std::string::npos)
        << w.rtf;
    EXPECT_NE(w.rtf.find("\\pard\\intbl b\\cell\\pard\\intbl noch nicht bewertet\\cell\\row\n"), std::string::npos);
    EXPECT_NE(w.rtf.find("\\b Ma\\u223?nahme\\b0\\cell"), std::string::npos);
    for (char c : w.rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

// ---- read back by outside RTF readers ----

bool programm_da(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

std::string lauf_aus(const std::string& befehl) {
    std::string aus;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[65536];
        for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) aus.append(puffer, n);
        pclose(p);
    }
    return aus;
}

// The RTF in a file, read by pandoc as plain text or by unrtf as text.
std::string gelesen_von(const std::string& leser, std::string rtf) {
    // pandoc before 3.0 skips the character after "\uN?" (jgm/pandoc#8264); a
    // blank before the "?" is the same RTF and reads right in every version.
    if (leser == "pandoc") rtf = std::regex_replace(rtf, std::regex(R"((\\u-?[0-9]+)\?)"), "$1 ?");
    const auto pfad = std::filesystem::temp_directory_path() / ("weitergabe-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(pfad, std::ios::binary) << rtf;
    const std::string aus = leser == "pandoc" ? lauf_aus("pandoc -f rtf -t plain --wrap=none '" + pfad.string() + "' 2>/dev/null")
                                              : lauf_aus("unrtf --text '" + pfad.string() + "' 2>/dev/null");
    std::filesystem::remove(pfad);
    if (leser == "pandoc") return aus;
    // unrtf heads its text with comment lines and a rule.
    std::istringstream zeilen(aus);
    std::string zeile, text;
    while (std::getline(zeilen, zeile))
        if (!zeile.starts_with("###") && !zeile.starts_with("-----------------")) text += zeile + "\n";
    return text;
}

// unrtf's text shows the one-character stand-in "?" for every character it
// took from "\\uN?", one per UTF-16 unit.
std::string wie_unrtf(const std::string& s) {
    std::string aus;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            aus += s[i++];
            continue;
        }
        const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        aus += laenge == 4 ? "??" : "?";
        i += laenge;
    }
    return aus;
}

std::vector<std::string> woerter(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream ein(s);
    for (std::string wort; ein >> wort;) w.push_back(wort);
    return w;
}

// Every word of `erwartet` in `gelesen`, in order (table borders and cell
// separators of a reader's text may stand between them).
bool in_folge(const std::vector<std::string>& erwartet, const std::string& gelesen) {
    std::size_t ab = 0;
    for (const std::string& wort : erwartet) {
        const std::size_t stelle = gelesen.find(wort, ab);
        if (stelle == std::string::npos) return false;
        ab = stelle + wort.size();
    }
    return true;
}

TEST(Weitergabe, ZweiRtfLeserLesenDieWoerterZurueck) {
    const Bogen bogen = liesBogen(GROSS);
    const Bewertungsinhalt inhalt{{antw("1", "ja", "Tabelle 1 {Anhang} \\ zeigt: Übergänge\nzweite Zeile"), antw("2", "nein")}, "hoch", "Größe €"};
    const auto bewertung = bewertungWeitergabe(bogen, inhalt, {Textstueck{"Müller", true, false}, Textstueck{" et al., 2020", false, false}},
                                               Steckbrief{"RCT", "Pflegeheim", "", "Sturzprävention", ""});
    const Tabellenzeile zeile{{Textstueck{"Weiß", true, false}, Textstueck{" 2021", false, false}},
                              Steckbrief{"Kohorte", "Klinik", "n = 30", "Übung", "Stürze ↓"},
                              bewertungKurz(bogen, inhalt), {"12 Monate"}};
    const auto tabelle = evidenztabelleWeitergabe({zeile}, {"Dauer"});
    for (const char* leser : {"pandoc", "unrtf"}) {
        if (!programm_da(leser)) {
            ADD_FAILURE() << leser << " fehlt: tools/install-deps installiert es";
            continue;
        }
        const std::string b = gelesen_von(leser, bewertung.rtf);
        const auto gleich = [&](const std::string& t) { return std::string(leser) == "unrtf" ? wie_unrtf(t) : t; };
        EXPECT_EQ(woerter(b), woerter(gleich(bewertung.text))) << leser << ":\n" << b;
        const std::string t = gelesen_von(leser, tabelle.rtf);
        // The verdict lines, joined by "; " in the text, are lines of their cell in the RTF.
        std::istringstream zeilen(tabelle.text);
        for (std::string z; std::getline(zeilen, z);) EXPECT_TRUE(in_folge(woerter(gleich(std::regex_replace(z, std::regex("; "), " "))), t)) << leser << ": " << z << "\n" << t;
    }
}
}  // namespace

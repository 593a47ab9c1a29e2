// Source parts, remainders, Vancouver entries and the style cascade: what
// each reader puts into the parts record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eintrag/eintrag.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/saetze.hpp"
#include "verweis/stil.hpp"
#include "verweis/teile.hpp"
#include "verweis/vancouver.hpp"

namespace {

using namespace rechenkern::verweis;
using rechenkern::eintrag::schreibe;
using std::string;
using std::vector;

// The filled fields of a record in one line, in the record's order.
string beschrieben(const Teile& t) {
    string aus;
    const auto feld = [&](const char* name, const string& wert) {
        if (wert.empty()) return;
        if (!aus.empty()) aus += " | ";
        aus += string(name) + "=" + wert;
    };
    if (!t.autoren.empty()) feld("autoren", schreibe(Json(t.autoren)));
    if (!t.herausgeber.empty()) feld("herausgeber", schreibe(Json(t.herausgeber)));
    feld("titel", t.titel);
    feld("quelltitel", t.quelltitel);
    feld("band", t.band);
    feld("heft", t.heft);
    feld("seiten", t.seitenbereich);
    feld("nummer", t.nummer);
    feld("ausgabe", t.ausgabe);
    feld("verlag", t.verlag);
    feld("ort", t.verlagsort);
    feld("gattung", t.gattung);
    if (t.erschienen) feld("erschienen", schreibe(*t.erschienen));
    if (t.im_sammelwerk) feld("sammelwerk", "ja");
    if (t.in_zeitschrift) feld("zeitschrift", "ja");
    if (t.ist_webseite) feld("webseite", "ja");
    return aus;
}

struct Fall {
    string text;
    string erwartet;
};

TEST(Zeitschrift, JournalPartsAreAllOrNothing) {
    const vector<Fall> faelle{
        {"Pflege, 32(4), 201–210", "quelltitel=Pflege | band=32 | heft=4 | seiten=201–210 | zeitschrift=ja"},
        {"Pflegezeitschrift, Jg. 12, H. 3, S. 45–67",
         "quelltitel=Pflegezeitschrift | band=12 | heft=3 | seiten=45–67 | zeitschrift=ja"},
        {"J Adv Nurs 2019 Heft 3",
         R"(quelltitel=J Adv Nurs | heft=3 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Pflege Heft 3", "quelltitel=Pflege Heft | band=3 | zeitschrift=ja"},
        {"Z Gerontol, 12, (2019), 3",
         R"(quelltitel=Z Gerontol | band=12 | heft=3 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"BMJ, Art. e0123abc", "quelltitel=BMJ | nummer=e0123abc | zeitschrift=ja"},
        {"BMJ, Vol. IV", "quelltitel=BMJ | band=iv | zeitschrift=ja"},
        {"Pflege, 3/2019 (2019)", R"(quelltitel=Pflege | heft=3/2019 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Pflege, e123-e130", "quelltitel=Pflege | seiten=e123–e130 | zeitschrift=ja"},
        {"Lancet, 2020", ""},
        {"Pflege : Beiträge, 12(3)", ""},
        {"Pflege, Stuttgart Thieme", ""},
    };
    for (const auto& f : faelle) {
        Teile t;
        t.verlag = "vorher";
        const bool angenommen = zeitschrift(f.text, t);
        EXPECT_EQ(angenommen, !f.erwartet.empty()) << f.text;
        t.verlag.clear();
        EXPECT_EQ(beschrieben(t), f.erwartet) << f.text;
    }
}

TEST(Verlagsteil, EditionPagesSeriesThesisYearPlaceAndPublisher) {
    const vector<std::pair<Fall, string>> faelle{
        {{"2. Aufl. Stuttgart: Thieme, 2019",
          R"(ausgabe=2 | verlag=Thieme | ort=Stuttgart | erschienen={"date-parts":[[2019]]})"}, "apa"},
        {{"Berlin: Springer (Reihe Pflege, Bd. 3)", "verlag=Springer | ort=Berlin"}, "apa"},
        {{"Dissertation, Universität Witten/Herdecke, 2018",
          R"(verlag=Universität Witten/Herdecke | gattung=Dissertation | erschienen={"date-parts":[[2018]]})"}, "apa"},
        {{"Berlin, Springer", "verlag=Springer | ort=Berlin"}, "din"},
        {{"Berlin, Springer", "verlag=Berlin, Springer"}, "apa"},
        {{"2019 Thieme", "verlag=2019 Thieme"}, "apa"},
        {{"Berlin, Heidelberg: Springer", "verlag=Springer | ort=Berlin, Heidelberg"}, "apa"},
        {{"Bern: Huber, S. 12-19", "seiten=12–19 | verlag=Huber | ort=Bern"}, "apa"},
        {{"Stand 12.03.2019", R"(verlag=Stand | erschienen={"date-parts":[[2019]]})"}, "apa"},
    };
    for (const auto& [f, stil] : faelle) {
        Teile t;
        verlagsteil(f.text, stil, t);
        EXPECT_EQ(beschrieben(t), f.erwartet) << f.text << " / " << stil;
    }
}

TEST(Quellteile, ChapterJournalRegisterAndPublisher) {
    const vector<std::tuple<vector<string>, string, string>> faelle{
        {{"In: A. Meyer & B. Vudedu (Hrsg.), Handbuch Pflege (S. 10–20)", "Bern: Hogrefe"}, "apa",
         R"(herausgeber=[{"family":"Meyer","given":"A."},{"family":"Vudedu","given":"B."}] | quelltitel=Handbuch Pflege | seiten=10–20 | verlag=Hogrefe | ort=Bern | sammelwerk=ja)"},
        {{"In: Pflege 12 (2019), Nr. 3, S. 45–67"}, "din",
         R"(quelltitel=Pflege | band=12 | heft=3 | seiten=45–67 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {{"Registernummer 053-001", "Berlin: AWMF"}, "frei", "nummer=053-001 | verlag=AWMF | ort=Berlin"},
        {{"In: Meyer A, editors", "Handbuch Pflege", "Bern: Hogrefe"}, "vancouver",
         R"(herausgeber=[{"family":"Meyer","given":"A."}] | quelltitel=Handbuch Pflege | verlag=Hogrefe | ort=Bern | sammelwerk=ja)"},
        {{"In: Handbuch Pflege (S. 12 ff.)", "Bern: Huber"}, "apa",
         "quelltitel=Handbuch Pflege | seiten=12 ff | verlag=Huber | ort=Bern | sammelwerk=ja"},
        {{"Pflege, 32(4), 201–210", "Bern: Huber"}, "apa",
         "quelltitel=Pflege | band=32 | heft=4 | seiten=201–210 | verlag=Huber | ort=Bern | zeitschrift=ja"},
    };
    for (const auto& [teile_, stil, erwartet] : faelle) {
        Teile t;
        quellteile(teile_, stil, t);
        EXPECT_EQ(beschrieben(t), erwartet) << teile_.front();
    }
}

TEST(Rest, QuotedTitlesRepairsAndDin) {
    const vector<std::tuple<string, string, string>> faelle{
        {"„Pflege heute“, Pflege, 32(4), 201–210.", "apa",
         "titel=Pflege heute | quelltitel=Pflege | band=32 | heft=4 | seiten=201–210 | zeitschrift=ja"},
        {"Pflege : eine Einführung. Bern: Huber", "din", "titel=Pflege: eine Einführung | verlag=Huber | ort=Bern"},
        {"Wer pflegt? Pflege, 32(4), 201–210", "apa",
         "titel=Wer pflegt? | quelltitel=Pflege | band=32 | heft=4 | seiten=201–210 | zeitschrift=ja"},
        {"Pflege. Eine Einführung. In: A. Meyer (Hrsg.), Handbuch. Bern: Huber", "apa",
         R"(herausgeber=[{"family":"Meyer","given":"A."}] | titel=Pflege. Eine Einführung | quelltitel=Handbuch | verlag=Huber | ort=Bern | sammelwerk=ja)"},
        {"   ", "apa", ""},
    };
    for (const auto& [text, stil, erwartet] : faelle) EXPECT_EQ(beschrieben(rest(text, stil)), erwartet) << text;
}

TEST(Vancouver, NumbersBlockJournalChapterAndBook) {
    const auto z = vancouver_zahlen("2019;12(3):45-67");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->band, "12");
    EXPECT_EQ(z->heft, "3");
    EXPECT_EQ(z->jahr, 2019u);
    EXPECT_EQ(z->seiten, "45–67");
    const auto m = vancouver_zahlen("2019 Mar;12:45");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->band, "12");
    EXPECT_EQ(m->heft, "");
    EXPECT_EQ(m->seiten, "45");
    EXPECT_EQ(vancouver_zahlen("2019;12(Suppl 1)):S10")->heft, "Suppl 1");
    EXPECT_FALSE(vancouver_zahlen("Pflege. 2019"));
    EXPECT_FALSE(vancouver_zahlen("Vol. 12;3"));

    const vector<Fall> faelle{
        {"Pflege im Wandel. Pflege. 2019;32(4):201-9.",
         R"(titel=Pflege im Wandel | quelltitel=Pflege | band=32 | heft=4 | seiten=201–209 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Care at home. J Adv Nurs 2019;12(3):45-67.",
         R"(titel=Care at home | quelltitel=J Adv Nurs | band=12 | heft=3 | seiten=45–67 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Pflege. 2019;12(3):45.", R"(titel=Pflege | verlag=2019;12(3):45)"},
        {"Kapitel. In: Meyer A, editors. Handbuch Pflege. Bern: Hogrefe; 2019.",
         R"(herausgeber=[{"family":"Meyer","given":"A."}] | titel=Kapitel | quelltitel=Handbuch Pflege | verlag=Hogrefe | ort=Bern | erschienen={"date-parts":[[2019]]} | sammelwerk=ja)"},
        // The first place after a blank that reads as numbers decides, even with a volume that is no number.
        {"Titel. Journal 2019;vol 3 2020;12(3):45. Bern.", "titel=Titel | verlag=Journal 2019;vol 3 2020;12(3):45. Bern"},
        {"Kapitel. In Meyer A, editors. Handbuch Pflege. Bern: Hogrefe; 2019.",
         R"(herausgeber=[{"family":"Meyer","given":"A."}] | titel=Kapitel | quelltitel=Handbuch Pflege | verlag=Hogrefe | ort=Bern | erschienen={"date-parts":[[2019]]} | sammelwerk=ja)"},
        {"Pflegeplanung. 2. Aufl. Bern: Huber; 2019.",
         R"(titel=Pflegeplanung | ausgabe=2 | verlag=Huber | ort=Bern | erschienen={"date-parts":[[2019]]})"},
    };
    for (const auto& f : faelle) EXPECT_EQ(beschrieben(vancouver({}, f.text)), f.erwartet) << f.text;
}

struct Stilfall {
    string text;
    string stil;
    string erwartet;
};

TEST(Zerlege, EachStyleOfTheCascade) {
    const vector<Stilfall> faelle{
        {"Smith, J. A. & Jones, B. A new model. Nature 567, 123–125 (2019).", "nature",
         R"(autoren=[{"family":"Smith","given":"J. A."},{"family":"Jones","given":"B."}] | titel=A new model | quelltitel=Nature | band=567 | seiten=123–125 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Miller, A. B., Smith, C. D. Title. J. Nurs. 12, 1–9 (2020).", "nature",
         R"(autoren=[{"family":"Miller","given":"A. B."},{"family":"Smith","given":"C. D."}] | titel=Title | quelltitel=J. Nurs. | band=12 | seiten=1–9 | erschienen={"date-parts":[[2020]]} | zeitschrift=ja)"},
        {"A. Author, B. Writer, and C. Third, “A study of care,” in Proc. Conf., 2019, pp. 1-5.", "ieee",
         R"(autoren=[{"family":"Author","given":"A."},{"family":"Writer","given":"B."},{"family":"Third","given":"C."}] | titel=A study of care | quelltitel=Proc. Conf. | seiten=1–5 | erschienen={"date-parts":[[2019]]})"},
        // A name without initials in front makes the whole IEEE reading fail.
        {"Author, B. Writer, “A study of care,” in Proc. Conf., 2019.", "frei",
         R"(titel=Author, B. Writer, “A study of care,” in Proc | verlag=Conf | erschienen={"date-parts":[[2019]]})"},
        {"J. Doe, \"Care,\" IEEE Trans., vol. 5, no. 2, pp. 10-20, 2018.", "ieee",
         R"(autoren=[{"family":"Doe","given":"J."}] | titel=Care | quelltitel=IEEE Trans. | band=5 | heft=2 | seiten=10–20 | erschienen={"date-parts":[[2018]]} | zeitschrift=ja)"},
        {"Müller AB, Schmidt C. Pflege im Wandel. Pflege. 2019;32(4):201-9.", "vancouver",
         R"(autoren=[{"family":"Müller","given":"A. B."},{"family":"Schmidt","given":"C."}] | titel=Pflege im Wandel | quelltitel=Pflege | band=32 | heft=4 | seiten=201–209 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)"},
        {"Müller, A. (2019). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"Müller, A. (2019): Titel.", "harvard",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"Müller, A. (2019) Titel.", "harvard",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"Müller, A. (n.d.). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"literal":"o. J."})"},
        {"Müller, A. (im Druck). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"literal":"im Druck"})"},
        {"Müller, A. (o. J.). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"literal":"o. J."})"},
        {"Müller, A. (ohne Jahr). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"literal":"o. J."})"},
        {"Müller, A. (in press). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"literal":"im Druck"})"},
        {"Müller, A. (2019a). Titel.", "apa",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"Müller, A. (19) (2020). Titel.", "apa",
         R"x(autoren=[{"literal":"Müller, A. (19)"}] | titel=Titel | erschienen={"date-parts":[[2020]]})x"},
        {"Müller, A. (1499) (2020). Titel.", "apa",
         R"x(autoren=[{"literal":"Müller, A. (1499)"}] | titel=Titel | erschienen={"date-parts":[[2020]]})x"},
        // A colon before the first bracket: not read as APA or Harvard, but as DIN.
        {"Müller, A.: Titel (2019). Bern: Huber.", "din",
         R"x(autoren=[{"family":"Müller","given":"A"}] | titel=Titel (2019) | verlag=Huber | ort=Bern)x"},
        // The bracket that is no year stays with the persons.
        {"Müller, A. (2019ab) (2020a). Titel.", "apa",
         R"x(autoren=[{"literal":"Müller, A. (2019ab)"}] | titel=Titel | erschienen={"date-parts":[[2020]]})x"},
        {"Meyer, A. (Hrsg.) (2019). Handbuch. Bern: Huber.", "apa",
         R"(herausgeber=[{"family":"Meyer","given":"A"}] | titel=Handbuch | verlag=Huber | ort=Bern | erschienen={"date-parts":[[2019]]})"},
        {"MÜLLER, Eva; SCHMIDT, Carl: Titel. Ort: Verlag, 2019.", "din",
         R"(autoren=[{"family":"Müller","given":"Eva"},{"family":"Schmidt","given":"Carl"}] | titel=Titel | verlag=Verlag | ort=Ort | erschienen={"date-parts":[[2019]]})"},
        {"MÜLLER, Eva 2019: Titel", "din",
         R"(autoren=[{"family":"Müller","given":"Eva"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"MÜLLER, A. B. Titel des Buches. Ort 2019.", "din",
         R"(autoren=[{"family":"Müller","given":"A. B"}] | titel=Titel des Buches | ort=Ort | erschienen={"date-parts":[[2019]]})"},
        {"Müller, A. 2019. Titel.", "harvard",
         R"(autoren=[{"family":"Müller","given":"A"}] | titel=Titel | erschienen={"date-parts":[[2019]]})"},
        {"Weltbank 2019. Titel.", "frei", R"(titel=Weltbank 2019 | verlag=Titel | erschienen={"date-parts":[[2019]]})"},
        {"World Health Organization. Global report. Geneva: WHO; 2019.", "vancouver",
         R"(autoren=[{"literal":"World Health Organization"}] | titel=Global report | verlag=WHO | ort=Geneva | erschienen={"date-parts":[[2019]]})"},
        {"Gesetz zur Stärkung der Pflege vom 11. Dezember 2018", "frei",
         R"(titel=Gesetz zur Stärkung der Pflege | erschienen={"date-parts":[[2018]]})"},
        {"Landesinstitut für Pflege. Bericht zur Lage. Berlin 2020.", "frei",
         R"(autoren=[{"literal":"Landesinstitut für Pflege"}] | titel=Bericht zur Lage | verlag=Berlin | erschienen={"date-parts":[[2020]]})"},
        {"Chronik der Pflege 1750 bis 2019", "frei", "titel=Chronik der Pflege 1750 bis 2019"},
        {"", "frei", ""},
    };
    for (const auto& f : faelle) {
        const auto [stil, teile] = zerlege(f.text);
        EXPECT_EQ(stil, f.stil) << f.text;
        EXPECT_EQ(beschrieben(teile), f.erwartet) << f.text;
    }
}

TEST(Zerlege, NatureNeedsTheCommaWithinFourWords) {
    EXPECT_NE(zerlege("Eins Zwei Drei Vier Fünf, A. Titel. Journal 5, 1-2 (2019).").first, "nature");
    const auto [stil, teile] = zerlege("Smith, J. et al. A title. Nature 5, 1-2 (2019).");
    EXPECT_EQ(stil, "nature");
    EXPECT_EQ(beschrieben(teile),
              R"(autoren=[{"family":"Smith","given":"J."}] | titel=A title | quelltitel=Nature | band=5 | seiten=1–2 | erschienen={"date-parts":[[2019]]} | zeitschrift=ja)");
}

}  // namespace

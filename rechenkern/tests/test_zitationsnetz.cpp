// Citation-network suggestions through the binding: ranking, reasons,
// neighbouring fields, the heading and short names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::nullopt;
using std::optional;
using std::string;
using std::vector;

Rechenkern::Werkangabe werk(const string& id, optional<std::int32_t> jahr = nullopt, optional<string> fach = nullopt) {
    Rechenkern::Werkangabe w{};
    if (!id.empty()) w.schluessel.openalex = id;
    w.jahr = jahr;
    w.fach = std::move(fach);
    return w;
}

Rechenkern::Netzquelle quelle(const string& id, const string& kurz, vector<string> zitiert, vector<string> von,
                              optional<string> fach = nullopt) {
    return Rechenkern::Netzquelle{id, kurz, std::move(fach), std::move(zitiert), std::move(von)};
}

vector<string> kennungen(const vector<Rechenkern::Netzvorschlag>& v) {
    vector<string> ids;
    for (const auto& s : v) ids.push_back(s.kennung);
    return ids;
}

TEST(Rangfolge, OrdnungNachVerbindungenJahrUndKennung) {
    const vector<Rechenkern::Netzquelle> quellen{
        quelle("S1", "A 2001", {"W3", "W45", "W123", "W10", "W2", "W9"}, {"W7"}),
        quelle("S2", "B 2002", {"W3", "W45", "W7"}, {"W7"}),
        quelle("S3", "C 2003", {"W3"}, {"W8"}),
    };
    const vector<Rechenkern::Werkangabe> kandidaten{
        werk("W9", 2018), werk("W45", 2015), werk("W123", 2015), werk("W3", 1990), werk("W7"),
        werk("W10"), werk("W2"), werk("W8", 2020), werk("W2", 2030),
    };
    const auto v = Rechenkern::rangfolge(quellen, kandidaten, {}, {}, 100);
    // W3: 3 connections; W45, W7: 2 (W7 cites S1 and is cited by and cites S2:
    // S2 counts once); then years descending, no year last, ids as text.
    EXPECT_EQ(kennungen(v), (vector<string>{"W3", "W45", "W7", "W8", "W9", "W123", "W10", "W2"}));
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].rang, i + 1);
    EXPECT_EQ(v[0].grund, "Zitiert von 3 deiner eingeschlossenen Quellen: A 2001, B 2002, C 2003.");
    EXPECT_EQ(v[2].grund, "Zitiert von einer deiner eingeschlossenen Quellen: B 2002. Und zitiert 2: A 2001, B 2002.");
    EXPECT_EQ(v[3].grund, "Zitiert eine deiner eingeschlossenen Quellen: C 2003.");

    EXPECT_TRUE(Rechenkern::rangfolge(quellen, kandidaten, {}, {}, 0).empty());
    EXPECT_EQ(kennungen(Rechenkern::rangfolge(quellen, kandidaten, {}, {}, 2)), (vector<string>{"W3", "W45"}));
    EXPECT_TRUE(Rechenkern::rangfolge({}, kandidaten, {}, {}, 10).empty());
}

TEST(Rangfolge, WasNieVorgeschlagenWird) {
    const vector<Rechenkern::Netzquelle> quellen{
        quelle("S1", "A", {"W1", "W2", "W3", "W4", "W5", "W6", "W7", "S2", "W8"}, {}),
        quelle("S2", "B", {}, {}),
    };
    Rechenkern::Werkangabe zurueck = werk("W3");
    zurueck.zurueckgezogen = true;
    Rechenkern::Werkangabe gleiche_doi = werk("W4");
    gleiche_doi.schluessel.doi = "10.1/x";
    Rechenkern::Werkangabe gleicher_titel = werk("W5");
    gleicher_titel.schluessel.titel = "pflegeimheim";
    gleicher_titel.schluessel.pmid = "1";
    Rechenkern::Werkangabe nur_titel = werk("W6");
    nur_titel.schluessel.titel = "pflegeimheim";
    Rechenkern::Werkangabe zweimal = zurueck;
    zweimal.zurueckgezogen = false;  // the later occurrence of W3 is never judged
    const vector<Rechenkern::Dublettenschluessel> vorhandene{
        {string("10.1/x"), nullopt, nullopt, nullopt},
        {nullopt, string("2"), nullopt, string("pflegeimheim")},  // another PMID: another work
        {nullopt, nullopt, nullopt, string("pflegeimheim")},
        {nullopt, nullopt, string("W7"), nullopt},
    };
    const vector<Rechenkern::Werkangabe> kandidaten{werk(""), werk("W1"), werk("W2"), zurueck, gleiche_doi,
                                                    gleicher_titel, nur_titel, werk("W7"), werk("S2"), zweimal,
                                                    werk("W99"), werk("W8")};
    // W2 rejected; W5 shares a title key with a work of another PMID, but a
    // third work with that title key and no id makes it the same work.
    EXPECT_EQ(kennungen(Rechenkern::rangfolge(quellen, kandidaten, {"W2"}, vorhandene, 10)),
              (vector<string>{"W1", "W8"}));
    // Without the third work, a title key with another PMID stays a suggestion;
    // a title key without ids is the same work as the one with PMID 2.
    const vector<Rechenkern::Dublettenschluessel> ohne_dritten(vorhandene.begin(), vorhandene.begin() + 2);
    EXPECT_EQ(kennungen(Rechenkern::rangfolge(quellen, kandidaten, {"W2"}, ohne_dritten, 10)),
              (vector<string>{"W1", "W5", "W7", "W8"}));
}

TEST(Rangfolge, NachbarfachUndNamenslisten) {
    const vector<Rechenkern::Netzquelle> mit_fach{
        quelle("S1", "A", {"W1", "W2", "W3"}, {}, string("Nursing")),
        quelle("S2", "B", {"W1"}, {}),
        quelle("S3", "C", {"W1"}, {}),
        quelle("S4", "D", {"W1"}, {}),
        quelle("S5", "E", {"W1"}, {}),
    };
    const auto v = Rechenkern::rangfolge(
        mit_fach, {werk("W1", 2000, string("Medicine")), werk("W2", 2000, string("Nursing")), werk("W3", 2000, string("Oddity"))},
        {}, {}, 10);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].nachbarfach, "Medizin");
    EXPECT_EQ(v[0].grund, "Zitiert von 5 deiner eingeschlossenen Quellen: A, B, C und 2 weitere.");
    EXPECT_EQ(v[1].nachbarfach, "");
    EXPECT_EQ(v[2].nachbarfach, "Oddity");
    const auto ohne = Rechenkern::rangfolge({quelle("S1", "A", {"W1"}, {})}, {werk("W1", 2000, string("Medicine"))}, {}, {}, 10);
    ASSERT_EQ(ohne.size(), 1u);
    EXPECT_EQ(ohne[0].nachbarfach, "");
    const auto vier = Rechenkern::rangfolge(
        {quelle("S1", "A", {}, {"W1"}), quelle("S2", "B", {}, {"W1"}), quelle("S3", "C", {}, {"W1"}), quelle("S4", "D", {}, {"W1"})},
        {werk("W1")}, {}, {}, 1);
    EXPECT_EQ(vier.at(0).grund, "Zitiert 4 deiner eingeschlossenen Quellen: A, B, C und 1 weitere.");
}

TEST(Vorschlagskopf, Saetze) {
    struct Fall {
        std::uint32_t netz, von;
        string stand, kopf;
    };
    const vector<Fall> faelle{
        {0, 1, "", "Deine eingeschlossene Quelle hat keine DOI, die OpenAlex kennt."},
        {0, 4, "", "Keine deiner 4 eingeschlossenen Quellen hat eine DOI, die OpenAlex kennt."},
        {1, 1, "", "Aus dem Zitationsnetz deiner eingeschlossenen Quelle."},
        {3, 5, "2026-11-19T14:30",
         "Aus dem Zitationsnetz von 3 deiner 5 eingeschlossenen Quellen; die übrigen haben keine DOI, die OpenAlex "
         "kennt. Stand 19.11., 14:30"},
        {5, 5, "2026-11-19 14:30", "Aus dem Zitationsnetz deiner 5 eingeschlossenen Quellen."},
        {5, 5, "2026-11-19T14:30:00", "Aus dem Zitationsnetz deiner 5 eingeschlossenen Quellen."},
        {5, 5, "2026-1a-19T14:30", "Aus dem Zitationsnetz deiner 5 eingeschlossenen Quellen."},
        {7, 5, "0000-00-00T00:00", "Aus dem Zitationsnetz deiner 5 eingeschlossenen Quellen. Stand 00.00., 00:00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        EXPECT_EQ(Rechenkern::vorschlagskopf(f.netz, f.von, f.stand), f.kopf);
    }
}

TEST(Kurzname, PersonenTitelJahr) {
    struct Fall {
        string eintrag, kurz;
    };
    const vector<Fall> faelle{
        {R"({"author":[{"family":"Muster","given":"Eva"}],"issued":{"date-parts":[[2019]]}})", "Muster 2019"},
        {R"({"title":"Pflege im Wandel der Zeit"})", "Pflege im Wandel … o. J."},
        {R"({"title":"  Pflege im   Wandel ","issued":{"date-parts":[[2020,5]]}})", "Pflege im Wandel 2020"},
        {R"({"author":[{"given":"Nur"},{"literal":"WHO"}],"editor":[{"family":"E"}]})", "WHO o. J."},
        {R"({"author":[],"editor":[{"family":"Hof","non-dropping-particle":"van"}]})", "van Hof o. J."},
        {R"({"title":" "})", "Ohne Titel o. J."},
        {R"({})", "Ohne Titel o. J."},
        {R"([1])", "Ohne Titel o. J."},
        {"kein JSON", "Ohne Titel o. J."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        EXPECT_EQ(Rechenkern::kurzname(f.eintrag), f.kurz);
    }
}

}  // namespace

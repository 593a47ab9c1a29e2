// Numbered reference lists: reading the numbered entries, and matching each
// entry to a source through the notes or through the entry as the reader
// turns it into a CSL-JSON item (a table stands in for the kernel here).
#include "LesewerftKern/Belege/Verzeichnisnummern.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

using Karte = std::map<int, QString>;

TEST(Verzeichnisnummern, LiestNummerierteZeilen) {
    struct {
        const char* name;
        QStringList texte;
        Karte erwartet;
    } faelle[] = {
        {"Doppelte Nummern", {u8("[1] A\n[2] B\n[2] C"), u8("[3] D\n\n[3] D")}, {{1, u8("A")}, {3, u8("D")}}},
        {"Führende Nullen", {u8("[0012] Müller")}, {{12, u8("Müller")}}},
        {"Keine Einträge",
         {u8("[12345] Müller\n [1] Müller\n[3]Müller\nText [4] Meier\n[x] Huber\n[٣] Arabisch")},
         {}},
        {"Maskierungen", {u8("[4] Meier \\[Hrsg.\\] 2018 \\*kursiv\\*")}, {{4, u8("Meier [Hrsg.] 2018 *kursiv*")}}},
        {"Ränder", {u8("[5] \t Müller H. Pflege. 2019. \t")}, {{5, u8("Müller H. Pflege. 2019.")}}},
        {"Leerer Eintrag", {u8("[6]  \t ")}, {{6, QString()}}},
        {"Leerer Eintrag macht die Nummer strittig", {u8("[6] A\n[6]  ")}, {}},
        {"Ohne Texte", {}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(verzeichnisnummern(f.texte), f.erwartet);
    }
}

const QString X = QStringLiteral("11111111-0000-4000-8000-000000000001");
const QString Y = QStringLiteral("22222222-0000-4000-8000-000000000002");
const QString Z = QStringLiteral("33333333-0000-4000-8000-000000000003");

Belegvorbild vorbild(const QString& id, const char* name, const char* jahr, const char* titel) {
    return Belegvorbild{id, {u8(name)}, u8(jahr), u8(titel), {}};
}

// The reader: a fixed table from entry text to CSL-JSON; every call is
// recorded, and an entry missing from the table fails the test.
struct Tabellenleser {
    std::map<QString, QString> tabelle;
    QStringList gefragt;
    Verweisleser leser() {
        return [this](const QString& eintrag) {
            gefragt.push_back(eintrag);
            auto it = tabelle.find(eintrag);
            EXPECT_NE(it, tabelle.end()) << eintrag.toStdString();
            return it == tabelle.end() ? QString() : it->second;
        };
    }
};

TEST(Verzeichnisnummern, OrdnetEintraegeQuellenZu) {
    const std::vector<Belegvorbild> einMueller{vorbild(X, "Müller", "2019", "Pflege im Wandel"),
                                               vorbild(Z, "Meier", "2018", "Versorgung")};
    const std::vector<Belegvorbild> zweiMueller{vorbild(X, "Müller", "2019", "Pflege im Wandel"),
                                                vorbild(Y, "Müller", "2019", "Ethik")};
    const QString mueller = u8(R"({"author":[{"family":"Müller","given":"H."}],"issued":{"date-parts":[[2019]]}})");
    const QString muellerB =
        u8(R"({"author":[{"family":"Müller"}],"issued":{"date-parts":[[2019]]},"year-suffix":"b"})");
    const QString ohnePerson = u8(R"({"title":"Pflege","issued":{"date-parts":[[2019]]}})");
    Tabellenleser t{{{u8("Müller H. Pflege im Wandel. 2019."), mueller},
                     {u8("Müller. Noch etwas. 2019b."), muellerB},
                     {u8("Pflege. 2019."), ohnePerson}},
                    {}};
    const Karte eintraege{{1, u8("Müller H. Pflege im Wandel. 2019.")},
                          {2, u8("Müller. Noch etwas. 2019b.")},
                          {3, u8("Pflege. 2019.")},
                          {4, u8("Meier K. Versorgung. 2018.")}};
    // The note names the source whatever the reader would make of the entry.
    const QHash<QString, QString> notizen{{u8("Meier K. Versorgung. 2018."), Z}, {QString(), Y}};

    EXPECT_EQ(nummernquellen(eintraege, notizen, einMueller, t.leser()),
              (Karte{{1, X}, {2, X}, {3, QString()}, {4, Z}}));
    EXPECT_FALSE(t.gefragt.contains(u8("Meier K. Versorgung. 2018.")));
    // Two works of Müller 2019: without a suffix none, with "b" the second by title.
    EXPECT_EQ(nummernquellen(eintraege, notizen, zweiMueller, t.leser()),
              (Karte{{1, QString()}, {2, X}, {3, QString()}, {4, Z}}));
    EXPECT_EQ(nummernquellen({}, notizen, zweiMueller, t.leser()), Karte{});
    // An entry of blanks alone is no source, not even one with an empty
    // note, and the reader is not asked about it.
    t.gefragt.clear();
    EXPECT_EQ(nummernquellen(Karte{{6, QString()}}, notizen, einMueller, t.leser()), (Karte{{6, QString()}}));
    EXPECT_TRUE(t.gefragt.isEmpty());
}

}  // namespace

namespace {

// The entries read by the kernel itself, as the linking run does.
TEST(Verzeichnisnummern, KernLiestDieEintraege) {
    const Karte eintraege{{1, u8("Müller H, Schulz K. Pflege im Wandel. Pflegezeitschrift. 2019;72(3):12-5.")},
                          {2, u8("Ohne erkennbare Person und ohne Jahr")}};
    const std::vector<Belegvorbild> einMueller{vorbild(X, "Müller", "2019", "Pflege im Wandel"),
                                               vorbild(Z, "Meier", "2018", "Versorgung")};
    EXPECT_EQ(nummernquellen(eintraege, {}, einMueller), (Karte{{1, X}, {2, QString()}}));
    // Two works of Müller from 2019 with different titles: the number stays open.
    const std::vector<Belegvorbild> zweiMueller{vorbild(X, "Müller", "2019", "Pflege im Wandel"),
                                                vorbild(Y, "Müller", "2019", "Ethik")};
    EXPECT_EQ(nummernquellen(eintraege, {}, zweiMueller), (Karte{{1, QString()}, {2, QString()}}));
}

}  // namespace

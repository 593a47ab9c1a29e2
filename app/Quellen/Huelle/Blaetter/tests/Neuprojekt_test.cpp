// The new-project sheet's values: defaults from the settings, the workshop
// presets, the suggested due date and the draft it hands over.
#include "Huelle/Blaetter/Neuprojekt.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {
struct OhneVorgaben : ::testing::Test {
    void SetUp() override { raeume(); }
    void TearDown() override { raeume(); }
    static void raeume() {
        for (const char* s : {"neuProjektArt", "neuProjektStil", "neuProjektKIRegel", "neuProjektFach"})
            Vorgaben::entferne(QString::fromLatin1(s));
    }
    Neuprojekt* n = Neuprojekt::create(nullptr, nullptr);
    ~OhneVorgaben() override { delete n; }
};
}  // namespace

TEST_F(OhneVorgaben, AnfangswerteOhneEinstellungen) {
    const QVariantMap a = n->anfangswerte();
    EXPECT_EQ(a.value("typ").toString(), "Hausarbeit");
    EXPECT_EQ(a.value("stil").toString(), "apa");
    EXPECT_EQ(a.value("kiRegel").toString(), "keine");
    EXPECT_EQ(a.value("fach").toString(), "pflege");
    EXPECT_EQ(n->vorbelegung(a.value("typ").toString()),
              QStringList({"uebersicht", "literatur", "leinwand", "text", "abgabe"}));
}

TEST_F(OhneVorgaben, GespeicherteWerteUndIhreRueckfaelle) {
    struct Fall {
        const char* art;
        const char* regel;
        const char* stil;
        const char* typ;
        const char* kiRegel;
    };
    const Fall faelle[] = {
        {"Masterarbeit", "erlaubt", "harvard-cite-them-right", "Masterarbeit", "erlaubt"},
        {"Themenfeld", "lernziel", "eigen:mein", "Themenfeld", "lernziel"},
        {"Doktorarbeit", "immer", "gibt-es-nicht", "Hausarbeit", "keine"},
        {"hausarbeit", "Erlaubt", "", "Hausarbeit", "keine"},
    };
    for (const Fall& f : faelle) {
        Vorgaben::setze("neuProjektArt", QString::fromUtf8(f.art));
        Vorgaben::setze("neuProjektKIRegel", QString::fromUtf8(f.regel));
        Vorgaben::setze("neuProjektStil", QString::fromUtf8(f.stil));
        const QVariantMap a = n->anfangswerte();
        EXPECT_EQ(a.value("typ").toString(), QString::fromUtf8(f.typ)) << f.art;
        EXPECT_EQ(a.value("kiRegel").toString(), QString::fromUtf8(f.kiRegel)) << f.regel;
        // The stored style is taken as it is, known or not.
        EXPECT_EQ(a.value("stil").toString(), QString::fromUtf8(f.stil));
    }
}

TEST_F(OhneVorgaben, NeunTypenMitIhrenWerkstaetten) {
    EXPECT_EQ(n->projekttypen(), QStringList({"Hausarbeit", "Facharbeit", "Exposé", "Bachelorarbeit", "Masterarbeit",
                                              "Fachartikel", "Artikel", "Stellungnahme", "Themenfeld"}));
    EXPECT_EQ(n->vorbelegung("Artikel"), QStringList({"uebersicht", "literatur", "text", "abgabe"}));
    EXPECT_EQ(n->vorbelegung("Stellungnahme"), QStringList({"uebersicht", "gesetz", "literatur", "text", "abgabe"}));
    EXPECT_EQ(n->vorbelegung("Themenfeld"), QStringList({"uebersicht", "literatur", "leinwand"}));
    QStringList titel;
    for (const QVariant& w : n->werkstaetten()) titel.append(w.toMap().value("titel").toString());
    EXPECT_EQ(titel, QStringList({"Übersicht", "Gesetz", "Plan", "Literatur", "Atlas", "Daten", "Auswertung",
                                  "Schreiben", "Abgabe"}));
    QStringList regeln;
    for (const QVariant& r : n->kiRegeln()) regeln.append(r.toMap().value("titel").toString());
    EXPECT_EQ(regeln, QStringList({"KI erlaubt", "Nach Lernziel", "Keine KI"}));
}

TEST(Abgabevorschlag, DreiMonateSpaeterAmMonatsende) {
    struct Fall {
        QDate heute;
        QDate vorschlag;
    };
    const Fall faelle[] = {
        {QDate(2026, 8, 31), QDate(2026, 11, 30)},
        {QDate(2026, 11, 30), QDate(2027, 2, 28)},
        {QDate(2027, 11, 30), QDate(2028, 2, 29)},
        {QDate(2026, 3, 15), QDate(2026, 6, 15)},
    };
    for (const Fall& f : faelle) {
        const QDateTime jetzt(f.heute, QTime(14, 37, 5));
        const QDateTime v = Neuprojekt::abgabevorschlag(jetzt);
        EXPECT_EQ(v.date(), f.vorschlag) << f.heute.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(v.time(), QTime(14, 37, 5));
    }
}

TEST_F(OhneVorgaben, AnlegenNurMitTitelOderDokument) {
    EXPECT_FALSE(n->anlegbar("", false, "Hausarbeit"));
    EXPECT_FALSE(n->anlegbar(" \n\t ", false, "Hausarbeit"));
    EXPECT_TRUE(n->anlegbar("Sturz", false, "Hausarbeit"));
    EXPECT_TRUE(n->anlegbar("", true, "Hausarbeit"));
    EXPECT_FALSE(n->anlegbar("  ", true, "Themenfeld"));
    EXPECT_TRUE(n->anlegbar("Pflege", true, "Themenfeld"));
}

TEST_F(OhneVorgaben, EntwurfNachDenFeldern) {
    const QDateTime termin(QDate(2027, 1, 15), QTime(0, 0));
    QVariantMap felder{{"titel", "  Sturzprophylaxe im Heim \n"},
                       {"typ", "Bachelorarbeit"},
                       {"frage", "\tWirkt Training? "},
                       {"stil", "nlm-citation-sequence"},
                       {"abgabe", termin},
                       {"kiRegel", "lernziel"},
                       {"fach", "medizin"},
                       {"werkstaetten", QVariant()}};
    QVariantMap e = n->entwurf(felder);
    EXPECT_EQ(e.value("titel").toString(), "Sturzprophylaxe im Heim");
    EXPECT_EQ(e.value("frage").toString(), "Wirkt Training?");
    EXPECT_EQ(e.value("zitierstil").toString(), "nlm-citation-sequence");
    EXPECT_EQ(e.value("abgabe").toDateTime(), termin);
    EXPECT_EQ(e.value("kiRegel").toString(), "lernziel");
    EXPECT_EQ(e.value("werkstaetten").toStringList(),
              QStringList({"uebersicht", "literatur", "leinwand", "text", "abgabe"}));
    EXPECT_TRUE(e.value("hochschule").isNull());

    // A topic field carries no due date and no AI rule, whatever was chosen.
    felder["typ"] = "Themenfeld";
    e = n->entwurf(felder);
    EXPECT_TRUE(e.value("abgabe").isNull());
    EXPECT_EQ(e.value("kiRegel").toString(), "keine");
    EXPECT_EQ(e.value("werkstaetten").toStringList(), QStringList({"uebersicht", "literatur", "leinwand"}));

    // Ticked workshops win over the preset; the overview always stays.
    felder["typ"] = "Hausarbeit";
    felder["werkstaetten"] = QStringList{"daten", "gesetz"};
    e = n->entwurf(felder);
    EXPECT_EQ(e.value("werkstaetten").toStringList(), QStringList({"uebersicht", "gesetz", "daten"}));
    felder["werkstaetten"] = QStringList{};
    EXPECT_EQ(n->entwurf(felder).value("werkstaetten").toStringList(), QStringList({"uebersicht"}));

    const Projektentwurf k = Neuprojekt::alsEntwurf(n->entwurf(felder));
    EXPECT_EQ(k.titel, "Sturzprophylaxe im Heim");
    EXPECT_EQ(k.typ, "Hausarbeit");
    EXPECT_EQ(k.werkstaetten, std::set<Werkstatt>{Werkstatt::uebersicht});
    EXPECT_EQ(k.abgabe, std::optional<QDateTime>(termin));
    EXPECT_EQ(k.fach, std::optional<QString>("medizin"));
    EXPECT_FALSE(k.hochschule.has_value());
}

// Margin notes and replies: finding a passage again, the queries on notes
// and threads, and writing and deleting both records.
#include "blatthilfen.hpp"

#include <limits>

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

// ------------------------------------------------ finding a passage again

struct Ankerfall {
    const char* name;
    QString zitat;
    std::int64_t stelle;
    QString text;
    std::optional<Fundstelle> erwartet;
};

Fundstelle bei(qsizetype stelle, qsizetype laenge) { return Fundstelle{stelle, laenge}; }

const QString kZitat = QStringLiteral("Pflege");
const QChar kBeleg(u'\uFFFC');
const QString kLachen = QString::fromUtf16(u"\U0001F600");  // two code units

TEST(Verankere, Faelle) {
    constexpr auto kGross = std::numeric_limits<std::int64_t>::max();
    constexpr auto kKlein = std::numeric_limits<std::int64_t>::min();
    const QString zweimal = QStringLiteral("Pflege und Pflege");  // at 0 and 11
    const std::vector<Ankerfall> faelle = {
        {"steht noch da, obwohl auch vorn", kZitat, 11, zweimal, bei(11, 6)},
        {"steht noch da, ganz am Ende", QStringLiteral("ende"), 4, QStringLiteral("Das ende"), bei(4, 4)},
        {"Einschub davor verschiebt sie", kZitat, 4, QStringLiteral("Neu: Die Pflege"), bei(9, 6)},
        {"Rest davor gestrichen", kZitat, 9, QStringLiteral("Pflege heute"), bei(0, 6)},
        {"je 5 davor und danach: die fruehere", QStringLiteral("ab"), 10,
         QStringLiteral("-----ab--------ab--"), bei(5, 2)},
        {"naechste von dreien liegt davor", QStringLiteral("x"), 20,
         QStringLiteral("x-----------x-----------------x"), bei(12, 1)},
        {"naechste von dreien liegt danach", QStringLiteral("x"), 20,
         QStringLiteral("x-----------x---------x-------x"), bei(22, 1)},
        {"ueberlappend: die Stelle laeuft ueber das Ende", QStringLiteral("aa"), 2, QStringLiteral("aaa"), bei(1, 2)},
        {"leeres Zitat an gueltiger Stelle", QString(), 0, QStringLiteral("Text"), std::nullopt},
        {"leeres Zitat, leerer Text", QString(), 0, QString(), std::nullopt},
        {"leerer Text", kZitat, 0, QString(), std::nullopt},
        {"Zitat steckt in einem laengeren Wort", kZitat, 4, QStringLiteral("Die Pfleger"), bei(4, 6)},
        {"Stelle ganz fort", kZitat, 4, QStringLiteral("Die Betreuung"), std::nullopt},
        {"Gross und klein zaehlen", kZitat, 0, QStringLiteral("pflege"), std::nullopt},
        {"negative Stelle sucht von vorn", QStringLiteral("x"), -1, QStringLiteral("---x---x"), bei(3, 1)},
        {"kleinste Stelle", QStringLiteral("x"), kKlein, QStringLiteral("---x---x"), bei(3, 1)},
        {"Stelle am Textende", QStringLiteral("x"), 8, QStringLiteral("---x---x"), bei(7, 1)},
        {"groesste Stelle", QStringLiteral("x"), kGross, QStringLiteral("---x---x"), bei(7, 1)},
        {"Zitat laenger als der Text", QStringLiteral("Pflegeheim"), 0, kZitat, std::nullopt},
        {"Ersatzpaar davor zaehlt zwei Einheiten", QStringLiteral("Herz"), 0, kLachen + QStringLiteral("Herz"),
         bei(2, 4)},
        {"Ersatzpaar im Zitat", kLachen + QStringLiteral("c"), 0,
         QStringLiteral("a") + kLachen + QStringLiteral("b") + kLachen + QStringLiteral("c"), bei(4, 3)},
        {"Ersatzpaar an der alten Stelle", kLachen, 1, QStringLiteral("a") + kLachen, bei(1, 2)},
        {"neuer Beleg davor", QString(kBeleg) + QStringLiteral(" zeigt"), 3,
         QStringLiteral("Wie") + kBeleg + kBeleg + QStringLiteral(" zeigt"), bei(4, 7)},
        {"Beleg an der alten Stelle", QString(kBeleg), 3, QStringLiteral("Wie") + kBeleg + QStringLiteral(" und") + kBeleg,
         bei(3, 1)},
        // The same marks in another order are the same text at the stored
        // position; the search elsewhere goes by code units alone.
        {"gleichwertig an der Stelle", QString::fromUtf16(u"a\u0323\u0307"), 1, QString::fromUtf16(u"xa\u0307\u0323"),
         bei(1, 3)},
        {"gleichwertig nur anderswo", QString::fromUtf16(u"a\u0323\u0307"), 0, QString::fromUtf16(u"xa\u0307\u0323"),
         std::nullopt},
        {"gleichwertig an der Stelle vor woertlich davor", QString::fromUtf16(u"a\u0323\u0307"), 4,
         QString::fromUtf16(u"a\u0323\u0307 a\u0307\u0323"), bei(4, 3)},
    };
    for (const Ankerfall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto gefunden = verankere(f.zitat, f.stelle, f.text);
        EXPECT_EQ(gefunden.has_value(), f.erwartet.has_value());
        if (gefunden && f.erwartet) {
            EXPECT_EQ(gefunden->stelle, f.erwartet->stelle);
            EXPECT_EQ(gefunden->laenge, f.erwartet->laenge);
        }
    }
}

// ------------------------------------------------------- notes in a library

class Randnotizen : public blatthilfen::Blattplaetze {
  protected:
    QString s, t;
    void SetUp() override {
        Blattplaetze::SetUp();
        s = blatt(p, QStringLiteral("S"), w, "haupt", 0);
        t = blatt(p, QStringLiteral("T"), w, "haupt", 1);
    }

    static Randnotiz notiz(const char* id, const QString& blattId, std::int64_t stelle, const char* erstellt,
                           const std::optional<QString>& fuer = std::nullopt) {
        return Randnotiz{QString::fromLatin1(id), blattId, QStringLiteral("Beleg fehlt"), stelle,
                         QStringLiteral("Pflege"), zeit(erstellt), std::nullopt, std::nullopt, fuer, std::nullopt};
    }
    static Notizantwort antwort(const char* id, const char* notizId, const char* erstellt) {
        return Notizantwort{QString::fromLatin1(id), QString::fromLatin1(notizId), std::nullopt,
                            QStringLiteral("Ja"), zeit(erstellt)};
    }
    static QStringList kennungen(const std::vector<Randnotiz>& notizen) {
        QStringList liste;
        for (const auto& n : notizen) liste.push_back(n.id);
        return liste;
    }
    static QStringList kennungen(const std::vector<Notizantwort>& antworten) {
        QStringList liste;
        for (const auto& a : antworten) liste.push_back(a.id);
        return liste;
    }
};

TEST_F(Randnotizen, NotizenNachStelleDannZeit) {
    b->sichere({notiz("N3", s, 7, "2031-03-09T10:00:00.000Z"), notiz("N2", s, 2, "2031-03-09T12:00:00.000Z"),
                notiz("N1", s, 2, "2031-03-09T11:00:00.000Z"), notiz("X", t, 0, "2031-03-09T09:00:00.000Z")});
    EXPECT_EQ(kennungen(b->randnotizen(s)), (QStringList{"N1", "N2", "N3"}));
    EXPECT_TRUE(b->randnotizen(QStringLiteral("NIE")).empty());
}

TEST_F(Randnotizen, NeueKennungFuegtEinBekannteSchreibtDieGanzeZeile) {
    const Teammitglied bea = b->person(QStringLiteral("Bea"));
    Randnotiz n = notiz("N", s, 3, "2031-03-09T10:00:00.000Z", bea.id);
    n.person = bea.id;
    n.erledigt = zeit("2031-03-09T10:30:00.000Z");
    n.ersatz = QStringLiteral("Versorgung");
    b->sichere({n});
    ASSERT_EQ(b->randnotizen(s).size(), 1u);
    EXPECT_EQ(b->randnotizen(s)[0], n);

    // Reopened, moved to another sheet and stripped of every optional field.
    Randnotiz neu{n.id, t, QStringLiteral("Doch noch offen"), 12, QStringLiteral("Pflegeheim"),
                  zeit("2031-03-09T11:00:00.000Z"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    b->sichere({neu});
    EXPECT_TRUE(b->randnotizen(s).empty());
    ASSERT_EQ(b->randnotizen(t).size(), 1u);
    EXPECT_EQ(b->randnotizen(t)[0], neu);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_notiz"), 1);
}

TEST_F(Randnotizen, NeuSchreibenBehaeltDieAntworten) {
    Randnotiz n = notiz("N", s, 3, "2031-03-09T10:00:00.000Z");
    b->sichere({n});
    b->sichere(antwort("A", "N", "2031-03-09T10:05:00.000Z"));
    n.erledigt = zeit("2031-03-09T11:00:00.000Z");
    b->sichere({n});
    EXPECT_EQ(kennungen(b->antworten(s).value(QStringLiteral("N"))), (QStringList{"A"}));
}

TEST_F(Randnotizen, LeereListeSchreibtNichts) {
    const auto vorher = zahl("SELECT count(*) FROM aenderung");
    b->sichere(std::vector<Randnotiz>{});
    EXPECT_EQ(zahl("SELECT count(*) FROM aenderung"), vorher);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_notiz"), 0);
}

TEST_F(Randnotizen, AntwortenJeNotizAeltesteZuerst) {
    b->sichere({notiz("N1", s, 0, "2031-03-09T10:00:00.000Z"), notiz("N2", s, 5, "2031-03-09T10:00:00.000Z"),
                notiz("OHNE", s, 9, "2031-03-09T10:00:00.000Z"), notiz("X", t, 0, "2031-03-09T10:00:00.000Z")});
    b->sichere(antwort("A2", "N1", "2031-03-09T12:00:00.000Z"));
    b->sichere(antwort("A1", "N1", "2031-03-09T11:00:00.000Z"));
    b->sichere(antwort("B1", "N2", "2031-03-09T11:30:00.000Z"));
    b->sichere(antwort("XA", "X", "2031-03-09T11:00:00.000Z"));
    const auto faeden = b->antworten(s);
    EXPECT_EQ(faeden.size(), 2);
    EXPECT_EQ(kennungen(faeden.value(QStringLiteral("N1"))), (QStringList{"A1", "A2"}));
    EXPECT_EQ(kennungen(faeden.value(QStringLiteral("N2"))), (QStringList{"B1"}));
    EXPECT_FALSE(faeden.contains(QStringLiteral("OHNE")));

    // A reply written again is rewritten, not added.
    Notizantwort geaendert = antwort("A1", "N1", "2031-03-09T13:00:00.000Z");
    geaendert.text = QStringLiteral("Nein");
    geaendert.person = b->person(QStringLiteral("Bea")).id;
    b->sichere(geaendert);
    const auto danach = b->antworten(s).value(QStringLiteral("N1"));
    ASSERT_EQ(danach.size(), 2u);
    EXPECT_EQ(danach[1], geaendert);
}

TEST_F(Randnotizen, OhneAntwortenEineLeereTabelle) {
    b->sichere({notiz("N", s, 0, "2031-03-09T10:00:00.000Z")});
    EXPECT_TRUE(b->antworten(s).isEmpty());
}

TEST_F(Randnotizen, OffeneFuerMich) {
    EXPECT_TRUE(b->offeneFuerMich(p).empty());
    const QString ich = b->setzeIch(QStringLiteral("Ich")).id;
    const QString bea = b->person(QStringLiteral("Bea")).id;
    const QString q = projekt(QStringLiteral("Q"));
    const QString fremd = blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    const QString weg = blatt(p, QStringLiteral("W"), w, "haupt", 2);
    Randnotiz erledigt = notiz("ERLEDIGT", s, 0, "2031-03-09T09:00:00.000Z", ich);
    erledigt.erledigt = zeit("2031-03-09T09:30:00.000Z");
    b->sichere({notiz("SPAETER", t, 0, "2031-03-09T12:00:00.000Z", ich),
                notiz("FRUEHER", s, 9, "2031-03-09T10:00:00.000Z", ich), erledigt,
                notiz("BEA", s, 1, "2031-03-09T10:00:00.000Z", bea), notiz("NIEMAND", s, 2, "2031-03-09T10:00:00.000Z"),
                notiz("PAPIERKORB", weg, 0, "2031-03-09T10:00:00.000Z", ich),
                notiz("ANDERES", fremd, 0, "2031-03-09T10:00:00.000Z", ich)});
    b->loesche(BlattId(weg), zeit("2031-03-09T11:00:00.000Z"));
    EXPECT_EQ(kennungen(b->offeneFuerMich(p)), (QStringList{"FRUEHER", "SPAETER"}));
    EXPECT_EQ(kennungen(b->offeneFuerMich(q)), (QStringList{"ANDERES"}));

    erledigt.erledigt = std::nullopt;  // reopened
    b->sichere({erledigt});
    EXPECT_EQ(kennungen(b->offeneFuerMich(p)), (QStringList{"ERLEDIGT", "FRUEHER", "SPAETER"}));
}

TEST_F(Randnotizen, OffeneFuerMichOhneMichImTeam) {
    const QString bea = b->person(QStringLiteral("Bea")).id;
    b->sichere({notiz("N", s, 0, "2031-03-09T10:00:00.000Z", bea), notiz("O", s, 0, "2031-03-09T10:00:00.000Z")});
    EXPECT_TRUE(b->offeneFuerMich(p).empty());
}

TEST_F(Randnotizen, LoeschenNimmtDieAntwortenMit) {
    b->sichere({notiz("N", s, 0, "2031-03-09T10:00:00.000Z"), notiz("M", s, 1, "2031-03-09T10:00:00.000Z")});
    b->sichere(antwort("A", "N", "2031-03-09T10:05:00.000Z"));
    b->sichere(antwort("B", "M", "2031-03-09T10:05:00.000Z"));
    b->sichere(antwort("C", "M", "2031-03-09T10:06:00.000Z"));
    b->loescheAntwort(QStringLiteral("B"));
    b->loescheNotiz(QStringLiteral("N"));
    EXPECT_EQ(kennungen(b->randnotizen(s)), (QStringList{"M"}));
    EXPECT_EQ(zahl("SELECT count(*) FROM notiz_antwort"), 1);
    EXPECT_EQ(kennungen(b->antworten(s).value(QStringLiteral("M"))), (QStringList{"C"}));
    EXPECT_NO_THROW(b->loescheNotiz(QStringLiteral("NIE")));
    EXPECT_NO_THROW(b->loescheAntwort(QStringLiteral("NIE")));
    EXPECT_TRUE(hilfen::fremdschluesselHeil(*b));
}

// -------------------------------------------------------------- failures

TEST_F(Randnotizen, EinFehlerLaesstAlleNotizenDesAufrufsUngeschrieben) {
    const Randnotiz alt = notiz("ALT", s, 0, "2031-03-09T10:00:00.000Z");
    b->sichere({alt});
    Randnotiz geaendert = alt;
    geaendert.text = QStringLiteral("geaendert");
    const auto aenderungen = zahl("SELECT count(*) FROM aenderung");
    EXPECT_THROW(b->sichere({geaendert, notiz("NEU", s, 1, "2031-03-09T10:00:00.000Z"),
                             notiz("OHNE_BLATT", QStringLiteral("NIE"), 0, "2031-03-09T10:00:00.000Z")}),
                 Datenbankfehler);
    ASSERT_EQ(b->randnotizen(s).size(), 1u);
    EXPECT_EQ(b->randnotizen(s)[0], alt);
    EXPECT_EQ(zahl("SELECT count(*) FROM aenderung"), aenderungen);

    EXPECT_THROW(b->sichere(antwort("A", "NIE", "2031-03-09T10:05:00.000Z")), Datenbankfehler);
    EXPECT_EQ(zahl("SELECT count(*) FROM notiz_antwort"), 0);
}

TEST_F(Randnotizen, ImZugSichtbarUndMitZurueckgerollt) {
    EXPECT_THROW(b->inEinemZug([&] {
        b->sichere({notiz("N", s, 0, "2031-03-09T10:00:00.000Z")});
        b->sichere(antwort("A", "N", "2031-03-09T10:05:00.000Z"));
        EXPECT_EQ(kennungen(b->randnotizen(s)), (QStringList{"N"}));
        EXPECT_EQ(b->antworten(s).size(), 1);
        b->loescheNotiz(QStringLiteral("NIE"));
        b->sichere({notiz("OHNE_BLATT", QStringLiteral("NIE"), 0, "2031-03-09T10:00:00.000Z")});
    }),
                 Datenbankfehler);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_notiz"), 0);
    EXPECT_EQ(zahl("SELECT count(*) FROM notiz_antwort"), 0);
}

}  // namespace

// The gathering of a hit fetch: results, merging, sorting, failure sentences.
#include "LesewerftKern/Netz/Treffer.hpp"

#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

Dienstergebnis ergebnis(const char* dienst, std::optional<std::int64_t> zahl = std::nullopt, std::int64_t geholt = 0) {
    Dienstergebnis e;
    e.dienst = Suchdienst{QString::fromLatin1(dienst)};
    e.zahl = zahl;
    e.geholt = geholt;
    return e;
}

template <class E>
std::exception_ptr als(E e) {
    return std::make_exception_ptr(std::move(e));
}

}  // namespace

TEST(Treffer, VollstaendigUndZuViele) {
    EXPECT_TRUE(ergebnis("a", 0, 0).vollstaendig());
    EXPECT_FALSE(ergebnis("a", std::nullopt, 0).vollstaendig());
    EXPECT_FALSE(ergebnis("a", 10, 9).vollstaendig());
    EXPECT_TRUE(ergebnis("a", 2000, 2000).vollstaendig());
    EXPECT_FALSE(ergebnis("a", 2000, 2000).zuViele());
    const Dienstergebnis viele = ergebnis("a", 2001, 0);
    EXPECT_TRUE(viele.zuViele());
    EXPECT_FALSE(viele.vollstaendig());
    Dienstergebnis fehler = ergebnis("a", 0, 0);
    fehler.fehler = QStringLiteral("x");
    EXPECT_FALSE(fehler.vollstaendig());
}

TEST(Treffer, Abrufsaetze) {
    const QString spaeter = QStringLiteral(". Versuch es später noch einmal.");
    Rechenkern::ZitierFehler suche(Rechenkern::ZitierFehler::Fall(Rechenkern::ZitierFehler::UngueltigeSuche{"Deine Suche ist leer."}));
    struct Fall {
        const char* name;
        std::exception_ptr fehler;
        QString satz;
    };
    const std::vector<Fall> faelle = {
        {"ungültige Suche", als(suche), QStringLiteral("Deine Suche ist leer.")},
        {"Schlüssel", als(Abruffehler(Abruffehler::SchluesselAbgelehnt{"Der Schlüssel gilt nicht."})), "Der Schlüssel gilt nicht."},
        {"Budget", als(BudgetReichtNicht("Satz.", "kurz")), "Satz."},
        {"zu viele", als(ZuVieleAnfragen("Zu viele.")), "Zu viele."},
        {"Datenbank", als(Datenbankfehler(5)), Datenbankfehler(5).meldung()},
        {"kein Netz", als(Abruffehler(Abruffehler::KeinNetz{})), "Kein Netz" + spaeter},
        {"503", als(Abruffehler(Abruffehler::Dienststoerung{503})), "Dienst gestört (503)" + spaeter},
        {"anderes", als(std::runtime_error("x")), "Antwort unlesbar" + spaeter},
    };
    for (const auto& f : faelle) EXPECT_EQ(abrufsatz(f.fehler), f.satz) << f.name;
    EXPECT_EQ(fehlersatz(als(BudgetReichtNicht("Satz.", "kurz"))), (Fehlersatz{"kurz", "Satz."}));
    EXPECT_EQ(fehlersatz(als(Abruffehler(Abruffehler::KeinNetz{}))), (Fehlersatz{"Kein Netz" + spaeter, "Kein Netz" + spaeter}));
}

TEST(Treffer, Scheitere) {
    Dienstergebnis e = ergebnis("openalex", 5, 3);
    e.scheitere(als(BudgetReichtNicht("Gleich.", "Gleich.")));
    EXPECT_EQ(e.fehler, QStringLiteral("Gleich."));
    EXPECT_EQ(e.fehlerKurz, std::nullopt);
    EXPECT_TRUE(e.kontingent);
    EXPECT_EQ(e.geholt, 3);
    e.scheitere(als(Abruffehler(Abruffehler::KeinNetz{})));
    EXPECT_FALSE(e.kontingent);
    EXPECT_EQ(e.fehler, QStringLiteral("Kein Netz. Versuch es später noch einmal."));
}

TEST(Treffer, ErsetztUndSammler) {
    Trefferliste a;
    a.dienste = {ergebnis("pubmed", 1, 1), ergebnis("eric")};
    a.lizenzen = {{"10.1/a", "cc-by"}, {"10.1/b", "cc0"}};
    Trefferliste b;
    b.dienste = {ergebnis("eric", 7, 7), ergebnis("arxiv")};
    b.lizenzen = {{"10.1/b", "cc-by-nc"}};
    const Trefferliste r = a.ersetzt(b);
    ASSERT_EQ(r.dienste.size(), 3);
    EXPECT_EQ(r.dienste[1], ergebnis("eric", 7, 7));
    EXPECT_EQ(r.dienste[2].dienst.rawValue, QStringLiteral("arxiv"));
    EXPECT_EQ(r.lizenzen.value("10.1/b"), QStringLiteral("cc-by-nc"));
    EXPECT_EQ(r.lizenzen.value("10.1/a"), QStringLiteral("cc-by"));

    Treffersammler sammler(Trefferliste{}, {Suchdienst{"pubmed"}, Suchdienst{"openalex"}, Suchdienst{"eric"}});
    Trefferliste teil;
    teil.dienste = {ergebnis("eric", 3, 3)};
    ASSERT_TRUE(sammler.nimm(teil, false).has_value());
    teil.dienste = {ergebnis("pubmed", 2, 2)};
    const auto l = sammler.nimm(teil, false);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(l->dienste.size(), 2);
    EXPECT_EQ(l->dienste[0].dienst.rawValue, QStringLiteral("pubmed"));  // the order of the services asked
    EXPECT_FALSE(sammler.nimm(teil, true).has_value());                  // nothing new: no report
    EXPECT_FALSE(sammler.nimm(Trefferliste{}, true).has_value());
    teil.dienste = {ergebnis("pubmed", 2, 1)};
    EXPECT_TRUE(sammler.nimm(teil, true).has_value());
}

TEST(Treffer, OhneDiensteKeinBeinUndKeinBericht) {
    int berichte = 0;
    Netz netz;
    netz.nie = {Suchdienst{"pubmed"}};
    const Trefferliste l = holeTreffer("s1", "Titel", {}, {Suchdienst{"pubmed"}}, netz, [&](const Trefferliste&) { ++berichte; });
    EXPECT_EQ(berichte, 0);
    EXPECT_TRUE(l.dienste.isEmpty());
    EXPECT_EQ(l.suche, QStringLiteral("s1"));
    EXPECT_EQ(l.titel, QStringLiteral("Titel"));
}

TEST(Treffer, EigeneLizenz) {
    EXPECT_EQ(eigeneLizenz("{}"), std::nullopt);
    EXPECT_EQ(eigeneLizenz("kein json"), std::nullopt);
    EXPECT_EQ(eigeneLizenz(R"({"_lizenz":3})"), std::nullopt);
    EXPECT_EQ(eigeneLizenz(R"({"_lizenz":"cc-by"})"), QStringLiteral("cc-by"));
}

// The journal-submission record and the texts built from it: ORCID iDs,
// open points, suggested declarations, the stored JSON, the title page,
// the cover letter and the CRediT statement.
#include "LesewerftKern/Einreichung/Briefe.hpp"
#include "LesewerftKern/Einreichung/Einreichung.hpp"

#include "einreichungshilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;
using E = Einreichungserklaerung;
namespace EE = LesewerftKern::Einreichungserklaerungen;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// ISO 7064 MOD 11-2 over fifteen digits, computed here on its own.
QChar pruefziffer(const QString& ziffern) {
    int summe = 0;
    for (QChar c : ziffern) summe = (summe + c.digitValue()) * 2;
    const int r = (12 - summe % 11) % 11;
    return r == 10 ? QLatin1Char('X') : QChar(u'0' + r);
}

QString gruppiert(const QString& sechzehn) {
    return sechzehn.mid(0, 4) + u'-' + sechzehn.mid(4, 4) + u'-' + sechzehn.mid(8, 4) + u'-' + sechzehn.mid(12, 4);
}

// Fifteen digits whose check digit is X.
QString mitX() {
    for (int n = 0;; ++n) {
        const QString z = QStringLiteral("000000021%1").arg(n, 6, 10, QLatin1Char('0'));
        if (pruefziffer(z) == QLatin1Char('X')) return z;
    }
}

Autorin autorin(const char* name, const char* einrichtung = "", const char* orcidText = "", const char* email = "",
                bool kontakt = false, QStringList rollen = {}) {
    return Autorin::neu(q(name), q(einrichtung), q(orcidText), q(email), kontakt, std::move(rollen));
}

TEST(Orcid, PruefzifferUndSchreibweisen) {
    const QString basis = QStringLiteral("000000021825009");
    const QString richtig = basis + pruefziffer(basis);
    const QString norm = gruppiert(richtig);
    ASSERT_EQ(norm, q("0000-0002-1825-0097"));  // the registry's own sample iD
    const QString x = mitX() + QLatin1Char('X');
    const QChar falsch = pruefziffer(basis) == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    struct Fall {
        QString text;
        std::optional<QString> ergebnis;
    };
    const Fall faelle[] = {
        {norm, norm},
        {richtig, norm},
        {QStringLiteral("https://orcid.org/") + norm, norm},
        {QStringLiteral("orcid.org/") + norm, norm},
        {QStringLiteral("HTTP://ORCID.ORG/") + norm, norm},
        {QStringLiteral("  ") + norm.split(u'-').join(u' ') + QStringLiteral(" \n"), norm},
        {gruppiert(x), gruppiert(x)},
        {gruppiert(x).toLower(), gruppiert(x)},
        {basis + falsch, std::nullopt},
        {basis, std::nullopt},
        {richtig + QLatin1Char('0'), std::nullopt},
        {QStringLiteral("A") + richtig.mid(1), std::nullopt},
        {richtig.left(14) + QLatin1Char('X') + richtig.right(1), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(orcid(f.text), f.ergebnis) << f.text.toStdString();
}

TEST(Einreichung, OffenePunkte) {
    Einreichung leer(q("P"));
    EXPECT_EQ(leer.offen(), (QStringList{q("Noch keine Autor:in eingetragen."),
                                         q("Noch offen: Interessenkonflikte, Förderung, Ethikvotum und Einwilligung, "
                                           "Verfügbarkeit der Daten, Nutzung generativer KI.")}));

    Einreichung e(q("P"));
    e.autoren.push_back(autorin("", "", "0000-0002-1825-0098"));
    EXPECT_EQ(e.offen(), (QStringList{q("Die ORCID von einer Autor:in stimmt nicht."),
                                      q("Eine Autor:in hat noch keine Rolle (CRediT)."),
                                      q("Noch niemand ist Kontakt für die Zeitschrift."),
                                      q("Noch offen: Interessenkonflikte, Förderung, Ethikvotum und Einwilligung, "
                                        "Verfügbarkeit der Daten, Nutzung generativer KI.")}));

    Einreichung z(q("P"));
    z.autoren = {autorin("Anna", "", " ", " \t ", true, {q("software")}), autorin("Ben", "", "", "b@x.de", true)};
    for (E d : {E::interessen, E::finanzierung, E::ethik, E::daten}) z.erklaerungen[EE::rawValue(d)] = q("Text");
    z.erklaerungen[EE::rawValue(E::ki)] = q(" \n\t ");
    // Only the first contact counts; blanks are no ORCID; empty thanks are fine.
    EXPECT_EQ(z.offen(), (QStringList{q("Ben hat noch keine Rolle (CRediT)."), q("Für Anna fehlt die E-Mail."),
                                      q("Noch offen: Nutzung generativer KI.")}));
    z.autoren[0].email = q("a@x.de");
    z.autoren[1].rollen = {q("unbekannt")};
    z.erklaerungen[EE::rawValue(E::ki)] = q("Keine.");
    EXPECT_EQ(z.offen(), QStringList{q("Ben hat noch keine Rolle (CRediT).")});
}

TEST(Einreichung, RollenfolgeVorschlaegeUndTitel) {
    const Autorin a = autorin("A", "", "", "", false,
                              {q("software"), q("conceptualization"), q("software"), q("unbekannt")});
    EXPECT_EQ(a.rollenfolge(), (std::vector<Autorenrolle>{Autorenrolle::conceptualization, Autorenrolle::software}));
    EXPECT_EQ(Autorenrollen::titel(Autorenrolle::writingReviewEditing, q("en")), q("Writing – review & editing"));
    EXPECT_EQ(Autorenrollen::titel(Autorenrolle::writingReviewEditing, q("EN")),
              q("Schreiben – Überarbeitung und Redaktion"));
    EXPECT_EQ(Autorenrollen::ausRawValue(q("data-curation")), Autorenrolle::dataCuration);
    EXPECT_NE(Autorin::neu().id, Autorin::neu().id);

    EXPECT_EQ(EE::vorschlag(E::ki, q("en"), false, {q("ChatGPT"), q("DeepL Write")}),
              q("During the preparation of this work the authors used ChatGPT, DeepL Write in order to [purpose]. The "
                "authors reviewed and edited the content as needed and take full responsibility for the content of the "
                "publication."));
    EXPECT_EQ(EE::vorschlag(E::ki, q("de"), true, {}), q("Bei der Erstellung dieses Manuskripts wurde keine generative KI genutzt."));
    EXPECT_EQ(EE::vorschlag(E::ethik, q("de"), true, {}),
              q("Die Ethikkommission [Name] hat die Studie genehmigt (Votum [Nummer], [Datum]). Alle Teilnehmenden haben "
                "schriftlich eingewilligt."));
    EXPECT_EQ(EE::vorschlag(E::daten, q("en"), false, {}),
              q("All studies analysed in this review are published and listed in the references."));
    EXPECT_TRUE(EE::vorschlag(E::dank, q("de"), true, {q("X")}).isEmpty());
    EXPECT_FALSE(EE::pflicht(E::dank));
    EXPECT_TRUE(EE::pflicht(E::ki));
    EXPECT_EQ(EE::titel(E::ethik, q("en")), q("Ethics approval and consent"));
}

TEST(Einreichung, GespeicherteFormKommtGleichZurueck) {
    Einreichung e(q("P"));
    e.autoren = {autorin("Anna „A“", "Uni", "0000-0002-1825-0097", "a@x.de", true, {q("software")})};
    e.erklaerungen = {{q("ki"), q("Keine.")}, {q("dank"), q("Danke")}};
    e.leitlinie = q("strobe");
    e.fundstellen = {{q("strobe:2"), q("S. 2")}, {q("strobe:1a"), q("S. 1")}};
    EXPECT_EQ(e.fundstellenJson(), q(R"({"strobe:1a":"S. 1","strobe:2":"S. 2"})"));
    EXPECT_EQ(e.erklaerungenJson(), q(R"({"dank":"Danke","ki":"Keine."})"));
    EXPECT_TRUE(e.autorenJson().startsWith(q(R"([{"einrichtung":"Uni","email":"a@x.de","id":")")));
    const Einreichung zurueck = Einreichung::ausSpalten(q("P"), e.autorenJson(), e.erklaerungenJson(), e.leitlinie,
                                                        e.fundstellenJson());
    EXPECT_EQ(zurueck, e);
    EXPECT_EQ(qHash(zurueck), qHash(e));
    EXPECT_EQ(zurueck.berichtsleitlinie(), Berichtsleitlinie::strobe);
    EXPECT_FALSE(Einreichung(q("P")).berichtsleitlinie());

    const char* kaputt[][3] = {{"{}", "{}", "{}"},
                               {R"([{"id":"1"}])", "{}", "{}"},
                               {"[]", R"({"ki":5})", "{}"},
                               {"[]", "{}", "kaputt"}};
    for (const auto& k : kaputt)
        EXPECT_THROW(Einreichung::ausSpalten(q("P"), q(k[0]), q(k[1]), QString(), q(k[2])), Datenbankfehler) << k[0];
}

TEST(Briefe, HochUndCredit) {
    EXPECT_EQ(hoch(10), q("¹⁰"));
    EXPECT_EQ(hoch(-3), q("³"));
    EXPECT_EQ(hoch(4567), q("⁴⁵⁶⁷"));
    const std::vector<Autorin> autoren{
        autorin("Anna", "", "", "", false, {q("writing-original-draft"), q("conceptualization")}),
        autorin("", "", "", "", false, {q("software")}), autorin("Cem"), autorin("Ben", "", "", "", false, {q("software")})};
    EXPECT_EQ(creditErklaerung(autoren, q("en")),
              q("Anna: Conceptualization, Writing – original draft. Ben: Software."));
    EXPECT_EQ(creditErklaerung(autoren, q("de")), q("Anna: Konzeption, Schreiben – Erstfassung. Ben: Software."));
    EXPECT_TRUE(creditErklaerung({autorin("Cem")}, q("de")).isEmpty());
}

TEST(Briefe, TitelseiteOhneAutorinnen) {
    const QString de = titelseite(q("  "), Einreichung(q("P")), q("de"), std::nullopt);
    EXPECT_EQ(de, q("# [Titel]\n\n[Autor:innen]\n\n## Beiträge der Autor:innen (CRediT)\n\n[noch offen]\n\n"
                    "## Interessenkonflikte\n\n[noch offen]\n\n## Förderung\n\n[noch offen]\n\n"
                    "## Ethikvotum und Einwilligung\n\n[noch offen]\n\n## Verfügbarkeit der Daten\n\n[noch offen]\n\n"
                    "## Nutzung generativer KI\n\n[noch offen]\n"));
    EXPECT_TRUE(titelseite(q("T"), Einreichung(q("P")), q("en"), std::nullopt)
                    .startsWith(q("# T\n\n[Authors]\n\n## Author contributions (CRediT)\n\n[missing]\n\n"
                                  "## Conflicts of interest\n\n[missing]")));
}

TEST(Briefe, TitelseiteMitAutorinnen) {
    Einreichung e(q("P"));
    e.autoren = {autorin(" Anna ", "A", "https://orcid.org/0000-0002-1825-0097", "a@x.de", false, {q("software")}),
                 autorin("Ben", "B", "0000-0002-1825-0098", " b@x.de ", true),
                 autorin("   ", "C", "", "", true),
                 autorin("Cem", " A "), autorin("Dana", "", "", "", true)};
    e.erklaerungen = {{q("interessen"), q(" Keine. ")}, {q("dank"), q("Danke an alle.")}};
    const QString de = titelseite(q("Sturz"), e, q("de"), 4512);
    const QStringList a = de.chopped(1).split(q("\n\n"));
    EXPECT_EQ(a[0], q("# Sturz"));
    EXPECT_EQ(a[1], q("Anna¹, Ben², Cem¹, Dana"));
    EXPECT_EQ(a[2], q("¹ A"));
    EXPECT_EQ(a[3], q("² B"));
    EXPECT_EQ(a[4], q("ORCID: Anna https://orcid.org/0000-0002-1825-0097"));
    EXPECT_EQ(a[5], q("Korrespondenz: Ben, B, b@x.de"));
    EXPECT_EQ(a[6], q("Wörter im Manuskript: 4.512"));
    EXPECT_EQ(a[7], q("## Beiträge der Autor:innen (CRediT)"));
    EXPECT_EQ(a[8], q("Anna: Software."));
    EXPECT_EQ(a[9], q("## Interessenkonflikte"));
    EXPECT_EQ(a[10], q("Keine."));
    EXPECT_EQ(a.back(), q("Danke an alle."));
    EXPECT_EQ(a[a.size() - 2], q("## Danksagung"));
    EXPECT_TRUE(de.endsWith(q(".\n")));
    EXPECT_TRUE(titelseite(q("Sturz"), e, q("en"), 4512).contains(q("\n\nWord count: 4,512\n\n")));

    Einreichung eine(q("P"));
    eine.autoren = {autorin("Anna", "A"), autorin("Ben", "A")};
    const QStringList b = titelseite(q("T"), eine, q("de"), std::nullopt).split(q("\n\n"));
    EXPECT_EQ(b[1], q("Anna, Ben"));
    EXPECT_EQ(b[2], q("A"));
    EXPECT_EQ(b[3], q("## Beiträge der Autor:innen (CRediT)"));

    const auto g = einreichungshilfen::mitPandoc(de);
    ASSERT_TRUE(g.gelesen);
    ASSERT_GE(g.ueberschriften.size(), 2u);
    EXPECT_EQ(g.ueberschriften[0], (std::pair<int, QString>{1, q("Sturz")}));
    EXPECT_EQ(g.ueberschriften[1], (std::pair<int, QString>{2, q("Beiträge der Autor:innen (CRediT)")}));
    EXPECT_EQ(g.ueberschriften.size(), 8u);  // title, CRediT, five declarations, thanks
}

TEST(Briefe, Anschreiben) {
    const QDate tag(2026, 12, 15);
    const QString allein = anschreiben(q(""), Einreichung(q("P")), q("en"), std::nullopt, tag);
    EXPECT_EQ(allein, q("# Cover letter\n\n[Name]\n\nDecember 15, 2026\n\nDear Editor,\n\n"
                        "Please find enclosed my manuscript entitled “[Title]”, which I submit for consideration as an "
                        "original article in [Journal].\n\n"
                        "[Two or three sentences: what the study asks, what it shows, and why it matters to the readers "
                        "of [Journal].]\n\n"
                        "This manuscript has not been published elsewhere and is not under consideration by another "
                        "journal. [Declaration of conflicts of interest]\n\nSincerely,\n\n[Name]\n"));

    Einreichung e(q("P"));
    e.autoren = {autorin("   ", "X"), autorin("Anna", " Uni ", "", "a@x.de", true), autorin("Ben", "", "", "", true)};
    e.erklaerungen = {{q("interessen"), q(" Keine Konflikte. ")}};
    const QString de = anschreiben(q(" Sturz "), e, q("de"), q(" Pflege "), tag);
    EXPECT_EQ(de, q("# Anschreiben\n\nAnna\nUni\na@x.de\n\n15. Dezember 2026\n\nAn die Herausgeber:innen von Pflege\n\n"
                    "Sehr geehrte Herausgeber:innen,\n\n"
                    "wir reichen unser Manuskript „Sturz“ als Originalarbeit zur Begutachtung in Pflege ein.\n\n"
                    "[Zwei, drei Sätze: was die Arbeit fragt, was sie zeigt und warum es die Leser:innen von Pflege "
                    "angeht.]\n\n"
                    "Das Manuskript ist nicht an anderer Stelle veröffentlicht und liegt keiner anderen Zeitschrift zur "
                    "Begutachtung vor. Alle Autor:innen haben die eingereichte Fassung gelesen und stimmen der "
                    "Einreichung zu. Keine Konflikte.\n\nMit freundlichen Grüßen\n\nAnna\nim Namen aller Autor:innen\n"));
    // Without a contact the first author signs, even a nameless one.
    Einreichung ohneKontakt(q("P"));
    ohneKontakt.autoren = {autorin(" ", "Uni"), autorin("Ben")};
    EXPECT_TRUE(anschreiben(q("T"), ohneKontakt, q("de"), std::nullopt, tag)
                    .startsWith(q("# Anschreiben\n\n[Name]\nUni\n\n15. Dezember 2026\n\nAn die Herausgeber:innen von "
                                  "[Zeitschrift]\n\n")));
    EXPECT_TRUE(anschreiben(q("T"), Einreichung(q("P")), q("de"), std::nullopt, tag).contains(q("ich reiche mein Manuskript „T“")));

    for (const QString& brief : {allein, de}) {
        const auto g = einreichungshilfen::mitPandoc(brief);
        ASSERT_TRUE(g.gelesen);
        ASSERT_EQ(g.ueberschriften.size(), 1u);
        EXPECT_EQ(g.ueberschriften[0].first, 1);
    }
}

}  // namespace

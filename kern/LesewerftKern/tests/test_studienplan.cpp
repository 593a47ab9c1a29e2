// The planning documents of an interview study: kinds, templates, finding
// the planning sheets, creating one from its template, its Word job.
#include "LesewerftKern/Studie/Studienplan.hpp"
#include "studienhilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

TEST(Studienplan, ArtenUndRohwerte) {
    QStringList titel;
    for (Plandokument a : Plandokumente::alle()) {
        titel << Plandokumente::titel(a);
        EXPECT_EQ(Plandokumente::aus(Plandokumente::roh(a)), a);
        EXPECT_EQ(Plandokumente::punkte(a).size(), 4);
        EXPECT_FALSE(Plandokumente::zweck(a).isEmpty());
    }
    EXPECT_EQ(titel, (QStringList{u8("Interviewleitfaden"), u8("Einwilligungserklärung"), u8("Datenschutzinformation"),
                                  u8("Ethikantrag"), u8("Transkriptionsregeln")}));
    EXPECT_FALSE(Plandokumente::aus(QStringLiteral("Leitfaden")));
    EXPECT_EQ(Plandokumente::punkte(Plandokument::datenschutz)[2], u8("Speicherung, Löschung, Empfänger"));
}

// Every heading, placeholder, bold label and quoted line of each outline, in
// order.
TEST(Studienplan, VorlagenHaltenIhreGliederung) {
    const QString t = QStringLiteral("Pflege nachts"), f = QStringLiteral("Wie erleben Pflegende Nachtdienste?");
    const std::vector<std::pair<Plandokument, std::vector<const char*>>> gliederungen = {
        {Plandokument::leitfaden,
         {"# Interviewleitfaden\n\n**Studie:** Pflege nachts\n\n**Forschungsfrage:** Wie erleben Pflegende Nachtdienste?",
          "## Vor dem Gespräch", "[60]", "## Einstieg", "[es dazu kam, dass …]", "## Themenblock 1: [Thema]",
          "Leitfrage:", "[Offene Frage, die zum Erzählen einlädt]",
          "Nachfragen, nur wenn es nicht von selbst zur Sprache kommt:", "- [Konkrete Nachfrage]\n- [Konkrete Nachfrage]",
          "## Themenblock 2: [Thema]", "[Offene Frage]", "Nachfragen:", "- [Konkrete Nachfrage]", "## Abschluss",
          "## Nach dem Gespräch", "„Daten“"}},
        {Plandokument::einwilligung,
         {"# Einwilligungserklärung\n\n**Studie:** Pflege nachts", "**Durchgeführt von:** [Name], [Hochschule], [E-Mail]",
          "Ich willige ein,", "- an einem Interview", "Art. 7 Abs. 3 DSGVO",
          "Die Tonaufnahme wird gelöscht, sobald das Transkript geprüft ist, spätestens am [Datum].",
          "Ort, Datum: ________________________________\n\nUnterschrift: ________________________________\n\n"
          "Name in Druckbuchstaben: ________________________________"}},
        {Plandokument::datenschutz,
         {"# Datenschutzinformation\n\n**Studie:** Pflege nachts", "Art. 13 DSGVO", "## Verantwortlich",
          "[Name], [Hochschule, Anschrift], [E-Mail]", "[Name, E-Mail]", "## Zweck und Rechtsgrundlage",
          "[Ziel der Studie in einem Satz]", "Art. 6 Abs. 1 lit. a DSGVO", "Art. 9 Abs. 2 lit. a DSGVO",
          "## Was gespeichert wird", "## Wer die Daten sieht", "[die Betreuung der Arbeit]", "## Wie lange", "[Datum]",
          "[bis zum Ende der Aufbewahrungsfrist der Hochschule, etwa zehn Jahre,]", "## Ihre Rechte", "Art. 15",
          "Art. 16", "Art. 17", "Art. 18", "Art. 20", "Art. 7 Abs. 3", "Art. 77", "[der Behörde Ihres Bundeslands]",
          "freiwillig"}},
        {Plandokument::ethik,
         {"# Ethikantrag\n\n## Angaben zum Vorhaben\n\n- Titel: Pflege nachts",
          "- Antragstellende: [Name, Studiengang, Hochschule]", "- Betreuung: [Name]",
          "- Zeitraum der Datenerhebung: [von – bis]", "## Hintergrund und Fragestellung",
          "[Warum die Studie nötig ist, in wenigen Absätzen, mit Belegen.]",
          "Forschungsfrage: Wie erleben Pflegende Nachtdienste?", "## Methode", "[etwa qualitative Interviewstudie]",
          "[wer, wie viele, Ein- und Ausschlusskriterien]", "[wie Sie die Teilnehmenden gewinnen, wer anspricht]",
          "[leitfadengestützte Interviews, Dauer, Ort]", "[etwa inhaltlich strukturierende qualitative Inhaltsanalyse]",
          "## Aufklärung und Einwilligung", "## Nutzen und Risiken", "## Datenschutz",
          "## Interessenkonflikte und Finanzierung", "[Keine / welche.]", "## Anlagen",
          "- Interviewleitfaden\n- Einwilligungserklärung\n- Datenschutzinformation\n- [Anschreiben oder Aushang]"}},
        {Plandokument::transkriptionsregeln,
         {"# Transkriptionsregeln", "Dresing und Pehl (2018", "[Streich, was du anders machst, und ergänze, was fehlt.]",
          "- **Wörtlich, leicht geglättet.**", "- **Ohne Füllwörter.**", "- **Pausen.**", "„(...)“",
          "- **Betonung und Regungen.**", "- **Unverständliches.**", "„(unv.)“", "- **Sprecher.**", "„I“", "„B“",
          "„B1“, „B2“", "- **Zeitmarken.**", "- **Pseudonyme.**", "- **Belege.**", "„(I3, Z. 45)“",
          "Die Abschrift wurde [mit Lesewerft auf dem eigenen Rechner vorgeschlagen und] beim Abhören der Aufnahme "
          "Absatz für Absatz geprüft und berichtigt."}},
    };
    for (const auto& [art, teile] : gliederungen) {
        const QString v = Plandokumente::vorlage(art, t, f);
        qsizetype ab = 0;
        for (const char* teil : teile) {
            const qsizetype bei = v.indexOf(QString::fromUtf8(teil), ab);
            EXPECT_GE(bei, 0) << Plandokumente::roh(art).toStdString() << ": " << teil;
            if (bei >= 0) ab = bei;
        }
        EXPECT_FALSE(v.endsWith(QLatin1Char('\n')));
        EXPECT_FALSE(v.contains(QStringLiteral("\n\n\n")));
    }
    EXPECT_EQ(QString(32, QLatin1Char('_')).size(), 32);
    EXPECT_TRUE(Plandokumente::vorlage(Plandokument::leitfaden, QStringLiteral(" \n"), QString())
                    .startsWith(u8("# Interviewleitfaden\n\n**Studie:** [Titel der Studie]\n\n"
                                   "**Forschungsfrage:** [Deine Forschungsfrage]")));
    EXPECT_TRUE(Plandokumente::vorlage(Plandokument::einwilligung, QStringLiteral("  Titel"), f)
                    .contains(QStringLiteral("**Studie:**   Titel\n")));
    EXPECT_EQ(Plandokumente::vorlage(Plandokument::transkriptionsregeln, t, f),
              Plandokumente::vorlage(Plandokument::transkriptionsregeln, QString(), QString()));
    EXPECT_TRUE(Plandokumente::vorlage(Plandokument::ethik, QStringLiteral("%1 %2"), f).contains(QStringLiteral("- Titel: %1 %2\n")));
}

Textblatt planblatt(const char* id, std::int64_t rang, const QString& markdown) {
    Textblatt b;
    b.id = QString::fromUtf8(id);
    b.projektId = QStringLiteral("P");
    b.bereichId = QStringLiteral("studienplan-P");
    b.rang = rang;
    b.markdown = markdown;
    return b;
}

TEST(Studienplan, PlanblaetterFinden) {
    std::vector<Textblatt> l{planblatt("spaet", 2, u8("# Ethikantrag\nx")), planblatt("frueh", 1, u8("# Ethikantrag")),
                             planblatt("gleich", 1, u8("# Ethikantrag")),
                             planblatt("zwei", 0, u8("#  Interviewleitfaden")),
                             planblatt("rand", 0, u8(" \t# Transkriptionsregeln\u00A0\t\nText")),
                             planblatt("cr", 0, u8("# Datenschutzinformation\r\nText"))};
    Textblatt weg = planblatt("weg", 0, u8("# Einwilligungserklärung"));
    weg.geloescht = studienhilfen::zeit(1);
    l.push_back(weg);
    Textblatt anders = planblatt("anders", 0, u8("# Einwilligungserklärung"));
    anders.bereichId = QStringLiteral("arbeit-P");
    l.push_back(anders);
    const auto m = plandokumente(l, QStringLiteral("P"));
    ASSERT_EQ(m.size(), 2u) << "zwei Leerzeichen, ein Wagenrücklauf, gelöscht und außerhalb zählen nicht";
    EXPECT_EQ(m.at(Plandokument::ethik).id, QStringLiteral("frueh"));
    EXPECT_EQ(m.at(Plandokument::transkriptionsregeln).id, QStringLiteral("rand"));
}

using Planbibliothek = Studie;

TEST_F(Planbibliothek, AnlegenUndAusgeben) {
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE projekt SET titel = 'Nachtdienst', frage = 'Wie?', sprache = 'en' WHERE id = 'P'");
    });
    auto projekt = b.projekte().front();
    const auto blatt = b.legeAn(Plandokument::leitfaden, projekt, jetzt());
    EXPECT_EQ(blatt.bereichId, QStringLiteral("studienplan-P"));
    EXPECT_TRUE(blatt.markdown.startsWith(u8("# Interviewleitfaden\n\n**Studie:** Nachtdienst\n\n**Forschungsfrage:** Wie?")));
    EXPECT_EQ(hilfen::text(b, "SELECT name FROM bereich WHERE id = 'studienplan-P'"), QStringLiteral("Studienplan"));
    EXPECT_EQ(b.legeAn(Plandokument::leitfaden, projekt, jetzt()).id, blatt.id) << "vorhanden: dasselbe Blatt";
    EXPECT_EQ(b.plandokumente(QStringLiteral("P")).size(), 1u);
    b.loesche(BlattId(blatt.id), jetzt());
    EXPECT_NE(b.legeAn(Plandokument::leitfaden, projekt, jetzt()).id, blatt.id) << "gelöscht: ein neues";

    const auto aus = b.planausgabe(blatt, QStringLiteral("<s/>"));
    EXPECT_TRUE(aus.titel.isEmpty());
    ASSERT_EQ(aus.blaetter.size(), 1u);
    EXPECT_TRUE(aus.blaetter[0].ohneNummer);
    EXPECT_EQ(aus.sprache, QStringLiteral("en-US"));
    const auto frei = b.planausgabe(QStringLiteral("# Frei"), QStringLiteral("weg"), QString(), jetzt());
    EXPECT_EQ(frei.sprache, QStringLiteral("de-DE"));
    EXPECT_EQ(frei.blaetter[0].markdown, QStringLiteral("# Frei"));
    EXPECT_EQ(frei.blaetter[0].id.size(), 36);
}

}  // namespace

// The Word documents of the study data, written and read back by pandoc:
// headings, numbered transcript lines, citations and the italic closing
// blocks survive.
#include "LesewerftKern/Ausgabe/Worddatei.hpp"
#include "ausgabehilfen.hpp"
#include "studienhilfen.hpp"

#include <QProcess>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

using Studienausgabe = Studie;

QString alsMarkdown(const QTemporaryDir& ordner, const Arbeitsausgabe& aus, const char* name) {
    const QString pfad = ordner.filePath(QString::fromUtf8(name) + QStringLiteral(".docx"));
    hilfen::schreibeDatei(pfad, wordDatei(aus));
    QProcess p;
    p.start(QString::fromUtf8(PANDOC), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                        QStringLiteral("markdown-smart"), QStringLiteral("--wrap=none"), pfad});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("pandoc: ") + p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Studienausgabe, WordUeberPandoc) {
    if (QString::fromUtf8(PANDOC).isEmpty()) GTEST_FAIL() << "pandoc fehlt: tools/install-deps installiert es.";
    const QString apa = ausgabehilfen::stil("apa");
    ASSERT_FALSE(apa.isEmpty());
    const auto i = interview({"Die Nacht war lang.", "Ich war allein."});
    b.setzeTranskript(i.id, {{QStringLiteral("I"), QStringLiteral("Wie war die Nacht?"), 83400},
                             {QStringLiteral("B"), QStringLiteral("Die Nacht war lang."), {}}});
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("Belastung"), std::nullopt, true, jetzt());
    b.aendereKategorie(k.id, [](Kategorie& x) { x.definition = QStringLiteral("Was schwer fällt."); });
    const auto c = kodiere(i, 1, 2, k.id);
    b.setzeAnker(c.id, true, std::nullopt);
    const auto m = b.legeFallmerkmalAn(QStringLiteral("P"), QStringLiteral("Station"), jetzt());
    b.setzeFallwert(QStringLiteral("Intensiv"), m.id, i.id);
    b.setzeZusammenfassung(QStringLiteral("Eine lange Nacht."), QStringLiteral("P"), i.id, std::nullopt);

    const QString transkript =
        alsMarkdown(ordner, b.transkriptausgabe(QStringLiteral("P"), {i.id}, apa, jetzt()), "transkript");
    EXPECT_TRUE(transkript.contains(QStringLiteral("Transkript I1"))) << transkript.toStdString();
    EXPECT_TRUE(transkript.contains(QStringLiteral("**1**"))) << transkript.toStdString();
    EXPECT_TRUE(transkript.contains(QStringLiteral("I: Wie war die Nacht? *(00:01:23)*"))) << transkript.toStdString();
    EXPECT_TRUE(transkript.contains(QStringLiteral("**2**"))) << transkript.toStdString();

    const QString codebuch =
        alsMarkdown(ordner, b.codebuchausgabe(QStringLiteral("P"), apa, std::nullopt, jetzt()), "codebuch");
    EXPECT_TRUE(codebuch.contains(QStringLiteral("Belastung"))) << codebuch.toStdString();
    EXPECT_TRUE(codebuch.contains(QStringLiteral("**Definition:**"))) << codebuch.toStdString();
    EXPECT_TRUE(codebuch.contains(QString::fromUtf8("(I1, Z. 1–2)"))) << codebuch.toStdString();
    EXPECT_TRUE(codebuch.contains(QStringLiteral("*Induktiv gebildet; 1 Stelle in 1 Interview.*"))) << codebuch.toStdString();

    const QString bericht = alsMarkdown(ordner, b.fallberichtausgabe(QStringLiteral("P"), apa, jetzt()), "bericht");
    EXPECT_TRUE(bericht.contains(QString::fromUtf8("Fälle"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("*Station: Intensiv*"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("Eine lange Nacht."))) << bericht.toStdString();

    auto projekt = b.projekte().front();
    const QString plan =
        alsMarkdown(ordner, b.planausgabe(b.legeAn(Plandokument::transkriptionsregeln, projekt, jetzt()), apa),
                    "plan");
    EXPECT_TRUE(plan.contains(QStringLiteral("Transkriptionsregeln"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QString::fromUtf8("**Wörtlich, leicht geglättet.**"))) << plan.toStdString();
}

}  // namespace

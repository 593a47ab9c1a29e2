// Law texts of the portal and its directory: the hand-made sample laws read
// as their expected texts, however the parser cuts the character data; the
// reading rules case by case; ZIP files packed by python3; the directory and
// its search; fetching over recorded answers.
#include "LesewerftKern/Gesetz/Gesetzabruf.hpp"
#include "LesewerftKern/Gesetz/Gesetzestext.hpp"
#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Netz/Sitzung.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

const QString kDaten = QStringLiteral(GESETZ_DATEN);

QByteArray liesGesetzdatei(const QString& name) {
    QFile f(kDaten + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A ZIP file of the named entries, packed by python3's zipfile.
QByteArray pythonZip(const QList<std::pair<QString, QByteArray>>& eintraege) {
    QJsonArray liste;
    for (const auto& [name, daten] : eintraege)
        liste.append(QJsonArray{name, QString::fromLatin1(daten.toBase64())});
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import base64, io, json, sys, zipfile\n"
                                                  "b = io.BytesIO()\n"
                                                  "with zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                                  "    for n, d in json.load(sys.stdin):\n"
                                                  "        z.writestr(n, base64.b64decode(d))\n"
                                                  "sys.stdout.buffer.write(b.getvalue())\n")});
    p.write(QJsonDocument(liste).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

QJsonObject alsJson(const Gesetzestext& g) {
    QJsonArray normen;
    for (const Normtext& n : g.normen)
        normen.append(QJsonObject{{"bezeichnung", n.bezeichnung},
                                  {"titel", n.titel},
                                  {"absaetze", QJsonArray::fromStringList(n.absaetze)}});
    QJsonObject o{{"abkuerzung", g.abkuerzung}, {"titel", g.titel}, {"stand", g.stand}, {"normen", normen}};
    if (g.jahr) o.insert("jahr", *g.jahr);
    return o;
}

QString satzVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const Kernfehler& e) {
        return e.meldung();
    }
    return QStringLiteral("kein Fehler");
}

const QString kLesefehler = QString::fromUtf8(gesetzLesefehlerSatz);

// One provision around a piece of text markup.
QByteArray eineNorm(const QString& bezeichnung, const QString& content) {
    return (QStringLiteral("<dokumente><norm><metadaten><jurabk>X</jurabk><enbez>") + bezeichnung +
            QStringLiteral("</enbez></metadaten><textdaten><text><Content>") + content +
            QStringLiteral("</Content></text></textdaten></norm></dokumente>"))
        .toUtf8();
}

QStringList absaetzeVon(const QString& content) {
    const Gesetzestext g = gesetzestextAusXml(eineNorm(QStringLiteral("§ 1"), content));
    return g.normen.empty() ? QStringList() : g.normen.front().absaetze;
}

}  // namespace

TEST(Gesetzestext, BeispielgesetzWieErwartet) {
    const Gesetzestext g = gesetzestextAusXml(liesGesetzdatei("beispielgesetz.xml"));
    const QJsonObject erwartet = QJsonDocument::fromJson(liesGesetzdatei("beispielgesetz.json")).object();
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(QJsonDocument(alsJson(g)).toJson().toStdString(), QJsonDocument(erwartet).toJson().toStdString());
}

// Every letter "e" and every "ü" as a character reference: the parser hands
// the text over in pieces, the paragraphs stay the same.
TEST(Gesetzestext, ZeichenverweiseZerteilenNichts) {
    QString xml = QString::fromUtf8(liesGesetzdatei("beispielgesetz.xml"));
    const qsizetype kopf = xml.indexOf(QStringLiteral("<dokumente"));
    QString rumpf = xml.mid(kopf);
    // only in character data: between ">" and "<"
    QString aus;
    bool inMarke = false;
    for (QChar c : rumpf) {
        if (c == u'<') inMarke = true;
        if (!inMarke && c == u'e')
            aus += QStringLiteral("&#101;");
        else if (!inMarke && c == u'ü')
            aus += QStringLiteral("&#252;");
        else if (!inMarke && c == u' ')
            aus += QStringLiteral("&#32;");
        else
            aus += c;
        if (c == u'>') inMarke = false;
    }
    const Gesetzestext ganz = gesetzestextAusXml(liesGesetzdatei("beispielgesetz.xml"));
    const Gesetzestext zerteilt = gesetzestextAusXml((xml.left(kopf) + aus).toUtf8());
    EXPECT_EQ(QJsonDocument(alsJson(zerteilt)).toJson().toStdString(),
              QJsonDocument(alsJson(ganz)).toJson().toStdString());
}

TEST(Gesetzestext, AenderungsgesetzMitArtikeln) {
    const Gesetzestext g = gesetzestextAusXml(liesGesetzdatei("aenderungsgesetz.xml"));
    EXPECT_EQ(g.abkuerzung, QStringLiteral("BspÄndG"));
    EXPECT_EQ(g.jahr, std::optional<int>(1896));
    // Without any typed "Stand" the first non-empty note counts, trimmed.
    EXPECT_EQ(g.stand, QStringLiteral("Zuletzt geändert durch Art. 7 G v. 2.2.2022 I 50"));
    ASSERT_EQ(g.normen.size(), 2u);  // the annex is left out
    EXPECT_EQ(g.normen[0].bezeichnung, QStringLiteral("Art 1"));
    EXPECT_EQ(g.normen[0].absaetze.size(), 2);
    EXPECT_EQ(g.normen[1].titel, QStringLiteral("Inkrafttreten"));
}

TEST(Gesetzestext, Leseregeln) {
    struct Fall {
        const char* name;
        const char* content;
        QStringList absaetze;
    };
    const std::vector<Fall> faelle{
        {"Zeilenumbruch", "<P>Erster Satz.<BR/>Zweiter Satz.</P>", {"Erster Satz.\nZweiter Satz."}},
        {"Listen, verschachtelt",
         "<P>Einleitung:<DL><DT>1.</DT><DD><LA>erstens</LA></DD><DT>2.</DT><DD><LA>zweitens<DL><DT>a)</DT><DD><LA>"
         "innen</LA></DD></DL></LA></DD></DL></P>",
         {"Einleitung:\n1. erstens\n2. zweitens\n   a) innen"}},
        {"Leerraum am Anfang", "<P>\n\t  Text\n\tmit Umbruch  </P>", {"Text mit Umbruch"}},
        {"Leerzeichen im Text bleiben", "<P>a   b</P>", {"a   b"}},
        {"Tabelle: eine Zeile je row",
         "<P><table><tgroup><tbody><row><entry>a</entry><entry>b</entry></row><row><entry>c</entry><entry>d</entry>"
         "</row></tbody></tgroup></table></P>",
         {"a b\nc d"}},
        // The text before a table survives a paragraph element in a cell.
        {"Absatz in einer Zelle",
         "<P>(1) Vorher<table><tgroup><tbody><row><entry><P>x</P></entry><entry>y</entry></row></tbody></tgroup>"
         "</table></P>",
         {"(1) Vorher\nx y"}},
        {"zwei Absätze in einer Zelle",
         "<P><table><tgroup><tbody><row><entry><P>x</P><P>z</P></entry></row></tbody></tgroup></table></P>",
         {"x\nz"}},
        {"Fußnoten, Übersicht, nicht zu lesen",
         "<fussnoten><P>f</P></fussnoten><Footnotes><P>g</P></Footnotes><TOC><P>t</P></TOC><noindex><P>n</P>"
         "</noindex><P>bleibt</P>",
         {"bleibt"}},
        {"Text außerhalb eines Absatzes", "frei<P>drin</P>danach", {"drin"}},
        {"leerer Absatz fällt weg", "<P> </P><P>x</P>", {"x"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(absaetzeVon(QString::fromUtf8(f.content)), f.absaetze) << f.name;
}

TEST(Gesetzestext, WelcheNormenBleiben) {
    struct Fall {
        const char* bezeichnung;
        const char* content;
        bool bleibt;
    };
    for (const Fall& f : std::vector<Fall>{{"Eingangsformel", "<P>x</P>", false},
                                           {"Inhaltsübersicht", "<P>x</P>", false},
                                           {"Anlage 1", "<P>x</P>", false},
                                           {"§ 1a", "<P>x</P>", true},
                                           {"Art 3", "<P>x</P>", true},
                                           {"§ 2", "<P></P>", false}}) {
        const auto g = gesetzestextAusXml(eineNorm(QString::fromUtf8(f.bezeichnung), QString::fromUtf8(f.content)));
        EXPECT_EQ(g.normen.size(), f.bleibt ? 1u : 0u) << f.bezeichnung;
    }
    const auto g = gesetzestextAusXml(eineNorm(QStringLiteral("§\u00A05"), QStringLiteral("<P>x</P>")));
    ASSERT_EQ(g.normen.size(), 1u);
    EXPECT_EQ(g.normen[0].bezeichnung, QStringLiteral("§ 5"));
}

TEST(Gesetzestext, KopfangabenUndStand) {
    // Without langue and date: empty title, no year; the first jurabk counts.
    const auto ohne = gesetzestextAusXml(QByteArrayLiteral(
        "<dokumente><norm><metadaten><jurabk>A</jurabk></metadaten></norm><norm><metadaten><jurabk>B</jurabk>"
        "</metadaten></norm></dokumente>"));
    EXPECT_EQ(ohne.abkuerzung, QStringLiteral("A"));
    EXPECT_TRUE(ohne.titel.isEmpty());
    EXPECT_FALSE(ohne.jahr);
    EXPECT_TRUE(ohne.normen.empty());  // no provision is no error
    // Two untyped state notes: the first non-empty one.
    const auto zwei = gesetzestextAusXml(QByteArrayLiteral(
        "<dokumente><norm><metadaten><standangabe><standkommentar>erste</standkommentar></standangabe>"
        "<standangabe><standkommentar>zweite</standkommentar></standangabe></metadaten></norm></dokumente>"));
    EXPECT_EQ(zwei.stand, QStringLiteral("erste"));
    // The latest amendment wins over a re-promulgation listed before it.
    const auto getypt = gesetzestextAusXml(QByteArrayLiteral(
        "<dokumente><norm><metadaten><standangabe><standtyp>Neuf</standtyp><standkommentar>neu gefasst"
        "</standkommentar></standangabe><standangabe><standtyp>Stand</standtyp><standkommentar>zuletzt geändert"
        "</standkommentar></standangabe></metadaten></norm></dokumente>"));
    EXPECT_EQ(getypt.stand, QStringLiteral("zuletzt geändert"));
    const auto krumm = gesetzestextAusXml(QByteArrayLiteral(
        "<dokumente><norm><metadaten><ausfertigung-datum>19x6-01-01</ausfertigung-datum></metadaten></norm>"
        "</dokumente>"));
    EXPECT_FALSE(krumm.jahr);
}

TEST(Gesetzestext, Fehler) {
    // A document that breaks off gives nothing of what was read.
    QByteArray halb = liesGesetzdatei("beispielgesetz.xml");
    halb.truncate(halb.size() / 2);
    EXPECT_EQ(satzVon([&] { gesetzestextAusXml(halb); }), kLesefehler);
    EXPECT_EQ(satzVon([] { gesetzestext(QByteArrayLiteral("kein zip")); }), kLesefehler);
    const QByteArray ohneXml = pythonZip({{"bild.jpg", "\xFF\xD8\xFF"}});
    ASSERT_FALSE(ohneXml.isEmpty());
    EXPECT_EQ(satzVon([&] { gesetzestext(ohneXml); }), kLesefehler);
    // The billion laughs stay bounded: the parser's expansion limit ends it.
    const QByteArray lachen =
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"hahahahahahahahaha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;"
        "&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<dokumente><norm><textdaten><text><Content><P>&f;</P></Content></text></textdaten></norm></dokumente>";
    EXPECT_EQ(satzVon([&] { gesetzestextAusXml(lachen); }), kLesefehler);
}

TEST(Gesetzestext, ZipWaehltDieErsteXmlDatei) {
    const QByteArray zip = pythonZip({{"b.xml", eineNorm("§ 2", "<P>b</P>")},
                                      {"A.XML", eineNorm("§ 1", "<P>a</P>")},
                                      {"bild.jpg", "\xFF\xD8\xFF"}});
    ASSERT_FALSE(zip.isEmpty());
    const Gesetzestext g = gesetzestext(zip);
    ASSERT_EQ(g.normen.size(), 1u);
    EXPECT_EQ(g.normen[0].bezeichnung, QStringLiteral("§ 1"));
    const Gesetzestext beispiel =
        gesetzestext(pythonZip({{"BJNR990010026.xml", liesGesetzdatei("beispielgesetz.xml")}, {"bild.png", "png"}}));
    EXPECT_EQ(beispiel.normen.size(), 3u);
}

TEST(Gesetzestext, ZuGrosseZipdateiWirdNichtEntpackt) {
    // 64 MiB and one byte of spaces pack small; the declared size refuses it.
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import io, sys, zipfile\n"
                                                                           "b = io.BytesIO()\n"
                                                                           "with zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                                                           "    z.writestr('gross.xml', b' ' * (64 * 1024 * 1024 + 1))\n"
                                                                           "sys.stdout.buffer.write(b.getvalue())\n")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray zip = p.readAllStandardOutput();
    ASSERT_FALSE(zip.isEmpty());
    EXPECT_EQ(satzVon([&] { gesetzestext(zip); }), kLesefehler);
}

TEST(Gesetzestext, BeispieleSindWohlgeformt) {
    for (const QString& name : QDir(kDaten).entryList({QStringLiteral("*.xml")})) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), kDaten + QLatin1Char('/') + name});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << name.toStdString() << p.readAllStandardError().toStdString();
    }
}

TEST(Gesetzverzeichnis, EintraegeAusDemVerzeichnis) {
    const auto liste = gesetzverzeichnis(liesGesetzdatei("gii-toc.xml"));
    std::vector<std::pair<QString, QString>> paare;
    for (const Gesetzeintrag& e : liste) paare.emplace_back(e.titel, e.kennung);
    const std::vector<std::pair<QString, QString>> erwartet{
        {"Beispielpflegegesetz", "bsppflg"},
        {"Sozialgesetzbuch (SGB) Fünftes Buch (V) - Gesetzliche Krankenversicherung", "sgb_5"},
        {"Gesetz über Ärzte", "aerzteg"},
        {"Verordnung", "vo_stern"},
        {"Verordnung *", "vo_leer"},
        {"Anlage 123", "anl"},
        {"Bürgerliches Gesetzbuch", "bgb"},
        {"Einführungsgesetz zum Bürgerlichen Gesetzbuche (BGBEG)", "bgbeg"},
    };
    EXPECT_EQ(paare, erwartet);
    ASSERT_GE(liste.size(), 2u);
    // The address is rebuilt from the portal's base, never the listed host.
    EXPECT_EQ(liste[1].adresse, QUrl(QStringLiteral("https://www.gesetze-im-internet.de/sgb_5/xml.zip")));
    EXPECT_EQ(gesetzseite(QStringLiteral("bgb")), QUrl(QStringLiteral("https://www.gesetze-im-internet.de/bgb/")));
    // A document that breaks off keeps what came before; nonsense gives none.
    QByteArray halb = liesGesetzdatei("gii-toc.xml");
    halb.truncate(halb.indexOf("<item><title>Gesetz über"));
    EXPECT_EQ(gesetzverzeichnis(halb).size(), 2u);
    EXPECT_TRUE(gesetzverzeichnis("kein xml").empty());
}

TEST(Gesetzverzeichnis, Suche) {
    const auto liste = gesetzverzeichnis(liesGesetzdatei("gii-toc.xml"));
    auto kennungen = [&](const char* text) {
        QStringList aus;
        for (const Gesetzeintrag& e : suche(QString::fromUtf8(text), liste)) aus << e.kennung;
        return aus;
    };
    EXPECT_EQ(kennungen("sgb 5").value(0), QStringLiteral("sgb_5"));
    EXPECT_EQ(kennungen("SGB V").value(0), QStringLiteral("sgb_5"));
    EXPECT_EQ(kennungen("bgb"), (QStringList{"bgb", "bgbeg"}));
    EXPECT_EQ(kennungen("kranken"), QStringList{"sgb_5"});
    EXPECT_TRUE(kennungen("kranken vers").isEmpty());
    EXPECT_EQ(kennungen("arzte"), QStringList{"aerzteg"});
    EXPECT_EQ(kennungen("ÄRZTE"), QStringList{"aerzteg"});
    // Equal score: the shorter title first.
    EXPECT_EQ(kennungen("verordnung"), (QStringList{"vo_stern", "vo_leer"}));
    EXPECT_TRUE(kennungen("–").isEmpty());
    EXPECT_TRUE(kennungen(" ").isEmpty());
}

namespace {

struct GesetzAufnahme {
    QTemporaryDir tmp;
    Abrufer abrufer;
    GesetzAufnahme(const QJsonObject& zuordnung, const QMap<QString, QByteArray>& dateien) {
        QDir().mkpath(tmp.filePath(QStringLiteral("a")));
        QFile z(tmp.filePath(QStringLiteral("a/zuordnung.json")));
        z.open(QIODevice::WriteOnly);
        z.write(QJsonDocument(zuordnung).toJson());
        z.close();
        for (auto it = dateien.begin(); it != dateien.end(); ++it) {
            QFile f(tmp.filePath("a/" + it.key()));
            f.open(QIODevice::WriteOnly);
            f.write(it.value());
        }
        abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), std::nullopt)),
                          false, nullptr};
    }
};

template <class Fall>
bool gesetzScheitertMit(const std::function<void()>& f) {
    try {
        f();
    } catch (const Abruffehler& e) {
        return std::holds_alternative<Fall>(e.fall);
    }
    return false;
}

}  // namespace

TEST(Gesetzabruf, VerzeichnisUndGesetz) {
    const QString verzeichnis = QStringLiteral("https://www.gesetze-im-internet.de/gii-toc.xml");
    const QString gesetz = QStringLiteral("https://www.gesetze-im-internet.de/bsppflg/xml.zip");
    GesetzAufnahme a(QJsonObject{{verzeichnis, "toc.xml"}, {gesetz, "gesetz.zip"}},
                     {{"toc.xml", liesGesetzdatei("gii-toc.xml")},
                      {"gesetz.zip", pythonZip({{"BJNR990010026.xml", liesGesetzdatei("beispielgesetz.xml")}})}});
    const auto liste = holeGesetzverzeichnis(a.abrufer);
    ASSERT_FALSE(liste.empty());
    const Gesetzestext g = holeGesetz(a.abrufer, liste.front());
    EXPECT_EQ(g.abkuerzung, QStringLiteral("BspPflG"));
    EXPECT_EQ(g.normen.size(), 3u);
}

TEST(Gesetzabruf, UnlesbareAntworten) {
    const QString verzeichnis = QStringLiteral("https://www.gesetze-im-internet.de/gii-toc.xml");
    const QString gesetz = QStringLiteral("https://www.gesetze-im-internet.de/x/xml.zip");
    const Gesetzeintrag eintrag{QStringLiteral("X"), QStringLiteral("x"), QUrl(gesetz)};
    GesetzAufnahme leer(QJsonObject{{verzeichnis, "toc.xml"}, {gesetz, "gesetz.zip"}},
                        {{"toc.xml", "<items></items>"},
                         {"gesetz.zip", pythonZip({{"g.xml", "<dokumente><norm/></dokumente>"}})}});
    EXPECT_TRUE(gesetzScheitertMit<Abruffehler::Unlesbar>([&] { holeGesetzverzeichnis(leer.abrufer); }));
    // a ZIP without provisions
    EXPECT_TRUE(gesetzScheitertMit<Abruffehler::Unlesbar>([&] { holeGesetz(leer.abrufer, eintrag); }));
    // a damaged ZIP
    QByteArray kaputt = pythonZip({{"g.xml", liesGesetzdatei("beispielgesetz.xml")}});
    kaputt[kaputt.size() / 3] = char(kaputt[kaputt.size() / 3] ^ 0x5A);
    GesetzAufnahme beschaedigt(QJsonObject{{gesetz, "gesetz.zip"}}, {{"gesetz.zip", kaputt}});
    EXPECT_TRUE(gesetzScheitertMit<Abruffehler::Unlesbar>([&] { holeGesetz(beschaedigt.abrufer, eintrag); }));
    GesetzAufnahme gestoert(QJsonObject{{gesetz, "503 gesetz.zip"}}, {{"gesetz.zip", "x"}});
    EXPECT_TRUE(gesetzScheitertMit<Abruffehler::Dienststoerung>([&] { holeGesetz(gestoert.abrufer, eintrag); }));
}

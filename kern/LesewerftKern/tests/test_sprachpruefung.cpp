// The language-check client against a LanguageTool stand-in on 127.0.0.1:
// pieces, annotation, the form, the answers and how hints follow edits.
#include "LesewerftKern/Pruefen/Sprachpruefung.hpp"

#include "hilfen.hpp"
#include "pruefhilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

using Teil = std::map<QString, QString>;

Teil text(const QString& t) { return {{u"text"_qs, t}}; }
Teil markup(int n) { return {{u"markup"_qs, QString(n, u'x')}}; }

// The form fields of a request body, decoded.
std::map<QString, QString> felder(const QByteArray& koerper) {
    std::map<QString, QString> f;
    for (const QByteArray& paar : koerper.split('&')) {
        const qsizetype gleich = paar.indexOf('=');
        f[QString::fromUtf8(paar.left(gleich))] = QString::fromUtf8(QByteArray::fromPercentEncoding(paar.mid(gleich + 1)));
    }
    return f;
}

// The text the service would check: the annotation's parts joined, markup as
// its x-runs.
QString gesendet(const QByteArray& koerper) {
    const QJsonArray teile =
        QJsonDocument::fromJson(felder(koerper)[u"data"_qs].toUtf8()).object().value(u"annotation").toArray();
    QString s;
    for (const QJsonValue& t : teile)
        s += t.toObject().contains(u"text") ? t.toObject().value(u"text").toString() : t.toObject().value(u"markup").toString();
    return s;
}

QByteArray treffer(const QList<std::tuple<int, int, QString, QStringList>>& liste) {
    QJsonArray matches;
    for (const auto& [offset, laenge, nachricht, ersatz] : liste) {
        QJsonArray r;
        for (const QString& e : ersatz) r.append(QJsonObject{{u"value"_qs, e}});
        matches.append(QJsonObject{{u"offset"_qs, offset}, {u"length"_qs, laenge}, {u"message"_qs, nachricht},
                                   {u"replacements"_qs, r}, {u"rule"_qs, QJsonObject{{u"id"_qs, u"X"_qs}}}});
    }
    return QJsonDocument(QJsonObject{{u"matches"_qs, matches}, {u"software"_qs, QJsonObject{}}}).toJson();
}

// `laden` that sends the finished request to the stand-in instead of the
// public host, as the caller's loader would send it there.
Sprachladen zumDienst(const pruefhilfen::Dienst& dienst) {
    return [&dienst](const Sprachanfrage& a) {
        Sprachanfrage b = a;
        EXPECT_EQ(a.adresse, QUrl(u"https://api.languagetool.org/v2/check"_qs));
        b.adresse = QUrl(dienst.adresse(a.adresse.path()));
        return ladeSprachanfrage(b);
    };
}

}  // namespace

TEST(Sprachpruefung, PiecesAreRunsOfWholeParagraphs) {
    const QString a = QString(9999, u'a') + u'\n';
    const QString b = QString(6999, u'b') + u'\n';
    const QString c = QString(3000, u'c');
    EXPECT_EQ(sprachstuecke(a + b + c, 18000), (std::vector<Textbereich>{{0, 17000}, {17000, 3000}}));
    EXPECT_EQ(sprachstuecke(QString(40000, u'a'), 18000), (std::vector<Textbereich>{{0, 40000}}));
    EXPECT_TRUE(sprachstuecke(QString(), 18000).empty());
    // CRLF stays inside its paragraph; U+2028 does not end one.
    EXPECT_EQ(sprachstuecke(u"ab\r\ncd\u2028ef\u2029gh"_qs, 5), (std::vector<Textbereich>{{0, 4}, {4, 6}, {10, 2}}));
}

TEST(Sprachpruefung, AnnotationKeepsEveryUnit) {
    struct Fall {
        QString stueck;
        std::vector<Teil> teile;
    };
    Teil zitat = markup(1);
    zitat[u"interpretAs"_qs] = QString();
    const std::vector<Fall> faelle = {
        {u"Wie \uFFFC gezeigt"_qs, {text(u"Wie "_qs), zitat, text(u" gezeigt"_qs)}},
        {u"ein **Wort** hier"_qs, {text(u"ein "_qs), markup(2), text(u"Wort"_qs), markup(2), text(u" hier"_qs)}},
        {u"## Titel"_qs, {markup(3), text(u"Titel"_qs)}},
        {u"  - Punkt\n12. Zahl"_qs, {markup(4), text(u"Punkt\n"_qs), markup(4), text(u"Zahl"_qs)}},
        {u"> zitiert\nDanach"_qs, {markup(9), text(u"\nDanach"_qs)}},
        {u"a\n```\ncode\n```x\nb"_qs, {text(u"a\n"_qs), markup(13), text(u"\nb"_qs)}},
        {u"__fett__ und _kursiv_ `c`"_qs,
         {markup(2), text(u"fett"_qs), markup(2), text(u" und "_qs), markup(1), text(u"kursiv"_qs), markup(1),
          text(u" "_qs), markup(1), text(u"c"_qs), markup(1)}},
        {QString(), {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(sprachteile(f.stueck), f.teile) << f.stueck.toStdString();
}

TEST(Sprachpruefung, FormEncodingEqualsPythonsQuote) {
    // Random texts from ASCII, umlauts, typographic marks, surrogate pairs.
    const QList<char32_t> vorrat = {u'a', u'Z', u'0', u' ', u'&', u'=', u'+', u'%', u'/', u'?', u'~', u'-', u'.',
                                    u'_', u',', u'*', u'\'', u'(', u'!', u'\n', u'\t', u'"', u'#', u'@', u'ä',
                                    u'ß', 0x201E, 0x201C, 0xFFFC, 0x1F600, 0x00A0, 0x2029};
    QRandomGenerator zufall(4711);
    QStringList texte;
    for (int i = 0; i < 200; ++i) {
        QString t;
        const int n = zufall.bounded(0, 40);
        for (int k = 0; k < n; ++k) {
            const char32_t c = vorrat[zufall.bounded(int(vorrat.size()))];
            t += QString::fromUcs4(&c, 1);
        }
        texte << t;
    }
    QProcess py;
    py.start(u"python3"_qs, {u"-c"_qs, u"import sys,json,urllib.parse\n"
                                       "for t in json.load(sys.stdin): print(urllib.parse.quote(t, safe=''))"_qs});
    ASSERT_TRUE(py.waitForStarted());
    py.write(QJsonDocument(QJsonArray::fromStringList(texte)).toJson());
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished());
    const QList<QByteArray> erwartet = py.readAllStandardOutput().split('\n');
    ASSERT_GE(erwartet.size(), texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i)
        EXPECT_EQ(sprachformular({{u"data"_qs, texte[i]}}), "data=" + erwartet[i]) << texte[i].toStdString();
    EXPECT_EQ(sprachformular({{u"a"_qs, u"de-DE,en-US"_qs}, {u"b"_qs, u"x y"_qs}}), "a=de-DE%2Cen-US&b=x%20y");
}

TEST(Sprachpruefung, HintsFromTheServiceInWholeTextPositions) {
    // Two pieces: the first with a quote line and a code block before its
    // match, the second with a match at its offset 0.
    const QString erstes = u"> Zitat hier\n```\nCode\n```\nDas ist ein Fehlr.\n"_qs;
    const QString zweites = u"Fehlr am Anfang."_qs;
    const QString ganz = erstes + zweites;
    int nummer = 0;
    pruefhilfen::Dienst dienst([&](const QByteArray& anfrage) {
        const QString s = gesendet(pruefhilfen::koerper(anfrage));
        ++nummer;
        if (nummer == 1) {
            EXPECT_EQ(s.size(), erstes.size());
            const int o = int(s.indexOf(u"Fehlr"_qs));
            return pruefhilfen::Antwort{pruefhilfen::http(
                200, treffer({{o, 5, u"Tippfehler?"_qs, {u"Fehlr"_qs, u"Fehler"_qs, u"Fehlt"_qs, u"Fell"_qs, u"Feder"_qs}},
                              {o, 0, u"leer"_qs, {}},
                              {o, 500, u"zu weit"_qs, {}}}))};
        }
        return pruefhilfen::Antwort{
            pruefhilfen::http(200, treffer({{0, 5, u"Noch einer"_qs, {QString(), u"Fehler"_qs}}}))};
    });
    const auto hinweise = sprachhinweise(ganz, erstes.size(), zumDienst(dienst));
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[0], (Sprachhinweis{{ganz.indexOf(u"Fehlr"_qs), 5}, u"Fehlr"_qs, u"Tippfehler?"_qs,
                                          {u"Fehler"_qs, u"Fehlt"_qs, u"Fell"_qs}}));
    EXPECT_EQ(hinweise[1], (Sprachhinweis{{erstes.size(), 5}, u"Fehlr"_qs, u"Noch einer"_qs, {QString(), u"Fehler"_qs}}));

    // The request as the service receives it.
    const QByteArray roh = dienst.anfragen().first();
    EXPECT_TRUE(roh.startsWith("POST /v2/check "));
    const QByteArray kopf = roh.left(roh.indexOf("\r\n\r\n")).toLower();
    EXPECT_TRUE(kopf.contains("content-type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(kopf.contains("user-agent: lesewerft\r"));
    const auto f = felder(pruefhilfen::koerper(roh));
    EXPECT_EQ(f.at(u"language"_qs), u"auto"_qs);
    EXPECT_EQ(f.at(u"preferredVariants"_qs), u"de-DE,en-US"_qs);
    EXPECT_EQ(f.at(u"level"_qs), u"picky"_qs);
    EXPECT_FALSE(gesendet(pruefhilfen::koerper(roh)).contains(u"Zitat"_qs));
    EXPECT_FALSE(gesendet(pruefhilfen::koerper(roh)).contains(u"Code"_qs));
}

TEST(Sprachpruefung, FailuresEndTheWholeCall) {
    struct Fall {
        QByteArray zweite;
        Sprachpruefungsfehler erwartet;
    };
    const std::vector<Fall> faelle = {
        {pruefhilfen::http(429, "{}"), Sprachpruefungsfehler::pause()},
        {pruefhilfen::http(500, "kaputt"), Sprachpruefungsfehler::antwort(500)},
        {pruefhilfen::http(200, "<html>"), Sprachpruefungsfehler::unlesbar()},
        {pruefhilfen::http(200, R"({"matches":[{"offset":0,"length":1,"message":"m"}]})"),
         Sprachpruefungsfehler::unlesbar()},
        {pruefhilfen::http(200, R"({"matches":[{"offset":"0","length":1,"message":"m","replacements":[]}]})"),
         Sprachpruefungsfehler::unlesbar()},
        {"kein http", Sprachpruefungsfehler::antwort(0)},
    };
    for (const Fall& fall : faelle) {
        int nummer = 0;
        pruefhilfen::Dienst dienst([&](const QByteArray&) {
            return pruefhilfen::Antwort{++nummer == 1 ? pruefhilfen::http(200, treffer({{0, 3, u"m"_qs, {}}})) : fall.zweite};
        });
        try {
            sprachhinweise(u"Eins\nZwei"_qs, 5, zumDienst(dienst));
            ADD_FAILURE() << fall.zweite.toStdString();
        } catch (const Sprachpruefungsfehler& f) {
            EXPECT_EQ(f, fall.erwartet) << fall.zweite.toStdString();
            EXPECT_FALSE(f.meldung().isEmpty());
        }
        // Qt repeats a request whose answer is no HTTP at all.
        if (fall.erwartet.status() != 0) EXPECT_EQ(nummer, 2);
    }
    EXPECT_EQ(Sprachpruefungsfehler::pause().meldung(), u"LanguageTool braucht eine Pause. Prüf in einer Minute noch einmal."_qs);
}

TEST(Sprachpruefung, EmptyTextSendsNothing) {
    int aufrufe = 0;
    EXPECT_TRUE(sprachhinweise(QString(), 18000, [&](const Sprachanfrage&) {
                    ++aufrufe;
                    return Sprachantwort{};
                }).empty());
    EXPECT_EQ(aufrufe, 0);
}

TEST(Sprachpruefung, HintsFollowEdits) {
    const Sprachhinweis h{{10, 5}, u"Fehlr"_qs, u"m"_qs, {}};
    struct Fall {
        Textbereich bearbeitet;
        qsizetype delta;
        std::optional<Textbereich> danach;
    };
    const std::vector<Fall> faelle = {
        {{2, 3}, 3, Textbereich{13, 5}},    // insertion before
        {{15, 3}, 3, Textbereich{10, 5}},   // insertion right at the end
        {{10, 3}, 3, Textbereich{13, 5}},   // insertion right at the start
        {{12, 0}, -1, std::nullopt},        // deletion inside
        {{4, 0}, -7, std::nullopt},         // deletion reaching into it
        {{4, 0}, -6, Textbereich{4, 5}},    // deletion ending right before it
        {{11, 1}, 0, std::nullopt},         // replacement inside
    };
    for (const Fall& f : faelle) {
        const auto n = h.nach(f.bearbeitet, f.delta);
        ASSERT_EQ(n.has_value(), f.danach.has_value()) << f.bearbeitet.von << " " << f.delta;
        if (n) EXPECT_EQ(n->bereich, *f.danach);
    }
}

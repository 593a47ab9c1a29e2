// Blog posts: the article as post HTML with its excerpt, the copy document,
// the site address, Ghost's token beside python3-jwt's, the requests with
// their authorisation, the refusal of plain http, and the answers.
#include "LesewerftKern/Einreichung/Beitrag.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include "ausgabehilfen.hpp"
#include "hilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace LesewerftKern;
using ausgabehilfen::blatt;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

const QDateTime beitragszeit = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 12, 750), QTimeZone::utc());
const QString ghostSchluessel = QStringLiteral("6489a1b2c3d4e5f60718293a:0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0");

Arbeitsausgabe beitragsausgabe(std::vector<Textblatt> blaetter, const char* sprache = "de-DE",
                               const char* stil = "apa", QString quellen = QStringLiteral("[]"),
                               QHash<QString, QString> kennungen = {}) {
    return Arbeitsausgabe(QStringLiteral("Titel"), std::move(blaetter), std::move(quellen), ausgabehilfen::stil(stil),
                          q(sprache), false, std::move(kennungen));
}

QJsonObject koerperVon(const Anfrage& a) { return QJsonDocument::fromJson(a.koerper).object(); }

TEST(Beitrag, AbsatzartenWerdenHtml) {
    const auto b = beitrag(beitragsausgabe({blatt("A", Lage::haupt,
                                                  q("# Titel des Artikels\n\n"
                                                    "- eins\n- zwei\n\n1. drei\n\n"
                                                    "###### Tief\n\n"
                                                    "> Ein Zitat\n\n"
                                                    "Text mit ***beidem*** und [Link](https://example.org/?a=1&b=2) "
                                                    "und https://nackt.example.org bleibt.\n\n"
                                                    "![Bild](bild.png)\n\n"
                                                    "Ende <frei> & \"so\"."))}),
                           std::nullopt);
    EXPECT_EQ(b.html,
              q("<ul><li>eins</li><li>zwei</li></ul><ol><li>drei</li></ol>"
                "<h4>Tief</h4>"
                "<blockquote><p>Ein Zitat</p></blockquote>"
                "<p>Text mit <strong><em>beidem</em></strong> und <a href=\"https://example.org/?a=1&amp;b=2\">Link</a> "
                "und https://nackt.example.org bleibt.</p>"
                "<p>Ende &lt;frei&gt; &amp; &quot;so&quot;.</p>"));
    EXPECT_TRUE(b.auszug.isEmpty());
}

TEST(Beitrag, AuszugAusDemVorspannUndFussnotenBleibenDraussen) {
    QString lang;
    while (lang.size() < 400) lang += QStringLiteral("Pflege ");
    lang = lang.left(400);
    const QString quellen = QLatin1Char('[') + ausgabehilfen::quelleCsl("Q1", "Meyer", 2020, "Studie") + QLatin1Char(']');
    const auto b = beitrag(beitragsausgabe({blatt("V", Lage::haupt, q("# Vorspann\n\n") + lang),
                                            blatt("T", Lage::haupt, q("Wie gezeigt [@meyer2020]."))},
                                           "en-US", "chicago-note-bibliography", quellen, {{q("meyer2020"), q("Q1")}}),
                           QStringLiteral("V"));
    EXPECT_EQ(zeichenzahl(b.auszug), 300);
    EXPECT_TRUE(b.auszug.endsWith(QChar(0x2026)));
    EXPECT_EQ(b.auszug.chopped(1), lang.left(299));
    EXPECT_FALSE(b.auszug.contains(QLatin1String("Vorspann")));
    EXPECT_FALSE(b.html.contains(QLatin1String("Pflege")));
    // The footnote's citation stays out; the bibliography comes under
    // "Sources" for an English article.
    EXPECT_TRUE(b.html.startsWith(QLatin1String("<p>Wie gezeigt.</p><h2>Sources</h2><ul><li>"))) << b.html.toStdString();
    EXPECT_TRUE(b.html.endsWith(QLatin1String("</li></ul>")));
    EXPECT_TRUE(b.html.contains(QLatin1String("Meyer")));
}

TEST(Beitrag, DeutschesVerzeichnisMitVerlinktenAdressen) {
    const QString quellen = QStringLiteral(
        R"([{"id":"W1","type":"webpage","title":"Sturzprophylaxe","URL":"https://example.org/a?b=1&c=2",)"
        R"("author":[{"family":"Meyer","given":"Anna"}],"issued":{"date-parts":[[2020]]}}])");
    const auto b = beitrag(beitragsausgabe({blatt("T", Lage::haupt, q("Siehe [@w1]."))}, "de-DE", "apa", quellen,
                                           {{q("w1"), q("W1")}}),
                           std::nullopt);
    EXPECT_TRUE(b.html.contains(q("</p><h2>Quellen</h2><ul><li>"))) << b.html.toStdString();
    EXPECT_TRUE(b.html.contains(q("<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>")))
        << b.html.toStdString();
    EXPECT_TRUE(b.html.endsWith(q("</li></ul>")));
}

TEST(Beitrag, AuszugZaehltZeichenNichtCodeEinheiten) {
    // 310 family emoji: each one character of several UTF-16 code units.
    QString text;
    for (int i = 0; i < 310; ++i) text += QString::fromUtf8("👩‍👩‍👧");
    const auto b = beitrag(beitragsausgabe({blatt("V", Lage::haupt, text)}), QStringLiteral("V"));
    EXPECT_EQ(zeichenzahl(b.auszug), 300);
    EXPECT_EQ(b.auszug, [&] {
        QString s;
        for (int i = 0; i < 299; ++i) s += QString::fromUtf8("👩‍👩‍👧");
        return s + QChar(0x2026);
    }());
}

TEST(Beitrag, ZumKopieren) {
    EXPECT_EQ(zumKopieren(q("A & B"), q("<p>x</p>"), q("kurz <so>")),
              q("<meta charset=\"utf-8\"><h1>A &amp; B</h1><p><em>kurz &lt;so&gt;</em></p><p>x</p>"));
    EXPECT_EQ(zumKopieren(q("T"), q("<p>x</p>"), QString()), q("<meta charset=\"utf-8\"><h1>T</h1><p>x</p>"));
}

TEST(Beitrag, Seitenadresse) {
    struct Fall {
        const char* getippt;
        const char* wurzel;  // nullptr: none
    };
    const Fall faelle[] = {
        {"meinblog.de", "https://meinblog.de"},
        {"  https://meinblog.de/ghost/ \n", "https://meinblog.de"},
        {"https://meinblog.de/ghost", "https://meinblog.de"},
        {"https://meinblog.de:8443/blog/ghost/#/posts", "https://meinblog.de:8443/blog"},
        {"https://user:pw@meinblog.de/wp-admin/index.php?x=1", "https://meinblog.de"},
        {"http://meinblog.de/wp-login.php", "http://meinblog.de"},
        {"https://meinblog.de/blog/", "https://meinblog.de/blog"},
        {"ftp://meinblog.de", nullptr},
        {"HTTPS://meinblog.de", nullptr},
        {"https://localhost", nullptr},
        {"   ", nullptr},
    };
    for (const Fall& f : faelle) {
        const auto u = seitenadresse(q(f.getippt));
        if (!f.wurzel) {
            EXPECT_FALSE(u) << f.getippt;
            continue;
        }
        ASSERT_TRUE(u) << f.getippt;
        EXPECT_EQ(u->toString(), q(f.wurzel)) << f.getippt;
    }
}

TEST(Beitrag, GhostTokenGleichtPyJwt) {
    const auto token = ghostToken(QStringLiteral(" \t") + ghostSchluessel + QStringLiteral("\n"), beitragszeit);
    ASSERT_TRUE(token);
    const qint64 iat = beitragszeit.toSecsSinceEpoch();
    const QString skript = QStringLiteral(
                               "import jwt,sys\n"
                               "kid,geheim=sys.argv[1].split(':')\n"
                               "sys.stdout.write(jwt.encode({'aud':'/admin/','exp':%1,'iat':%2},bytes.fromhex(geheim),"
                               "algorithm='HS256',headers={'kid':kid}))\n")
                               .arg(iat + 300)
                               .arg(iat);
    const auto lauf = dateihilfen::laufe(QStringLiteral("/usr/bin/python3"),
                                         {QStringLiteral("-c"), skript, ghostSchluessel});
    ASSERT_EQ(lauf.code, 0) << lauf.fehler.toStdString();
    EXPECT_EQ(token->toUtf8(), lauf.aus);

    const QStringList teile = token->split(QLatin1Char('.'));
    ASSERT_EQ(teile.size(), 3);
    EXPECT_FALSE(token->contains(QLatin1Char('=')));
    const QJsonObject angaben = QJsonDocument::fromJson(
        QByteArray::fromBase64(teile[1].toLatin1(), QByteArray::Base64UrlEncoding)).object();
    EXPECT_EQ(angaben.value(QStringLiteral("exp")).toInteger() - angaben.value(QStringLiteral("iat")).toInteger(), 300);
    EXPECT_EQ(angaben.value(QStringLiteral("iat")).toInteger(), iat);  // the fraction cut off
}

TEST(Beitrag, UnbrauchbareSchluesselGebenNichts) {
    const char* falsch[] = {"abc:", ":00ff", "abc:00ff:11", "abc:0ff", "abc:00fg", "abc", "", "abc:+0ff"};
    const QUrl seite(QStringLiteral("https://meinblog.de"));
    for (const char* s : falsch) {
        EXPECT_FALSE(ghostToken(q(s), beitragszeit)) << s;
        EXPECT_FALSE(anfrage(Plattform::ghost, seite, q("/ghost/api/admin/site/"), q(s), std::nullopt, beitragszeit)) << s;
        EXPECT_FALSE(beitragsanfrage(Plattform::ghost, seite, q(s), std::nullopt, q("T"), q("<p/>"), QString(), false,
                                     std::nullopt, std::nullopt, beitragszeit))
            << s;
    }
}

TEST(Beitrag, GhostAnfragen) {
    const QUrl seite(QStringLiteral("https://meinblog.de/blog"));
    const auto neu = beitragsanfrage(Plattform::ghost, seite, ghostSchluessel, std::nullopt, q("Titel"), q("<p>x</p>"),
                                     QString(), false, std::nullopt, std::nullopt, beitragszeit);
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->methode, QByteArray("POST"));
    EXPECT_EQ(neu->adresse.toString(), q("https://meinblog.de/blog/ghost/api/admin/posts/?source=html"));
    EXPECT_EQ(*neu->kopf("Authorization"), "Ghost " + ghostToken(ghostSchluessel, beitragszeit)->toUtf8());
    EXPECT_EQ(*neu->kopf("Accept-Version"), QByteArray("v5.0"));
    EXPECT_EQ(*neu->kopf("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(neu->frist, std::chrono::seconds(60));
    const QJsonObject post = koerperVon(*neu).value(QStringLiteral("posts")).toArray().first().toObject();
    EXPECT_EQ(post, (QJsonObject{{q("title"), q("Titel")}, {q("html"), q("<p>x</p>")}, {q("status"), q("draft")}}));

    const auto update = beitragsanfrage(Plattform::ghost, seite, ghostSchluessel, std::nullopt, q("Titel"), q("<p>y</p>"),
                                        q("kurz"), false, q("64a1"), q("2026-12-15T09:00:00.000Z"), beitragszeit);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->methode, QByteArray("PUT"));
    EXPECT_EQ(update->adresse.toString(), q("https://meinblog.de/blog/ghost/api/admin/posts/64a1/?source=html"));
    EXPECT_EQ(koerperVon(*update).value(QStringLiteral("posts")).toArray().first().toObject(),
              (QJsonObject{{q("title"), q("Titel")},
                           {q("html"), q("<p>y</p>")},
                           {q("custom_excerpt"), q("kurz")},
                           {q("updated_at"), q("2026-12-15T09:00:00.000Z")}}));

    const auto veroeffentlicht = beitragsanfrage(Plattform::ghost, seite, ghostSchluessel, std::nullopt, q("T"), q("h"),
                                                 QString(), true, q("64a1"), std::nullopt, beitragszeit);
    EXPECT_EQ(koerperVon(*veroeffentlicht).value(q("posts")).toArray().first().toObject().value(q("status")),
              q("published"));

    const auto lesen = anfrage(Plattform::ghost, seite, q("/ghost/api/admin/posts/64a1/"), ghostSchluessel, std::nullopt,
                               beitragszeit);
    ASSERT_TRUE(lesen);
    EXPECT_EQ(lesen->methode, QByteArray("GET"));
    EXPECT_TRUE(lesen->koerper.isEmpty());
    EXPECT_EQ(lesen->adresse.toString(), q("https://meinblog.de/blog/ghost/api/admin/posts/64a1/"));
}

TEST(Beitrag, WordpressAnfragen) {
    const QUrl api(QStringLiteral("https://meinblog.de/wp-json/"));
    const auto neu = beitragsanfrage(Plattform::wordpress, api, q("ab cd ef"), q(" \tanna "), q("T"), q("<p>x</p>"),
                                     q("kurz"), true, std::nullopt, std::nullopt, beitragszeit);
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->methode, QByteArray("POST"));
    EXPECT_EQ(neu->adresse.toString(), q("https://meinblog.de/wp-json/wp/v2/posts"));
    EXPECT_EQ(*neu->kopf("Authorization"), "Basic " + QByteArray("anna:ab cd ef").toBase64());
    EXPECT_EQ(koerperVon(*neu), (QJsonObject{{q("title"), q("T")},
                                             {q("content"), q("<p>x</p>")},
                                             {q("excerpt"), q("kurz")},
                                             {q("status"), q("publish")}}));

    const auto update = beitragsanfrage(Plattform::wordpress, api, q("pw"), q("anna"), q("T"), q("h"), QString(), false,
                                        q("42"), q("ignoriert"), beitragszeit);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->methode, QByteArray("POST"));
    EXPECT_EQ(update->adresse.toString(), q("https://meinblog.de/wp-json/wp/v2/posts/42"));
    EXPECT_EQ(koerperVon(*update), (QJsonObject{{q("title"), q("T")}, {q("content"), q("h")}}));

    const auto entwurf = beitragsanfrage(Plattform::wordpress, api, q("pw"), q("anna"), q("T"), q("h"), QString(), false,
                                         std::nullopt, std::nullopt, beitragszeit);
    EXPECT_EQ(koerperVon(*entwurf).value(q("status")), q("draft"));

    for (const std::optional<QString>& name : {std::optional<QString>{}, std::optional<QString>{q(" \t ")}}) {
        EXPECT_FALSE(anfrage(Plattform::wordpress, api, q("wp/v2/users/me"), q("pw"), name, beitragszeit));
        EXPECT_FALSE(beitragsanfrage(Plattform::wordpress, api, q("pw"), name, q("T"), q("h"), QString(), false,
                                     std::nullopt, std::nullopt, beitragszeit));
    }
}

TEST(Beitrag, ZugangNurVerschluesseltOderAufDiesemRechner) {
    struct Fall {
        const char* adresse;
        bool erlaubt;
    };
    const Fall faelle[] = {{"http://meinblog.de/wp-json/", false},     {"HTTP://meinblog.de/wp-json/", false},
                           {"https://meinblog.de/wp-json/", true},     {"http://localhost:8080/wp-json/", true},
                           {"http://127.0.0.1/wp-json/", true},        {"http://[::1]:2368/wp-json/", true},
                           {"http://localhost.meinblog.de/wp-json/", false}};
    for (const Fall& f : faelle) {
        const QUrl api(q(f.adresse));
        EXPECT_EQ(unverschluesselt(api), !f.erlaubt) << f.adresse;
        for (Plattform p : Plattformen::allCases) {
            const QString zugang = p == Plattform::ghost ? ghostSchluessel : q("pw");
            EXPECT_EQ(anfrage(p, api, q("wp/v2/users/me"), zugang, q("anna"), beitragszeit).has_value(), f.erlaubt)
                << f.adresse;
            EXPECT_EQ(beitragsanfrage(p, api, zugang, q("anna"), q("T"), q("h"), QString(), false, std::nullopt,
                                      std::nullopt, beitragszeit)
                          .has_value(),
                      f.erlaubt)
                << f.adresse;
        }
    }
    EXPECT_EQ(unverschluesseltSatz, q("Lesewerft schickt deinen Zugang nur verschlüsselt. Trag die Adresse deiner Seite "
                                      "mit https:// ein."));
}

TEST(Beitrag, GhostStandUndWordpressApi) {
    EXPECT_EQ(ghostStand(R"({"posts":[{"id":"a","updated_at":"2026-12-15T09:00:00.000Z"},{"id":"b"}]})"),
              q("2026-12-15T09:00:00.000Z"));
    for (const char* falsch : {R"({"posts":[]})", R"({"posts":[{"updated_at":5}]})", R"({"posts":{}})", "[]", "kaputt",
                               R"({"posts":["x"]})"})
        EXPECT_FALSE(ghostStand(falsch)) << falsch;

    EXPECT_FALSE(wordpressApi(std::nullopt));
    EXPECT_EQ(wordpressApi(q(R"(<https://meinblog.de/wp-json/wp/v2/pages/2>; rel="alternate"; type="application/json", )"
                             R"(<https://meinblog.de/wp-json/>; rel="https://api.w.org/")")),
              QUrl(q("https://meinblog.de/wp-json/")));
    EXPECT_EQ(wordpressApi(q(R"(<https://meinblog.de/?rest_route=/> ;rel="https://api.w.org/")")),
              QUrl(q("https://meinblog.de/?rest_route=/")));
    EXPECT_FALSE(wordpressApi(q(R"(<https://meinblog.de/wp-json/>; rel="https://apixw.org/")")));
    EXPECT_FALSE(wordpressApi(q(R"(<https://meinblog.de/>; rel="alternate")")));
}

TEST(Beitrag, Antworten) {
    const QUrl seite(QStringLiteral("https://meinblog.de/blog"));
    const auto wp = beitragsantwort(Plattform::wordpress, seite,
                                    R"({"id":42,"status":"publish","link":"https://meinblog.de/blog/?p=42"})", beitragszeit);
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->id, q("42"));
    EXPECT_EQ(wp->editor.toString(), q("https://meinblog.de/blog/wp-admin/post.php?post=42&action=edit"));
    EXPECT_TRUE(wp->veroeffentlicht);
    EXPECT_EQ(wp->adresse, QUrl(q("https://meinblog.de/blog/?p=42")));
    EXPECT_EQ(wp->am, beitragszeit);

    const auto entwurf = beitragsantwort(Plattform::wordpress, seite, R"({"id":7,"status":"draft","link":"https://x.de/"})",
                                         beitragszeit);
    ASSERT_TRUE(entwurf);
    EXPECT_FALSE(entwurf->veroeffentlicht);
    EXPECT_FALSE(entwurf->adresse);
    EXPECT_FALSE(beitragsantwort(Plattform::wordpress, seite, R"({"id":"42"})", beitragszeit));
    EXPECT_FALSE(beitragsantwort(Plattform::wordpress, seite, R"({"id":4.5})", beitragszeit));

    const auto ghost =
        beitragsantwort(Plattform::ghost, seite, R"({"posts":[{"id":"64a1","status":"published"}]})", beitragszeit);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->id, q("64a1"));
    EXPECT_EQ(ghost->editor.toString(), q("https://meinblog.de/blog/ghost/#/editor/post/64a1"));
    EXPECT_TRUE(ghost->veroeffentlicht);
    EXPECT_FALSE(ghost->adresse);  // published, but no "url"
    for (const char* falsch : {R"({"posts":[]})", R"({"posts":[{"id":5}]})", R"({"id":"x"})", "kaputt"})
        EXPECT_FALSE(beitragsantwort(Plattform::ghost, seite, falsch, beitragszeit)) << falsch;

    // The stored form comes back equal.
    EXPECT_EQ(Beitrag::ausKodiert(wp->kodiert()), wp);
    EXPECT_EQ(Beitrag::ausKodiert(ghost->kodiert()), ghost);
    EXPECT_FALSE(ghost->kodiert().contains(q("adresse")));
    EXPECT_EQ(Plattformen::ausRawValue(q("wordpress")), Plattform::wordpress);
    EXPECT_EQ(Plattformen::titel(Plattform::wordpress), q("WordPress"));
}

}  // namespace

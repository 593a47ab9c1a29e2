// The HTTP client against a server on 127.0.0.1 (status classes, bodies that
// are not UTF-8, time-out, headers, cookies) and against recorded answers of
// the real services (records by identifier, retraction notes, styles).
#include "LesewerftKern/Netz/Abrufer.hpp"

#include "hilfen.hpp"
#include "netzhilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace LesewerftKern;
using netzhilfen::Probedienst;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);

const QByteArray kaputt = QByteArray("ab\xff\xfe" "cd", 6);

template <class Fall>
bool scheitertMit(const std::function<void()>& f) {
    try {
        f();
    } catch (const Abruffehler& e) {
        return std::holds_alternative<Fall>(e.fall);
    }
    return false;
}

// Answers by path: "/s/<status>" with body "k<status>", "/kaputt/<status>"
// with bytes that are not UTF-8, "/still" never.
QByteArray nachPfad(const QByteArray& anfrage) {
    const QByteArray pfad = anfrage.split(' ').value(1);
    if (pfad == "/still") return {};
    const QList<QByteArray> teile = pfad.split('/');
    const int status = teile.value(2).toInt();
    if (teile.value(1) == "kaputt") return Probedienst::antwort(status, kaputt);
    if (teile.value(1) == "keks")
        return Probedienst::antwort(200, "ok", "Set-Cookie: sitzung=abc; Path=/\r\n");
    if (status == 429) return Probedienst::antwort(429, "langsam", "Retry-After: 7\r\n");
    return Probedienst::antwort(status, "k" + QByteArray::number(status));
}

Abrufer echterAbrufer() { return Abrufer{Sitzung::ohneCookies(), false, nullptr}; }

}  // namespace

TEST(Abrufer, StatusklassenDerTextabfrage) {
    Probedienst dienst(nachPfad);
    const Abrufer a = echterAbrufer();
    EXPECT_EQ(a.text(dienst.adresse("/s/200")), QStringLiteral("k200"));
    EXPECT_EQ(a.text(dienst.adresse("/s/201")), QStringLiteral("k201"));
    EXPECT_EQ(a.text(dienst.adresse("/s/204")), QString());
    EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { a.text(dienst.adresse("/s/404")); }));
    try {
        a.text(dienst.adresse("/s/500"));
        FAIL();
    } catch (const Abruffehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Dienst gestört (500)"));
    }
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.text(dienst.adresse("/kaputt/200")); }));
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.text(QStringLiteral("kein adresse")); }));
}

TEST(Abrufer, EingeordneteAntwort) {
    Probedienst dienst(nachPfad);
    const Abrufer a = echterAbrufer();
    struct Fall {
        const char* pfad;
        Abrufantwort erwartet;
    };
    const QString ersetzt = QStringLiteral("ab\uFFFD\uFFFDcd");
    const std::vector<Fall> faelle = {
        {"/s/200", Abrufantwort::text(QStringLiteral("k200"))},
        {"/s/429", Abrufantwort::zuViele(QStringLiteral("langsam"))},
        {"/s/503", Abrufantwort::status(503, QStringLiteral("k503"))},
        {"/s/400", Abrufantwort::status(400, QStringLiteral("k400"))},
        {"/kaputt/429", Abrufantwort::zuViele(ersetzt)},
        {"/kaputt/500", Abrufantwort::status(500, ersetzt)},
    };
    for (const auto& f : faelle) {
        const Abrufantwort r = a.antwort(dienst.adresse(QString::fromLatin1(f.pfad)));
        EXPECT_TRUE(r == f.erwartet) << f.pfad << " " << r.koerper.toStdString();
    }
    EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { a.antwort(dienst.adresse("/s/404")); }));
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.antwort(dienst.adresse("/kaputt/200")); }));
}

TEST(Abrufer, RohAntwortScheitertNie) {
    Probedienst dienst(nachPfad);
    const Abrufer a = echterAbrufer();
    EXPECT_EQ(a.rohAntwort(dienst.adresse("/s/503")), std::make_pair(503, QStringLiteral("k503")));
    EXPECT_EQ(a.rohAntwort(dienst.adresse("/kaputt/200")), std::make_pair(200, QStringLiteral("ab\uFFFD\uFFFDcd")));
    EXPECT_EQ(a.rohAntwort(QStringLiteral("kein adresse")), std::make_pair(0, QString()));
    // A port on which nobody listens: no connection.
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost, 0);
    const quint16 port = frei.serverPort();
    frei.close();
    EXPECT_EQ(a.rohAntwort(QStringLiteral("http://127.0.0.1:%1/").arg(port)), std::make_pair(0, QString()));
    EXPECT_TRUE(scheitertMit<Abruffehler::KeinNetz>([&] { a.text(QStringLiteral("http://127.0.0.1:%1/").arg(port)); }));
}

TEST(Abrufer, ZeitlimitGibtKeinNetz) {
    Probedienst dienst(nachPfad);
    const Abrufer a{Sitzung::neu(std::chrono::milliseconds(300)), false, nullptr};
    EXPECT_TRUE(scheitertMit<Abruffehler::KeinNetz>([&] { a.text(dienst.adresse("/still")); }));
    EXPECT_EQ(a.rohAntwort(dienst.adresse("/still")), std::make_pair(0, QString()));
}

TEST(Abrufer, KennungDesNutzersAcceptNurWennGenanntUndKeineKekse) {
    Probedienst dienst(nachPfad);
    const Abrufer a = echterAbrufer();
    a.text(dienst.adresse("/keks"));
    a.text(QUrl(dienst.adresse("/s/200")), QByteArrayLiteral("application/vnd.citationstyles.csl+json"));
    a.text(dienst.adresse("/s/200"));
    const auto anfragen = dienst.anfragen();
    ASSERT_EQ(anfragen.size(), 3);
    for (const QByteArray& anfrage : anfragen) {
        EXPECT_EQ(netzhilfen::kopf(anfrage, "User-Agent").value_or(""), QByteArray("Lesewerft/0.1 (Linux)"));
        EXPECT_FALSE(netzhilfen::kopf(anfrage, "Cookie").has_value()) << anfrage.toStdString();
    }
    EXPECT_FALSE(netzhilfen::kopf(anfragen[0], "Accept").has_value());
    EXPECT_EQ(netzhilfen::kopf(anfragen[1], "Accept").value_or(""), QByteArray("application/vnd.citationstyles.csl+json"));
    EXPECT_FALSE(netzhilfen::kopf(anfragen[2], "Accept").has_value());
}

namespace {

// A client on recorded answers; the log shows which requests went unanswered.
struct Aufgezeichnet {
    QTemporaryDir tmp;
    Abrufer abrufer;
    explicit Aufgezeichnet(const QJsonObject& zuordnung, const QMap<QString, QByteArray>& dateien = {}) {
        hilfen::schreibeDatei(tmp.filePath(QStringLiteral("a/zuordnung.json")), QJsonDocument(zuordnung).toJson());
        for (auto it = dateien.begin(); it != dateien.end(); ++it) hilfen::schreibeDatei(tmp.filePath("a/" + it.key()), it.value());
        abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("anfragen.txt"))),
                          false, nullptr};
    }
    QString log() const { return QString::fromUtf8(hilfen::liesDatei(tmp.filePath("anfragen.txt"))); }
};

Rechenkern::Kennung doi(const char* d) { return Rechenkern::Kennung{Rechenkern::Kennung::doi{d}}; }
Rechenkern::Kennung pmid(const char* d) { return Rechenkern::Kennung{Rechenkern::Kennung::pmid{d}}; }

}  // namespace

TEST(Abrufer, DoiUeberCrossrefOhneZusammenfassung) {
    const QString datei = aufnahmen + "/crossref/transform_csl_json_10.1126_science.169.3946.635.json";
    Aufgezeichnet a(QJsonObject{{"https://api.crossref.org/works/10.1126/science.169.3946.635/transform/application/"
                                 "vnd.citationstyles.csl+json",
                                 datei}});
    const QString eintrag = a.abrufer.eintrag(doi("10.1126/science.169.3946.635"));
    const auto j = nlohmann::json::parse(eintrag.toStdString());
    EXPECT_EQ(j.at("title"), "The Structure of Ordinary Water");
    EXPECT_FALSE(j.contains("abstract"));
    EXPECT_TRUE(a.log().isEmpty());
}

TEST(Abrufer, OhneZusammenfassungNimmtNurDieZusammenfassung) {
    const Abrufer ohne{nullptr, false, nullptr};
    const Abrufer mit{nullptr, true, nullptr};
    const QString ohneFeld = QStringLiteral("{\"title\":  \"A\", \"z\":1}");
    EXPECT_EQ(ohne.ohneZusammenfassung(ohneFeld), ohneFeld);  // byte for byte
    const QString mitFeld = QStringLiteral("{\"title\":\"A\",\"abstract\":\"B\"}");
    EXPECT_EQ(ohne.ohneZusammenfassung(mitFeld), QStringLiteral("{\"title\":\"A\"}"));
    EXPECT_EQ(mit.ohneZusammenfassung(mitFeld), mitFeld);
    EXPECT_EQ(ohne.ohneZusammenfassung(QStringLiteral("\"abstract\" kein json")), QStringLiteral("\"abstract\" kein json"));
}

TEST(Abrufer, DoiNichtBeiCrossref_DannDoiOrgMitHtmlIstNichtGefunden) {
    Aufgezeichnet a(QJsonObject{
        {"https://api.crossref.org/works/10.9999/x%3Cy/transform/application/vnd.citationstyles.csl+json",
         "404 " + aufnahmen + "/crossref/work_not_found_404.txt"},
        {"https://doi.org/10.9999/x%3Cy", aufnahmen + "/doi/unknown_doi_404.html"},
    });
    EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { a.abrufer.eintrag(doi("10.9999/x<y")); }));
    EXPECT_TRUE(a.log().isEmpty()) << a.log().toStdString();
}

TEST(Abrufer, CrossrefGestoert_KeinZweiterVersuch) {
    Aufgezeichnet a(QJsonObject{{"https://api.crossref.org/works/*", "500 leer.txt"}}, {{"leer.txt", "x"}});
    try {
        a.abrufer.eintrag(doi("10.1/a"));
        FAIL();
    } catch (const Abruffehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Dienst gestört (500)"));
    }
    EXPECT_TRUE(a.log().isEmpty());  // doi.org was never asked
}

TEST(Abrufer, PmidAusZiffernSonstOhneAnfrage) {
    Aufgezeichnet a(QJsonObject{});
    for (const char* p : {"12a", "", " 1", "١٢"})
        EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { a.abrufer.eintrag(pmid(p)); })) << p;
    EXPECT_TRUE(a.abrufer.pubmed({QStringLiteral("x")}).isEmpty());
    EXPECT_TRUE(a.log().isEmpty());
}

TEST(Abrufer, CrossrefSucheSendetHoechstens600Zeichen) {
    Aufgezeichnet a(QJsonObject{{"https://api.crossref.org/works?query.bibliographic=*",
                                 aufnahmen + "/crossref/search_query_rows2.json"}});
    const QString lang = QStringLiteral("a b") + QString(997, QLatin1Char('x'));
    EXPECT_FALSE(a.abrufer.crossrefSuche(lang).isEmpty());
    Aufgezeichnet leer(QJsonObject{});
    EXPECT_THROW(leer.abrufer.crossrefSuche(lang), Abruffehler);
    const QString log = leer.log().trimmed();
    EXPECT_TRUE(log.startsWith("https://api.crossref.org/works?query.bibliographic=a%20b" + QString(597, QLatin1Char('x')) + "&rows=5&select=DOI,"))
        << log.toStdString();
}

TEST(Abrufer, Rueckzug) {
    const QString korrektur = aufnahmen + "/crossref/work_10.1371_journal.pone.0033693_correction.json";
    Aufgezeichnet a(
        QJsonObject{
            {"https://api.crossref.org/works/10.1371/korrektur", korrektur},
            {"https://api.crossref.org/works/10.1/zurueck", "zurueck.json"},
            {"https://api.crossref.org/works/10.1/gross", "gross.json"},
            {"https://api.crossref.org/works/10.1/ohne", "ohne.json"},
            {"https://api.crossref.org/works/10.1/kaputt", "kaputt.json"},
            {"https://api.crossref.org/works/10.1/fehlt", "404 kaputt.json"},
        },
        {{"zurueck.json", R"({"message":{"updated-by":[{"type":"correction"},{"x":1},{"type":"retraction"}]}})"},
         {"gross.json", R"({"message":{"updated-by":[{"type":"Retraction"}]}})"},
         {"ohne.json", R"({"message":{}})"},
         {"kaputt.json", R"({"nachricht":{}})"}});
    EXPECT_FALSE(a.abrufer.istZurueckgezogen("10.1371/korrektur"));
    EXPECT_TRUE(a.abrufer.istZurueckgezogen("10.1/zurueck"));
    EXPECT_FALSE(a.abrufer.istZurueckgezogen("10.1/gross"));
    EXPECT_FALSE(a.abrufer.istZurueckgezogen("10.1/ohne"));
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.istZurueckgezogen("10.1/kaputt"); }));
    EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { a.abrufer.istZurueckgezogen("10.1/fehlt"); }));
}

TEST(Abrufer, StilnameUndStilantwort) {
    Aufgezeichnet a(QJsonObject{{"https://www.zotero.org/styles/apa", "apa.csl"},
                                {"https://www.zotero.org/styles/html", "seite.html"}},
                    {{"apa.csl", "<?xml version=\"1.0\"?><style xmlns=\"http://purl.org/net/xbiblio/csl\"/>"},
                     {"seite.html", "<html>kein Stil</html>"}});
    EXPECT_TRUE(a.abrufer.stilRoh("apa").startsWith("<?xml"));
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.stilRoh("html"); }));
    for (const char* name : {"a/b", "a.b", "stil-ä", ""})
        EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.stilRoh(QString::fromUtf8(name)); })) << name;
    EXPECT_TRUE(a.log().isEmpty());
}

TEST(Abrufer, StilverzeichnisNurMitEintraegen) {
    Aufgezeichnet a(QJsonObject{{"https://www.zotero.org/styles-files/styles.json", "styles.json"}},
                    {{"styles.json", R"([{"title":"Pflege","name":"pflege","categories":{"format":"numeric"}},{"title":"X"}])"}});
    EXPECT_EQ(a.abrufer.holeStilverzeichnis(), (std::vector<Stileintrag>{{"Pflege", "pflege", true}}));
    for (const char* inhalt : {"[]", R"([{"title":"ohne Namen"}])", "<html>Wartung</html>"}) {
        Aufgezeichnet leer(QJsonObject{{"https://www.zotero.org/styles-files/styles.json", "styles.json"}},
                           {{"styles.json", inhalt}});
        EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { leer.abrufer.holeStilverzeichnis(); })) << inhalt;
    }
    Aufgezeichnet gestoert(QJsonObject{{"https://www.zotero.org/styles-files/styles.json", "503 styles.json"}},
                           {{"styles.json", "[]"}});
    EXPECT_TRUE(scheitertMit<Abruffehler::Dienststoerung>([&] { gestoert.abrufer.holeStilverzeichnis(); }));
}

TEST(Abrufer, ZeitschriftenstilMitElternVereint) {
    const QByteArray eltern =
        R"(<?xml version="1.0"?><style xmlns="http://purl.org/net/xbiblio/csl" default-locale="en-US"><info><title>Eltern</title></info><citation/></style>)";
    const auto kind = [](const char* elternname) {
        return QByteArray(R"(<?xml version="1.0"?><style xmlns="http://purl.org/net/xbiblio/csl" default-locale="de-DE"><info><title>Pflege Zeitschrift</title>)"
                          R"(<link href="http://www.zotero.org/styles/)") +
               elternname + R"(" rel="independent-parent"/></info></style>)";
    };
    Aufgezeichnet a(QJsonObject{{"https://www.zotero.org/styles/pflege", "pflege.csl"},
                                {"https://www.zotero.org/styles/eltern", "eltern.csl"},
                                {"https://www.zotero.org/styles/kette", "kette.csl"},
                                {"https://www.zotero.org/styles/boese", "boese.csl"}},
                    {{"pflege.csl", kind("eltern")}, {"eltern.csl", eltern}, {"kette.csl", kind("pflege")}, {"boese.csl", kind("..%2Fx")}});
    const QString vereint = a.abrufer.holeZeitschriftenstil("pflege");
    EXPECT_TRUE(vereint.contains("<title>Pflege Zeitschrift</title>")) << vereint.toStdString();
    EXPECT_TRUE(vereint.contains(R"(default-locale="de-DE")"));
    EXPECT_TRUE(vereint.contains("<citation/>"));
    EXPECT_FALSE(vereint.contains("independent-parent"));
    // An independent style comes as fetched.
    EXPECT_EQ(a.abrufer.holeZeitschriftenstil("eltern"), QString::fromUtf8(eltern));
    // A parent that is itself dependent, a parent name that is no plain name.
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.holeZeitschriftenstil("kette"); }));
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.holeZeitschriftenstil("boese"); }));
    // The name is checked before any request.
    EXPECT_TRUE(scheitertMit<Abruffehler::Unlesbar>([&] { a.abrufer.holeZeitschriftenstil("../pflege"); }));
    EXPECT_TRUE(a.log().isEmpty()) << a.log().toStdString();
    // A missing parent fails like a missing style.
    Aufgezeichnet ohneEltern(QJsonObject{{"https://www.zotero.org/styles/pflege", "pflege.csl"},
                                         {"https://www.zotero.org/styles/eltern", "404 pflege.csl"}},
                             {{"pflege.csl", kind("eltern")}});
    EXPECT_TRUE(scheitertMit<Abruffehler::NichtGefunden>([&] { ohneEltern.abrufer.holeZeitschriftenstil("pflege"); }));
}

TEST(Abrufer, PubmedHoltNurZiffernUndHoechstens200) {
    Aufgezeichnet leer(QJsonObject{});
    QStringList pmids = {"1", "x", "2"};
    EXPECT_TRUE(scheitertMit<Abruffehler::KeinNetz>([&] { leer.abrufer.pubmed(pmids); }));
    EXPECT_TRUE(leer.log().contains("id=1,2&") || leer.log().trimmed().endsWith("id=1,2")) << leer.log().toStdString();
    QStringList viele;
    for (int i = 1; i <= 250; ++i) viele.append(QString::number(i));
    Aufgezeichnet zweites(QJsonObject{});
    EXPECT_THROW(zweites.abrufer.pubmed(viele), Abruffehler);
    EXPECT_TRUE(zweites.log().contains(",200")) << zweites.log().toStdString();
    EXPECT_FALSE(zweites.log().contains(",201"));

    Aufgezeichnet a(QJsonObject{{"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*",
                                 aufnahmen + "/pubmed/efetch_four_articles_2024.xml"}});
    const QMap<QString, QString> eintraege = a.abrufer.pubmed({"1", "2"});
    EXPECT_EQ(eintraege.size(), 4);  // the recorded answer holds four articles
    for (const QString& e : eintraege) EXPECT_FALSE(e.contains("\"abstract\""));
    const QString einer = a.abrufer.eintrag(pmid("1"));
    EXPECT_TRUE(nlohmann::json::parse(einer.toStdString()).contains("PMID"));
}

// Requests answered from a folder of recorded answers: the mapping rules and
// the request log.
#include "LesewerftKern/Netz/Abrufer.hpp"
#include "LesewerftKern/Netz/Probeantworten.hpp"

#include "hilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace LesewerftKern;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);

struct Ordner {
    QTemporaryDir tmp;
    QString log() const { return tmp.filePath(QStringLiteral("bib/anfragen.txt")); }
    std::shared_ptr<Probeantworten> mit(const QJsonObject& zuordnung) {
        hilfen::schreibeDatei(tmp.filePath(QStringLiteral("antworten/zuordnung.json")), QJsonDocument(zuordnung).toJson());
        QDir().mkpath(tmp.filePath(QStringLiteral("bib")));
        return std::make_shared<Probeantworten>(tmp.filePath(QStringLiteral("antworten")), log());
    }
    void datei(const QString& name, const QByteArray& inhalt) {
        hilfen::schreibeDatei(tmp.filePath(QStringLiteral("antworten/") + name), inhalt);
    }
};

}  // namespace

TEST(Probeantworten, ZerlegtDieAngabe) {
    struct Fall {
        const char* angabe;
        int status;
        const char* datei;
    };
    const std::vector<Fall> faelle = {
        {"a.json", 200, "a.json"},
        {"404 a.json", 404, "a.json"},
        {"599 a.json", 599, "a.json"},
        {"  201 unter/a.json", 201, "unter/a.json"},
        {"099 a.json", 200, "099 a.json"},
        {"600 a.json", 200, "600 a.json"},
        {"4040 a.json", 200, "4040 a.json"},
        {"abc a.json", 200, "abc a.json"},
        {"404 ", 200, "404 "},
        {"", 200, ""},
    };
    for (const auto& f : faelle) {
        const auto [status, datei] = Probeantworten::zerlege(QString::fromUtf8(f.angabe));
        EXPECT_EQ(status, f.status) << f.angabe;
        EXPECT_EQ(datei, QString::fromUtf8(f.datei)) << f.angabe;
    }
}

TEST(Probeantworten, GenauSchlaegtMuster_LaengstesMusterGewinnt) {
    Ordner o;
    const auto a = o.mit(QJsonObject{
        {"*", "alles.txt"},
        {"https://x.org/works*", "kurz.txt"},
        {"https://x.org/works/10.1*", "lang.txt"},
        {"https://x.org/w", "genau.txt"},
        {"https://x.org/works/10.1/abc", "genau2.txt"},
        {"https://x.org/q?p=1", "eins.txt"},
        {"https://x.org/r?p=*", "beide.txt"},
    });
    struct Fall {
        const char* adresse;
        const char* angabe;
    };
    const std::vector<Fall> faelle = {
        {"https://x.org/works/10.1/abc", "genau2.txt"},
        {"https://x.org/works/10.1/abd", "lang.txt"},
        {"https://x.org/works/9", "kurz.txt"},
        {"https://x.org/w", "genau.txt"},
        {"https://y.org/", "alles.txt"},
        {"https://x.org/q?p=2", "alles.txt"},
        {"https://x.org/q?p=1", "eins.txt"},
        {"https://x.org/r?p=1", "beide.txt"},
        {"https://x.org/r?p=2", "beide.txt"},
    };
    for (const auto& f : faelle) EXPECT_EQ(a->angabe(QString::fromLatin1(f.adresse)).value_or("-"), QString::fromLatin1(f.angabe)) << f.adresse;
}

TEST(Probeantworten, KeineZuordnungOderKeinObjektAusTexten) {
    Ordner o;
    hilfen::schreibeDatei(o.tmp.filePath(QStringLiteral("antworten/zuordnung.json")), "{\"a\": 1}");
    Probeantworten a(o.tmp.filePath(QStringLiteral("antworten")), std::nullopt);
    EXPECT_FALSE(a.angabe(QStringLiteral("a")).has_value());
    Probeantworten leer(o.tmp.filePath(QStringLiteral("fehlt")), std::nullopt);
    EXPECT_FALSE(leer.angabe(QStringLiteral("a")).has_value());
}

TEST(Probeantworten, BeantworteteUndUnbeantworteteAnfragenDurchDenAbrufer) {
    Ordner o;
    o.datei(QStringLiteral("fehlt.html"), "<html>404</html>");
    const QString esearch = aufnahmen + QStringLiteral("/pubmed/esearch_json_assembly_1_hit.json");
    const auto a = o.mit(QJsonObject{
        {"https://eutils.example/esearch.fcgi?term=a%20b&api_key=K1", esearch},
        {"https://x.org/nicht", "404 fehlt.html"},
        {"https://x.org/leer", ""},
        {"https://x.org/ohnedatei", "gibtsnicht.json"},
    });
    const Abrufer abrufer{Sitzung::aufgezeichnet(a), false, nullptr};

    EXPECT_EQ(abrufer.text(QStringLiteral("https://eutils.example/esearch.fcgi?term=a%20b&api_key=K1")).toUtf8(),
              hilfen::liesDatei(esearch));
    EXPECT_EQ(abrufer.rohAntwort(QStringLiteral("https://x.org/nicht")), std::make_pair(404, QStringLiteral("<html>404</html>")));

    const QStringList ohneAntwort = {QStringLiteral("https://x.org/leer"), QStringLiteral("https://x.org/ohnedatei"),
                                     QStringLiteral("https://eutils.example/esearch.fcgi?term=a%20b&api_key=GEHEIM&x=1")};
    for (const QString& adresse : ohneAntwort) {
        try {
            abrufer.text(adresse);
            ADD_FAILURE() << adresse.toStdString();
        } catch (const Abruffehler& f) {
            EXPECT_TRUE(std::holds_alternative<Abruffehler::KeinNetz>(f.fall));
        }
    }
    const QString log = QString::fromUtf8(hilfen::liesDatei(o.log()));
    EXPECT_EQ(log, QStringLiteral("https://x.org/leer\nhttps://x.org/ohnedatei\n"
                                  "https://eutils.example/esearch.fcgi?term=a%20b&api_key=…&x=1\n"));
    EXPECT_FALSE(log.contains(QStringLiteral("GEHEIM")));
}

TEST(Probeantworten, OhneNetzScheitertOhneProtokoll) {
    const Abrufer abrufer{Sitzung::ohneNetz(), false, nullptr};
    EXPECT_EQ(abrufer.rohAntwort(QStringLiteral("https://x.org/")), std::make_pair(0, QString()));
    EXPECT_THROW(abrufer.antwort(QStringLiteral("https://x.org/")), Abruffehler);
}

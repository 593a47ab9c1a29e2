// The built-in styles, the choice of a project's style and the library's own
// styles in "Stile".
#include "LesewerftKern/Belege/Stil.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

QByteArray stil(const char* titel, bool numerisch = false) {
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0">
  <info><title>  )") + titel + R"(
  </title><id>x</id>)" + (numerisch ? R"(<category citation-format="numeric"/>)" : "") +
           R"(<updated>2030-01-01T00:00:00+00:00</updated></info>
  <citation><layout><text variable="title"/></layout></citation>
  <bibliography><layout><text variable="title"/></layout></bibliography>
</style>)";
}

const char* const kAbhaengig = R"(<?xml version="1.0" encoding="utf-8"?>
<style xmlns="http://purl.org/net/xbiblio/csl" version="1.0">
  <info><title>Abhängig</title><id>a</id>
    <link href="http://www.zotero.org/styles/apa" rel="independent-parent"/>
    <updated>2030-01-01T00:00:00+00:00</updated></info>
</style>)";

struct Stile : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString aussen(const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("aussen/") + name);
        hilfen::schreibeDatei(pfad, inhalt);
        return pfad;
    }
    QString meldungVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return QString();
    }
    QStringList kennungen() {
        QStringList k;
        for (const Stil& s : b.eigeneStile()) k << s.kennung;
        return k;
    }
};

}  // namespace

TEST(Stil, MitgelieferteUndWahl) {
    ASSERT_EQ(Stil::mitgeliefert().size(), 5u);
    EXPECT_EQ(Stil::mitgeliefert()[0], Stil::apa());
    EXPECT_EQ(Stil::mitgeliefert()[2], (Stil{q("nlm-citation-sequence"), q("Vancouver"), true, true}));
    EXPECT_EQ(Stil::mitgeliefert()[4].kennung, q("chicago-notes-bibliography-17th-edition"));
    EXPECT_EQ(qHash(Stil::apa()), qHash(Stil{q("apa"), q("APA 7"), false, true}));

    const Stil eigen{q("eigen:Pflege"), q("Pflege"), false, true};
    std::vector<Stil> aus = Stil::mitgeliefert();
    aus.push_back(eigen);
    struct Fall {
        std::optional<QString> kennung;
        Stil stil;
        std::optional<QString> fehlt;
    };
    const Fall faelle[] = {
        {std::nullopt, Stil::apa(), std::nullopt},
        {q("harvard-cite-them-right"), Stil::mitgeliefert()[3], std::nullopt},
        {q("eigen:Pflege"), eigen, std::nullopt},
        {q("eigen:Geloescht"), Stil::apa(), q("Geloescht")},
        {q("ieee"), Stil::apa(), q("ieee")},
    };
    for (const Fall& f : faelle) {
        const Stil::Wahl w = Stil::waehle(f.kennung, aus);
        EXPECT_EQ(w.stil, f.stil) << f.kennung.value_or(q("-")).toStdString();
        EXPECT_EQ(w.fehlt, f.fehlt);
    }
}

TEST_F(Stile, EinlesenErsetztUndListetNachTitel) {
    EXPECT_TRUE(b.eigeneStile().empty());
    const Stil s = b.ladeStil(QUrl::fromLocalFile(aussen(q("Mein Stil.csl"), stil("Erster", true))));
    EXPECT_EQ(s, (Stil{q("eigen:Mein Stil"), q("Erster"), true, true}));
    // The same name again replaces the file and keeps the id.
    EXPECT_EQ(b.ladeStil(QUrl::fromLocalFile(aussen(q("Mein Stil.csl"), stil("Stil 9")))).kennung, q("eigen:Mein Stil"));
    EXPECT_EQ(b.stilCsl(q("Mein Stil")), QString::fromUtf8(stil("Stil 9")));
    // "Stil 9" before "Stil 10": digits compare as numbers.
    b.ladeStil(QString::fromUtf8(stil("Stil 10")), q("zehn"));
    b.ladeStil(QString::fromUtf8(stil("alpha")), q("alpha"));
    // Not listed: capitals in the extension, a file that fails the check.
    hilfen::schreibeDatei(QDir(b.stile()).filePath(q("gross.CSL")), stil("Gross"));
    hilfen::schreibeDatei(QDir(b.stile()).filePath(q("kaputt.csl")), "<html/>");
    EXPECT_EQ(kennungen(), (QStringList{q("eigen:alpha"), q("eigen:Mein Stil"), q("eigen:zehn")}));

    // Deleted outside the application: no longer listed, and a project using
    // it falls back to APA naming it.
    QFile::remove(QDir(b.stile()).filePath(q("zehn.csl")));
    std::vector<Stil> verfuegbar = Stil::mitgeliefert();
    for (const Stil& e : b.eigeneStile()) verfuegbar.push_back(e);
    const Stil::Wahl w = Stil::waehle(q("eigen:zehn"), verfuegbar);
    EXPECT_EQ(w.stil, Stil::apa());
    EXPECT_EQ(w.fehlt, q("zehn"));
    EXPECT_THROW(b.stilCsl(q("eigen:zehn")), StilFehlt);
}

TEST_F(Stile, AbgelehnteDateienLassenNichtsZurueck) {
    struct Fall {
        const char* name;
        QByteArray csl;
        const char* satz;
    };
    const Fall faelle[] = {
        {"abhaengig", kAbhaengig,
         "Der Zitierstil ist ungültig: Diese Datei verweist nur auf einen anderen Stil. Lade die Datei des Stils, auf "
         "den sie verweist."},
        {"html", "<html><body/></html>", "Der Zitierstil ist ungültig: Das ist keine CSL-Datei."},
        {"leer", "", "Der Zitierstil ist ungültig: Das ist keine CSL-Datei."},
        {"", stil("Gut"), "Eine Datei ließ sich nicht lesen oder schreiben."},
        {"a/b", stil("Gut"), "Eine Datei ließ sich nicht lesen oder schreiben."},
        {".versteckt", stil("Gut"), "Eine Datei ließ sich nicht lesen oder schreiben."},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(meldungVon([&] { b.ladeStil(QString::fromUtf8(f.csl), q(f.name)); }), q(f.satz)) << f.name;
        EXPECT_FALSE(QFileInfo::exists(b.stile())) << f.name;
    }
    try {
        b.ladeStil(QString::fromUtf8(stil("Gut")), q("../raus"));
        ADD_FAILURE();
    } catch (const Dateifehler& e) {
        EXPECT_EQ(e.code(), Dateifehler::fileWriteInvalidFileName);
    }
    try {
        b.ladeStil(QUrl(q("https://example.org/stil.csl")));
        ADD_FAILURE();
    } catch (const Dateifehler& e) {
        EXPECT_EQ(e.code(), Dateifehler::fileReadUnsupportedScheme);
    }
    EXPECT_EQ(meldungVon([&] { b.ladeStil(QUrl::fromLocalFile(ordner.filePath(q("fehlt.csl")))); }),
              q("Eine Datei oder ein Ordner fehlt."));
    for (const char* k : {"eigen:", "", "eigen:a/b", "eigen:nie"})
        EXPECT_EQ(meldungVon([&] { b.stilCsl(q(k)); }), q("Die Datei dieses Zitierstils fehlt.")) << k;
    EXPECT_TRUE(b.eigeneStile().empty());
}

// The style directory's index, its search, and merging a dependent journal
// style with its parent, with hand-written files and Debian's style files.
#include "LesewerftKern/Belege/Stilverzeichnis.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

QStringList namen(const std::vector<Stileintrag>& e) {
    QStringList n;
    for (const auto& s : e) n << s.name;
    return n;
}

const char* const kDebian = "/usr/share/citation-style-language/styles/";

}  // namespace

TEST(Stilverzeichnis, Adressen) {
    EXPECT_EQ(stilverzeichnisAdresse().path(), q("/styles-files/styles.json"));
    EXPECT_EQ(stiladresse(q("apa")).path(), q("/styles/apa"));
    EXPECT_EQ(stiladresse(q("apa")).host(), stilverzeichnisAdresse().host());
}

TEST(Stilverzeichnis, IndexLesen) {
    struct Fall {
        const char* json;
        std::vector<Stileintrag> erwartet;
    };
    const Fall faelle[] = {
        {R"([{"title":"Ohne Namen"},{"title":"Pflege","name":"pflege","categories":{"format":"numeric"}}])",
         {{q("Pflege"), q("pflege"), true}}},
        {R"([{"title":"L","name":"l","categories":{"format":"label"}},{"title":"K","name":"k","categories":[]},
            {"title":"Z","name":7},{"title":"A","name":"a","href":"x","categories":{"format":"author-date","fields":["medicine"]}}])",
         {{q("L"), q("l"), false}, {q("K"), q("k"), false}, {q("A"), q("a"), false}}},
        {R"({"title":"kein Feld","name":"x"})", {}},
        {R"([{"title":"a","name":"a"}, 3])", {}},
        {"kein JSON", {}},
        {"", {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(stilverzeichnis(QByteArray(f.json)), f.erwartet) << f.json;
}

TEST(Stilverzeichnis, SucheNachTitelwoertern) {
    const std::vector<Stileintrag> index{
        {q("Journal of Advanced Nursing Research and Practice"), q("jan-lang"), false},
        {q("Journal of Advanced Nursing"), q("jan"), false},
        {q("Pflege & Gesellschaft"), q("pflege-gesellschaft"), false},
        {q("Pflegewissenschaft"), q("pflegewissenschaft"), true},
        {q("Pflege"), q("pflege"), true},
        {q("Zeitschrift für Gerontologie und Geriatrie"), q("zgg"), false},
        {q("Nursing Älteren"), q("aeltere"), false},
    };
    struct Fall {
        const char* anfrage;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        // Exact word matches score; equal scores go by the shorter title.
        {"journal advanced nursing", {"jan", "jan-lang"}},
        {"jour adv nurs", {"jan", "jan-lang"}},
        {"Nursing research", {"jan-lang"}},
        // "pflege" equals a word of two titles and begins a third.
        {"pflege", {"pflege", "pflege-gesellschaft", "pflegewissenschaft"}},
        // Diacritics are folded on both sides.
        {"zeitschrift fur", {"zgg"}},
        {"Geront GÉRIATRIE", {"zgg"}},
        {"alteren", {"aeltere"}},
        // A word that begins no title word excludes the entry.
        {"pflege medizin", {}},
        {"&&, –", {}},
        {"", {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(namen(suche(q(f.anfrage), index)), f.erwartet) << f.anfrage;
    EXPECT_TRUE(suche(q("pflege"), {}).empty());
}

TEST(Stilverzeichnis, Elternstil) {
    struct Fall {
        const char* csl;
        std::optional<QString> eltern;
    };
    const Fall faelle[] = {
        {R"(<info><link href="http://www.zotero.org/styles/pflege" rel="self"/>
            <link href="http://www.zotero.org/styles/apa" rel="independent-parent"/></info>)", q("apa")},
        {R"(<link rel="independent-parent" href="https://example.org/styles/vancouver/"/>)", q("vancouver")},
        {R"(<link href="http://www.zotero.org/styles/apa" rel="template"/>)", std::nullopt},
        // A tag with the relation but without an address is passed over.
        {R"(<link rel="independent-parent"/><link rel="independent-parent" href="x/harvard"/>)", q("harvard")},
        {R"(<link rel="independent-parent" href="///"/>)", std::nullopt},
        {R"(<links rel="independent-parent" href="x/apa"/>)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(elternstil(q(f.csl)), f.eltern) << f.csl;
}

TEST(Stilverzeichnis, VereinenMitDemElternstil) {
    const QString kind = q(R"(<?xml version="1.0"?>
<style xmlns="http://purl.org/net/xbiblio/csl" version="1.0" default-locale="de-DE">
  <info><title>Pflege $1 & Co</title></info>
</style>)");
    const QString ohneSprache = q(R"(<style xmlns="x" class="in-text" version="1.0">
  <info><title>APA</title><title-short>APA</title-short></info><layout/></style>)");
    const QString mitSprache = q(R"(<style class="in-text" default-locale="en-US" version="1.0">
  <info><title>APA</title></info></style>)");
    EXPECT_EQ(vereine(kind, ohneSprache), q(R"(<style default-locale="de-DE" xmlns="x" class="in-text" version="1.0">
  <info><title>Pflege $1 & Co</title><title-short>APA</title-short></info><layout/></style>)"));
    EXPECT_EQ(vereine(kind, mitSprache), q(R"(<style class="in-text" default-locale="de-DE" version="1.0">
  <info><title>Pflege $1 & Co</title></info></style>)"));
    // A title over two lines and no locale: the parent stays as it was.
    const QString zweizeilig = q("<style version=\"1.0\">\n<info><title>Zwei\nZeilen</title></info></style>");
    EXPECT_EQ(vereine(zweizeilig, ohneSprache), ohneSprache);
}

TEST(Stilverzeichnis, DebiansAbhaengigerStilWirdEigenerStil) {
    const QString kindPfad = QString::fromLatin1(kDebian) + q("dependent/abi-technik.csl");
    if (!QFileInfo::exists(kindPfad)) GTEST_SKIP() << "Debian's citation-style-language-styles is missing";
    const QString kind = QString::fromUtf8(hilfen::liesDatei(kindPfad));
    const auto eltern = elternstil(kind);
    ASSERT_EQ(eltern, q("chicago-fullnote-bibliography"));
    const QString elternText = QString::fromUtf8(hilfen::liesDatei(QString::fromLatin1(kDebian) + *eltern + q(".csl")));
    const QString vereint = vereine(kind, elternText);
    EXPECT_TRUE(vereint.contains(q("<style default-locale=\"de-DE\" xmlns=")));
    EXPECT_TRUE(vereint.contains(q("<title>ABI Technik (Deutsch)</title>")));

    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(q("bibliothek.sqlite")), false};
    // The dependent file alone is refused and leaves nothing behind.
    EXPECT_THROW(b.ladeStil(kind, q("abi-technik")), Rechenkern::ZitierFehler);
    EXPECT_FALSE(QFileInfo::exists(QDir(b.stile()).filePath(q("abi-technik.csl"))));
    const Stil stil = b.ladeStil(vereint, q("abi-technik"));
    EXPECT_EQ(stil.kennung, q("eigen:abi-technik"));
    EXPECT_EQ(stil.titel, q("ABI Technik (Deutsch)"));
    EXPECT_FALSE(stil.nummeriert);
    EXPECT_EQ(b.stilCsl(stil.kennung), vereint);
}

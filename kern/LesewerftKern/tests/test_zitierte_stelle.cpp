// Finding the cited passage in a source's PDF text: traces, quotation parts
// with omissions, quotations over a page break, highlights and printed page
// labels, and the quotation standing before a citation.
#include "LesewerftKern/Belege/ZitierteStelle.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

PdfMarkierung markierung(const char* id, const char* seitenzahl, std::optional<int> seite, const char* text,
                         std::vector<int> rechteckseiten = {}) {
    PdfMarkierung m;
    m.id = u8(id);
    m.quelleId = u8("q");
    m.seitenzahl = u8(seitenzahl);
    m.seite = seite;
    m.text = u8(text);
    for (int s : rechteckseiten) m.rechtecke.push_back({s, 0, 0, 1, 1});
    return m;
}

// The text a range selects on a page.
QString ausschnitt(const QStringList& seiten, const std::pair<int, Textbereich>& f) {
    return seiten.at(f.first).mid(f.second.von, f.second.laenge);
}

ZitierteStelle zitat(int seite, qsizetype von, qsizetype laenge) {
    return ZitierteStelle{ZitierteStelle::zitat, QString(), seite, Textbereich{von, laenge}};
}

}  // namespace

TEST(ZitierteStelle, FuehrendeZahl) {
    struct Fall {
        QString text;
        std::optional<qint64> zahl;
    };
    const std::vector<Fall> faelle = {{u8("12–14"), 12}, {u8(" 7 "), 7},         {u8("S. 12"), std::nullopt},
                                      {u8("xii"), std::nullopt}, {u8(""), std::nullopt},
                                      {u8("99999999999999999999999"), std::nullopt}};
    for (const Fall& f : faelle) EXPECT_EQ(fuehrendeZahl(f.text), f.zahl) << f.text.toStdString();
}

TEST(ZitierteStelle, SpurUndTeile) {
    const Spur s = spur(u8("Pﬂege-Qualität"));
    EXPECT_EQ(s.text, u8("pflegequalität"));
    ASSERT_EQ(s.herkunft.size(), static_cast<std::size_t>(s.text.size()));
    // Both units of "fl" point back to the ligature at offset 1.
    EXPECT_EQ(s.herkunft[1], (std::pair<qsizetype, qsizetype>(1, 2)));
    EXPECT_EQ(s.herkunft[2], (std::pair<qsizetype, qsizetype>(1, 2)));
    EXPECT_EQ(s.herkunft[6], (std::pair<qsizetype, qsizetype>(6, 7)));
    EXPECT_EQ(spur(u8("ＡＢＣ 12")).text, u8("abc12"));

    struct Fall {
        QString zitat;
        QStringList teile;
    };
    const std::vector<Fall> faelle = {
        {u8("die [Pflege] Qualität … der Versorgung"), {u8("die"), u8("qualität"), u8("derversorgung")}},
        {u8("[d]ie Pflege"), {u8("diepflege")}},
        {u8("a ( ... ) b...c [x]"), {u8("a"), u8("b"), u8("c")}},
        {u8("…"), {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zitatteile(f.zitat), f.teile) << f.zitat.toStdString();
}

TEST(ZitierteStelle, FindeZitat) {
    const QStringList seiten = {
        u8("Vorwort ohne Bezug."),
        u8("Hier steht: Die Qualität der\nVersorgung hängt ab. Die Pflege ist Beziehung."),
        u8("Erst der Versorgung, dann die Qualität."),
        u8("Die Pﬁrsichernte IST groß."),
    };
    struct Fall {
        const char* name;
        QString zitat;
        std::optional<int> zuerst;
        int mindestens;
        std::optional<QString> gefunden;  // the selected text
        std::optional<int> seite;
    };
    const std::vector<Fall> faelle = {
        {"Auslassung und Umbruch", u8("Die [Pflege] Qualität … der Versorgung"), std::nullopt, 12,
         u8("Die Qualität der\nVersorgung"), 1},
        {"Reihenfolge zaehlt: Seite 2 passt nicht", u8("die Qualität (...) der Versorgung"), 2, 12,
         u8("Die Qualität der\nVersorgung"), 1},
        {"Ligatur, Gross und Klein", u8("die pfirsichernte ist"), std::nullopt, 12, u8("Die Pﬁrsichernte IST"), 3},
        {"Schlusspunkt wird mitgewaehlt", u8("Die Pflege ist Beziehung."), std::nullopt, 12,
         u8("Die Pflege ist Beziehung."), 1},
        {"zu kurz", u8("Pflege ist"), std::nullopt, 12, std::nullopt, std::nullopt},
        {"nicht da", u8("gibt es nirgends im Text"), std::nullopt, 12, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto r = findeZitat(f.zitat, seiten, f.zuerst, f.mindestens);
        ASSERT_EQ(r.has_value(), f.gefunden.has_value()) << f.name;
        if (!r) continue;
        EXPECT_EQ(r->first, f.seite) << f.name;
        EXPECT_EQ(ausschnitt(seiten, *r), *f.gefunden) << f.name;
    }
}

TEST(ZitierteStelle, ZitatUeberSeitenumbruch) {
    // 40 trace units: the first 30 end page 4 (then a running foot), the
    // last 10 stand near the top of page 5.
    const QString erste = u8("abcdefghij klmnopqrst uvwxyzabcd");  // 30 letters
    const QString rest = u8("efghijklmn");                           // 10 letters
    QStringList seiten(6, u8("Anderer Text."));
    QString fuss;
    for (int i = 0; i < 50; ++i) fuss += u8("Fusszeile ");  // 450 trace units
    seiten[4] = u8("Anfang der Seite. ") + erste + u8(" ") + fuss;
    seiten[5] = u8("Kopf 5. ") + rest + u8(" weiter.");
    const auto r = findeZitat(erste + u8(" ") + rest, seiten, std::nullopt, 12);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 4);
    EXPECT_EQ(ausschnitt(seiten, *r), erste);

    // More than 600 trace units after it on page 4: no longer taken as a
    // running foot.
    QString langerFuss;
    for (int i = 0; i < 80; ++i) langerFuss += u8("Fusszeile ");
    seiten[4] = u8("Anfang der Seite. ") + erste + u8(" ") + langerFuss;
    EXPECT_FALSE(findeZitat(erste + u8(" ") + rest, seiten, std::nullopt, 12));
}

TEST(ZitierteStelle, WoherUndStelle) {
    const QStringList seiten = {u8("Titelseite"), u8("Seite elf"), u8("Die Pflege ist Beziehung und mehr als das."),
                                u8("   "), u8("Die Pflege ist Beziehung und mehr als das.")};
    const QHash<int, QString> sicher = {{2, u8("12")}, {4, u8("12")}, {3, u8("13")}};
    const auto zwei = std::vector<PdfMarkierung>{markierung("h1", "12", 2, "Ganz anderes", {2}),
                                                 markierung("h2", "12", 2, "Pflege ist Beziehung", {2})};
    struct Fall {
        const char* name;
        QString fundstelle;
        std::optional<QString> zitatDavor;
        std::vector<PdfMarkierung> markierungen;
        ZitierteStelle erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Markierung mit dem Zitat gewinnt", u8("12"), u8("Pflege ist Beziehung"), zwei,
         ZitierteStelle{ZitierteStelle::markierung, u8("h2"), 2, Textbereich{4, 20}}},
        {"ohne Zitat die erste Markierung", u8("12–13"), std::nullopt, zwei,
         ZitierteStelle{ZitierteStelle::markierung, u8("h1"), 2, std::nullopt}},
        {"Zitat ohne Markierung auf der niedrigsten Seite mit Beschriftung", u8("12"),
         u8("Die Pflege ist Beziehung"), {}, zitat(2, 0, 24)},
        {"kurzes Zitat wird nicht gesucht: Seite", u8("12"), u8("Pflege"), {},
         ZitierteStelle{ZitierteStelle::seite, QString(), 2, std::nullopt}},
        {"leere Seite gibt Angaben", u8("13"), u8("Pflege"), {}, ZitierteStelle{}},
        {"Fundstelle ohne Zahl: Zitat auf allen Seiten", u8("Kap. 3"), u8("Die Pflege ist Beziehung"), {},
         zitat(2, 0, 24)},
        {"Markierung ohne Seite", u8("7"), std::nullopt, {markierung("h3", "7", std::nullopt, "x")},
         ZitierteStelle{ZitierteStelle::markierung, u8("h3"), std::nullopt, std::nullopt}},
        {"Markierung ausserhalb der Seiten", u8("7"), std::nullopt, {markierung("h4", "7", 40, "x")},
         ZitierteStelle{ZitierteStelle::markierung, u8("h4"), 40, std::nullopt}},
        {"Markierung ohne das Zitat, Zitat nicht im Text", u8("7"), u8("Dieser Wortlaut fehlt im PDF"),
         {markierung("h5", "7", 1, "Seite elf", {1})},
         ZitierteStelle{ZitierteStelle::markierung, u8("h5"), 1, Textbereich{0, 9}}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zitierteStelle(f.fundstelle, f.zitatDavor, f.markierungen, seiten, sicher), f.erwartet) << f.name;

    EXPECT_EQ(woherStelle(u8("Kap. 3"), std::nullopt, zwei, sicher), Woher{});
    EXPECT_EQ(woherStelle(u8("12"), std::nullopt, {}, sicher), Woher::ausSeite(2));
    EXPECT_EQ(woherStelle(u8("12"), u8("  PFLEGE   ist "), zwei, {}), Woher::ausMarkierung(u8("h2")));
}

TEST(ZitierteStelle, ZitatVorStelle) {
    struct Fall {
        QString text;
        std::optional<QString> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u8("Er sagt „Pflege ist Beziehung“  "), u8("Pflege ist Beziehung")},
        {u8("Er sagt “care”"), u8("care")},
        {u8("Er sagt \"so\" "), u8("so")},
        {u8("„Pflege\nist“ "), std::nullopt},
        {u8("Kein Zitat "), std::nullopt},
        {u8("Leer „“"), std::nullopt},
        {u8("nur zu“"), std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zitatVorStelle(f.text, f.text.size()), f.erwartet) << f.text.toStdString();
    EXPECT_EQ(zitatVorStelle(u8("„a“ [@x]"), 100), std::nullopt);
    EXPECT_EQ(zitatVorStelle(u8("„ab“ [@x]"), 5), u8("ab"));
}

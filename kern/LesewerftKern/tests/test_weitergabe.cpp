// Copying out: the RTF, HTML and plain text of formatted pieces (RTF read
// back by pandoc), the preparation of quotations, block markers, and the
// names and scopes of exports.
#include "LesewerftKern/Belege/Weitergabe.hpp"
#include "hilfen.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

Rechenkern::Textstueck st(const char* text, bool kursiv = false, bool fett = false) {
    return Rechenkern::Textstueck{text, kursiv, fett};
}

// A run of text as pandoc reads it back: its characters and whether it is
// emphasised or strong.
struct Lauf {
    QString text;
    bool kursiv = false;
    bool fett = false;
    bool operator==(const Lauf&) const = default;
};
void PrintTo(const Lauf& l, std::ostream* os) {
    *os << '{' << l.text.toStdString() << (l.kursiv ? " I" : "") << (l.fett ? " B" : "") << '}';
}

void haengeAn(std::vector<Lauf>& laeufe, const QString& text, bool kursiv, bool fett) {
    if (text.isEmpty()) return;
    if (!laeufe.empty() && laeufe.back().kursiv == kursiv && laeufe.back().fett == fett)
        laeufe.back().text += text;
    else
        laeufe.push_back(Lauf{text, kursiv, fett});
}

void sammle(const QJsonArray& inlines, bool kursiv, bool fett, std::vector<Lauf>& laeufe) {
    for (const QJsonValue& v : inlines) {
        const QJsonObject o = v.toObject();
        const QString t = o.value(QStringLiteral("t")).toString();
        if (t == QLatin1String("Str"))
            haengeAn(laeufe, o.value(QStringLiteral("c")).toString(), kursiv, fett);
        else if (t == QLatin1String("Space") || t == QLatin1String("SoftBreak"))
            haengeAn(laeufe, QStringLiteral(" "), kursiv, fett);
        else if (t == QLatin1String("LineBreak"))
            haengeAn(laeufe, QStringLiteral("\n"), kursiv, fett);
        else if (t == QLatin1String("Emph"))
            sammle(o.value(QStringLiteral("c")).toArray(), true, fett, laeufe);
        else if (t == QLatin1String("Strong"))
            sammle(o.value(QStringLiteral("c")).toArray(), kursiv, true, laeufe);
        else if (t == QLatin1String("Span"))
            sammle(o.value(QStringLiteral("c")).toArray().at(1).toArray(), kursiv, fett, laeufe);
    }
}

// pandoc's paragraphs of an RTF document, each as its runs; blocks other than
// paragraphs are walked into (tables give one entry per cell).
void absaetze(const QJsonArray& bloecke, std::vector<std::vector<Lauf>>& aus) {
    for (const QJsonValue& v : bloecke) {
        const QJsonObject o = v.toObject();
        const QString t = o.value(QStringLiteral("t")).toString();
        if (t == QLatin1String("Para") || t == QLatin1String("Plain")) {
            std::vector<Lauf> laeufe;
            sammle(o.value(QStringLiteral("c")).toArray(), false, false, laeufe);
            aus.push_back(laeufe);
        } else if (o.value(QStringLiteral("c")).isArray()) {
            // Containers (tables, divs, block quotes): their nested blocks.
            std::function<void(const QJsonValue&)> tiefer = [&](const QJsonValue& w) {
                if (w.isArray()) {
                    const QJsonArray a = w.toArray();
                    if (!a.isEmpty() && a.at(0).isObject() && a.at(0).toObject().contains(QStringLiteral("t")) &&
                        !a.at(0).toObject().value(QStringLiteral("t")).toString().isEmpty() &&
                        a.at(0).toObject().value(QStringLiteral("t")).toString().at(0).isUpper() &&
                        (a.at(0).toObject().value(QStringLiteral("t")) == QLatin1String("Para") ||
                         a.at(0).toObject().value(QStringLiteral("t")) == QLatin1String("Plain"))) {
                        absaetze(a, aus);
                        return;
                    }
                    for (const QJsonValue& x : a) tiefer(x);
                } else if (w.isObject()) {
                    for (const QJsonValue& x : w.toObject()) tiefer(x);
                }
            };
            tiefer(o.value(QStringLiteral("c")));
        }
    }
}

std::optional<std::vector<std::vector<Lauf>>> lautPandoc(QByteArray rtf) {
    // pandoc before 3.0 takes the "?" after "\uN" for the control word's
    // delimiter and then skips the character after it (jgm/pandoc#8264). A
    // space before the "?" is the same RTF and reads right in every version.
    rtf = QString::fromLatin1(rtf)
              .replace(QRegularExpression(QStringLiteral(R"((\\u-?[0-9]+)\?)")), QStringLiteral("\\1 ?"))
              .toLatin1();
    QProcess p;
    p.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                       QStringLiteral("json")});
    if (!p.waitForStarted()) return std::nullopt;
    p.write(rtf);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
    const QJsonDocument d = QJsonDocument::fromJson(p.readAllStandardOutput());
    std::vector<std::vector<Lauf>> aus;
    absaetze(d.object().value(QStringLiteral("blocks")).toArray(), aus);
    return aus;
}

std::vector<Lauf> laeufe(const Stuecke& stuecke) {
    std::vector<Lauf> aus;
    for (const auto& s : stuecke) haengeAn(aus, QString::fromStdString(s.text), s.kursiv, s.fett);
    return aus;
}

bool pandocDa() { return !QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty(); }

}  // namespace

TEST(Rtf, ZeichenWerdenMaskiertUndUnicodeMitErsatz) {
    struct Fall {
        const char* name;
        QString text;
        QByteArray rtf;
    };
    const std::vector<Fall> faelle = {
        {"Klammern und Rueckstrich", QStringLiteral("a{b}\\c"), "a\\{b\\}\\\\c"},
        {"Umlaut", u8("Müller"), "M\\u252?ller"},
        {"Anfuehrung", u8("„x“"), "\\u8222?x\\u8220?"},
        {"Gedankenstrich vor Ziffer", u8("12–14"), "12\\u8211?14"},
        {"CJK", u8("看"), "\\u30475?"},
        {"Zeichen ausserhalb der Grundebene", u8("😀"), "\\u-10179?\\u-8704?"},
        {"Zeilenumbruch und Tab", QStringLiteral("a\nb\tc"), "a\\line b\\tab c"},
        {"CR LF ist ein Umbruch, CR allein auch", QStringLiteral("a\r\nb\rc"), "a\\line b\\line c"},
        {"Steuerzeichen faellt weg", QStringLiteral("a\x01"
                                                    "b"),
         "ab"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(rtfZeichen(f.text), f.rtf) << f.name;
}

// RTF's "\uN" takes a signed 16-bit number: code units from U+8000 on are
// negative, and a character above U+FFFF goes as its two surrogate units.
TEST(Rtf, UnicodeAlsVorzeichenbehafteteUtf16Einheiten) {
    struct Fall {
        const char32_t zeichen;
        QByteArray rtf;
    };
    const std::vector<Fall> faelle = {
        {U'\u0080', "\\u128?"},
        {U'\u7FFF', "\\u32767?"},
        {U'\u8000', "\\u-32768?"},
        {U'\uD7FF', "\\u-10241?"},
        {U'\uE000', "\\u-8192?"},
        {U'\uFFFF', "\\u-1?"},
        {U'\U00010000', "\\u-10240?\\u-9216?"},
        {U'\U0001F600', "\\u-10179?\\u-8704?"},
        {U'\U0010FFFF', "\\u-9217?\\u-8193?"},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUcs4(&f.zeichen, 1);
        EXPECT_EQ(rtfZeichen(text), f.rtf) << std::hex << static_cast<std::uint32_t>(f.zeichen);
        // Inside a copied paragraph the same escape stands between the pieces.
        RtfSchreiber s;
        s.absatz({st("a"), Rechenkern::Textstueck{text.toStdString(), true, false}});
        EXPECT_TRUE(s.rtf().contains("a{\\i " + f.rtf + "}")) << s.rtf().toStdString();
    }
}

TEST(Weitergabe, VerzeichnisHaengtUndTrenntZeilen) {
    const std::vector<Rechenkern::Eintrag> eintraege = {
        {"a", {st("Meier, A. (2019). "), st("Pflege", true), st(".")}},
        {"b", {st("Müller, B. (2020). "), st("Beziehung", true)}},
        {"c", {st("Schmidt, C. (2021). Titel.")}},
    };
    const Weitergabe w = verzeichnisZurWeitergabe(eintraege);
    EXPECT_EQ(w.text, u8("Meier, A. (2019). Pflege.\nMüller, B. (2020). Beziehung\nSchmidt, C. (2021). Titel."));
    EXPECT_EQ(w.rtf.count("\\fi-720\\li720"), 3);
    EXPECT_EQ(w.rtf.count("\\par\n"), 3);
    EXPECT_TRUE(w.rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(w.rtf.contains("Times New Roman"));
    for (char c : w.rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(w.html.count(QStringLiteral("text-indent:-36pt")), 3);
    EXPECT_TRUE(w.html.contains(QStringLiteral("<i>Pflege</i>")));
}

TEST(Weitergabe, MimeDatenTragenTextRtfUndHtml) {
    const Weitergabe w = textZurWeitergabe({st("a & "), st("b", false, true)});
    const auto m = w.mimeDaten();
    EXPECT_EQ(m->text(), QStringLiteral("a & b"));
    EXPECT_EQ(m->data(QStringLiteral("text/rtf")), w.rtf);
    EXPECT_TRUE(m->html().contains(QStringLiteral("a &amp; <b>b</b>")));
    // Without an RTF form only text and HTML go out.
    const auto nurText = Weitergabe{QStringLiteral("x"), {}, {}}.mimeDaten();
    EXPECT_FALSE(nurText->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_FALSE(nurText->hasHtml());
    EXPECT_EQ(nurText->text(), QStringLiteral("x"));
}

TEST(Weitergabe, AusDemKernTextUndRtfUnveraendert) {
    const Weitergabe w = Weitergabe::aus(Rechenkern::Weitergabetext{"A\tB\n1\t2", "{\\rtf1 x}"});
    EXPECT_EQ(w.text, QStringLiteral("A\tB\n1\t2"));
    EXPECT_EQ(w.rtf, QByteArray("{\\rtf1 x}"));
    EXPECT_EQ(w.html.count(QStringLiteral("<p>")), 2);
}

TEST(Weitergabe, ZitatMitBelegInDeutschenZeichen) {
    const Weitergabe w = zitatMitBeleg(u8("  Pflege ist Beziehung\n"), {st("(Meier, 2019, S. 3)")});
    EXPECT_EQ(w.text, u8("„Pflege ist Beziehung“ (Meier, 2019, S. 3)"));
    EXPECT_EQ(zitatFuersMaterial(u8("x"), {st("(M)")}), u8("> „x“ (M)"));
}

// The RTF is checked by an independent reader: pandoc must find the same
// paragraphs, text, italics and bold.
TEST(Weitergabe, PandocLiestRtfZurueck) {
    if (!pandocDa()) GTEST_SKIP() << "pandoc fehlt: tools/install-deps installiert es; ohne pandoc kein Gegenlesen";
    struct Fall {
        const char* name;
        std::vector<Stuecke> absaetze;
        bool verzeichnis;
    };
    const std::vector<Fall> faelle = {
        {"Ein Absatz mit Auszeichnung",
         {{st("Meier, A. & Müller, B. (2019). "), st("Pflege im Wandel", true), st(". "), st("Band 3", false, true),
           st(", "), st("fett und kursiv", true, true), st(" – „Zitat“ {x} \\ y.")}},
         false},
        {"Verzeichnis mit drei Eintraegen",
         {{st("Çelik, Ö. (2020). "), st("Über Pflege", true), st(".")},
          {st("Åström, K. (2018). Ærger.")},
          {st("Zhang, W. (2017). "), st("看护", true)}},
         true},
    };
    for (const Fall& f : faelle) {
        Weitergabe w;
        if (f.verzeichnis) {
            std::vector<Rechenkern::Eintrag> e;
            for (const auto& a : f.absaetze) e.push_back({"id", a});
            w = verzeichnisZurWeitergabe(e);
        } else {
            w = textZurWeitergabe(f.absaetze.front());
        }
        const auto gelesen = lautPandoc(w.rtf);
        ASSERT_TRUE(gelesen) << f.name;
        ASSERT_EQ(gelesen->size(), f.absaetze.size()) << f.name;
        for (std::size_t i = 0; i < f.absaetze.size(); ++i) EXPECT_EQ((*gelesen)[i], laeufe(f.absaetze[i])) << f.name;
    }
}

TEST(Weitergabe, PandocLiestTabelle) {
    if (!pandocDa()) GTEST_SKIP() << "pandoc fehlt: tools/install-deps installiert es; ohne pandoc kein Gegenlesen";
    RtfSchreiber s;
    s.tabelle({{{st("Studie", false, true)}, {st("Ergebnis", false, true)}},
               {{st("Meier 2019")}, {st("wirksam", true)}},
               {{st("Müller 2020")}}});
    EXPECT_EQ(s.text(), u8("Studie\tErgebnis\nMeier 2019\twirksam\nMüller 2020\t"));
    const auto gelesen = lautPandoc(s.rtf());
    ASSERT_TRUE(gelesen);
    std::vector<std::vector<Lauf>> nichtLeer;
    for (const auto& a : *gelesen)
        if (!a.empty()) nichtLeer.push_back(a);
    const std::vector<std::vector<Lauf>> erwartet = {{{QStringLiteral("Studie"), false, true}},
                                                     {{QStringLiteral("Ergebnis"), false, true}},
                                                     {{QStringLiteral("Meier 2019"), false, false}},
                                                     {{QStringLiteral("wirksam"), true, false}},
                                                     {{u8("Müller 2020"), false, false}}};
    EXPECT_EQ(nichtLeer, erwartet);
}

TEST(Weitergabe, Zitateinsatz) {
    QStringList neununddreissig, vierzig;
    for (int i = 0; i < 39; ++i) neununddreissig << QStringLiteral("wort");
    vierzig = neununddreissig;
    vierzig << QStringLiteral("wort");
    struct Fall {
        const char* name;
        QString wortlaut;
        QString sprache;
        Zitateinsatz erwartet;
    };
    const std::vector<Fall> faelle = {
        {"39 Woerter inline", neununddreissig.join(' '), QStringLiteral("de"),
         {u8("„") + neununddreissig.join(' ') + u8("“ "), QString(), false}},
        {"40 Woerter als Block", vierzig.join(' '), QStringLiteral("de"),
         {u8("> „") + vierzig.join(' ') + u8("“ "), QStringLiteral("\n"), true}},
        {"aus dem PDF bereinigt",
         u8("  Pfle\u00ADge ist\nBe\u200Bzie\u200Dhung\tund\u202Emehr\uFEFF\uFFFC\x07  "), QStringLiteral("de"),
         {u8("„Pflege ist Beziehung undmehr“ "), QString(), false}},
        {"englisch", QStringLiteral("care"), QStringLiteral("en"), {u8("“care” "), QString(), false}},
        {"britisch bleibt deutsch", QStringLiteral("care"), QStringLiteral("en-GB"),
         {u8("„care“ "), QString(), false}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zitateinsatz(f.wortlaut, f.sprache), f.erwartet) << f.name;
}

TEST(Weitergabe, Blockmarken) {
    struct Fall {
        QString zeile;
        qsizetype spalte;
        bool erwartet;
    };
    const std::vector<Fall> faelle = {
        {QStringLiteral("> - Punkt"), 3, true},  {QStringLiteral("> - Punkt"), 4, false},
        {QStringLiteral("## Titel"), 2, true},   {QStringLiteral("## Titel"), 3, false},
        {QStringLiteral("1.Titel"), 0, false},   {QStringLiteral("12) Punkt"), 3, true},
        {QStringLiteral("```"), 3, true},        {QStringLiteral("```"), 4, false},
        {QStringLiteral("#"), 1, true},          {QStringLiteral("####### x"), 0, false},
        {QStringLiteral("  * x"), 1, true},      {QStringLiteral("Text"), 0, false},
        {QStringLiteral(">x"), 1, true},         {QStringLiteral("-x"), 0, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(einsatzVorBlockmarke(f.zeile, f.spalte), f.erwartet) << f.zeile.toStdString() << " " << f.spalte;
}

TEST(Weitergabe, Materialzitat) {
    const QString kurz = materialzitat(QStringLiteral("Pflege ist Beziehung"), QStringLiteral("q1"),
                                       QStringLiteral("12"), QStringLiteral("de"));
    EXPECT_TRUE(kurz.startsWith(u8("> „Pflege ist Beziehung“ "))) << kurz.toStdString();
    EXPECT_TRUE(kurz.contains(QStringLiteral("q1"))) << kurz.toStdString();
    EXPECT_TRUE(kurz.contains(QStringLiteral("12"))) << kurz.toStdString();
    QStringList lang;
    for (int i = 0; i < 45; ++i) lang << QStringLiteral("wort");
    const QString block = materialzitat(lang.join(' '), QStringLiteral("q1"), QStringLiteral("12"),
                                        QStringLiteral("de"));
    EXPECT_TRUE(block.startsWith(u8("> „wort"))) << block.toStdString();
    EXPECT_FALSE(block.startsWith(QStringLiteral("> > ")));
    EXPECT_FALSE(block.contains(QLatin1Char('\n')));
}

TEST(Weitergabe, BelegrahmenUndExport) {
    auto eintrag = [](const char* id, std::optional<Sichtung> s) {
        Eintragung e;
        e.quelle.id = QString::fromUtf8(id);
        e.sichtung = s;
        return e;
    };
    const std::vector<Eintragung> eintraege = {eintrag("a", Sichtung::eingeschlossen), eintrag("b", Sichtung::offen),
                                               eintrag("c", Sichtung::eingeschlossen)};
    auto ids = [](const std::vector<Quelle>& qs) {
        QStringList l;
        for (const auto& q : qs) l << q.id;
        return l;
    };
    EXPECT_EQ(ids(belegrahmen(eintraege[1].quelle, eintraege)), QStringList({"a", "c", "b"}));
    EXPECT_EQ(ids(belegrahmen(eintraege[2].quelle, eintraege)), QStringList({"a", "c"}));

    EXPECT_EQ(exportname(u8("Pflege: Studie 1/2"), Exportformat::ris), u8("Pflege- Studie 1-2.ris"));
    EXPECT_EQ(exportname(std::nullopt, Exportformat::bibtex), u8("Bibliothek.bib"));
    EXPECT_EQ(exportname(u8("   "), Exportformat::bibtex), u8("Bibliothek.bib"));

    EXPECT_EQ(exportumfaenge(0, 12, false), (std::vector<Exportumfang>{{Exportumfang::alle, u8("Ganze Bibliothek (12)")}}));
    EXPECT_EQ(exportumfaenge(1, 1234, true),
              (std::vector<Exportumfang>{{Exportumfang::gewaehlt, u8("Gewählte Quelle (1)")},
                                         {Exportumfang::alle, u8("Alle Quellen des Projekts (1234)")}}));
    EXPECT_EQ(exportumfaenge(3, 9, true).front().titel, u8("Gewählte Quellen (3)"));

    std::vector<Quelle> qs(3);
    EXPECT_EQ(herkunftshinweis(qs), std::nullopt);
    qs[0].herkunft = u8("cinahl");
    qs[1].herkunft = u8("pubmed");
    EXPECT_EQ(herkunftshinweis(qs), u8("1 Quelle stammt aus CINAHL oder EBSCO. Die Datei trägt das weiter."));
    qs[2].herkunft = u8("ebsco");
    EXPECT_EQ(herkunftshinweis(qs), u8("2 Quellen stammen aus CINAHL oder EBSCO. Die Datei trägt das weiter."));

    qs[0].cslJson = QStringLiteral(R"({"id":"a","type":"book","title":"Pflege","issued":{"date-parts":[[2019]]}})");
    qs.resize(1);
    const QString ris = schreibe(Exportformat::ris, qs);
    EXPECT_TRUE(ris.contains(QStringLiteral("Pflege"))) << ris.toStdString();
    const QString bib = schreibe(Exportformat::bibtex, qs);
    EXPECT_TRUE(bib.contains(QStringLiteral("Pflege"))) << bib.toStdString();
    qs[0].cslJson = QStringLiteral("kein json");
    EXPECT_THROW(schreibe(Exportformat::ris, qs), Rechenkern::ZitierFehler);
}

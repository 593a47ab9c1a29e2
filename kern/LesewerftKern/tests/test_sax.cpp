// The XML event reader: the order of its events, local names, attributes,
// Word's on/off values, malformed input, CDATA, entities and stopping.
#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stop_token>

using namespace LesewerftKern;

namespace {

const char* const kUnlesbar = "Der Text der Datei lie\xC3\x9F sich nicht lesen. \xC3\x96" "ffne sie in Word, sichere "
                              "sie neu und versuch es noch einmal.";

// The events of a document as one line: "<name" for a start, ">name" for an
// end, the text in quotes for character data (pieces joined).
QString ereignisse(const QByteArray& xml) {
    Sax s;
    QString aus;
    bool inText = false;
    s.anfang = [&](QStringView n, const QXmlStreamAttributes&) {
        if (inText) aus += u'"', inText = false;
        aus += u'<' + n.toString() + u' ';
    };
    s.ende = [&](QStringView n) {
        if (inText) aus += u'"', inText = false;
        aus += u'>' + n.toString() + u' ';
    };
    s.zeichen = [&](QStringView t) {
        if (!inText) aus += u'"', inText = true;
        aus += t.toString();
    };
    s.lies(xml);
    if (inText) aus += u'"';
    return aus.trimmed();
}

std::string satzVon(const QByteArray& xml) {
    try {
        ereignisse(xml);
    } catch (const Lesefehler& e) {
        return e.satz.toStdString();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(Sax, EreignisseInDokumentfolge) {
    struct Fall {
        const char* name;
        const char* xml;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"Absatz, Lauf, Text",
         "<w:p xmlns:w='urn:w'><w:r><w:t>Hallo</w:t></w:r></w:p>", "<p <r <t \"Hallo\">t >r >p"},
        {"ohne Präfix", "<a><x:b/></a>", "<a <b >b >a"},
        {"nicht erklärtes Präfix ist kein Fehler", "<w:p><w:r/></w:p>", "<p <r >r >p"},
        {"Leerraum zwischen Elementen kommt mit", "<a> <b/>\n</a>", "<a \" \"<b >b \"\n\">a"},
        {"Verweise sind aufgelöst", "<a>&lt;&amp;&#228;&#x20AC;</a>", "<a \"<&ä€\">a"},
        {"CDATA kommt als Text", "<a>vor<![CDATA[<roh> & mehr]]>nach</a>", "<a \"vor<roh> & mehrnach\">a"},
        {"Kommentare und Anweisungen nicht", "<a><!-- k --><?pi x?>t</a>", "<a \"t\">a"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ereignisse(f.xml), QString::fromUtf8(f.erwartet));
    }
}

TEST(Sax, KaputtesXml) {
    // A name with two colons is no qualified name; the reader takes it for
    // what it is in a Word or OpenDocument part: damage.
    const char* const faelle[] = {"", "<a><b></a>", "<w:p><w:r", "<a>\x01</a>", "<a></a><b/>", "nur Text",
                                  "<a><x:b:c/></a>"};
    for (const char* xml : faelle) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(satzVon(xml), kUnlesbar);
    }
}

TEST(Sax, AttributeNachLokalemNamen) {
    Sax s;
    std::vector<std::optional<QString>> werte;
    std::vector<bool> an;
    s.anfang = [&](QStringView, const QXmlStreamAttributes& a) {
        werte.push_back(attribut(a, u"val"));
        an.push_back(schalter(a));
    };
    s.lies("<r><b w:val='0'/><b val='x'/><b/><b w:val='false'/><b w:val='off'/><b w:val='none'/>"
           "<b w:val='1'/><b w:val='true'/><b w:val='False'/><b w:val='on'/><b w:vala='0'/></r>");
    const std::vector<std::optional<QString>> erwartetWerte = {
        std::nullopt, QStringLiteral("0"), QStringLiteral("x"), std::nullopt, QStringLiteral("false"), QStringLiteral("off"), QStringLiteral("none"),
        QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("False"), QStringLiteral("on"), std::nullopt};
    const std::vector<bool> erwartetAn = {true, false, true, true, false, false, false,
                                          true, true, true, true, true};
    EXPECT_EQ(werte, erwartetWerte);
    EXPECT_EQ(an, erwartetAn);
    EXPECT_EQ(attribut(QXmlStreamAttributes(), u"val"), std::nullopt);
}

// A document type that names an outside file: the reader never fetches it.
TEST(Sax, AeussereEntitaetWirdNichtGeholt) {
    QTemporaryDir ordner;
    const QString geheim = ordner.filePath(QStringLiteral("geheim.txt"));
    hilfen::schreibeDatei(geheim, "GEHEIM");
    const QByteArray xml = "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + geheim.toUtf8() +
                           "'>]><a>&e;</a>";
    QString text;
    try {
        Sax s;
        s.zeichen = [&](QStringView t) { text += t; };
        s.lies(xml);
    } catch (const Lesefehler&) {
    }
    EXPECT_FALSE(text.contains(u"GEHEIM"));
}

// Entities that expand into each other without end are refused, not followed.
TEST(Sax, EntitaetenLawineWirdAbgelehnt) {
    QByteArray xml = "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e0 'hahahahahahahahahaha'>";
    for (int i = 1; i < 12; ++i)
        xml += "<!ENTITY e" + QByteArray::number(i) + " '" +
               QByteArray("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "'>";
    xml += "]><a>&e11;</a>";
    EXPECT_EQ(satzVon(xml), kUnlesbar);
}

TEST(Sax, HaltMittenImTeil) {
    QByteArray xml = "<d>";
    for (int i = 0; i < 1000; ++i) xml += "<p>" + QByteArray::number(i) + "</p>";
    xml += "</d>";
    std::stop_source quelle;
    Sax s;
    int anfaenge = 0;
    s.anfang = [&](QStringView n, const QXmlStreamAttributes&) {
        ++anfaenge;
        if (n == u"p" && anfaenge == 100) quelle.request_stop();
    };
    EXPECT_THROW(s.lies(xml, quelle.get_token()), Abgebrochen);
    EXPECT_EQ(anfaenge, 100);  // the element at which the stop was seen got no start
    EXPECT_TRUE(s.abgebrochen());
}

// The ZIP reader against archives of python3's zipfile (stored, DEFLATE,
// bzip2, data descriptors, comments) and damaged copies of them; the writer
// byte for byte, and both against zip and unzip.
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "dateihilfen.hpp"
#include "hilfen.hpp"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace LesewerftKern;

namespace {

const char* const kKeinArchiv =
    "Die Datei ist besch\xC3\xA4" "digt oder keine Word-Datei. \xC3\x96" "ffne sie in Word, sichere sie neu und "
    "versuch es noch einmal.";
const char* const kBeschaedigt = "Die Datei ist besch\xC3\xA4" "digt.";
const char* const kKopf = "Ein Teil der Datei ist besch\xC3\xA4" "digt. \xC3\x96" "ffne sie in Word, sichere sie "
                          "neu und versuch es noch einmal.";
const char* const kEntpacken = "Ein Teil der Datei lie\xC3\x9F sich nicht entpacken. \xC3\x96" "ffne sie in Word, "
                               "sichere sie neu und versuch es noch einmal.";
const char* const kZuGross = "Die Datei ist zu gro\xC3\x9F oder besch\xC3\xA4" "digt.";
const char* const kVerfahren = "Die Datei ist mit einem Verfahren gepackt, das Lesewerft nicht kennt. Sichere sie "
                               "in Word neu.";

// An archive of three entries: "a.txt" stored, "word/document.xml" DEFLATE,
// "leer.xml" DEFLATE and empty.
const char* const kDreiSkript = R"(
import io, sys, zipfile
b = io.BytesIO()
with zipfile.ZipFile(b, 'w') as z:
    z.writestr(zipfile.ZipInfo('a.txt'), b'gespeichert', compress_type=zipfile.ZIP_STORED)
    z.writestr('word/document.xml', b'<w:document>' + b'<w:p>Hallo</w:p>' * 200 + b'</w:document>',
               compress_type=zipfile.ZIP_DEFLATED)
    z.writestr('leer.xml', b'', compress_type=zipfile.ZIP_DEFLATED)
sys.stdout.buffer.write(b.getvalue())
)";

QByteArray dokumentInhalt() {
    QByteArray d("<w:document>");
    for (int i = 0; i < 200; ++i) d += "<w:p>Hallo</w:p>";
    return d + "</w:document>";
}

void setze32(QByteArray& d, qsizetype pos, quint32 wert) {
    for (int i = 0; i < 4; ++i) d[pos + i] = char((wert >> (8 * i)) & 0xff);
}
void setze16(QByteArray& d, qsizetype pos, quint32 wert) {
    d[pos] = char(wert & 0xff);
    d[pos + 1] = char((wert >> 8) & 0xff);
}
quint32 lies32(const QByteArray& d, qsizetype pos) {
    quint32 w = 0;
    for (int i = 3; i >= 0; --i) w = (w << 8) | quint8(d[pos + i]);
    return w;
}

// Position of the central-directory record of `name`.
qsizetype zentral(const QByteArray& d, const QByteArray& name) {
    for (qsizetype pos = d.indexOf("PK\x01\x02"); pos >= 0; pos = d.indexOf("PK\x01\x02", pos + 1)) {
        const int n = quint8(d[pos + 28]) | (quint8(d[pos + 29]) << 8);
        if (d.mid(pos + 46, n) == name) return pos;
    }
    return -1;
}

std::string satzVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const Lesefehler& e) {
        return e.satz.toStdString();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(ZipLesen, DreiEintraegeUndIhreArten) {
    const QByteArray archiv = dateihilfen::python(kDreiSkript);
    ASSERT_FALSE(archiv.isEmpty());
    const Zip z(archiv);
    EXPECT_EQ(z.eintraege().size(), 3);
    EXPECT_EQ(z.eintraege().value(QStringLiteral("a.txt")).methode, 0);
    EXPECT_EQ(z.eintraege().value(QStringLiteral("word/document.xml")).methode, 8);
    EXPECT_EQ(z.lies(QStringLiteral("a.txt")), std::optional<QByteArray>("gespeichert"));
    EXPECT_EQ(z.lies(QStringLiteral("word/document.xml")), std::optional<QByteArray>(dokumentInhalt()));
    EXPECT_EQ(z.lies(QStringLiteral("leer.xml")), std::optional<QByteArray>(QByteArray()));
    EXPECT_EQ(z.lies(QStringLiteral("Word/Document.xml")), std::nullopt);
    EXPECT_EQ(z.lies(QStringLiteral("fehlt.xml")), std::nullopt);
}

// Archives that python3 writes in other forms, and what the reader makes of
// each.
TEST(ZipLesen, FormenAusPython) {
    struct Fall {
        const char* name;
        const char* skript;
        const char* eintrag;
        const char* erwartet;  // the bytes, or the error sentence when `fehler`
        bool fehler;
    };
    const Fall faelle[] = {
        {"Kommentar von 100 Bytes",
         "import io,sys,zipfile\nb=io.BytesIO()\nz=zipfile.ZipFile(b,'w')\nz.writestr('x','inhalt')\n"
         "z.comment=b'k'*100\nz.close()\nsys.stdout.buffer.write(b.getvalue())",
         "x", "inhalt", false},
        {"Datenbeschreibung nach den Daten (lokale Größen 0)",
         "import sys,zipfile\nclass S:\n def __init__(s): s.b=bytearray()\n def write(s,d): s.b+=d; return len(d)\n"
         " def flush(s): pass\ns=S()\nz=zipfile.ZipFile(s,'w',zipfile.ZIP_DEFLATED)\n"
         "with z.open('x','w') as f: f.write(b'strom '*50)\nz.close()\nsys.stdout.buffer.write(bytes(s.b))",
         "x",
         "strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom "
         "strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom "
         "strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom strom ",
         false},
        {"bzip2 ist unbekannt",
         "import io,sys,zipfile\nb=io.BytesIO()\nz=zipfile.ZipFile(b,'w')\n"
         "z.writestr('x','inhalt',compress_type=zipfile.ZIP_BZIP2)\nz.writestr('y','bleibt')\nz.close()\n"
         "sys.stdout.buffer.write(b.getvalue())",
         "x", kVerfahren, true},
        {"LZMA ist unbekannt",
         "import io,sys,zipfile\nb=io.BytesIO()\nz=zipfile.ZipFile(b,'w')\n"
         "z.writestr('x','inhalt',compress_type=zipfile.ZIP_LZMA)\nz.close()\nsys.stdout.buffer.write(b.getvalue())",
         "x", kVerfahren, true},
        {"zweimal derselbe Name: der spätere gilt",
         "import io,sys,zipfile,warnings\nwarnings.simplefilter('ignore')\nb=io.BytesIO()\n"
         "z=zipfile.ZipFile(b,'w')\nz.writestr('x','erst')\nz.writestr('x','dann')\nz.close()\n"
         "sys.stdout.buffer.write(b.getvalue())",
         "x", "dann", false},
        {"zerlegt geschriebener Name wird zusammengesetzt gefunden",
         "import io,sys,zipfile\nb=io.BytesIO()\nz=zipfile.ZipFile(b,'w')\n"
         "z.writestr('\\u00dcbersicht'.replace('\\u00dc','U\\u0308'),'umlaut')\nz.close()\n"
         "sys.stdout.buffer.write(b.getvalue())",
         "\xC3\x9C" "bersicht", "umlaut", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray archiv = dateihilfen::python(f.skript);
        ASSERT_FALSE(archiv.isEmpty());
        const Zip z(archiv);
        if (f.fehler) {
            EXPECT_EQ(satzVon([&] { z.lies(QString::fromUtf8(f.eintrag)); }), f.erwartet);
        } else {
            EXPECT_EQ(z.lies(QString::fromUtf8(f.eintrag)), std::optional<QByteArray>(f.erwartet));
        }
    }
    // After a failed entry the others of the same archive still read.
    const Zip z(dateihilfen::python(faelle[2].skript));
    EXPECT_EQ(z.lies(QStringLiteral("y")), std::optional<QByteArray>("bleibt"));
}

// Damaged copies of the three-entry archive: what the creation or the reading
// of "word/document.xml" says.
TEST(ZipLesen, BeschaedigteArchive) {
    const QByteArray heil = dateihilfen::python(kDreiSkript);
    ASSERT_FALSE(heil.isEmpty());
    const QByteArray doc("word/document.xml");
    const qsizetype c = zentral(heil, doc);
    ASSERT_GT(c, 0);
    const qsizetype ende = heil.lastIndexOf("PK\x05\x06");
    const quint32 kopf = lies32(heil, c + 42);

    struct Fall {
        const char* name;
        std::function<QByteArray()> archiv;
        const char* satz;
        bool schonBeimOeffnen;
    };
    const Fall faelle[] = {
        {"21 Bytes", [&] { return heil.left(21); }, kKeinArchiv, true},
        {"ein PDF", [&] { return QByteArray("%PDF-1.7\n") + QByteArray(500, 'x'); }, kKeinArchiv, true},
        {"Endsatz mehr als 65557 Bytes vor dem Ende", [&] { return heil + QByteArray(65536, '\0'); }, kKeinArchiv,
         true},
        {"Verzeichnis beginnt hinter dem Ende",
         [&] {
             QByteArray d = heil;
             setze32(d, ende + 16, quint32(d.size() + 10));
             return d;
         },
         kBeschaedigt, true},
        {"Verzeichnissatz ohne Kennung",
         [&] {
             QByteArray d = heil;
             d[c + 2] = 'x';
             return d;
         },
         kKeinArchiv, true},
        {"Name reicht über das Ende",
         [&] {
             QByteArray d = heil;
             setze16(d, c + 28, 60000);
             return d;
         },
         kKeinArchiv, true},
        {"lokaler Kopf ohne Kennung",
         [&] {
             QByteArray d = heil;
             d[kopf + 3] = 'x';
             return d;
         },
         kKopf, false},
        {"Daten reichen über das Ende",
         [&] {
             QByteArray d = heil;
             setze32(d, c + 20, quint32(d.size()));
             return d;
         },
         kZuGross, false},
        {"mehr als 512 MiB angesagt",
         [&] {
             QByteArray d = heil;
             setze32(d, c + 24, 536870913u);
             return d;
         },
         kZuGross, false},
        {"angesagte Größe ein Byte zu groß",
         [&] {
             QByteArray d = heil;
             setze32(d, c + 24, lies32(d, c + 24) + 1);
             return d;
         },
         kEntpacken, false},
        {"angesagte Größe ein Byte zu klein: der Strom liefe weiter",
         [&] {
             QByteArray d = heil;
             setze32(d, c + 24, lies32(d, c + 24) - 1);
             return d;
         },
         kEntpacken, false},
        {"falsche Prüfsumme",
         [&] {
             QByteArray d = heil;
             setze32(d, c + 16, lies32(d, c + 16) ^ 1u);
             return d;
         },
         kEntpacken, false},
        {"verdorbener Datenstrom",
         [&] {
             QByteArray d = heil;
             const qsizetype daten = kopf + 30 + doc.size();
             for (int i = 0; i < 8; ++i) d[daten + 2 + i] = char(0xff);
             return d;
         },
         kEntpacken, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray d = f.archiv();
        if (f.schonBeimOeffnen) {
            EXPECT_EQ(satzVon([&] { Zip z(d); }), f.satz);
        } else {
            const Zip z(d);
            EXPECT_EQ(satzVon([&] { z.lies(QString::fromLatin1(doc)); }), f.satz);
            EXPECT_EQ(z.lies(QStringLiteral("a.txt")), std::optional<QByteArray>("gespeichert"));
        }
    }
}

TEST(ZipLesen, LeeresArchivUndKommentarAmRand) {
    const QByteArray leer = dateihilfen::python(
        "import io,sys,zipfile\nb=io.BytesIO()\nzipfile.ZipFile(b,'w').close()\nsys.stdout.buffer.write(b.getvalue())");
    ASSERT_EQ(leer.size(), 22);
    const Zip z(leer);
    EXPECT_TRUE(z.eintraege().isEmpty());
    EXPECT_EQ(z.lies(QStringLiteral("word/document.xml")), std::nullopt);
    // The largest comment the format allows is still found.
    QByteArray mitKommentar = leer;
    setze16(mitKommentar, 20, 65535);
    mitKommentar += QByteArray(65535, 'k');
    EXPECT_NO_THROW(Zip{mitKommentar});
}

TEST(ZipSchreiben, LeereListeIstNurDerEndsatz) {
    const QByteArray a = zip({});
    EXPECT_EQ(a, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
}

TEST(ZipSchreiben, PruefsummeDerNormzeichen) { EXPECT_EQ(zipCrc("123456789"), 0xCBF43926u); }

// Each entry's header fields as written.
TEST(ZipSchreiben, KopfFelderJeEintrag) {
    QByteArray zufall(1000, Qt::Uninitialized);
    QRandomGenerator zg(7);
    for (auto& b : zufall) b = char(zg.bounded(256));
    const QByteArray xmlTeil = dokumentInhalt();
    struct Fall {
        const char* name;
        QByteArray daten;
        int methode;
    };
    const Fall faelle[] = {
        {"leer.txt", QByteArray(), 0},
        {"ein.txt", QByteArray("x"), 0},
        {"zufall.bin", zufall, 0},
        {"word/document.xml", xmlTeil, 8},
        {"\xC3\x9C" "bersicht.xml", QByteArray("<a/>"), 0},
    };
    std::vector<Zipeintrag> liste;
    for (const Fall& f : faelle) liste.push_back({QString::fromUtf8(f.name), f.daten});
    const QByteArray a = zip(liste);

    qsizetype pos = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray name(f.name);
        ASSERT_EQ(a.mid(pos, 4), QByteArray("PK\x03\x04"));
        EXPECT_EQ(quint8(a[pos + 4]), 20);
        EXPECT_EQ(lies32(a, pos + 6) & 0xffff, 0x0800u);
        EXPECT_EQ(quint8(a[pos + 8]), f.methode);
        EXPECT_EQ(lies32(a, pos + 10), 0x00210000u);  // time 0, date 1980-01-01
        EXPECT_EQ(lies32(a, pos + 14), zipCrc(f.daten));
        const quint32 gespeichert = lies32(a, pos + 18);
        EXPECT_EQ(lies32(a, pos + 22), quint32(f.daten.size()));
        if (f.methode == 0) EXPECT_EQ(gespeichert, quint32(f.daten.size()));
        else EXPECT_LT(gespeichert, quint32(f.daten.size()));
        EXPECT_EQ(quint8(a[pos + 26]) | (quint8(a[pos + 27]) << 8), name.size());  // bytes, not letters
        EXPECT_EQ(a.mid(pos + 30, name.size()), name);
        const qsizetype c = zentral(a, name);
        ASSERT_GT(c, 0);
        EXPECT_EQ(lies32(a, c + 42), quint32(pos));
        EXPECT_EQ(a.mid(c + 6, 24), a.mid(pos + 4, 24));
        pos += 30 + name.size() + gespeichert;
    }
    EXPECT_EQ(a.mid(pos, 4), QByteArray("PK\x01\x02"));
}

// What the writer packs, unzip unpacks byte for byte, dated 1980-01-01 00:00.
TEST(ZipSchreiben, UnzipLiestEsZurueck) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("a.zip"));
    hilfen::schreibeDatei(pfad, zip({{QStringLiteral("word/document.xml"), dokumentInhalt()},
                                     {QString::fromUtf8("m\xC3\xA4rz.txt"), QByteArray("Umlaut")}}));
    const auto p = dateihilfen::laufe(QStringLiteral("unzip"), {QStringLiteral("-p"), pfad, QStringLiteral("word/document.xml")});
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.aus, dokumentInhalt());
    const auto l = dateihilfen::laufe(QStringLiteral("unzip"), {QStringLiteral("-l"), pfad});
    EXPECT_EQ(l.aus.count("1980-01-01 00:00"), 2) << l.aus.constData();
    const auto u = dateihilfen::laufe(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                                              "sys.stdout.buffer.write(z.read('m\\u00e4rz.txt'))"),
         pfad});
    EXPECT_EQ(u.aus, QByteArray("Umlaut")) << u.fehler.constData();
}

TEST(ZipSchreiben, ZuVielFuerDasFormat) {
    std::vector<Zipeintrag> viele(65536, Zipeintrag{QStringLiteral("x"), QByteArray()});
    EXPECT_THROW(zip(viele), ZuGrossFuerWord);
    viele.resize(65535);
    EXPECT_NO_THROW(zip(viele));
    EXPECT_THROW(zip({{QString(65536, QLatin1Char('n')), QByteArray("x")}}), ZuGrossFuerWord);
    EXPECT_NO_THROW(zip({{QString(65535, QLatin1Char('n')), QByteArray("x")}}));
}

// Random entries through the writer: the reader gives them back, and unzip's
// own test of the archive passes.
TEST(ZipSchreiben, ZufallHinUndZurueck) {
    QRandomGenerator zg(20261218);
    QTemporaryDir ordner;
    for (int runde = 0; runde < 20; ++runde) {
        std::vector<Zipeintrag> liste;
        const int n = zg.bounded(1, 12);
        for (int i = 0; i < n; ++i) {
            const int laenge = zg.bounded(0, 5000);
            QByteArray d(laenge, Qt::Uninitialized);
            const bool text = zg.bounded(2) == 0;
            for (auto& b : d) b = text ? "abc <w:p/>\n"[zg.bounded(11)] : char(zg.bounded(256));
            liste.push_back({QStringLiteral("teil%1/%2.%3").arg(runde).arg(i).arg(text ? "xml" : "bin"), d});
        }
        const QByteArray a = zip(liste);
        const Zip z(a);
        for (const Zipeintrag& e : liste) EXPECT_EQ(z.lies(e.name), std::optional<QByteArray>(e.daten)) << e.name.toStdString();
        const QString pfad = ordner.filePath(QStringLiteral("r%1.zip").arg(runde));
        hilfen::schreibeDatei(pfad, a);
        const auto t = dateihilfen::laufe(QStringLiteral("unzip"), {QStringLiteral("-tq"), pfad});
        EXPECT_EQ(t.code, 0) << t.aus.constData();
    }
}

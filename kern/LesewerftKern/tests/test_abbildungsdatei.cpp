// Figure files: pictures and PDF pages made in the test are stored in
// "Abbildungen", byte for byte where no rotation is needed.
#include "LesewerftKern/Belege/Abbildungsdatei.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "hilfen.hpp"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <libheif/heif.h>

#include <gtest/gtest.h>

#include <functional>

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// A picture, red on its left half and blue on its right.
QImage zweifarbig(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) bild.setPixel(x, y, x < breite / 2 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
    return bild;
}

QByteArray kodiert(const QImage& bild, const char* format) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bild.save(&puffer, format)) << format;
    return bytes;
}

// A JPEG whose Exif block says it must be turned (orientation 6: 90° clockwise).
QByteArray gedrehtesJpeg(const QImage& bild) {
    const QByteArray jpeg = kodiert(bild, "jpeg");
    const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100060000" "00000000");
    QByteArray app1 = QByteArray::fromHex("ffe1");
    const int laenge = 2 + 6 + tiff.size();
    app1.append(char(laenge >> 8)).append(char(laenge & 0xff)).append("Exif\0\0", 6).append(tiff);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// A PDF of one page of the given size in points (or of none).
QByteArray pdf(int breite, int hoehe, bool seiten = true) {
    QByteArray text = "%PDF-1.4\n";
    std::vector<int> stellen;
    auto objekt = [&](const QByteArray& inhalt) {
        stellen.push_back(text.size());
        text += QByteArray::number(int(stellen.size())) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    const QByteArray inhalt = "0 0 1 rg 10 10 50 50 re f";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt(seiten ? "<< /Type /Pages /Kids [3 0 R] /Count 1 >>" : "<< /Type /Pages /Kids [] /Count 0 >>");
    objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(breite) + " " + QByteArray::number(hoehe) +
           "] /Contents 4 0 R >>");
    objekt("<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream");
    const int xref = text.size();
    text += "xref\n0 5\n0000000000 65535 f \n";
    for (int s : stellen) text += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    text += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return text;
}

// A HEIC photo made with libheif's HEVC encoder; empty when there is none.
QByteArray heic(int breite, int hoehe) {
    heif_context* kontext = heif_context_alloc();
    heif_encoder* kodierer = nullptr;
    if (heif_context_get_encoder_for_format(kontext, heif_compression_HEVC, &kodierer).code != heif_error_Ok) {
        heif_context_free(kontext);
        return {};
    }
    heif_image* bild = nullptr;
    heif_image_create(breite, hoehe, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &bild);
    heif_image_add_plane(bild, heif_channel_interleaved, breite, hoehe, 8);
    int schritt = 0;
    uint8_t* punkte = heif_image_get_plane(bild, heif_channel_interleaved, &schritt);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            uint8_t* p = punkte + y * schritt + x * 3;
            p[0] = x < breite / 2 ? 220 : 0;
            p[1] = 0;
            p[2] = x < breite / 2 ? 0 : 220;
        }
    heif_encoder_set_lossy_quality(kodierer, 90);
    heif_context_encode_image(kontext, bild, kodierer, nullptr, nullptr);
    QByteArray bytes;
    heif_writer schreiber{};
    schreiber.writer_api_version = 1;
    schreiber.write = [](heif_context*, const void* daten, size_t groesse, void* ziel) {
        static_cast<QByteArray*>(ziel)->append(static_cast<const char*>(daten), qsizetype(groesse));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    heif_context_write(kontext, &schreiber, &bytes);
    heif_image_release(bild);
    heif_encoder_release(kodierer);
    heif_context_free(kontext);
    return bytes;
}

// A GIF of one pixel, written by hand.
QByteArray gif() {
    return QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000002c00000000010001000002024401003b");
}

bool roetlich(QRgb p) { return qRed(p) > 150 && qBlue(p) < 100; }
bool blaeulich(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100; }

struct Abbildungen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QStringList dateien() { return hilfen::eintraege(b.abbildungen()); }
    QString meldungVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return meldung(e);
        }
        return QString();
    }
};

}  // namespace

TEST(Abbildungsdatei, StammAusDemNamen) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Grafik 1.png", "Grafik-1"},
        {"  Über_sicht..final.jpeg", "Über_sicht-final"},
        {"---.png", "Abbildung"},
        {"!!!.png", "Abbildung"},
        {"Abbildung", "Abbildung"},
        {"a!b - c.tar.gz", "ab-c-tar"},
        // Decomposed umlauts become precomposed ones.
        {"U\u0308bersicht.png", "Übersicht"},
        {"图表 3.png", "图表-3"},
    };
    for (const auto& [name, stamm] : faelle) EXPECT_EQ(abbildungsstamm(q(name)), q(stamm)) << name;
}

TEST_F(Abbildungen, JedeArtBildEineZeile) {
    const QImage bild = zweifarbig(40, 20);
    const QByteArray heicBytes = heic(64, 48);
    struct Fall {
        const char* art;
        QByteArray bytes;
        const char* name;
        const char* gespeichert;  // empty: the error sentence
        bool unveraendert;
        QSize groesse;            // of the stored picture
        bool obenRot;             // the stored picture is upright: red above or left
    };
    const Fall faelle[] = {
        {"PNG ohne Drehung", kodiert(bild, "png"), "Grafik 1.png", "Grafik-1.png", true, {40, 20}, false},
        {"JPEG ohne Drehung", kodiert(bild, "jpeg"), "Foto.jpeg", "Foto.jpg", true, {40, 20}, false},
        {"JPEG mit Drehung 6", gedrehtesJpeg(bild), "Kamera.JPG", "Kamera.jpg", false, {20, 40}, true},
        {"GIF", gif(), "Animation.gif", "Animation.gif", true, {1, 1}, false},
        {"BMP", kodiert(bild, "bmp"), "Alt.bmp", "Alt.png", false, {40, 20}, false},
        {"TIFF", kodiert(bild, "tiff"), "Scan.tif", "Scan.png", false, {40, 20}, false},
        {"WebP", kodiert(bild, "webp"), "Netz.webp", "Netz.png", false, {40, 20}, false},
        {"HEIC", heicBytes, "IMG_0001.HEIC", "IMG_0001.jpg", false, {64, 48}, false},
        {"PDF A4", pdf(595, 842), "Seite.pdf", "Seite.png", false, {2479, 3508}, false},
        {"PDF Plakat", pdf(2000, 1000), "Plakat.pdf", "Plakat.png", false, {4000, 2000}, false},
        {"Text", "Das ist kein Bild.", "notiz.txt", "", false, {}, false},
        {"leer", QByteArray(), "leer.png", "", false, {}, false},
        {"PDF ohne Seiten", pdf(595, 842, false), "ohne.pdf", "", false, {}, false},
        {"abgeschnittenes PNG", kodiert(bild, "png").left(20), "halb.png", "", false, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        if (f.bytes.isEmpty() && QByteArray(f.art) == "HEIC") {
            ADD_FAILURE() << "libheif has no HEVC encoder here";
            continue;
        }
        const QStringList vorher = dateien();
        if (!*f.gespeichert) {
            EXPECT_EQ(meldungVon([&] { b.legeAbbildungAb(f.bytes, q(f.name)); }),
                      q("„") + q(f.name) +
                          q("“ ist kein Bild, das die App lesen kann. Sichere die Grafik als PNG, JPEG oder PDF und "
                            "versuch es noch einmal."));
            EXPECT_EQ(dateien(), vorher);
            continue;
        }
        const QString name = b.legeAbbildungAb(f.bytes, q(f.name));
        EXPECT_EQ(name, q(f.gespeichert));
        EXPECT_EQ(dateien().size(), vorher.size() + 1);  // and nothing half-written beside it
        const QByteArray gespeichert = hilfen::liesDatei(QDir(b.abbildungen()).filePath(name));
        EXPECT_EQ(gespeichert == f.bytes, f.unveraendert);
        const QImage gelesen = QImage::fromData(gespeichert);
        ASSERT_FALSE(gelesen.isNull());
        EXPECT_EQ(gelesen.size(), f.groesse);
        if (f.obenRot) {
            EXPECT_TRUE(roetlich(gelesen.pixel(10, 5)));
            EXPECT_TRUE(blaeulich(gelesen.pixel(10, 35)));
        }
    }
    // The PDF pages carry their resolution: 300 and 144 dots per inch.
    EXPECT_NEAR(QImage(QDir(b.abbildungen()).filePath(q("Seite.png"))).dotsPerMeterX() * 0.0254, 300, 0.5);
    EXPECT_NEAR(QImage(QDir(b.abbildungen()).filePath(q("Plakat.png"))).dotsPerMeterX() * 0.0254, 144, 0.5);
}

TEST_F(Abbildungen, GleicheBytesEinmalAndereMitNummer) {
    const QByteArray eins = kodiert(zweifarbig(10, 10), "png"), zwei = kodiert(zweifarbig(12, 10), "png");
    const QString datei = ordner.filePath(q("aussen/Grafik 1.png"));
    hilfen::schreibeDatei(datei, eins);
    EXPECT_EQ(b.legeAbbildungAb(QUrl::fromLocalFile(datei)), q("Grafik-1.png"));
    EXPECT_EQ(b.legeAbbildungAb(QUrl::fromLocalFile(datei)), q("Grafik-1.png"));
    EXPECT_EQ(b.legeAbbildungAb(zwei, q("Grafik 1.png")), q("Grafik-1-2.png"));
    EXPECT_EQ(b.legeAbbildungAb(zwei, q("Grafik 1.png")), q("Grafik-1-2.png"));
    // Pasted pictures without a name.
    EXPECT_EQ(b.legeAbbildungAb(kodiert(zweifarbig(3, 3), "png"), q("Abbildung")), q("Abbildung.png"));
    EXPECT_EQ(b.legeAbbildungAb(kodiert(zweifarbig(4, 3), "png"), q("Abbildung")), q("Abbildung-2.png"));
    EXPECT_EQ(dateien(), (QStringList{q("Abbildung-2.png"), q("Abbildung.png"), q("Grafik-1-2.png"), q("Grafik-1.png")}));

    // The folder is made again when it went missing.
    QDir(b.abbildungen()).removeRecursively();
    EXPECT_EQ(b.legeAbbildungAb(eins, q("neu.png")), q("neu.png"));

    EXPECT_EQ(meldungVon([&] { b.legeAbbildungAb(QUrl(q("https://example.org/bilder/karte.png"))); }),
              q("„karte.png“ ist kein Bild, das die App lesen kann. Sichere die Grafik als PNG, JPEG oder PDF und "
                "versuch es noch einmal."));
    EXPECT_EQ(meldungVon([&] { b.legeAbbildungAb(QUrl::fromLocalFile(ordner.filePath(q("fehlt.png")))); }),
              q("Eine Datei oder ein Ordner fehlt."));
}

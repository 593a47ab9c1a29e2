#include "LesewerftKern/Pdf/Textebene.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>

namespace LesewerftKern {

namespace {

const QString kSchonText = QStringLiteral("Dieses PDF hat schon eine Textebene.");
const QString kKeinText = QStringLiteral("Die Texterkennung fand in diesem PDF keinen Text.");
const QString kAntwortetNicht = QStringLiteral(
    "Die Texterkennung dieses Rechners antwortet gerade nicht. Versuch es in ein paar Minuten noch einmal.");
const QString kNichtLesbar = QStringLiteral("Das PDF lässt sich nicht lesen.");
const QString kNichtSchreibbar = QStringLiteral("Das PDF ließ sich nicht schreiben.");

bool ohneText(const QString& t) {
    for (QChar c : t)
        if (!c.isSpace()) return false;
    return true;
}

// The glyphless font that Tesseract ships for its own text layers: every
// character is one empty glyph half an em wide, and the ToUnicode map gives
// the characters back, so any script can be written (Helvetica's encoding
// has neither "ő" nor Greek).
QByteArray glyphlosSchrift() {
    static const QByteArray schrift = [] {
        QStringList orte;
        const QByteArray umgebung = qgetenv("TESSDATA_PREFIX");
        if (!umgebung.isEmpty()) orte << QString::fromLocal8Bit(umgebung) << QString::fromLocal8Bit(umgebung) + "/tessdata";
        orte << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata") << QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata");
        for (const QString& o : orte) {
            QFile f(o + QStringLiteral("/pdf.ttf"));
            if (f.open(QIODevice::ReadOnly)) return f.readAll();
        }
        return QByteArray();
    }();
    return schrift;
}

QPDFObjectHandle flateStrom(QPDF& q, const QByteArray& roh) {
    // qCompress puts four bytes of length before the zlib stream.
    const QByteArray gepackt = qCompress(roh, 9).mid(4);
    QPDFObjectHandle s = QPDFObjectHandle::newStream(&q, std::string(gepackt.constData(), gepackt.size()));
    s.getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    return s;
}

QPDFObjectHandle schriftObjekt(QPDF& q) {
    const QByteArray ttf = glyphlosSchrift();
    if (ttf.isEmpty())
        throw Lesefehler(QStringLiteral(
            "Für die Texterkennung fehlen die Sprachdaten (Pakete tesseract-ocr-deu, tesseract-ocr-eng)."));
    QPDFObjectHandle datei = flateStrom(q, ttf);
    datei.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(ttf.size()));
    QPDFObjectHandle beschreibung = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName /GlyphLessFont /Flags 5 /FontBBox [0 0 500 1000] /ItalicAngle 0 "
        "/Ascent 1000 /Descent 0 /CapHeight 1000 /StemV 80 >>"));
    beschreibung.replaceKey("/FontFile2", datei);
    // Every CID to glyph 1.
    QByteArray zuordnung(65536 * 2, '\0');
    for (int i = 0; i < 65536; ++i) zuordnung[2 * i + 1] = 1;
    QPDFObjectHandle cid = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /GlyphLessFont "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 500 >>"));
    cid.replaceKey("/FontDescriptor", beschreibung);
    cid.replaceKey("/CIDToGIDMap", flateStrom(q, zuordnung));
    const QByteArray cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
        "1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n"
        "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    QPDFObjectHandle schrift = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont /Encoding /Identity-H >>"));
    schrift.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cid}));
    schrift.replaceKey("/ToUnicode", flateStrom(q, cmap));
    return schrift;
}

QByteArray zahl(double x) {
    if (std::fabs(x) < 1e-9) x = 0;
    return QByteArray::number(x, 'f', 3);
}

// The invisible words of one page, in its user space.
QByteArray textstrom(const Pdfdokument& d, const Textebenenseite& s, const QByteArray& name) {
    QByteArray aus;
    const double k = s.skala > 0 ? s.skala : 1;
    for (const ErkannteZeile& z : s.zeilen) {
        const double unten = z.box.bottom() / k;
        const double hoehe = z.box.height() / k;
        if (hoehe < 1) continue;
        for (const ErkanntesWort& w : z.woerter) {
            const double links = w.box.left() / k;
            const double breite = w.box.width() / k;
            if (breite < 1 || w.text.isEmpty()) continue;
            // The word's start on the base line and the directions of the
            // shown line in user space.
            const QPointF p0 = d.punktImNutzerraum(s.seite, QPointF(links, unten));
            const QPointF px = d.punktImNutzerraum(s.seite, QPointF(links + 1, unten)) - p0;
            const QPointF py = d.punktImNutzerraum(s.seite, QPointF(links, unten - 1)) - p0;
            QByteArray hex;
            for (QChar c : w.text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
            const double natuerlich = w.text.size() * 0.5 * hoehe;
            const double dehnung = 100.0 * breite / natuerlich;
            aus += "BT 3 Tr " + name + " " + zahl(hoehe) + " Tf " + zahl(px.x()) + " " + zahl(px.y()) + " " +
                   zahl(py.x()) + " " + zahl(py.y()) + " " + zahl(p0.x()) + " " + zahl(p0.y()) + " Tm " +
                   zahl(dehnung) + " Tz <" + hex + "> Tj ET\n";
        }
    }
    return aus;
}

}  // namespace

QByteArray legeTextUeber(const Pdfdokument& dokument, const std::vector<Textebenenseite>& seiten) {
    QPDF q;
    try {
        q.setSuppressWarnings(true);
        q.processMemoryFile("pdf", dokument.daten().constData(), static_cast<size_t>(dokument.daten().size()));
    } catch (const std::exception&) {
        throw Lesefehler(kNichtLesbar);
    }
    try {
        std::vector<QPDFPageObjectHelper> alle = QPDFPageDocumentHelper(q).getAllPages();
        QPDFObjectHandle schrift = schriftObjekt(q);
        for (const Textebenenseite& s : seiten) {
            if (s.seite < 0 || s.seite >= static_cast<int>(alle.size())) continue;
            const QByteArray text = textstrom(dokument, s, "/LwText");
            if (text.isEmpty()) continue;
            QPDFPageObjectHelper& seite = alle[static_cast<std::size_t>(s.seite)];
            QPDFObjectHandle mittel = seite.getAttribute("/Resources", true);
            if (!mittel.isDictionary()) {
                mittel = QPDFObjectHandle::newDictionary();
                seite.getObjectHandle().replaceKey("/Resources", mittel);
            }
            QPDFObjectHandle schriften = mittel.getKey("/Font");
            if (!schriften.isDictionary()) {
                schriften = QPDFObjectHandle::newDictionary();
                mittel.replaceKey("/Font", schriften);
            }
            QByteArray name = "/LwText";
            for (int n = 2; schriften.hasKey(name.toStdString()); ++n) name = "/LwText" + QByteArray::number(n);
            schriften.replaceKey(name.toStdString(), schrift);
            const QByteArray strom = name == "/LwText" ? text : textstrom(dokument, s, name);
            // The page's own drawing is wrapped so that its state cannot
            // move the words; its streams are not touched.
            seite.addPageContents(QPDFObjectHandle::newStream(&q, std::string("q\n")), true);
            seite.addPageContents(
                QPDFObjectHandle::newStream(&q, "\nQ\n" + std::string(strom.constData(), strom.size())), false);
        }
        QPDFWriter w(q);
        w.setOutputMemory();
        // Every stream goes out as it came in: pictures stay byte for byte.
        w.setStreamDataMode(qpdf_s_preserve);
        w.write();
        std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(b->getBuffer()), static_cast<qsizetype>(b->getSize()));
    } catch (const Lesefehler&) {
        throw;
    } catch (const std::exception&) {
        throw Lesefehler(kNichtSchreibbar);
    }
}

QByteArray mitTextebene(const Pdfdokument& dokument, double frist, const Fortschritt& fortschritt,
                        const std::atomic<bool>* abbruch) {
    std::vector<int> ohne;
    for (int i = 0; i < dokument.seiten(); ++i)
        if (ohneText(dokument.seitentext(i))) ohne.push_back(i);
    const int m = static_cast<int>(ohne.size());
    std::vector<Textebenenseite> fertig;
    bool stumm = false;
    for (int k = 0; k < m; ++k) {
        if (fortschritt) fortschritt(k, m);
        if (abbruch && abbruch->load()) {
            stumm = true;
            break;
        }
        const int seite = ohne[static_cast<std::size_t>(k)];
        const QSizeF g = dokument.gezeigteGroesse(seite);
        if (g.width() <= 0 || g.height() <= 0) continue;
        const QImage bild = dokument.bild(seite, 2.5);
        if (bild.isNull()) continue;
        const auto zeilen = texterkennung(bild, frist, 180, abbruch);
        if (!zeilen) {
            stumm = true;
            continue;
        }
        if (zeilen->empty()) continue;
        fertig.push_back({seite, bild.width() / g.width(), *zeilen});
    }
    if (fortschritt) fortschritt(m, m);
    if (!fertig.empty()) return legeTextUeber(dokument, fertig);
    if (stumm) throw Lesefehler(kAntwortetNicht);
    if (m > 0) throw Lesefehler(kKeinText);
    throw Lesefehler(kSchonText);
}

}  // namespace LesewerftKern

#include "LesewerftKern/Ausgabe/Worddatei.hpp"

#include "LesewerftKern/Belege/Abbildungsdatei.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Pruefen/Stilpruefung.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace LesewerftKern {

namespace {

const char* const kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char* const kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
const QByteArray kKopf = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");

QByteArray wortU8(const QString& s) { return s.toUtf8(); }
QByteArray wortZahl(qint64 z) { return QByteArray::number(z); }
qint64 wortRunde(double x) { return qint64(std::llround(x)); }
qint64 wortTwips(int mm) { return wortRunde(mm * 1440 / 25.4); }

// ---- Resolution recorded in the image file itself.

quint32 wortBe32(const QByteArray& d, qsizetype p) {
    return (quint32(quint8(d[p])) << 24) | (quint32(quint8(d[p + 1])) << 16) | (quint32(quint8(d[p + 2])) << 8) |
           quint32(quint8(d[p + 3]));
}

std::optional<double> pngAufloesung(const QByteArray& d) {
    qsizetype p = 8;
    while (p + 12 <= d.size()) {
        const quint32 laenge = wortBe32(d, p);
        const QByteArray art = d.mid(p + 4, 4);
        if (art == "pHYs" && laenge >= 9 && p + 8 + 9 <= d.size()) {
            if (quint8(d[p + 8 + 8]) != 1) return std::nullopt;  // aspect ratio only
            return wortBe32(d, p + 8) * 0.0254;
        }
        if (art == "IDAT" || art == "IEND") return std::nullopt;
        p += 12 + qsizetype(laenge);
    }
    return std::nullopt;
}

std::optional<double> jpegAufloesung(const QByteArray& d) {
    qsizetype p = 2;
    while (p + 4 <= d.size() && quint8(d[p]) == 0xFF) {
        const int marke = quint8(d[p + 1]);
        const int laenge = (quint8(d[p + 2]) << 8) | quint8(d[p + 3]);
        if (marke == 0xE0 && p + 4 + 12 <= d.size() && d.mid(p + 4, 5) == QByteArray("JFIF\0", 5)) {
            const int einheit = quint8(d[p + 11]);
            const int x = (quint8(d[p + 12]) << 8) | quint8(d[p + 13]);
            if (einheit == 1) return double(x);
            if (einheit == 2) return x * 2.54;
            return std::nullopt;
        }
        if (marke == 0xDA || laenge < 2) break;
        p += 2 + laenge;
    }
    return std::nullopt;
}

std::optional<double> tiffAufloesung(const QByteArray& d) {
    if (d.size() < 8) return std::nullopt;
    const bool klein = d.startsWith("II");
    auto u16 = [&](qsizetype p) -> quint32 {
        if (p < 0 || p + 2 > d.size()) return 0;
        return klein ? (quint8(d[p]) | (quint8(d[p + 1]) << 8)) : ((quint8(d[p]) << 8) | quint8(d[p + 1]));
    };
    auto u32 = [&](qsizetype p) -> quint32 {
        if (p < 0 || p + 4 > d.size()) return 0;
        return klein ? (u16(p) | (u16(p + 2) << 16)) : ((u16(p) << 16) | u16(p + 2));
    };
    const qsizetype ifd = u32(4);
    const quint32 anzahl = u16(ifd);
    std::optional<double> x;
    quint32 einheit = 2;
    for (quint32 i = 0; i < anzahl; ++i) {
        const qsizetype e = ifd + 2 + 12 * qsizetype(i);
        if (e + 12 > d.size()) break;
        const quint32 tag = u16(e);
        if (tag == 282) {
            const qsizetype wo = u32(e + 8);
            const quint32 zaehler = u32(wo), nenner = u32(wo + 4);
            if (nenner > 0) x = double(zaehler) / nenner;
        } else if (tag == 296) {
            einheit = u16(e + 8);
        }
    }
    if (!x || einheit == 1) return std::nullopt;
    return einheit == 3 ? *x * 2.54 : *x;
}

// ---- The style sheet's small blocks.

QByteArray vAbstand(int vor, int nach, int zeile) {
    return "<w:spacing w:before=\"" + wortZahl(vor) + "\" w:after=\"" + wortZahl(nach) + "\" w:line=\"" +
           wortZahl(zeile) + "\" w:lineRule=\"auto\"/>";
}
QByteArray vGroesse(int punkte) {
    return "<w:sz w:val=\"" + wortZahl(2 * punkte) + "\"/><w:szCs w:val=\"" + wortZahl(2 * punkte) + "\"/>";
}
QByteArray vStil(const char* typ, const QByteArray& id, const QByteArray& name, bool mitBasis, bool mitNext,
                 bool qFormat, const QByteArray& ppr, const QByteArray& rpr, const char* basis = "Normal") {
    QByteArray s = "<w:style w:type=\"" + QByteArray(typ) + "\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
                   "\"/>";
    if (mitBasis) s += "<w:basedOn w:val=\"" + QByteArray(basis) + "\"/>";
    if (mitNext) s += "<w:next w:val=\"Normal\"/>";
    if (qFormat) s += "<w:qFormat/>";
    if (!ppr.isEmpty()) s += "<w:pPr>" + ppr + "</w:pPr>";
    if (!rpr.isEmpty()) s += "<w:rPr>" + rpr + "</w:rPr>";
    return s + "</w:style>";
}

const char* const kTabellentext = "Tabellentext";

// ---- The writer's working state.

struct Wortlaut {
    const char* abbildung;
    const char* tabelle;
    const char* literatur;
    const char* inhalt;
    const char* abbildungen;
    const char* tabellen;
    const char* abkuerzungen;
    const char* erklaerung;
    const char* ortDatum;
    const char* unterschrift;
    const char* vorgelegt;
    const char* matrikel;
    const char* betreuung;
    const char* bildFehlt;
    const char* sprache;
};
const Wortlaut kDeutsch = {"Abbildung", "Tabelle", "Literaturverzeichnis", "Inhaltsverzeichnis",
                           "Abbildungsverzeichnis", "Tabellenverzeichnis", "Abkürzungsverzeichnis", "Erklärung",
                           "Ort, Datum", "Unterschrift", "vorgelegt von ", "Matrikelnummer ", "Betreuung: ",
                           "[Bild fehlt: ", "de-DE"};
const Wortlaut kEnglisch = {"Figure", "Table", "References", "Contents", "List of Figures", "List of Tables",
                            "List of Abbreviations", "Declaration", "Place, date", "Signature", "submitted by ",
                            "Student ID ", "Supervisor: ", "[Image missing: ", "en-US"};

struct Wordschreiber {
    const Arbeitsausgabe& arbeit;
    const Wortlaut& w;
    QByteArray koerper;
    QByteArray wartendeMarken;
    int markenZaehler = 0;
    int fussnotenZaehler = 0;
    QByteArray fussnoten;
    QByteArray kommentare;
    std::vector<std::pair<QString, QByteArray>> medien;
    std::vector<std::pair<int, QString>> gliederung;
    QStringList abbildungsliste, tabellenliste;
    int letzteNummerung = 1;
    int aktuelleNummerung = 0;
    bool neueListe = true;
    QByteArray autorin;  // escaped author of the comments
    qint64 bildbreite = 0;

    Wordschreiber(const Arbeitsausgabe& a, const Wortlaut& wl) : arbeit(a), w(wl) {}

    QByteArray textmarke(const QString& name, const QByteArray& inhalt) {
        const QByteArray id = wortZahl(markenZaehler++);
        return "<w:bookmarkStart w:id=\"" + id + "\" w:name=\"" + wortU8(name) + "\"/>" + inhalt +
               "<w:bookmarkEnd w:id=\"" + id + "\"/>";
    }

    QByteArray absatz(const std::optional<QByteArray>& stil, const QByteArray& mehr, const QByteArray& inhalt) {
        QByteArray p = "<w:p>";
        QByteArray eig;
        if (stil) eig = "<w:pStyle w:val=\"" + *stil + "\"/>";
        eig += mehr;
        if (!eig.isEmpty()) p += "<w:pPr>" + eig + "</w:pPr>";
        p += wartendeMarken;
        wartendeMarken.clear();
        return p + inhalt + "</w:p>";
    }

    QByteArray lauf8(const QString& text, bool kursiv = false, bool fett = false) {
        return wortU8(lauf(text, kursiv, fett));
    }

    QByteArray laeufe(const std::vector<Ausgabestueck>& stuecke) {
        QByteArray aus;
        for (const Ausgabestueck& s : stuecke) {
            switch (s.art) {
                case Ausgabestueck::Art::text: aus += lauf8(s.text, s.kursiv, s.fett); break;
                case Ausgabestueck::Art::fussnote: {
                    const QByteArray n = wortZahl(++fussnotenZaehler);
                    QByteArray f = "<w:footnote w:id=\"" + n +
                                   "\"><w:p><w:pPr><w:pStyle w:val=\"FootnoteText\"/></w:pPr><w:r><w:rPr><w:rStyle "
                                   "w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>" +
                                   lauf8(QStringLiteral(" "));
                    f += laeufe(s.stuecke);
                    fussnoten += f + "</w:p></w:footnote>";
                    aus += "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteReference w:id=\"" +
                           n + "\"/></w:r>";
                    break;
                }
                case Ausgabestueck::Art::kommentarAnfang:
                    aus += "<w:commentRangeStart w:id=\"" + wortZahl(s.id) + "\"/>";
                    break;
                case Ausgabestueck::Art::kommentarEnde: {
                    const QByteArray id = wortZahl(s.id);
                    QByteArray k = "<w:comment w:id=\"" + id + "\" w:author=\"" + autorin + "\" w:date=\"" +
                                   wortU8(s.datum.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"))) + "\">";
                    for (const QString& zeile : s.text.split(QLatin1Char('\n')))
                        k += "<w:p>" + lauf8(zeile) + "</w:p>";
                    kommentare += k + "</w:comment>";
                    aus += "<w:commentRangeEnd w:id=\"" + id + "\"/><w:r><w:commentReference w:id=\"" + id +
                           "\"/></w:r>";
                    break;
                }
                case Ausgabestueck::Art::verweis:
                    aus += "<w:fldSimple w:instr=\" REF " + wortU8(s.ziel) + " \\h \">" + lauf8(s.text) +
                           "</w:fldSimple>";
                    break;
            }
        }
        return aus;
    }

    void ueberschrift(int stufe, const QString& nummer, const std::vector<Ausgabestueck>& stuecke, bool umbruch,
                      const std::optional<QString>& marke) {
        const QString vor = nummer.isEmpty() ? QString() : nummer + QLatin1Char(' ');
        gliederung.emplace_back(stufe, vor + schlicht(stuecke));
        QByteArray inhalt;
        if (marke && !nummer.isEmpty())
            inhalt = textmarke(*marke, lauf8(nummer)) + lauf8(QStringLiteral(" ")) + laeufe(stuecke);
        else if (marke)
            inhalt = textmarke(*marke, laeufe(stuecke));
        else
            inhalt = (vor.isEmpty() ? QByteArray() : lauf8(vor)) + laeufe(stuecke);
        const int l = std::clamp(stufe, 1, 4);
        koerper += absatz("Heading" + wortZahl(l), umbruch ? QByteArray("<w:pageBreakBefore/>") : QByteArray(), inhalt);
    }

    // ---- Figures and tables.

    QString listeneintrag(const char* wort, const Ausgabeabsatz& p) {
        QString e = QString::fromUtf8(wort) + QLatin1Char(' ') + p.nummer;
        const QString t = schlicht(p.stuecke);
        if (!t.isEmpty()) e += QStringLiteral(": ") + t;
        return e;
    }

    QByteArray beschriftung(const char* wort, const Ausgabeabsatz& p, const QByteArray& mehr) {
        const QByteArray w8(wort);
        QByteArray kennteil = lauf8(QString::fromUtf8(wort) + QLatin1Char(' ')) + "<w:fldSimple w:instr=\" SEQ " + w8 +
                              " \\* ARABIC \"><w:r><w:t>" + wortU8(xml(p.nummer)) + "</w:t></w:r></w:fldSimple>";
        if (p.marke) kennteil = textmarke(*p.marke, kennteil);
        if (!p.stuecke.empty()) kennteil += lauf8(QStringLiteral(": ")) + laeufe(p.stuecke);
        return absatz(QByteArray("Caption"), mehr, kennteil);
    }

    std::optional<QByteArray> zeichnung(const QString& datei, const QString& nummer, const QString& beschreibung,
                                        const std::optional<int>& breite) {
        QString name = QUrl::fromPercentEncoding(datei.toUtf8());
        if (name.contains(QChar(0xFFFD)) && !datei.contains(QChar(0xFFFD))) name = datei;
        name = QFileInfo(name).fileName();
        if (!arbeit.abbildungen || name.isEmpty()) return std::nullopt;
        const std::optional<Wordbild> bild = wordbild(QDir(*arbeit.abbildungen).filePath(name));
        if (!bild) return std::nullopt;
        qint64 cx = bild->breite, cy = bild->hoehe;
        if (breite) {
            const double wb = double(*breite) * double(bildbreite) / 100.0;
            const double hb = wb * double(bild->hoehe) / double(bild->breite);
            const double f = std::min(5040000.0 / hb, 1.0);
            cx = wortRunde(wb * f);
            cy = wortRunde(hb * f);
        }
        medien.emplace_back(QStringLiteral("word/media/abbildung") + QString::number(medien.size() + 1) +
                                QLatin1Char('.') + bild->endung,
                            bild->daten);
        const QByteArray n = wortZahl(qint64(medien.size()));
        const QByteArray ausmass = "cx=\"" + wortZahl(cx) + "\" cy=\"" + wortZahl(cy) + "\"";
        return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " + ausmass +
               "/><wp:docPr id=\"" + n + "\" name=\"" + wortU8(QString::fromUtf8(w.abbildung)) + " " +
               wortU8(xml(nummer)) + "\" descr=\"" + wortU8(xml(beschreibung)) + "\"/><a:graphic><a:graphicData uri=\"" +
               QByteArray(kNsPic) + "\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + n + "\" name=\"" +
               wortU8(xml(name)) + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rId" +
               wortZahl(qint64(medien.size()) + 5) +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
               ausmass +
               "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
               "</a:graphic></wp:inline></w:drawing></w:r>";
    }

    QByteArray tabelle(const std::vector<std::vector<std::vector<Ausgabestueck>>>& zeilen) {
        std::size_t c = 1;
        for (const auto& z : zeilen) c = std::max(c, z.size());
        const QByteArray spalte = wortZahl(arbeit.seitenbild.textbreite() / qint64(c));
        QByteArray t =
            "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\" "
            "w:space=\"0\" w:color=\"auto\"/><w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"auto\"/>"
            "</w:tblBorders><w:tblCellMar><w:left w:w=\"80\" w:type=\"dxa\"/><w:right w:w=\"80\" w:type=\"dxa\"/>"
            "</w:tblCellMar></w:tblPr><w:tblGrid>";
        for (std::size_t i = 0; i < c; ++i) t += "<w:gridCol w:w=\"" + spalte + "\"/>";
        t += "</w:tblGrid>";
        for (std::size_t r = 0; r < zeilen.size(); ++r) {
            t += "<w:tr><w:trPr><w:cantSplit/>";
            if (r == 0) t += "<w:tblHeader/>";
            t += "</w:trPr>";
            for (std::size_t k = 0; k < c; ++k) {
                std::vector<Ausgabestueck> zelle = k < zeilen[r].size() ? zeilen[r][k] : std::vector<Ausgabestueck>();
                if (r == 0)
                    for (auto& s : zelle)
                        if (s.art == Ausgabestueck::Art::text) s.fett = true;
                t += "<w:tc><w:tcPr><w:tcW w:w=\"" + spalte + "\" w:type=\"dxa\"/>";
                if (r == 0)
                    t += "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                         "</w:tcBorders>";
                t += "</w:tcPr>" + absatz(QByteArray(kTabellentext), QByteArray(), laeufe(zelle)) + "</w:tc>";
            }
            t += "</w:tr>";
        }
        return t + "</w:tbl>";
    }

    void einschub(const Ausgabeabsatz& p, const QByteArray& umbruch, bool notizFolgt) {
        const Einschub& e = *p.einschub;
        if (e.art == Einschub::Art::abbildung) {
            abbildungsliste << listeneintrag(w.abbildung, p);
            std::optional<QByteArray> bild = zeichnung(e.datei, p.nummer, schlicht(p.stuecke), e.breite);
            const QByteArray inhalt =
                bild ? *bild : lauf8(QString::fromUtf8(w.bildFehlt) + e.datei + QLatin1Char(']'));
            koerper += absatz(QByteArray("Abbildung"), umbruch, inhalt);
            koerper += beschriftung(w.abbildung, p,
                                    notizFolgt ? QByteArray("<w:keepNext/>") : QByteArray("<w:spacing w:after=\"240\"/>"));
            return;
        }
        tabellenliste << listeneintrag(w.tabelle, p);
        koerper += beschriftung(w.tabelle, p, "<w:keepNext/>" + umbruch);
        koerper += tabelle(e.zeilen);
        if (!notizFolgt)
            koerper += absatz(std::nullopt, QByteArray("<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"),
                              QByteArray());
    }

    void literatur(const std::vector<Rechenkern::Eintrag>& verzeichnis) {
        wartendeMarken += textmarke(QStringLiteral("_s_ende"), QByteArray());
        const QString titel = QString::fromUtf8(w.literatur);
        gliederung.emplace_back(1, titel);
        koerper += absatz(QByteArray("Heading1"), QByteArray("<w:pageBreakBefore/>"), lauf8(titel));
        for (const auto& e : verzeichnis) {
            QByteArray inhalt;
            for (const auto& s : e.stuecke) inhalt += lauf8(QString::fromStdString(s.text), s.kursiv, s.fett);
            koerper += absatz(QByteArray("Bibliography"), QByteArray(), inhalt);
        }
    }
};

QString wortGetrimmtLeer(const QString& s) {
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == QLatin1Char(' ') || s[a] == QLatin1Char('\t'))) ++a;
    while (e > a && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
    return s.mid(a, e - a);
}

}  // namespace

// ------------------------------------------------------------ sheet marks

QString kennungInMarke(const QString& id) {
    QString aus;
    for (QChar c : id)
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) aus += c;
    return aus;
}

std::optional<QString> blattmarke(const QString& id) {
    const QString k = kennungInMarke(id);
    if (k.isEmpty() || k.size() >= 39) return std::nullopt;
    return QStringLiteral("_s") + k;
}

// ------------------------------------------------------------ images

std::optional<double> bildaufloesung(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return pngAufloesung(bytes);
    if (bytes.startsWith("\xFF\xD8")) return jpegAufloesung(bytes);
    if (bytes.startsWith("II*") || bytes.startsWith(QByteArray("MM\0*", 4))) return tiffAufloesung(bytes);
    return std::nullopt;
}

std::optional<Wordbild> wordbild(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray roh = datei.readAll();
    const std::optional<Bildmass> mass = bildmass(roh);
    if (!mass || mass->breite <= 0 || mass->hoehe <= 0) return std::nullopt;
    Wordbild b;
    if (mass->art == QLatin1String("png") || mass->art == QLatin1String("jpeg") || mass->art == QLatin1String("gif") ||
        mass->art == QLatin1String("tiff")) {
        b.daten = roh;
        b.endung = mass->art;
    } else {
        try {
            b.daten = alsPng(roh, QFileInfo(pfad).fileName());
        } catch (const Lesefehler&) {
            return std::nullopt;
        }
        b.endung = QStringLiteral("png");
    }
    const std::optional<double> aufloesung = bildaufloesung(roh);
    const double d = aufloesung && *aufloesung >= 50 ? *aufloesung : 96.0;
    const double wb = mass->breite / d * 914400.0;
    const double hb = mass->hoehe / d * 914400.0;
    const double f = std::min({5760000.0 / wb, 1.0, 5040000.0 / hb});
    b.breite = wortRunde(wb * f);
    b.hoehe = wortRunde(hb * f);
    return b;
}

// ------------------------------------------------------------ style sheet

QString vorlagen(const QString& sprache, const Seitenbild& seite) {
    QString name = seite.schrift;
    name.remove(QLatin1Char('"'));
    const QByteArray schrift = wortU8(xml(name));
    const int b = std::clamp(seite.groesse, 8, 16);
    const int klein = seite.groesse >= 11 ? b - 2 : 8;
    int zeile = 240;
    if (std::isfinite(seite.zeilenabstand) && seite.zeilenabstand > 1)
        zeile = int(wortRunde(std::min(seite.zeilenabstand, 3.0) * 240));
    const QByteArray tab = wortZahl(seite.textbreite() - 10);
    const QByteArray links = seite.blocksatz ? QByteArray("<w:jc w:val=\"left\"/>") : QByteArray();
    const QByteArray block = seite.blocksatz ? QByteArray("<w:jc w:val=\"both\"/>") : QByteArray();

    QByteArray s = kKopf;
    s += "<w:styles xmlns:w=\"" + QByteArray(kNsW) + "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" +
         schrift + "\" w:hAnsi=\"" + schrift + "\" w:eastAsia=\"" + schrift + "\" w:cs=\"" + schrift + "\"/>" +
         vGroesse(b) + "<w:lang w:val=\"" + wortU8(sprache) + "\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>" +
         vAbstand(0, 160, zeile) + block + "</w:pPr></w:pPrDefault></w:docDefaults>";
    s += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/>"
         "</w:style>";
    s += "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\"><w:name w:val=\"Default "
         "Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/><w:unhideWhenUsed/></w:style>";
    s += vStil("paragraph", "Title", "Title", true, true, true, vAbstand(0, 480, 276) + links, "<w:b/>" + vGroesse(b + 8));
    struct Ebene {
        int stufe, vor, groesse;
        const char* lauf;
    };
    for (const Ebene& e : {Ebene{1, 480, b + 4, "<w:b/>"}, Ebene{2, 360, b + 2, "<w:b/>"}, Ebene{3, 280, b, "<w:b/>"},
                           Ebene{4, 240, b, "<w:b/><w:i/>"}})
        s += vStil("paragraph", "Heading" + wortZahl(e.stufe), "heading " + wortZahl(e.stufe), true, true, true,
                   "<w:keepNext/><w:keepLines/>" + vAbstand(e.vor, 160, 276) + links + "<w:outlineLvl w:val=\"" +
                       wortZahl(e.stufe - 1) + "\"/>",
                   e.lauf + vGroesse(e.groesse));
    s += vStil("paragraph", "Quote", "Quote", true, true, true,
               vAbstand(0, 160, 276) + "<w:ind w:left=\"567\" w:right=\"567\"/>", vGroesse(b - 1));
    s += vStil("paragraph", "ListParagraph", "List Paragraph", true, true, true,
               "<w:ind w:left=\"720\"/><w:contextualSpacing/>", QByteArray());
    s += vStil("paragraph", "FootnoteText", "footnote text", true, true, false, vAbstand(0, 0, 240), vGroesse(klein));
    s += vStil("character", "FootnoteReference", "footnote reference", true, false, false, QByteArray(),
               "<w:vertAlign w:val=\"superscript\"/>", "DefaultParagraphFont");
    s += vStil("paragraph", "Bibliography", "Bibliography", true, true, false,
               vAbstand(0, 160, 276) + "<w:ind w:left=\"720\" w:hanging=\"720\"/>" + links, QByteArray());
    s += vStil("paragraph", "TOCHeading", "TOC Heading", true, true, false, "<w:keepNext/>" + vAbstand(0, 240, 276) + links,
               "<w:b/>" + vGroesse(b + 4));
    const QByteArray tabs = "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" + tab + "\"/></w:tabs>";
    for (int stufe = 1; stufe <= 3; ++stufe) {
        QByteArray ppr = tabs + vAbstand(0, 100, 276);
        if (stufe > 1) ppr += "<w:ind w:left=\"" + wortZahl((stufe - 1) * 240) + "\"/>";
        s += vStil("paragraph", "TOC" + wortZahl(stufe), "toc " + wortZahl(stufe), true, true, false, ppr + links,
                   QByteArray());
    }
    s += vStil("paragraph", "Footer", "footer", true, true, false, vAbstand(0, 0, 240) + "<w:jc w:val=\"center\"/>",
               QByteArray());
    s += vStil("paragraph", "Abbildung", "Abbildung", true, true, false, "<w:keepNext/>" + vAbstand(120, 80, 240),
               QByteArray());
    s += vStil("paragraph", "Caption", "caption", true, true, true, vAbstand(80, 80, 240) + links, vGroesse(b - 1));
    s += vStil("paragraph", kTabellentext, kTabellentext, true, true, false, vAbstand(40, 40, 240) + links,
               vGroesse(b - 1));
    s += vStil("paragraph", "Quellenangabe", "Quellenangabe", true, true, false, vAbstand(80, 240, 240) + links,
               vGroesse(klein));
    s += vStil("paragraph", "TableofFigures", "table of figures", true, true, false, tabs + vAbstand(0, 100, 276) + links,
               QByteArray());
    s += "</w:styles>";
    return QString::fromUtf8(s);
}

// ------------------------------------------------------------ the document

QByteArray wordDatei(const Arbeitsausgabe& arbeit) {
    const Ausgabeabsaetze ergebnis = ausgabeabsaetze(arbeit);
    const bool deutsch = arbeit.sprache.toLower().startsWith(QLatin1String("de"));
    Wordschreiber s(arbeit, deutsch ? kDeutsch : kEnglisch);
    const QString verfasser = arbeit.deckblatt.verfasser.trimmed();
    s.autorin = verfasser.isEmpty() ? QByteArray("Randnotiz") : wortU8(xml(verfasser));
    s.bildbreite = qint64(std::max(210 - arbeit.seitenbild.links - arbeit.seitenbild.rechts, 50)) * 36000;

    const auto& absaetze = ergebnis.absaetze;
    const int anzahl = int(absaetze.size());
    qsizetype schnitt = 0;
    bool literaturGeschrieben = false;
    auto randschritte = [&](int i) {
        if (i == ergebnis.hauptAb) schnitt = s.koerper.size();
        if (i == ergebnis.anhangAb && !ergebnis.verzeichnis.empty() && !literaturGeschrieben) {
            s.literatur(ergebnis.verzeichnis);
            literaturGeschrieben = true;
        }
    };
    for (int i = 0; i < anzahl; ++i) {
        const Ausgabeabsatz& p = absaetze[std::size_t(i)];
        randschritte(i);
        if (p.blatt)
            if (const auto marke = blattmarke(*p.blatt)) s.wartendeMarken += s.textmarke(*marke, QByteArray());
        const QByteArray umbruch = i == ergebnis.anhangAb ? QByteArray("<w:pageBreakBefore/>") : QByteArray();
        if (p.art != Rechenkern::Absatzart::aufzaehlung && p.art != Rechenkern::Absatzart::nummeriert) {
            s.aktuelleNummerung = 0;
            s.neueListe = true;
        }
        const bool notizFolgt = i + 1 < anzahl && absaetze[std::size_t(i) + 1].darunter;
        if (p.einschub) {
            s.einschub(p, umbruch, notizFolgt);
            continue;
        }
        if (p.darunter) {
            s.koerper += s.absatz(QByteArray("Quellenangabe"),
                                  notizFolgt ? QByteArray("<w:keepNext/><w:spacing w:after=\"0\"/>") : QByteArray(),
                                  s.laeufe(p.stuecke));
            continue;
        }
        switch (p.art) {
            case Rechenkern::Absatzart::ueberschrift:
                s.ueberschrift(p.stufe, p.nummer, p.stuecke, i == ergebnis.anhangAb, p.marke);
                break;
            case Rechenkern::Absatzart::aufzaehlung:
            case Rechenkern::Absatzart::nummeriert: {
                int id = 1;
                if (p.art == Rechenkern::Absatzart::nummeriert) {
                    if (s.neueListe) {
                        s.aktuelleNummerung = ++s.letzteNummerung;
                        s.neueListe = false;
                    }
                    id = s.aktuelleNummerung;
                }
                s.koerper += s.absatz(QByteArray("ListParagraph"),
                                      "<w:numPr><w:ilvl w:val=\"" + wortZahl(std::min(p.stufe, 3)) +
                                          "\"/><w:numId w:val=\"" + wortZahl(id) + "\"/></w:numPr>" + umbruch,
                                      s.laeufe(p.stuecke));
                break;
            }
            case Rechenkern::Absatzart::zitat:
                s.koerper += s.absatz(QByteArray("Quote"), umbruch, s.laeufe(p.stuecke));
                break;
            default: s.koerper += s.absatz(std::nullopt, umbruch, s.laeufe(p.stuecke)); break;
        }
    }
    randschritte(anzahl);

    // Declaration page.
    if (arbeit.erklaerung && !arbeit.erklaerung->text.trimmed().isEmpty()) {
        QString titel = wortGetrimmtLeer(arbeit.erklaerung->titel);
        if (titel.isEmpty()) titel = QString::fromUtf8(s.w.erklaerung);
        s.gliederung.emplace_back(1, titel);
        s.koerper += s.absatz(QByteArray("Heading1"), QByteArray("<w:pageBreakBefore/>"), s.lauf8(titel));
        for (const QString& teil : arbeit.erklaerung->text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString t = wortGetrimmtLeer(teil);
            if (!t.isEmpty()) s.koerper += s.absatz(std::nullopt, QByteArray(), s.lauf8(t));
        }
        const QByteArray tab =
            "<w:tabs><w:tab w:val=\"left\" w:pos=\"" + wortZahl(arbeit.seitenbild.textbreite() / 2 + 360) + "\"/></w:tabs>";
        const QString linie(28, QLatin1Char('_'));
        s.koerper += s.absatz(std::nullopt,
                              "<w:keepNext/><w:keepLines/>" + tab +
                                  "<w:spacing w:before=\"1440\" w:after=\"0\"/><w:ind w:firstLine=\"0\"/><w:jc "
                                  "w:val=\"left\"/>",
                              s.lauf8(linie + QLatin1Char('\t') + linie));
        s.koerper += s.absatz(std::nullopt,
                              tab + "<w:spacing w:before=\"60\" w:after=\"0\"/><w:ind w:firstLine=\"0\"/><w:jc "
                                    "w:val=\"left\"/>",
                              s.lauf8(QString::fromUtf8(s.w.ortDatum) + QLatin1Char('\t') +
                                      (verfasser.isEmpty() ? QString::fromUtf8(s.w.unterschrift) : verfasser)));
    }

    // Directories.
    struct Verzeichnis {
        QString titel;
        const char* wort;
        QStringList eintraege;
    };
    std::vector<Verzeichnis> verzeichnisse;
    std::vector<Abkuerzung> kuerzel;
    if (arbeit.mitVerzeichnissen) {
        if (!s.abbildungsliste.isEmpty())
            verzeichnisse.push_back({QString::fromUtf8(s.w.abbildungen), s.w.abbildung, s.abbildungsliste});
        if (!s.tabellenliste.isEmpty())
            verzeichnisse.push_back({QString::fromUtf8(s.w.tabellen), s.w.tabelle, s.tabellenliste});
        QStringList texte;
        for (const Ausgabeabsatz& p : absaetze)
            if (!p.einschub) texte << schlicht(p.stuecke);
        kuerzel = abkuerzungen(texte);
    }
    const bool mitListen = !verzeichnisse.empty() || !kuerzel.empty();
    std::vector<std::pair<int, QString>> inhalt;
    if (arbeit.mitVerzeichnissen) {
        for (const auto& v : verzeichnisse) inhalt.emplace_back(1, v.titel);
        if (!kuerzel.empty()) inhalt.emplace_back(1, QString::fromUtf8(s.w.abkuerzungen));
        for (const auto& g : s.gliederung)
            if (g.first < 4) inhalt.push_back(g);
    }

    const QByteArray vorn = s.koerper.left(schnitt);
    const QByteArray haupt = s.koerper.mid(schnitt);
    const bool deckblattLeer = arbeit.deckblatt.leer();
    const bool eigenerVorspann = (!inhalt.empty() || !deckblattLeer) && !haupt.isEmpty();
    const bool vornLeer = eigenerVorspann && vorn.isEmpty();

    // Opening pages.
    QByteArray anfang;
    auto zeile = [&](const QString& text, int vor, bool gross, const std::optional<QByteArray>& stil) {
        const QString t = text.trimmed();
        if (t.isEmpty()) return;
        QByteArray inhaltZeile = "<w:r>";
        if (gross) inhaltZeile += "<w:rPr><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr>";
        inhaltZeile += "<w:t xml:space=\"preserve\">" + wortU8(xml(t)) + "</w:t></w:r>";
        anfang += s.absatz(stil,
                           "<w:spacing w:before=\"" + wortZahl(vor) +
                               "\" w:after=\"120\" w:line=\"276\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"0\"/><w:jc "
                               "w:val=\"center\"/>",
                           inhaltZeile);
    };
    const Deckblatt& d = arbeit.deckblatt;
    if (deckblattLeer) {
        if (!arbeit.titel.isEmpty()) anfang += s.absatz(QByteArray("Title"), QByteArray(), s.lauf8(arbeit.titel));
    } else {
        zeile(d.hochschule, 0, true, std::nullopt);
        zeile(d.studiengang, 0, false, std::nullopt);
        zeile(d.art, 2400, true, std::nullopt);
        zeile(arbeit.titel, d.art.trimmed().isEmpty() ? 2400 : 240, false, QByteArray("Title"));
        if (!d.verfasser.trimmed().isEmpty())
            zeile(QString::fromUtf8(s.w.vorgelegt) + d.verfasser.trimmed(), 1800, false, std::nullopt);
        if (!d.matrikel.trimmed().isEmpty())
            zeile(QString::fromUtf8(s.w.matrikel) + d.matrikel.trimmed(), 0, false, std::nullopt);
        if (!d.betreuung.trimmed().isEmpty())
            zeile(QString::fromUtf8(s.w.betreuung) + d.betreuung.trimmed(), 480, false, std::nullopt);
        zeile(d.datum, 480, false, std::nullopt);
    }
    const QByteArray feldAnfang = "<w:r><w:fldChar w:fldCharType=\"begin\" w:dirty=\"true\"/></w:r>";
    const QByteArray feldTrenner = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const QByteArray seitenumbruch = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    if (!inhalt.empty()) {
        anfang += s.absatz(QByteArray("TOCHeading"), deckblattLeer ? QByteArray() : QByteArray("<w:pageBreakBefore/>"),
                           s.lauf8(QString::fromUtf8(s.w.inhalt)));
        for (std::size_t k = 0; k < inhalt.size(); ++k) {
            QByteArray text = s.lauf8(inhalt[k].second);
            if (k == 0)
                text = feldAnfang +
                       "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" \\h \\z \\u </w:instrText></w:r>" +
                       feldTrenner + text;
            anfang += s.absatz("TOC" + wortZahl(std::clamp(inhalt[k].first, 1, 3)), QByteArray(), text);
        }
        anfang += "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
        if (!mitListen && !vornLeer) anfang += "<w:r><w:br w:type=\"page\"/></w:r>";
        anfang += "</w:p>";
        for (std::size_t k = 0; k < verzeichnisse.size(); ++k) {
            const auto& v = verzeichnisse[k];
            anfang += s.absatz(QByteArray("Heading1"), k == 0 ? QByteArray("<w:pageBreakBefore/>") : QByteArray(),
                               s.lauf8(v.titel));
            for (qsizetype e = 0; e < v.eintraege.size(); ++e) {
                QByteArray text = s.lauf8(v.eintraege[e]);
                if (e == 0)
                    text = feldAnfang + "<w:r><w:instrText xml:space=\"preserve\"> TOC \\h \\z \\c \"" +
                           QByteArray(v.wort) + "\" </w:instrText></w:r>" + feldTrenner + text;
                anfang += s.absatz(QByteArray("TableofFigures"), QByteArray(), text);
            }
            anfang += "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
        }
        if (!kuerzel.empty()) {
            anfang += s.absatz(QByteArray("Heading1"),
                               verzeichnisse.empty() ? QByteArray("<w:pageBreakBefore/>") : QByteArray(),
                               s.lauf8(QString::fromUtf8(s.w.abkuerzungen)));
            for (const Abkuerzung& a : kuerzel)
                anfang += s.absatz(std::nullopt,
                                   "<w:tabs><w:tab w:val=\"left\" w:pos=\"1701\"/></w:tabs><w:spacing w:after=\"60\"/>"
                                   "<w:ind w:left=\"1701\" w:hanging=\"1701\"/><w:jc w:val=\"left\"/>",
                                   s.lauf8(a.kurz) + "<w:r><w:tab/></w:r>" + s.lauf8(a.lang));
        }
        if (mitListen && !vornLeer) anfang += seitenumbruch;
    } else if (!deckblattLeer && !vorn.isEmpty()) {
        anfang += seitenumbruch;
    }

    // Sections and the document text.
    const Seitenbild& sb = arbeit.seitenbild;
    const QByteArray abschnitt =
        "<w:footerReference w:type=\"default\" r:id=\"rId5\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"" +
        wortZahl(wortTwips(sb.oben)) + "\" w:right=\"" + wortZahl(wortTwips(sb.rechts)) + "\" w:bottom=\"" +
        wortZahl(wortTwips(sb.unten)) + "\" w:left=\"" + wortZahl(wortTwips(sb.links)) +
        "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
    QByteArray dokument = kKopf;
    dokument += "<w:document xmlns:w=\"" + QByteArray(kNsW) + "\" xmlns:r=\"" + QByteArray(kNsR) + "\" xmlns:wp=\"" +
                QByteArray(kNsWp) + "\" xmlns:a=\"" + QByteArray(kNsA) + "\" xmlns:pic=\"" + QByteArray(kNsPic) +
                "\"><w:body>";
    dokument += anfang;
    if (eigenerVorspann) {
        dokument += vorn;
        dokument += "<w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:sectPr>" + abschnitt +
                    "<w:pgNumType w:fmt=\"upperRoman\"/>";
        if (!arbeit.titel.isEmpty() || !deckblattLeer) dokument += "<w:titlePg/>";
        dokument += "</w:sectPr></w:pPr></w:p>";
        dokument += haupt;
        dokument += "<w:sectPr>" + abschnitt + "<w:pgNumType w:start=\"1\"/></w:sectPr></w:body></w:document>";
    } else {
        dokument += s.koerper;
        dokument += "<w:sectPr>" + abschnitt + "</w:sectPr></w:body></w:document>";
    }

    // The package.
    const QByteArray nsW = "xmlns:w=\"" + QByteArray(kNsW) + "\"";
    const QByteArray absatzAnfang =
        "<w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r>";
    const QByteArray fussnotenTeil = kKopf + "<w:footnotes " + nsW +
                                     "><w:footnote w:type=\"separator\" w:id=\"-1\">" + absatzAnfang +
                                     "<w:separator/></w:r></w:p></w:footnote><w:footnote "
                                     "w:type=\"continuationSeparator\" w:id=\"0\">" +
                                     absatzAnfang + "<w:continuationSeparator/></w:r></w:p></w:footnote>" +
                                     s.fussnoten + "</w:footnotes>";
    const bool mitKommentaren = !s.kommentare.isEmpty();

    auto ebene = [](int i, bool punkt) {
        static const char* const striche[] = {"\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\xA2", "\xE2\x80\x93"};
        const QByteArray text = punkt ? QByteArray(striche[i]) : "%" + wortZahl(i + 1) + ".";
        return "<w:lvl w:ilvl=\"" + wortZahl(i) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" +
               QByteArray(punkt ? "bullet" : "decimal") + "\"/><w:lvlText w:val=\"" + text +
               "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"" + wortZahl(720 + 360 * i) +
               "\" w:hanging=\"360\"/></w:pPr></w:lvl>";
    };
    QByteArray nummerung = kKopf + "<w:numbering " + nsW +
                           "><w:abstractNum w:abstractNumId=\"0\"><w:multiLevelType w:val=\"hybridMultilevel\"/>";
    for (int i = 0; i < 4; ++i) nummerung += ebene(i, true);
    nummerung += "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\"><w:multiLevelType w:val=\"hybridMultilevel\"/>";
    for (int i = 0; i < 4; ++i) nummerung += ebene(i, false);
    nummerung += "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    for (int k = 2; k <= s.letzteNummerung; ++k) {
        nummerung += "<w:num w:numId=\"" + wortZahl(k) + "\"><w:abstractNumId w:val=\"1\"/>";
        for (int i = 0; i < 4; ++i)
            nummerung += "<w:lvlOverride w:ilvl=\"" + wortZahl(i) + "\"><w:startOverride w:val=\"1\"/></w:lvlOverride>";
        nummerung += "</w:num>";
    }
    nummerung += "</w:numbering>";

    const QByteArray fusszeile =
        kKopf + "<w:ftr " + nsW +
        "><w:p><w:pPr><w:pStyle w:val=\"Footer\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>"
        "<w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/>"
        "</w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:ftr>";
    const QByteArray einstellungen =
        kKopf + "<w:settings " + nsW +
        "><w:defaultTabStop w:val=\"708\"/><w:footnotePr><w:footnote w:id=\"-1\"/><w:footnote w:id=\"0\"/>"
        "</w:footnotePr><w:compat><w:compatSetting w:name=\"compatibilityMode\" "
        "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>";
    const QByteArray eigenschaften =
        kKopf +
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
        wortU8(xml(arbeit.titel)) + "</dc:title></cp:coreProperties>";

    const QByteArray wml = "application/vnd.openxmlformats-officedocument.wordprocessingml";
    QByteArray typen = kKopf +
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                       "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    std::set<QByteArray> endungen;
    for (const auto& m : s.medien) endungen.insert(wortU8(m.first.mid(m.first.lastIndexOf(QLatin1Char('.')) + 1)));
    for (const QByteArray& e : endungen) typen += "<Default Extension=\"" + e + "\" ContentType=\"image/" + e + "\"/>";
    typen += "<Override PartName=\"/word/document.xml\" ContentType=\"" + wml + ".document.main+xml\"/>";
    const char* const teile[] = {"styles", "numbering", "footnotes", "settings"};
    for (const char* t : teile)
        typen += "<Override PartName=\"/word/" + QByteArray(t) + ".xml\" ContentType=\"" + wml + "." + QByteArray(t) +
                 "+xml\"/>";
    typen += "<Override PartName=\"/word/footer1.xml\" ContentType=\"" + wml + ".footer+xml\"/>";
    if (mitKommentaren) typen += "<Override PartName=\"/word/comments.xml\" ContentType=\"" + wml + ".comments+xml\"/>";
    typen += "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>";

    const QByteArray nsRel = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray wurzelBezuege =
        kKopf + "<Relationships xmlns=\"" + nsRel + "\"><Relationship Id=\"rId1\" Type=\"" + QByteArray(kNsR) +
        "/officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/></Relationships>";
    QByteArray bezuege = kKopf + "<Relationships xmlns=\"" + nsRel + "\">";
    for (int i = 0; i < 4; ++i)
        bezuege += "<Relationship Id=\"rId" + wortZahl(i + 1) + "\" Type=\"" + QByteArray(kNsR) + "/" +
                   QByteArray(teile[i]) + "\" Target=\"" + QByteArray(teile[i]) + ".xml\"/>";
    bezuege += "<Relationship Id=\"rId5\" Type=\"" + QByteArray(kNsR) + "/footer\" Target=\"footer1.xml\"/>";
    if (mitKommentaren)
        bezuege += "<Relationship Id=\"rIdNotizen\" Type=\"" + QByteArray(kNsR) + "/comments\" Target=\"comments.xml\"/>";
    for (std::size_t i = 0; i < s.medien.size(); ++i)
        bezuege += "<Relationship Id=\"rId" + wortZahl(qint64(i) + 6) + "\" Type=\"" + QByteArray(kNsR) +
                   "/image\" Target=\"" + wortU8(s.medien[i].first.mid(5)) + "\"/>";
    bezuege += "</Relationships>";

    std::vector<Zipeintrag> eintraege = {
        {QStringLiteral("[Content_Types].xml"), typen},
        {QStringLiteral("_rels/.rels"), wurzelBezuege},
        {QStringLiteral("docProps/core.xml"), eigenschaften},
        {QStringLiteral("word/document.xml"), dokument},
        {QStringLiteral("word/styles.xml"), vorlagen(QString::fromUtf8(s.w.sprache), arbeit.seitenbild).toUtf8()},
        {QStringLiteral("word/numbering.xml"), nummerung},
        {QStringLiteral("word/footnotes.xml"), fussnotenTeil},
        {QStringLiteral("word/settings.xml"), einstellungen},
        {QStringLiteral("word/footer1.xml"), fusszeile},
        {QStringLiteral("word/_rels/document.xml.rels"), bezuege},
    };
    if (mitKommentaren)
        eintraege.push_back({QStringLiteral("word/comments.xml"),
                             kKopf + "<w:comments " + nsW + ">" + s.kommentare + "</w:comments>"});
    for (auto& m : s.medien) eintraege.push_back({m.first, std::move(m.second)});
    return zip(eintraege);
}

}  // namespace LesewerftKern

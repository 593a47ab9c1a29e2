// The RTF reader: one pass over the groups and control words of the file,
// keeping what the import needs (runs with bold, italic, size and
// superscript, indents, list items, tables, footnotes, pictures) and
// skipping the header tables, document information, page heads and feet and
// every destination it does not know.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

#include <unicode/ucnv.h>

namespace LesewerftKern {

namespace {

const QString& rtfLesefehlerSatz() {
    static const QString s = QStringLiteral(
        "Die Datei ließ sich nicht lesen. Öffne sie in Word oder LibreOffice, sichere sie neu und versuch es noch einmal.");
    return s;
}

// Decodes bytes of the file's code page.
class RtfKodierung {
  public:
    void setze(int codepage) {
        UErrorCode s = U_ZERO_ERROR;
        const QByteArray name = codepage == 65001 ? QByteArray("UTF-8")
                                : codepage == 10000 ? QByteArray("macintosh")
                                : codepage == 437   ? QByteArray("ibm-437")
                                : codepage == 850   ? QByteArray("ibm-850")
                                                    : "windows-" + QByteArray::number(codepage);
        UConverter* c = ucnv_open(name.constData(), &s);
        if (U_FAILURE(s) || !c) return;
        konverter_.reset(c);
    }
    QString text(const QByteArray& bytes) {
        if (bytes.isEmpty()) return {};
        if (!konverter_) setze(1252);
        if (!konverter_) return QString::fromLatin1(bytes);
        UErrorCode s = U_ZERO_ERROR;
        std::vector<UChar> aus(std::size_t(bytes.size()) * 2 + 4);
        ucnv_resetToUnicode(konverter_.get());
        const int32_t n = ucnv_toUChars(konverter_.get(), aus.data(), int32_t(aus.size()), bytes.constData(),
                                        int32_t(bytes.size()), &s);
        if (U_FAILURE(s)) return QString::fromLatin1(bytes);
        return QString(reinterpret_cast<const QChar*>(aus.data()), n);
    }

  private:
    struct Schliesser {
        void operator()(UConverter* c) const { ucnv_close(c); }
    };
    std::unique_ptr<UConverter, Schliesser> konverter_;
};

enum class RtfZiel { text, ueberspringen, fussnote, listentafel, listenzuordnung, bild };

struct RtfStand {
    RtfZiel ziel = RtfZiel::text;
    bool fett = false;
    bool kursiv = false;
    bool hoch = false;
    double groesse = 12;  // points; RTF's default size is 12
    int uc = 1;
    // Paragraph properties (kept by the group as Word's own readers do).
    int li = 0, fi = 0;
    bool intbl = false;
    int itap = 0;
    int ls = 0, ilvl = 0;
};

struct RtfListe {
    std::vector<bool> punkt;  // per level: a bullet
};

}  // namespace

Arbeitsdokument liesRtf(const QString& pfad, std::stop_token halt) {
    Arbeitsdokument d = liesRtfDaten(arbeitBytes(pfad), halt);
    d.name = QFileInfo(pfad).fileName();
    return d;
}

Arbeitsdokument liesRtfDaten(const QByteArray& daten, std::stop_token halt) {
    {
        qsizetype i = daten.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (i < daten.size() && QChar::isSpace(uchar(daten[i]))) ++i;
        if (!daten.mid(i).startsWith("{\\rtf")) throw Lesefehler(rtfLesefehlerSatz());
    }
    RtfKodierung kodierung;
    std::vector<RtfStand> stapel{RtfStand{}};
    std::vector<Rohabsatz> ergebnis;

    // The paragraph being read.
    std::vector<Stueck> stuecke;
    std::vector<bool> hochgestellte;  // per run: superscript, converted when the paragraph ends
    QStringList fussnoten;
    double groesse = 0;
    int bilder = 0;
    // The footnote being read.
    QString notentext;
    // Pending bytes of \'hh escapes, decoded together (a character of a
    // multi-byte code page spans several).
    QByteArray bytes;
    int ueberspringeZeichen = 0;
    // Lists: id → levels; override index (\ls) → list id.
    QHash<int, RtfListe> listen;
    QHash<int, int> zuordnung;
    RtfListe listeImBau;
    int listenId = 0;
    int zuordnungId = 0, zuordnungLs = 0;
    // The table being read.
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString zelle;
    bool tabelleOffen = false;
    QString innen;  // text of a nested table inside the cell

    const auto stand = [&]() -> RtfStand& { return stapel.back(); };

    const auto tabelleFertig = [&] {
        if (!tabelleOffen) return;
        if (!zeile.isEmpty() || !ohneLeerraumAussen(zelle).isEmpty()) {
            if (!ohneLeerraumAussen(zelle).isEmpty()) zeile.push_back(ohneLeerzeichenAussen(zelle));
            zeilen.push_back(zeile);
        }
        Rohabsatz r;
        r.art = Rohabsatz::Art::tabelle(0, std::nullopt, std::move(zeilen));
        ergebnis.push_back(std::move(r));
        zeilen.clear();
        zeile.clear();
        zelle.clear();
        innen.clear();
        tabelleOffen = false;
    };

    const auto schreibe = [&](const QString& roh) {
        if (roh.isEmpty()) return;
        QString t = roh;
        // A private-use U+E000 of the file would pass for a footnote mark.
        t.remove(QChar(fussnotenmarke));
        if (t.isEmpty()) return;
        RtfStand& s = stand();
        if (s.ziel == RtfZiel::fussnote) {
            notentext += t;
            return;
        }
        if (s.ziel != RtfZiel::text) return;
        if (s.intbl) {
            if (!tabelleOffen) {
                tabelleOffen = true;
            }
            if (s.itap >= 2) innen += t;
            else zelle += t;
            return;
        }
        if (s.groesse > 0) groesse = std::max(groesse, s.groesse);
        if (!stuecke.empty() && stuecke.back().fett == s.fett && stuecke.back().kursiv == s.kursiv &&
            hochgestellte.back() == s.hoch) {
            stuecke.back().text += t;
        } else {
            stuecke.push_back(Stueck{t, s.kursiv, s.fett});
            hochgestellte.push_back(s.hoch);
        }
    };
    const auto leereBytes = [&] {
        if (bytes.isEmpty()) return;
        const QByteArray b = bytes;
        bytes.clear();
        schreibe(kodierung.text(b));
    };

    const auto absatzFertig = [&] {
        leereBytes();
        const RtfStand& s = stand();
        if (s.intbl && s.ziel == RtfZiel::text) {
            // A paragraph inside a cell: its text stays in the cell.
            if (!zelle.isEmpty() && !zelle.endsWith(QLatin1Char(' '))) zelle += QLatin1Char(' ');
            return;
        }
        if (s.ziel == RtfZiel::fussnote) {
            if (!notentext.isEmpty()) notentext += QLatin1Char(' ');
            return;
        }
        if (s.ziel != RtfZiel::text) return;
        Rohabsatz r;
        for (std::size_t k = 0; k < stuecke.size(); ++k) {
            if (hochgestellte[k]) stuecke[k].text = hochgestellt(stuecke[k].text);
            if (!r.stuecke.empty() && r.stuecke.back().fett == stuecke[k].fett && r.stuecke.back().kursiv == stuecke[k].kursiv)
                r.stuecke.back().text += stuecke[k].text;
            else
                r.stuecke.push_back(std::move(stuecke[k]));
        }
        stuecke.clear();
        hochgestellte.clear();
        r.fussnoten = fussnoten;
        fussnoten.clear();
        if (groesse > 0) r.groesse = groesse;
        groesse = 0;
        r.haengend = s.fi < -80;  // the first line sticks out by more than 4 points
        if (s.ls > 0) {
            const int stufe = std::max(0, s.ilvl);
            const auto liste = listen.constFind(zuordnung.value(s.ls, -1));
            const bool punkt = liste != listen.constEnd() && std::size_t(stufe) < liste->punkt.size()
                                   ? liste->punkt[std::size_t(stufe)]
                                   : false;
            if (punkt) {
                r.art = Rohabsatz::Art::aufzaehlung(std::min(stufe, 3));
            } else {
                r.art = Rohabsatz::Art::nummeriert(std::min(stufe, 3));
                r.listenebene = stufe;
            }
        }
        if (!ohneLeerraumAussen(r.text()).isEmpty() || !r.fussnoten.isEmpty()) {
            tabelleFertig();
            ergebnis.push_back(std::move(r));
        }
        for (; bilder > 0; --bilder) {
            tabelleFertig();
            Rohabsatz b;
            b.art = Rohabsatz::Art::abbildung(0, std::nullopt);
            ergebnis.push_back(std::move(b));
        }
    };

    static const QSet<QString> uebersprungen = {
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("header"),     QStringLiteral("headerl"),
        QStringLiteral("headerr"),   QStringLiteral("headerf"),    QStringLiteral("footer"),
        QStringLiteral("footerl"),   QStringLiteral("footerr"),    QStringLiteral("footerf"),
        QStringLiteral("fldinst"),   QStringLiteral("listtext"),   QStringLiteral("pntext"),
        QStringLiteral("pntxta"),    QStringLiteral("pntxtb"),     QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),    QStringLiteral("rsidtbl"),    QStringLiteral("nonshppict"),
        QStringLiteral("xe"),        QStringLiteral("tc"),         QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),   QStringLiteral("themedata"),  QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("generator"),
        QStringLiteral("annotation"), QStringLiteral("atnid"),     QStringLiteral("atnauthor"),
        QStringLiteral("ftnsep"),    QStringLiteral("ftnsepc"),    QStringLiteral("aftnsep"),
        QStringLiteral("aftnsepc"),  QStringLiteral("template"),   QStringLiteral("pgdsctbl"),
        QStringLiteral("listpicture")};
    // Destinations of \* that are read rather than skipped.
    static const QSet<QString> gelesen = {QStringLiteral("shppict"), QStringLiteral("fldrslt")};

    bool sternGesehen = false;  // "\*" before the next control word
    bool gruppenAnfang = false;
    qsizetype zaehler = 0;
    const qsizetype n = daten.size();
    qsizetype i = 0;
    while (i < n) {
        if ((++zaehler & 0xFFF) == 0 && halt.stop_requested()) throw Abgebrochen();
        const char c = daten[i];
        if (c == '{') {
            leereBytes();
            stapel.push_back(stand());
            gruppenAnfang = true;
            sternGesehen = false;
            ++i;
            continue;
        }
        if (c == '}') {
            leereBytes();
            const RtfStand alt = stand();
            if (stapel.size() > 1) stapel.pop_back();
            gruppenAnfang = false;
            if (alt.ziel == RtfZiel::fussnote && stand().ziel != RtfZiel::fussnote) {
                // The note's mark where it stood; its text into the paragraph's notes.
                if (stand().ziel == RtfZiel::text && !stand().intbl) {
                    if (stuecke.empty()) {
                        stuecke.push_back(Stueck{QString(), stand().kursiv, stand().fett});
                        hochgestellte.push_back(false);
                    }
                    stuecke.back().text += QChar(fussnotenmarke);
                    fussnoten.push_back(ohneLeerraumAussen(notentext));
                } else if (stand().intbl) {
                    zelle += QChar(fussnotenmarke);
                }
                notentext.clear();
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            // Plain text up to the next special character.
            qsizetype j = i;
            while (j < n && daten[j] != '\\' && daten[j] != '{' && daten[j] != '}' && daten[j] != '\r' && daten[j] != '\n')
                ++j;
            QByteArray stueck = daten.mid(i, j - i);
            i = j;
            while (ueberspringeZeichen > 0 && !stueck.isEmpty()) {
                stueck.remove(0, 1);
                --ueberspringeZeichen;
            }
            gruppenAnfang = false;
            if (stueck.isEmpty()) continue;
            bool ascii = true;
            for (char b : stueck)
                if (uchar(b) >= 0x80) ascii = false;
            if (ascii) {
                leereBytes();
                schreibe(QString::fromLatin1(stueck));
            } else {
                bytes += stueck;
            }
            continue;
        }
        // A control word or symbol.
        if (i + 1 >= n) break;
        const char s = daten[i + 1];
        if (!std::isalpha(uchar(s))) {
            i += 2;
            if (s == '\'') {
                const bool ok = i + 2 <= n;
                const int wert = ok ? daten.mid(i, 2).toInt(nullptr, 16) : 0;
                i += 2;
                if (ueberspringeZeichen > 0) {
                    --ueberspringeZeichen;
                    continue;
                }
                bytes += char(wert);
                continue;
            }
            leereBytes();
            if (ueberspringeZeichen > 0 && s != '*') {
                --ueberspringeZeichen;
                continue;
            }
            switch (s) {
                case '*': sternGesehen = true; break;
                case '\\': schreibe(QStringLiteral("\\")); break;
                case '{': schreibe(QStringLiteral("{")); break;
                case '}': schreibe(QStringLiteral("}")); break;
                case '~': schreibe(QString(QChar(0x00A0))); break;
                case '_': schreibe(QStringLiteral("-")); break;
                case '\n': case '\r': absatzFertig(); break;
                default: break;  // \- (optional hyphen), \: and the like
            }
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(uchar(daten[j]))) ++j;
        const QString wort = QString::fromLatin1(daten.mid(i + 1, j - i - 1));
        bool hatZahl = false;
        int zahl = 0;
        {
            qsizetype k = j;
            if (k < n && (daten[k] == '-' || std::isdigit(uchar(daten[k])))) {
                ++k;
                while (k < n && std::isdigit(uchar(daten[k]))) ++k;
                bool ok = false;
                zahl = daten.mid(j, k - j).toInt(&ok);
                hatZahl = ok;
                j = k;
            }
        }
        if (j < n && daten[j] == ' ') ++j;
        i = j;
        const bool ersterInGruppe = gruppenAnfang;
        gruppenAnfang = false;
        const bool stern = sternGesehen;
        sternGesehen = false;

        if (wort == u"bin") {
            // Binary data: skipped by its length.
            leereBytes();
            i += std::max(0, zahl);
            continue;
        }
        if (ueberspringeZeichen > 0) {
            --ueberspringeZeichen;
            continue;
        }
        RtfStand& st = stand();
        if (st.ziel == RtfZiel::ueberspringen) continue;
        // Destinations.
        if (ersterInGruppe || stern) {
            if (uebersprungen.contains(wort) || (stern && !gelesen.contains(wort) && wort != u"footnote" &&
                                                 wort != u"listtable" && wort != u"listoverridetable")) {
                leereBytes();
                st.ziel = RtfZiel::ueberspringen;
                continue;
            }
        }
        if (st.ziel == RtfZiel::listentafel || st.ziel == RtfZiel::listenzuordnung) {
            if (wort == u"listlevel") listeImBau.punkt.push_back(false);
            else if ((wort == u"levelnfc" || wort == u"levelnfcn") && !listeImBau.punkt.empty())
                listeImBau.punkt.back() = zahl == 23;
            else if (wort == u"list") listeImBau = {};
            else if (wort == u"listid" && st.ziel == RtfZiel::listentafel) {
                listenId = zahl;
                listen.insert(listenId, listeImBau);
            } else if (wort == u"listoverride") {
                zuordnungId = 0;
                zuordnungLs = 0;
            } else if (wort == u"listid") {
                zuordnungId = zahl;
                if (zuordnungLs) zuordnung.insert(zuordnungLs, zuordnungId);
            } else if (wort == u"ls" && st.ziel == RtfZiel::listenzuordnung) {
                zuordnungLs = zahl;
                zuordnung.insert(zuordnungLs, zuordnungId);
            } else if (wort == u"leveltext" || wort == u"levelnumbers") {
                st.ziel = RtfZiel::ueberspringen;
            }
            continue;
        }
        if (wort == u"listtable") {
            st.ziel = RtfZiel::listentafel;
            continue;
        }
        if (wort == u"listoverridetable") {
            st.ziel = RtfZiel::listenzuordnung;
            continue;
        }
        if (wort == u"footnote") {
            leereBytes();
            st.ziel = RtfZiel::fussnote;
            notentext.clear();
            continue;
        }
        if (wort == u"pict" || wort == u"object") {
            leereBytes();
            if (st.ziel == RtfZiel::text && !st.intbl) ++bilder;
            st.ziel = RtfZiel::ueberspringen;
            continue;
        }
        leereBytes();
        if (wort == u"ansicpg") kodierung.setze(zahl);
        else if (wort == u"mac") kodierung.setze(10000);
        else if (wort == u"pc") kodierung.setze(437);
        else if (wort == u"pca") kodierung.setze(850);
        else if (wort == u"uc") st.uc = std::max(0, zahl);
        else if (wort == u"u") {
            const int code = zahl < 0 ? zahl + 65536 : zahl;
            schreibe(QString(QChar(char16_t(code))));
            ueberspringeZeichen = st.uc;
        } else if (wort == u"par" || wort == u"sect") absatzFertig();
        else if (wort == u"line") schreibe(QStringLiteral("\n"));
        else if (wort == u"tab") schreibe(QStringLiteral("\t"));
        else if (wort == u"emdash") schreibe(QStringLiteral("—"));
        else if (wort == u"endash") schreibe(QStringLiteral("–"));
        else if (wort == u"bullet") schreibe(QStringLiteral("•"));
        else if (wort == u"lquote") schreibe(QStringLiteral("‘"));
        else if (wort == u"rquote") schreibe(QStringLiteral("’"));
        else if (wort == u"ldblquote") schreibe(QStringLiteral("“"));
        else if (wort == u"rdblquote") schreibe(QStringLiteral("”"));
        else if (wort == u"emspace" || wort == u"enspace" || wort == u"qmspace") schreibe(QStringLiteral(" "));
        else if (wort == u"b") st.fett = !hatZahl || zahl != 0;
        else if (wort == u"i") st.kursiv = !hatZahl || zahl != 0;
        else if (wort == u"fs") st.groesse = hatZahl ? zahl / 2.0 : 12;
        else if (wort == u"super") st.hoch = true;
        else if (wort == u"up") st.hoch = !hatZahl || zahl > 0;
        else if (wort == u"sub" || wort == u"nosupersub" || wort == u"dn") st.hoch = false;
        else if (wort == u"plain") {
            st.fett = st.kursiv = st.hoch = false;
            st.groesse = 12;
        } else if (wort == u"pard") {
            st.li = st.fi = 0;
            st.intbl = false;
            st.itap = 0;
            st.ls = st.ilvl = 0;
        } else if (wort == u"li") st.li = zahl;
        else if (wort == u"fi") st.fi = zahl;
        else if (wort == u"ls") st.ls = zahl;
        else if (wort == u"ilvl") st.ilvl = zahl;
        else if (wort == u"intbl") {
            st.intbl = true;
            if (st.itap == 0) st.itap = 1;
        } else if (wort == u"itap") {
            st.itap = zahl;
            st.intbl = zahl >= 1;
        } else if (wort == u"cell" || wort == u"nestcell") {
            if (st.itap >= 2 || wort == u"nestcell") {
                innen += QStringLiteral(" | ");
            } else {
                tabelleOffen = true;
                QString z = ohneLeerzeichenAussen(zelle);
                if (!innen.isEmpty()) {
                    while (innen.endsWith(QStringLiteral(" / ")) || innen.endsWith(QStringLiteral(" | "))) innen.chop(3);
                    z += innen;
                    innen.clear();
                }
                zeile.push_back(ohneLeerzeichenAussen(z));
                zelle.clear();
            }
        } else if (wort == u"row" || wort == u"nestrow") {
            if (wort == u"nestrow") {
                if (innen.endsWith(QStringLiteral(" | "))) innen.chop(3);
                innen += QStringLiteral(" / ");
            } else {
                tabelleOffen = true;
                // Rows of only empty cells are left out; empty cells of a
                // row with text stay in their place.
                if (std::any_of(zeile.begin(), zeile.end(), [](const QString& x) { return !x.isEmpty(); }))
                    zeilen.push_back(zeile);
                zeile.clear();
            }
        } else if (wort == u"trowd") {
            zeile.clear();
        }
    }
    leereBytes();
    absatzFertig();
    tabelleFertig();

    Arbeitsdokument d;
    d.format = Arbeitsformat::rtf;
    d.absaetze = std::move(ergebnis);
    d.quelle = Gliederungsquelle::muster;
    return d;
}

}  // namespace LesewerftKern

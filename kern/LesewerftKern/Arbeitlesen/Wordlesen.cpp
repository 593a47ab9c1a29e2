// The Word (DOCX) reader: the side parts first, then one pass over the main
// part, assembling paragraphs, runs, tables, pictures, notes and comments.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Arbeitlesen/Tabellenbau.hpp"
#include "LesewerftKern/Arbeitlesen/Wordteile.hpp"

#include "LesewerftKern/Dateien/Sax.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QFileInfo>
#include <QSet>

#include <unicode/uchar.h>

namespace LesewerftKern {

namespace {

struct WordStilinfo {
    std::optional<int> ebene;
    Rolle rolle = Rolle::keine;
    bool zitat = false;
    std::optional<QString> numId;
    std::optional<int> ilvl;
    std::optional<double> groesse;
    bool haengend = false;
    std::optional<bool> fett;
    std::optional<bool> kursiv;
};

struct WordAbsatzbau {
    std::optional<QString> stil;
    std::optional<int> ebene;
    std::optional<QString> numId;
    std::optional<int> ilvl;
    bool haengend = false;
    std::vector<Stueck> stuecke;
    QStringList fussnoten;
    std::optional<double> groesse;
    std::vector<std::optional<QString>> bezuege;
    std::vector<std::pair<QString, QString>> kommentare;  // id, text before the range
};

std::optional<int> wordlesenGanzzahl(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    bool ok = false;
    const int n = t->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool wordlesenUebersprungen(QStringView n) {
    static const QSet<QString> namen = {
        QStringLiteral("del"),         QStringLiteral("moveFrom"),        QStringLiteral("instrText"),
        QStringLiteral("delText"),     QStringLiteral("Fallback"),        QStringLiteral("pPrChange"),
        QStringLiteral("rPrChange"),   QStringLiteral("sectPrChange"),    QStringLiteral("numberingChange"),
        QStringLiteral("tblPrChange"), QStringLiteral("trPrChange"),      QStringLiteral("tcPrChange"),
        QStringLiteral("commentReference"), QStringLiteral("annotationRef")};
    return namen.contains(n.toString());
}

QString wordlesenOhneMarken(QString t) {
    t.remove(QChar(fussnotenmarke));
    return t;
}

// The leading white space (spaces, tabs, line breaks) of a text.
QString wordlesenFuehrenderLeerraum(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && (istLeerzeichen(t[i].unicode()) || istZeilenumbruch(t[i].unicode()))) ++i;
    return t.left(i);
}

}  // namespace

QString hochgestellt(const QString& text) {
    static const QHash<QString, QString> tafel = [] {
        QHash<QString, QString> t;
        const char16_t* hoch = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
        for (int i = 0; i < 10; ++i) t.insert(QString(QChar(u'0' + i)), QString(QChar(hoch[i])));
        t.insert(QStringLiteral("-"), QStringLiteral("⁻"));
        t.insert(QStringLiteral("–"), QStringLiteral("⁻"));
        t.insert(QString(QChar(0x2212)), QStringLiteral("⁻"));
        t.insert(QStringLiteral("+"), QStringLiteral("⁺"));
        t.insert(QStringLiteral("("), QStringLiteral("⁽"));
        t.insert(QStringLiteral(")"), QStringLiteral("⁾"));
        t.insert(QStringLiteral("="), QStringLiteral("⁼"));
        t.insert(QStringLiteral(","), QStringLiteral(","));
        t.insert(QStringLiteral(" "), QStringLiteral(" "));
        return t;
    }();
    bool zahl = false;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text[i], text[i + 1])
                               : text[i].unicode();
        if (u_getNumericValue(UChar32(c)) != U_NO_NUMERIC_VALUE) zahl = true;
        i += c > 0xFFFF ? 2 : 1;
    }
    if (!zahl) return text;
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A digit followed by a combining mark is a character the table lacks.
        const QString zeichen(text[i]);
        const auto it = tafel.constFind(zeichen);
        if (it == tafel.constEnd()) return text;
        if (i + 1 < text.size() && QChar::category(text[i + 1].unicode()) == QChar::Mark_NonSpacing) return text;
        aus += it.value();
    }
    return aus;
}

Arbeitsdokument liesDocx(const QString& pfad, const Lesefortschritt& fortschritt, std::stop_token halt) {
    Arbeitsdokument d = liesDocxDaten(arbeitBytes(pfad), fortschritt, halt);
    d.name = QFileInfo(pfad).fileName();
    return d;
}

Arbeitsdokument liesDocxDaten(const QByteArray& daten, const Lesefortschritt& fortschritt, std::stop_token halt) {
    const auto melde = [&](double anteil, const QString& schritt) {
        if (fortschritt) fortschritt(Lesestand(anteil, schritt));
    };
    const Zip zip(daten);
    const std::optional<QByteArray> haupt = zip.lies(QStringLiteral("word/document.xml"));
    if (!haupt)
        throw Lesefehler(QStringLiteral("In der Datei steht kein Word-Dokument. Öffne sie in Word, sichere sie als "
                                        ".docx und versuch es noch einmal."));
    melde(0.08, QStringLiteral("Formatvorlagen lesen"));
    const Vorlagen vorlagen = liesVorlagen(zip.lies(QStringLiteral("word/styles.xml")), halt);
    const Nummerierung nummern = liesNummerierung(zip.lies(QStringLiteral("word/numbering.xml")), halt);
    melde(0.15, QStringLiteral("Fußnoten lesen"));
    const QHash<QString, QString> fussnotentafel = liesNoten(zip.lies(QStringLiteral("word/footnotes.xml")), halt);
    const QHash<QString, QString> endnotentafel = liesNoten(zip.lies(QStringLiteral("word/endnotes.xml")), halt);
    const std::optional<QString> eigenschaftstitel = liesTitel(zip.lies(QStringLiteral("docProps/core.xml")));
    const QHash<QString, Wordkommentar> kommentartafel =
        liesKommentare(zip.lies(QStringLiteral("word/comments.xml")),
                       zip.lies(QStringLiteral("word/commentsExtended.xml")), halt);
    const qsizetype erwartet = std::max<qsizetype>(1, zahl(QByteArrayLiteral("</w:p>"), *haupt));
    melde(0.2, QStringLiteral("Text lesen"));
    const QHash<QString, QString> bilder = liesBezuege(zip.lies(QStringLiteral("word/_rels/document.xml.rels")));

    static const Muster titelMuster = Muster::fest(QStringLiteral("title|titel|subtitle|untertitel"));
    static const Muster verzeichnisMuster = Muster::fest(QStringLiteral(
        "(?:toc|verzeichnis|inhaltsverzeichnis)\\s*[1-9]|toc heading|inhaltsverzeichnisüberschrift"));
    static const Muster literaturMuster = Muster::fest(QStringLiteral("bibliography|literaturverzeichnis|bibliografie"));
    static const Muster beschriftungMuster = Muster::fest(QStringLiteral("caption|beschriftung"));
    static const Muster zitatMuster =
        Muster::fest(QStringLiteral("quote|intense quote|zitat|intensives zitat|block text|blocktext"));

    QHash<QString, WordStilinfo> stilcache;
    const auto info = [&](const std::optional<QString>& id) -> WordStilinfo {
        if (!id) return {};
        if (const auto it = stilcache.constFind(*id); it != stilcache.constEnd()) return it.value();
        WordStilinfo s;
        s.ebene = vorlagen.ebene(id);
        bool haengendGesehen = false;
        for (const Vorlage* v : vorlagen.kette(id)) {
            if (!s.numId && v->numId) s.numId = v->numId;
            if (!s.ilvl && v->ilvl) s.ilvl = v->ilvl;
            if (!s.groesse && v->groesse) s.groesse = v->groesse;
            if (!s.fett && v->fett) s.fett = v->fett;
            if (!s.kursiv && v->kursiv) s.kursiv = v->kursiv;
            if (!haengendGesehen && v->haengend) {
                s.haengend = *v->haengend;
                haengendGesehen = true;
            }
        }
        if (vorlagen.hatName(id, titelMuster)) s.rolle = Rolle::titel;
        else if (vorlagen.hatName(id, verzeichnisMuster)) s.rolle = Rolle::verzeichnis;
        else if (vorlagen.hatName(id, literaturMuster)) s.rolle = Rolle::literatur;
        else if (vorlagen.hatName(id, beschriftungMuster)) s.rolle = Rolle::beschriftung;
        s.zitat = vorlagen.hatName(id, zitatMuster);
        stilcache.insert(*id, s);
        return s;
    };

    int tiefe = 0;
    std::vector<WordAbsatzbau> absaetze;
    std::vector<Tabellenbau> tabellen;
    QString lauftext;
    std::optional<bool> laufFett, laufKursiv;
    std::optional<QString> laufStil;
    std::optional<double> laufGroesse;
    bool hoch = false;
    bool inPpr = false, inLauf = false, inRpr = false, inT = false;
    int bildtiefe = 0;
    bool bildGesehen = false;
    std::optional<QString> bildId;
    QHash<QString, QString> offeneBereiche;
    QHash<QString, QString> zitate;
    std::vector<Rohabsatz> ergebnis;
    qsizetype gezaehlt = 0;

    const auto schliesseLauf = [&] {
        if (inLauf && !absaetze.empty() && !lauftext.isEmpty()) {
            WordAbsatzbau& a = absaetze.back();
            const bool fett = laufFett ? *laufFett : info(laufStil).fett.value_or(info(a.stil).fett.value_or(false));
            const bool kursiv =
                laufKursiv ? *laufKursiv : info(laufStil).kursiv.value_or(info(a.stil).kursiv.value_or(false));
            a.stuecke.push_back(Stueck{hoch ? hochgestellt(lauftext) : lauftext, kursiv, fett});
            for (auto it = offeneBereiche.begin(); it != offeneBereiche.end(); ++it) it.value() += lauftext;
            if (laufGroesse) a.groesse = std::max(a.groesse.value_or(0.0), *laufGroesse);
        }
        lauftext.clear();
    };

    const auto bildabsatz = [&](const std::optional<QString>& id) {
        Rohabsatz r;
        r.art = Rohabsatz::Art::abbildung(0, std::nullopt);
        if (id) {
            if (const auto it = bilder.constFind(*id); it != bilder.constEnd()) {
                try {
                    r.bild = zip.lies(it.value());
                } catch (const Lesefehler&) {
                    // A picture that cannot be unpacked stays a figure without bytes.
                }
            }
        }
        return r;
    };

    const auto absatzFertig = [&](WordAbsatzbau a) {
        QString text;
        for (const Stueck& s : a.stuecke) text += s.text;
        if (!tabellen.empty()) {
            const QString t = ohneLeerraumAussen(wordlesenOhneMarken(text));
            tabellentext(tabellen, t);
            return;
        }
        if (!ohneLeerraumAussen(text).isEmpty() || !a.fussnoten.isEmpty()) {
            const WordStilinfo s = info(a.stil);
            std::optional<int> ebene;
            if (a.ebene) ebene = (*a.ebene >= 0 && *a.ebene <= 8) ? std::optional<int>(*a.ebene + 1) : std::nullopt;
            else ebene = s.ebene;
            const std::optional<QString> numId = a.numId ? a.numId : s.numId;
            const int ilvl = a.ilvl ? *a.ilvl : s.ilvl.value_or(0);
            Rohabsatz r;
            r.stuecke = std::move(a.stuecke);
            r.ebene = ebene;
            r.rolle = s.rolle;
            r.groesse = a.groesse ? a.groesse : (s.groesse ? s.groesse : vorlagen.grundgroesse);
            r.haengend = a.haengend || s.haengend;
            r.fussnoten = a.fussnoten;
            if (r.rolle == Rolle::verzeichnis) r.ebene.reset();
            if (!ebene && (r.rolle == Rolle::keine || r.rolle == Rolle::literatur)) {
                if (s.zitat) {
                    r.art = Rohabsatz::Art::zitat();
                } else if (!numId || *numId == u"0") {
                } else {
                    const auto n = nummern.constFind(*numId);
                    const auto stufe = n != nummern.constEnd() ? n->find(ilvl) : std::map<int, bool>::const_iterator{};
                    if (n != nummern.constEnd() && stufe != n->end() && !stufe->second) {
                        r.art = Rohabsatz::Art::nummeriert(std::min(ilvl, 3));
                        r.listenebene = ilvl;
                    } else {
                        r.art = Rohabsatz::Art::aufzaehlung(std::min(ilvl, 3));
                    }
                }
            }
            for (const auto& [id, kontext] : a.kommentare) {
                const auto k = kommentartafel.constFind(id);
                if (k == kommentartafel.constEnd()) continue;
                Wordkommentar c = k.value();
                const QString q = zitate.contains(id) ? zitate.value(id) : offeneBereiche.value(id);
                c.zitat = ohneLeerraumAussen(q);
                c.kontext = kontext + wordlesenFuehrenderLeerraum(q);
                r.kommentare.push_back(std::move(c));
            }
            ergebnis.push_back(std::move(r));
        }
        for (const auto& id : a.bezuege) ergebnis.push_back(bildabsatz(id));
    };

    // Comments whose range started somewhere; one without a range (a point
    // comment, as LibreOffice writes a reply) is attached at its mark.
    QSet<QString> mitBereich;
    Sax sax;
    sax.anfang = [&](QStringView n, const QXmlStreamAttributes& a) {
        if (tiefe == 0 && n == u"commentReference" && !absaetze.empty()) {
            const auto id = attribut(a, u"id");
            if (id && kommentartafel.contains(*id) && !mitBereich.contains(*id)) {
                schliesseLauf();
                QString kontext;
                for (const Stueck& s : absaetze.back().stuecke) kontext += s.text;
                absaetze.back().kommentare.push_back({*id, wordlesenOhneMarken(kontext)});
                mitBereich.insert(*id);
            }
        }
        if (tiefe > 0 || wordlesenUebersprungen(n)) {
            ++tiefe;
            return;
        }
        const bool offen = !absaetze.empty();
        if (n == u"p") {
            schliesseLauf();
            absaetze.push_back({});
        } else if (n == u"pPr") {
            inPpr = true;
        } else if (inPpr && offen && n == u"pStyle") {
            absaetze.back().stil = attribut(a, u"val");
        } else if (inPpr && offen && n == u"outlineLvl") {
            absaetze.back().ebene = wordlesenGanzzahl(attribut(a, u"val"));
        } else if (inPpr && offen && n == u"numId") {
            absaetze.back().numId = attribut(a, u"val");
        } else if (inPpr && offen && n == u"ilvl") {
            absaetze.back().ilvl = wordlesenGanzzahl(attribut(a, u"val"));
        } else if (inPpr && offen && n == u"ind") {
            if (const auto h = wordlesenGanzzahl(attribut(a, u"hanging")); h && *h >= 1) absaetze.back().haengend = true;
        } else if (inPpr && n == u"rPr") {
            ++tiefe;
        } else if (n == u"r") {
            schliesseLauf();
            inLauf = true;
            laufFett.reset();
            laufKursiv.reset();
            laufStil.reset();
            laufGroesse.reset();
            hoch = false;
        } else if (inLauf && n == u"rPr") {
            inRpr = true;
        } else if (inRpr && n == u"b") {
            laufFett = schalter(a);
        } else if (inRpr && n == u"i") {
            laufKursiv = schalter(a);
        } else if (inRpr && n == u"rStyle") {
            laufStil = attribut(a, u"val");
        } else if (inRpr && n == u"vertAlign") {
            hoch = attribut(a, u"val") == QStringLiteral("superscript");
        } else if (inRpr && n == u"sz") {
            const auto v = attribut(a, u"val");
            bool ok = false;
            const double g = v ? v->trimmed().toDouble(&ok) : 0;
            laufGroesse = ok ? std::optional<double>(g * 0.5) : std::nullopt;
        } else if (inLauf && n == u"t") {
            inT = true;
        } else if (inLauf && !inPpr && n == u"tab") {
            lauftext += QLatin1Char('\t');
        } else if (inLauf && n == u"br") {
            const auto art = attribut(a, u"type");
            if (!art || *art == u"textWrapping") lauftext += QLatin1Char('\n');
        } else if (inLauf && n == u"cr") {
            lauftext += QLatin1Char('\n');
        } else if (inLauf && n == u"noBreakHyphen") {
            lauftext += QLatin1Char('-');
        } else if (n == u"commentRangeStart") {
            const auto id = attribut(a, u"id");
            if (offen && id && kommentartafel.contains(*id)) {
                mitBereich.insert(*id);
                schliesseLauf();
                QString kontext;
                for (const Stueck& s : absaetze.back().stuecke) kontext += s.text;
                absaetze.back().kommentare.push_back({*id, wordlesenOhneMarken(kontext)});
                offeneBereiche.insert(*id, QString());
            }
        } else if (n == u"commentRangeEnd") {
            const auto id = attribut(a, u"id");
            if (id && offeneBereiche.contains(*id)) {
                schliesseLauf();
                zitate.insert(*id, offeneBereiche.take(*id));
            }
        } else if (n == u"footnoteReference" || n == u"endnoteReference") {
            const auto& tafel = n == u"footnoteReference" ? fussnotentafel : endnotentafel;
            const auto id = attribut(a, u"id");
            if (offen && id && tafel.contains(*id)) {
                lauftext += QChar(fussnotenmarke);
                absaetze.back().fussnoten.push_back(tafel.value(*id));
            }
        } else if (n == u"drawing" || n == u"pict" || n == u"object") {
            if (bildtiefe++ == 0) {
                bildGesehen = false;
                bildId.reset();
            }
        } else if (bildtiefe >= 1 && (n == u"blip" || n == u"imagedata" || n == u"pic")) {
            bildGesehen = true;
            if (!bildId && n != u"pic") bildId = attribut(a, n == u"blip" ? u"embed" : u"id");
        } else if (n == u"tbl") {
            schliesseLauf();
            tabellen.push_back({});
        } else if (!tabellen.empty() && n == u"tr") {
            tabellen.back().zeile.clear();
        } else if (!tabellen.empty() && n == u"tc") {
            tabellen.back().zelle.clear();
        }
    };
    sax.zeichen = [&](QStringView t) {
        if (tiefe == 0 && inT) {
            // A private-use U+E000 of the file would pass for a footnote mark.
            if (t.contains(QChar(fussnotenmarke))) lauftext += wordlesenOhneMarken(t.toString());
            else lauftext += t;
        }
    };
    sax.ende = [&](QStringView n) {
        if (tiefe > 0) {
            --tiefe;
            return;
        }
        if (n == u"t") {
            inT = false;
        } else if (n == u"rPr") {
            inRpr = false;
        } else if (n == u"pPr") {
            inPpr = false;
        } else if (n == u"r") {
            schliesseLauf();
            inLauf = false;
        } else if (n == u"drawing" || n == u"pict" || n == u"object") {
            if (bildtiefe > 0 && --bildtiefe == 0 && bildGesehen && !absaetze.empty())
                absaetze.back().bezuege.push_back(bildId);
        } else if (n == u"p") {
            schliesseLauf();
            if (!absaetze.empty()) {
                WordAbsatzbau a = std::move(absaetze.back());
                absaetze.pop_back();
                absatzFertig(std::move(a));
            }
            for (auto it = offeneBereiche.cbegin(); it != offeneBereiche.cend(); ++it)
                if (!zitate.contains(it.key())) zitate.insert(it.key(), it.value());
            offeneBereiche.clear();
            ++gezaehlt;
            if (gezaehlt % 200 == 0)
                melde(std::min(1.0, std::max(0.0, 0.2 + 0.75 * double(gezaehlt) / double(erwartet))),
                      QStringLiteral("Absatz %1 von %2 lesen").arg(gezaehlt).arg(erwartet));
        } else if (n == u"tc") {
            zelleFertig(tabellen);
        } else if (n == u"tr") {
            zeileFertig(tabellen);
        } else if (n == u"tbl") {
            tabelleFertig(tabellen, ergebnis);
        }
    };
    sax.lies(*haupt, halt);

    Arbeitsdokument d;
    d.format = Arbeitsformat::docx;
    d.titel = eigenschaftstitel;
    if (!d.titel)
        for (const Rohabsatz& r : ergebnis)
            if (r.rolle == Rolle::titel) {
                d.titel = r.text();
                break;
            }
    d.absaetze = std::move(ergebnis);
    d.quelle = Gliederungsquelle::vorlagen;
    return d;
}

}  // namespace LesewerftKern

#include "LesewerftKern/Einfuhr/Textlesen.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "Rechenkern.hpp"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace LesewerftKern {

namespace {

const QString& keinTextSatz() {
    static const QString s = QStringLiteral(
        "Die Datei ließ sich nicht als Text lesen. Speichere sie als UTF-8 und versuch es noch einmal.");
    return s;
}

// Decodes all of `bytes` with the ICU converter `name`; none as soon as one
// byte sequence does not belong to that encoding.
std::optional<QString> textlesenStreng(const QByteArray& bytes, const char* name) {
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open(name, &s), ucnv_close);
    if (U_FAILURE(s) || !c) return std::nullopt;
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &s);
    if (U_FAILURE(s)) return std::nullopt;
    std::vector<UChar> aus(std::size_t(bytes.size()) * 2 + 4);
    const int32_t n = ucnv_toUChars(c.get(), aus.data(), int32_t(aus.size()), bytes.constData(),
                                    int32_t(bytes.size()), &s);
    if (U_FAILURE(s)) return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(aus.data()), n);
}

QString textlesenZeilenenden(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

QString textAusBytes(const QByteArray& bytes) {
    const bool nul = bytes.contains('\0');
    if (!nul) {
        if (auto t = textlesenStreng(bytes, "UTF-8")) {
            if (t->startsWith(QChar(0xFEFF))) t->remove(0, 1);
            return textlesenZeilenenden(*t);
        }
    }
    const bool le = bytes.startsWith("\xFF\xFE");
    const bool be = bytes.startsWith("\xFE\xFF");
    if (le || be) {
        if (auto t = textlesenStreng(bytes.mid(2), le ? "UTF-16LE" : "UTF-16BE")) return textlesenZeilenenden(*t);
    }
    // Without a byte-order mark, UTF-16 would take nearly any even number of
    // bytes, and a NUL is no character of a text file: such bytes are binary.
    if (nul) throw Lesefehler(keinTextSatz());
    // ICU's Windows-1252 maps the five bytes the code page leaves undefined
    // to C1 controls; such a file is no Windows-1252 text.
    const bool undefiniert = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    });
    if (!undefiniert)
        if (auto t = textlesenStreng(bytes, "windows-1252")) return textlesenZeilenenden(*t);
    if (auto t = textlesenStreng(bytes, "macintosh")) return textlesenZeilenenden(*t);
    throw Lesefehler(keinTextSatz());
}

QString textAus(const QString& pfad) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(QFile::encodeName(pfad).constData(), "rb"),
                                                      std::fclose);
    if (!f) throw Dateifehler(Dateifehler::ausErrno(errno, false), pfad);
    QByteArray bytes;
    char puffer[65536];
    for (;;) {
        const std::size_t n = std::fread(puffer, 1, sizeof puffer, f.get());
        if (n > 0) bytes.append(puffer, qsizetype(n));
        if (n < sizeof puffer) {
            if (std::ferror(f.get())) throw Dateifehler(Dateifehler::ausErrno(errno, false), pfad);
            break;
        }
    }
    return textAusBytes(bytes);
}

Arbeitsdokument liesText(const QString& eingabe) {
    // A private-use U+E000 of the file's own text would pass for a footnote mark.
    QString text = eingabe;
    text.remove(QChar(fussnotenmarke));
    QStringList zeilen;
    for (const QString& z : text.split(QLatin1Char('\n'))) zeilen.push_back(ohneLeerzeichenAussen(z));
    const bool ohneLeerzeile = std::none_of(zeilen.begin(), zeilen.end(), [](const QString& z) { return z.isEmpty(); });

    Arbeitsdokument d;
    d.format = Arbeitsformat::text;
    d.quelle = Gliederungsquelle::muster;
    QStringList offen;
    const auto schliesse = [&] {
        if (offen.isEmpty()) return;
        d.absaetze.push_back(Rohabsatz::einfach(zeilenZusammen(offen)));
        offen.clear();
    };
    for (const QString& z : zeilen) {
        if (z.isEmpty()) {
            schliesse();
            continue;
        }
        const bool allein = ohneLeerzeile || (nummerUndTitel(z).nummer && zeichenzahl(z) <= 99 &&
                                              !z.endsWith(QLatin1Char('.')));
        if (allein) {
            schliesse();
            d.absaetze.push_back(Rohabsatz::einfach(z));
        } else {
            offen.push_back(z);
        }
    }
    schliesse();
    return d;
}

namespace {

Rohabsatz mdAbsatz(const QString& roh, const Rohabsatz::Art& art, const QHash<QString, QString>& noten,
                   std::optional<int> ebene) {
    static const Muster verweis = Muster::fest(QString::fromUtf16(u"\\[\\^([^\\]]+)\\]"));
    Rohabsatz r;
    r.art = art;
    r.ebene = ebene;
    QString text = roh;
    qsizetype ab = 0;
    while (const auto f = verweis.erster(text, ab)) {
        r.fussnoten.push_back(noten.value(f->gruppe(text, 1)));
        text.replace(f->von, f->bis - f->von, QChar(fussnotenmarke));
        ab = f->von + 1;
    }
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(text.toStdString());
    enum : std::uint8_t { versteckt = 1, kursiv = 2, fett = 4 };
    std::vector<std::uint8_t> marken(std::size_t(text.size()), 0);
    for (const Rechenkern::Bereich& b : baum.bereiche) {
        std::uint8_t bit = 0;
        if (b.art == Rechenkern::Bereichsart::zeichen) bit = versteckt;
        else if (b.art == Rechenkern::Bereichsart::kursiv) bit = kursiv;
        else if (b.art == Rechenkern::Bereichsart::fett) bit = fett;
        if (!bit) continue;
        const qsizetype bis = std::min<qsizetype>(b.bis, text.size());
        for (qsizetype i = b.von; i < bis; ++i) marken[std::size_t(i)] |= bit;
    }
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i + 1;
        while (j < text.size() && marken[std::size_t(j)] == marken[std::size_t(i)]) ++j;
        const std::uint8_t m = marken[std::size_t(i)];
        if (!(m & versteckt)) r.stuecke.push_back(Stueck{text.mid(i, j - i), bool(m & kursiv), bool(m & fett)});
        i = j;
    }
    return r;
}

}  // namespace

Arbeitsdokument liesMarkdown(const QString& eingabe) {
    static const Muster definition = Muster::fest(QString::fromUtf16(u"\\[\\^([^\\]]+)\\]:\\s*(.*)"));
    static const Muster kopf = Muster::fest(QString::fromUtf16(u"(#{1,6})\\s+(.*?)\\s*#*"));
    static const Muster bild = Muster::fest(QString::fromUtf16(u"!\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const Muster liste = Muster::fest(QString::fromUtf16(u"(\\s*)([-*+]|\\d{1,9}[.)])\\s+(.*)"));
    static const Muster trennzeile = Muster::fest(QString::fromUtf16(u"^\\|?\\s*:?-{3,}"));

    QString text = eingabe;
    text.remove(QChar(fussnotenmarke));
    QStringList zeilen = text.split(QLatin1Char('\n'));

    QHash<QString, QString> noten;
    for (qsizetype i = 0; i < zeilen.size();) {
        const auto f = definition.ganz(zeilen[i]);
        if (!f) {
            ++i;
            continue;
        }
        const QString marke = f->gruppe(zeilen[i], 1);
        QString note = f->gruppe(zeilen[i], 2);
        zeilen.removeAt(i);
        while (i < zeilen.size() && (zeilen[i].startsWith(QLatin1String("    ")) || zeilen[i].startsWith(u'\t'))) {
            note += QLatin1Char(' ') + ohneLeerzeichenAussen(zeilen[i]);
            zeilen.removeAt(i);
        }
        noten.insert(marke, note);
    }

    Arbeitsdokument d;
    d.format = Arbeitsformat::markdown;
    QStringList offen;
    std::vector<QStringList> reihen;
    bool imCode = false;
    const auto offenSchliessen = [&] {
        if (offen.isEmpty()) return;
        d.absaetze.push_back(mdAbsatz(offen.join(QLatin1Char(' ')), Rohabsatz::Art::text(), noten, std::nullopt));
        offen.clear();
    };
    const auto tabelleSchliessen = [&] {
        if (reihen.empty()) return;
        Rohabsatz t;
        t.art = Rohabsatz::Art::tabelle(0, std::nullopt, std::move(reihen));
        d.absaetze.push_back(std::move(t));
        reihen.clear();
    };
    const auto schliesse = [&] {
        offenSchliessen();
        tabelleSchliessen();
    };

    for (const QString& zeile : zeilen) {
        const QString t = ohneLeerzeichenAussen(zeile);
        if (t.startsWith(QLatin1String("```")) || t.startsWith(QLatin1String("~~~"))) {
            schliesse();
            imCode = !imCode;
            continue;
        }
        if (imCode) {
            d.absaetze.push_back(Rohabsatz::einfach(zeile));
            continue;
        }
        if (t.isEmpty()) {
            schliesse();
            continue;
        }
        if (const auto f = kopf.ganz(t)) {
            schliesse();
            d.absaetze.push_back(
                mdAbsatz(f->gruppe(t, 2), Rohabsatz::Art::text(), noten, int(f->gruppe(t, 1).size())));
            continue;
        }
        if (t.startsWith(QLatin1Char('|'))) {
            offenSchliessen();
            if (trennzeile.findet(t)) continue;
            qsizetype a = 0;
            qsizetype e = t.size();
            while (a < e && (t.at(a) == u'|' || t.at(a) == u' ')) ++a;
            while (e > a && (t.at(e - 1) == u'|' || t.at(e - 1) == u' ')) --e;
            QStringList reihe;
            for (const QString& zelle : t.mid(a, e - a).split(QLatin1Char('|')))
                reihe.push_back(ohneLeerzeichenAussen(zelle));
            reihen.push_back(reihe);
            continue;
        }
        if (const auto f = bild.ganz(t)) {
            schliesse();
            const QString alt = f->gruppe(t, 1);
            Rohabsatz b;
            b.art = Rohabsatz::Art::abbildung(0, alt.isEmpty() ? std::nullopt : std::optional<QString>(alt));
            d.absaetze.push_back(std::move(b));
            continue;
        }
        if (const auto f = liste.ganz(zeile)) {
            schliesse();
            QString einzug = f->gruppe(zeile, 1);
            einzug.replace(QLatin1Char('\t'), QLatin1String("  "));
            const int ebene = std::min<int>(int(einzug.size() / 2), 3);
            const QString marke = f->gruppe(zeile, 2);
            const auto art = marke.at(0).isDigit() ? Rohabsatz::Art::nummeriert(ebene)
                                                   : Rohabsatz::Art::aufzaehlung(ebene);
            d.absaetze.push_back(mdAbsatz(f->gruppe(zeile, 3), art, noten, std::nullopt));
            continue;
        }
        if (t.startsWith(QLatin1Char('>'))) {
            schliesse();
            d.absaetze.push_back(
                mdAbsatz(ohneLeerzeichenAussen(t.mid(1)), Rohabsatz::Art::zitat(), noten, std::nullopt));
            continue;
        }
        tabelleSchliessen();
        offen.push_back(t);
    }
    schliesse();
    d.quelle = std::any_of(d.absaetze.begin(), d.absaetze.end(), [](const Rohabsatz& a) { return a.ebene.has_value(); })
                   ? Gliederungsquelle::vorlagen
                   : Gliederungsquelle::muster;
    return d;
}

}  // namespace LesewerftKern

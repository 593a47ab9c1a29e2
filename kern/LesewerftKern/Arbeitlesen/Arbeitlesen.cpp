// The reading entry: the reader by the file's extension, progress around
// it, cancellation after it, and the caption pass over what it read.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"

#include "LesewerftKern/Einfuhr/Textlesen.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <set>

namespace LesewerftKern {

QByteArray arbeitBytes(const QString& pfad) {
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
    return bytes;
}

namespace {

struct ArbeitlesenFund {
    int nummer = 0;
    std::optional<QString> titel;
};

std::optional<ArbeitlesenFund> arbeitlesenBeschriftung(const std::vector<Rohabsatz>& absaetze, qsizetype j,
                                                       bool abbildung, std::set<qsizetype>& genommen) {
    static const Muster bildMuster = Muster::fest(
        QStringLiteral("(?i)^(?:abbildung|abb\\.|figure|fig\\.|grafik)\\s*(\\d+)\\s*[:.\\-–]?\\s*(.*)$"));
    static const Muster tabellenMuster =
        Muster::fest(QStringLiteral("(?i)^(?:tabelle|tab\\.|table)\\s*(\\d+)\\s*[:.\\-–]?\\s*(.*)$"));
    if (j < 0 || j >= qsizetype(absaetze.size()) || genommen.count(j)) return std::nullopt;
    const Rohabsatz& a = absaetze[std::size_t(j)];
    if (a.art.fall != Rohabsatz::Art::Fall::text) return std::nullopt;
    const QString t = ohneLeerraumAussen(a.text());
    const auto f = (abbildung ? bildMuster : tabellenMuster).erster(t);
    if (!f || zeichenzahl(t) >= 300) return std::nullopt;
    genommen.insert(j);
    ArbeitlesenFund fund;
    bool ok = false;
    fund.nummer = f->gruppe(t, 1).toInt(&ok);
    if (!ok) fund.nummer = 0;
    const QString titel = f->gruppe(t, 2);
    if (!titel.isEmpty()) fund.titel = titel;
    return fund;
}

}  // namespace

std::vector<Rohabsatz> mitBeschriftungen(std::vector<Rohabsatz> absaetze) {
    int bilder = 0, tabellen = 0;
    std::set<qsizetype> genommen;
    for (qsizetype i = 0; i < qsizetype(absaetze.size()); ++i) {
        Rohabsatz::Art& art = absaetze[std::size_t(i)].art;
        const bool tabelle = art.fall == Rohabsatz::Art::Fall::tabelle;
        if (!tabelle && art.fall != Rohabsatz::Art::Fall::abbildung) continue;
        int& zaehler = tabelle ? tabellen : bilder;
        ++zaehler;
        if (art.nummer > 0) {
            zaehler = art.nummer;
            continue;
        }
        // A table's caption stands above it, a figure's below it; either
        // side is tried.
        auto fund = arbeitlesenBeschriftung(absaetze, tabelle ? i - 1 : i + 1, !tabelle, genommen);
        if (!fund) fund = arbeitlesenBeschriftung(absaetze, tabelle ? i + 1 : i - 1, !tabelle, genommen);
        if (fund) {
            if (fund->nummer > 0) zaehler = fund->nummer;
            if (fund->titel) art.titel = fund->titel;
        }
        art.nummer = zaehler;
    }
    std::vector<Rohabsatz> aus;
    aus.reserve(absaetze.size());
    for (qsizetype i = 0; i < qsizetype(absaetze.size()); ++i)
        if (!genommen.count(i)) aus.push_back(std::move(absaetze[std::size_t(i)]));
    return aus;
}

Arbeitsdokument liesArbeit(const QString& pfad, const Lesefortschritt& fortschritt, std::stop_token halt) {
    const auto format = Arbeitsformate::ausDatei(pfad);
    if (!format)
        throw Lesefehler(QStringLiteral("Diese Art Datei kann Lesewerft nicht aufteilen. Nimm eine Word-Datei (.docx), "
                                        "ein PDF, Markdown, Text, RTF oder ODT."));
    const QString name = QFileInfo(pfad).fileName();
    if (fortschritt) fortschritt(Lesestand(0.02, QStringLiteral("„%1“ öffnen").arg(name)));
    Arbeitsdokument d;
    switch (*format) {
        case Arbeitsformat::docx: d = liesDocx(pfad, fortschritt, halt); break;
        case Arbeitsformat::odt: d = liesOdt(pfad, fortschritt, halt); break;
        case Arbeitsformat::pdf: d = liesPdf(pfad, kPdfFrist, fortschritt, halt); break;
        case Arbeitsformat::markdown: d = liesMarkdown(textAus(pfad)); break;
        case Arbeitsformat::text: d = liesText(textAus(pfad)); break;
        case Arbeitsformat::rtf: d = liesRtf(pfad, halt); break;
        case Arbeitsformat::doc: d = liesDoc(pfad, halt); break;
    }
    if (halt.stop_requested()) throw Abgebrochen();
    d.name = name;
    d.format = *format;
    d.absaetze = mitBeschriftungen(std::move(d.absaetze));
    if (fortschritt) fortschritt(Lesestand(1, QStringLiteral("Gliederung erkennen")));
    return d;
}

}  // namespace LesewerftKern

// A PDF's own description of itself. The information dictionary comes from
// Poppler; the XMP packet from a byte search over the file, so a packet
// stored in a compressed stream is not found; the title in the largest font
// from the per-word font sizes of the first page.
#include "LesewerftKern/Pdf/Pdfbefund.hpp"

#include "LesewerftKern/Pdf/Pdfdokument.hpp"
#include "Rechenkern.hpp"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace LesewerftKern {

namespace {

std::optional<QString> befundAlsQ(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    return QString::fromStdString(*s);
}

// The year of a PDF date ("D:YYYYMMDDHHmmSSOHH'mm'") in the local time zone;
// empty when the text holds no year.
QString befundJahrDesDatums(const QString& roh) {
    static const QRegularExpression muster(QStringLiteral(
        "^(?:D:)?(\\d{4})(\\d{2})?(\\d{2})?(\\d{2})?(\\d{2})?(\\d{2})?([Zz+\\-])?(\\d{2})?'?(\\d{2})?'?"));
    const auto m = muster.match(roh.trimmed());
    if (!m.hasMatch()) return {};
    const int jahr = m.captured(1).toInt();
    const auto teil = [&](int i, int vorgabe) { return m.captured(i).isEmpty() ? vorgabe : m.captured(i).toInt(); };
    const QDate tag(jahr, std::clamp(teil(2, 1), 1, 12), 1);
    QDate genau = tag.addDays(std::clamp(teil(3, 1), 1, tag.daysInMonth()) - 1);
    const QTime zeit(std::clamp(teil(4, 0), 0, 23), std::clamp(teil(5, 0), 0, 59), std::clamp(teil(6, 0), 0, 59));
    const QString zone = m.captured(7);
    if (zone.isEmpty()) {
        // A date without a zone is read as local time already.
        return QString::number(jahr);
    }
    int versatz = 0;
    if (zone == QLatin1String("+") || zone == QLatin1String("-"))
        versatz = (teil(8, 0) * 3600 + teil(9, 0) * 60) * (zone == QLatin1String("-") ? -1 : 1);
    const QDateTime moment(genau, zeit, QTimeZone(versatz));
    return QString::number(moment.toLocalTime().date().year());
}

}  // namespace

QString pruefsumme(const QByteArray& daten) {
    return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex());
}

QString xmpPaket(const QByteArray& daten) {
    const qsizetype anfang = daten.indexOf("<x:xmpmeta");
    if (anfang < 0) return {};
    static const QByteArray ende("</x:xmpmeta>");
    const qsizetype schluss = daten.indexOf(ende, anfang + 10);
    if (schluss < 0) return {};
    return QString::fromUtf8(daten.mid(anfang, schluss + ende.size() - anfang));
}

QStringList xmpListe(const QString& xmp, const QString& schluessel) {
    const QString auf = QLatin1Char('<') + schluessel;
    const qsizetype a = xmp.indexOf(auf);
    if (a < 0) return {};
    const qsizetype nachAuf = a + auf.size();
    const qsizetype zu = xmp.indexOf(QStringLiteral("</") + schluessel + QLatin1Char('>'), nachAuf);
    if (zu < 0) return {};
    const qsizetype spitze = xmp.indexOf(QLatin1Char('>'), nachAuf);
    if (spitze < 0 || spitze >= zu) return {};
    const QString inhalt = xmp.mid(spitze + 1, zu - spitze - 1);

    QStringList roh;
    const QStringList stuecke = inhalt.split(QStringLiteral("<rdf:li"));
    for (qsizetype i = 1; i < stuecke.size(); ++i) {
        const QString& s = stuecke[i];
        const qsizetype gt = s.indexOf(QLatin1Char('>'));
        const qsizetype endeLi = s.indexOf(QStringLiteral("</rdf:li>"));
        if (gt >= 0 && endeLi >= 0 && gt < endeLi) roh << s.mid(gt + 1, endeLi - gt - 1);
    }
    if (roh.isEmpty()) roh << inhalt;

    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    QStringList werte;
    for (QString w : roh) {
        w.remove(marke);
        w.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        w.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        w.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        w = w.trimmed();
        if (!w.isEmpty()) werte << w;
    }
    return werte;
}

QString groessteSchrift(const Pdfdokument& dokument, int seite) {
    if (seite < 0 || seite >= dokument.seiten()) return {};
    const std::vector<Pdfwort> woerter = dokument.woerter(seite);
    double groesste = -1;
    for (const Pdfwort& w : woerter)
        if (!w.text.trimmed().isEmpty()) groesste = std::max(groesste, w.groesse);
    if (groesste < 0) return {};
    QStringList teile;
    for (const Pdfwort& w : woerter) {
        const QString t = w.text.trimmed();
        if (!t.isEmpty() && w.groesse >= groesste - 0.5) teile << t;
    }
    return teile.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

std::optional<Pdfbefund> pdfBefund(const QByteArray& daten, const QString& dateiname) {
    const std::unique_ptr<Pdfdokument> dok = Pdfdokument::ausDaten(daten);
    if (!dok || dok->seiten() <= 0) return std::nullopt;
    const QMap<QString, QString> info = dok->info();
    const QString xmp = xmpPaket(daten);
    const QString titelInfo = info.value(QStringLiteral("Title"));
    const QString metatext = QStringList{xmp, info.value(QStringLiteral("Subject")), info.value(QStringLiteral("Keywords")), titelInfo}
                                 .join(QLatin1Char('\n'));

    QStringList seiten;
    for (int i = 0; i < std::min(dok->seiten(), 2); ++i) seiten << dok->seitentext(i);
    const QString seitentext = seiten.join(QLatin1Char('\n'));

    const Rechenkern::Pdfkennungen ausMeta = Rechenkern::kennungenImPdf(metatext.toStdString());
    const Rechenkern::Pdfkennungen ausSeiten = Rechenkern::kennungenImPdf(seitentext.toStdString());
    const std::optional<std::string> doi = ausMeta.doi ? ausMeta.doi : ausSeiten.doi;
    const std::optional<std::string> pmid = ausMeta.pmid ? ausMeta.pmid : ausSeiten.pmid;

    QString titel = titelInfo;
    if (titel.isEmpty()) titel = xmpListe(xmp, QStringLiteral("dc:title")).value(0);
    QString autoren = info.value(QStringLiteral("Author"));
    if (autoren.isEmpty()) autoren = xmpListe(xmp, QStringLiteral("dc:creator")).join(QStringLiteral("; "));
    QString datum;
    for (const char* k : {"prism:coverDate", "prism:publicationDate", "dc:date"}) {
        datum = xmpListe(xmp, QString::fromLatin1(k)).value(0);
        if (!datum.isEmpty()) break;
    }
    if (datum.isEmpty()) datum = befundJahrDesDatums(info.value(QStringLiteral("CreationDate")));

    Rechenkern::Pdfangaben angaben;
    angaben.titel = titel.toStdString();
    angaben.autoren = autoren.toStdString();
    angaben.datum = datum.toStdString();
    angaben.titelGross = groessteSchrift(*dok, 0).toStdString();
    angaben.dateiname = dateiname.toStdString();
    angaben.doi = doi;
    angaben.pmid = pmid;
    const Rechenkern::Pdfeintrag eintrag = Rechenkern::eintragAusPdf(angaben);

    Pdfbefund b;
    b.pruefsumme = pruefsumme(daten);
    b.doi = befundAlsQ(doi);
    b.pmid = befundAlsQ(pmid);
    b.cslJson = QString::fromStdString(eintrag.cslJson);
    b.stufe = QString::fromStdString(eintrag.stufe);
    b.seitentext = seitentext;
    return b;
}

}  // namespace LesewerftKern

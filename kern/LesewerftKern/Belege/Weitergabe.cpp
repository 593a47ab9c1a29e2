#include "LesewerftKern/Belege/Weitergabe.hpp"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <unicode/uchar.h>

namespace LesewerftKern {

namespace {

Weitergabe ausSchreiber(const RtfSchreiber& s) { return Weitergabe{s.text(), s.rtf(), s.html()}; }


// Invisible characters that a copied quotation must not carry into a sheet.
bool unsichtbar(char32_t c) {
    return c == 0x00AD || (c >= 0x200B && c <= 0x200D) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2060 || c == 0xFEFF || c == 0xFFFC;
}

// One line: white space of every kind collapsed to single spaces, control
// and invisible format characters dropped, no blanks at either end.
QString bereinigt(const QString& wortlaut) {
    QString roh;
    roh.reserve(wortlaut.size());
    for (const char32_t c : wortlaut.toUcs4()) {
        if (u_isUWhiteSpace(static_cast<UChar32>(c))) {
            roh += QLatin1Char(' ');
        } else if (u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR || unsichtbar(c)) {
            continue;
        } else {
            roh += QString::fromUcs4(&c, 1);
        }
    }
    return roh.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

}  // namespace

Weitergabe Weitergabe::aus(const Rechenkern::Weitergabetext& w) {
    Weitergabe aus;
    aus.text = QString::fromStdString(w.text);
    aus.rtf = QByteArray::fromStdString(w.rtf);
    QString koerper;
    for (const QString& zeile : aus.text.split(QLatin1Char('\n')))
        koerper += QStringLiteral("<p>") + htmlZeichen(zeile).replace(QLatin1Char('\t'), QStringLiteral("&emsp;")) +
                   QStringLiteral("</p>\n");
    aus.html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n<body>\n") + koerper +
               QStringLiteral("</body></html>\n");
    return aus;
}

std::unique_ptr<QMimeData> Weitergabe::mimeDaten() const {
    auto daten = std::make_unique<QMimeData>();
    if (!rtf.isEmpty()) {
        daten->setData(QStringLiteral("text/rtf"), rtf);
        daten->setData(QStringLiteral("application/rtf"), rtf);
    }
    if (!html.isEmpty()) daten->setHtml(html);
    daten->setText(text);
    return daten;
}

Weitergabe textZurWeitergabe(const Stuecke& stuecke) {
    RtfSchreiber s;
    s.absatz(stuecke);
    return ausSchreiber(s);
}

Weitergabe verzeichnisZurWeitergabe(const std::vector<Rechenkern::Eintrag>& eintraege) {
    RtfSchreiber s;
    for (const Rechenkern::Eintrag& e : eintraege) s.absatz(e.stuecke, true);
    return ausSchreiber(s);
}

Weitergabe zitatMitBeleg(const QString& wortlaut, const Stuecke& beleg) {
    Stuecke stuecke;
    const QString zitat = QString::fromUtf8("„") + wortlaut.trimmed() + QString::fromUtf8("“ ");
    stuecke.push_back(Rechenkern::Textstueck{zitat.toStdString(), false, false});
    stuecke.insert(stuecke.end(), beleg.begin(), beleg.end());
    return textZurWeitergabe(stuecke);
}

QString zitatFuersMaterial(const QString& wortlaut, const Stuecke& beleg) {
    return QStringLiteral("> ") + zitatMitBeleg(wortlaut, beleg).text;
}

Zitateinsatz zitateinsatz(const QString& wortlaut, const QString& sprache) {
    const QString text = bereinigt(wortlaut);
    const bool englisch = sprache == QLatin1String("en");
    const QString auf = englisch ? QString::fromUtf8("“") : QString::fromUtf8("„");
    const QString zu = englisch ? QString::fromUtf8("”") : QString::fromUtf8("“");
    const std::uint32_t woerter = Rechenkern::zaehle(text.toStdString()).woerter;
    if (woerter < 40) return Zitateinsatz{auf + text + zu + QLatin1Char(' '), QString(), false};
    return Zitateinsatz{QStringLiteral("> ") + auf + text + zu + QLatin1Char(' '), QStringLiteral("\n"), true};
}

bool einsatzVorBlockmarke(const QString& zeile, qsizetype spalte) {
    static const QRegularExpression marken(
        QStringLiteral("^[ \\t]*(?:(?:#{1,6}(?:[ \\t]|$)|>|[-*+][ \\t]|[0-9]{1,9}[.)][ \\t]|`{3,}|~{3,})[ \\t]*)+"));
    const QRegularExpressionMatch m = marken.match(zeile);
    if (!m.hasMatch()) return false;
    const qsizetype d = m.capturedLength(0);
    if (spalte < d) return true;
    const bool endetLeer = d > 0 && (zeile.at(d - 1) == QLatin1Char(' ') || zeile.at(d - 1) == QLatin1Char('\t'));
    return spalte == d && !endetLeer;
}

QString materialzitat(const QString& wortlaut, const QString& kennung, const QString& seite, const QString& sprache) {
    const Zitateinsatz einsatz = zitateinsatz(wortlaut, sprache);
    Rechenkern::Beleg beleg;
    beleg.form = Rechenkern::Belegform::inKlammern;
    beleg.teile.push_back(Rechenkern::Belegteil{kennung.toStdString(), seite.toStdString()});
    const QString grundform = QString::fromStdString(Rechenkern::belegGrundform(beleg, sprache.toStdString()));
    return (einsatz.eigeneZeile ? QString() : QStringLiteral("> ")) + einsatz.davor + grundform;
}

std::vector<Quelle> belegrahmen(const Quelle& quelle, const std::vector<Eintragung>& eintraege) {
    std::vector<Quelle> rahmen = eingeschlossene(eintraege);
    const bool dabei =
        std::any_of(rahmen.begin(), rahmen.end(), [&](const Quelle& q) { return q.id == quelle.id; });
    if (!dabei) rahmen.push_back(quelle);
    return rahmen;
}

QString Exportformate::rawValue(Exportformat f) {
    return f == Exportformat::ris ? QStringLiteral("ris") : QStringLiteral("bibtex");
}

QString endung(Exportformat f) { return f == Exportformat::ris ? QStringLiteral("ris") : QStringLiteral("bib"); }

QString schreibe(Exportformat f, const std::vector<Quelle>& quellen) {
    const std::string liste = cslListe(quellen).toStdString();
    return QString::fromStdString(f == Exportformat::ris ? Rechenkern::schreibeRis(liste)
                                                         : Rechenkern::schreibeBibtex(liste));
}

QString exportname(const std::optional<QString>& projekt, Exportformat f) {
    QString name = projekt ? projekt->trimmed() : QString();
    if (name.isEmpty()) {
        name = QStringLiteral("Bibliothek");
    } else {
        name.replace(QLatin1Char('/'), QLatin1Char('-'));
        name.replace(QLatin1Char(':'), QLatin1Char('-'));
    }
    return name + QLatin1Char('.') + endung(f);
}

std::vector<Exportumfang> exportumfaenge(int gewaehlt, int alle, bool imProjekt) {
    const QString anzahl = QString::number(alle);
    Exportumfang ganz{Exportumfang::alle,
                      imProjekt ? QStringLiteral("Alle Quellen des Projekts (") + anzahl + QLatin1Char(')')
                                : QStringLiteral("Ganze Bibliothek (") + anzahl + QLatin1Char(')')};
    if (gewaehlt < 1) return {ganz};
    const QString titel = gewaehlt == 1 ? QString::fromUtf8("Gewählte Quelle (1)")
                                        : QString::fromUtf8("Gewählte Quellen (") + QString::number(gewaehlt) + QLatin1Char(')');
    return {Exportumfang{Exportumfang::gewaehlt, titel}, ganz};
}

std::optional<QString> herkunftshinweis(const std::vector<Quelle>& quellen) {
    const auto n = std::count_if(quellen.begin(), quellen.end(), [](const Quelle& q) {
        return q.herkunft && (*q.herkunft == QLatin1String("cinahl") || *q.herkunft == QLatin1String("ebsco"));
    });
    if (n == 0) return std::nullopt;
    if (n == 1) return QString::fromUtf8("1 Quelle stammt aus CINAHL oder EBSCO. Die Datei trägt das weiter.");
    return QString::number(n) + QString::fromUtf8(" Quellen stammen aus CINAHL oder EBSCO. Die Datei trägt das weiter.");
}

}  // namespace LesewerftKern

#include "LesewerftKern/Belege/Rtf.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

// A US letter page less margins, in twips: the width tables are spread over.
constexpr int kTabellenbreite = 9360;
// 36 points in twips.
constexpr int kHaengend = 720;

QByteArray rtfStuecke(const Stuecke& stuecke) {
    QByteArray aus;
    for (const Rechenkern::Textstueck& s : stuecke) {
        const QByteArray inhalt = QByteArray::fromStdString(Rechenkern::rtfMaske(s.text));
        if (inhalt.isEmpty()) continue;
        if (!s.kursiv && !s.fett) {
            aus += inhalt;
            continue;
        }
        aus += '{';
        if (s.fett) aus += "\\b";
        if (s.kursiv) aus += "\\i";
        aus += ' ';
        aus += inhalt;
        aus += '}';
    }
    return aus;
}

QString htmlStuecke(const Stuecke& stuecke) {
    QString aus;
    for (const Rechenkern::Textstueck& s : stuecke) {
        QString inhalt = htmlZeichen(QString::fromStdString(s.text));
        if (inhalt.isEmpty()) continue;
        if (s.kursiv) inhalt = QStringLiteral("<i>") + inhalt + QStringLiteral("</i>");
        if (s.fett) inhalt = QStringLiteral("<b>") + inhalt + QStringLiteral("</b>");
        aus += inhalt;
    }
    return aus;
}

QString klartext(const Stuecke& stuecke) {
    QString aus;
    for (const Rechenkern::Textstueck& s : stuecke) aus += QString::fromStdString(s.text);
    return aus;
}

}  // namespace

QByteArray rtfZeichen(const QString& text) {
    // The kernel's escaping, so that everything the application hands on as
    // RTF escapes alike.
    return QByteArray::fromStdString(Rechenkern::rtfMaske(text.toStdString()));
}

QString htmlZeichen(const QString& text) {
    QString aus = text.toHtmlEscaped();
    aus.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return aus;
}

void RtfSchreiber::absatz(const Stuecke& stuecke, bool haengend) {
    if (!leer_) text_ += QLatin1Char('\n');
    leer_ = false;
    text_ += klartext(stuecke);
    rtfKoerper_ += "\\pard\\plain\\f0\\fs24";
    if (haengend) rtfKoerper_ += "\\fi-" + QByteArray::number(kHaengend) + "\\li" + QByteArray::number(kHaengend);
    rtfKoerper_ += ' ';
    rtfKoerper_ += rtfStuecke(stuecke);
    rtfKoerper_ += "\\par\n";
    htmlKoerper_ += haengend ? QStringLiteral("<p style=\"margin-left:36pt;text-indent:-36pt\">")
                             : QStringLiteral("<p>");
    htmlKoerper_ += htmlStuecke(stuecke);
    htmlKoerper_ += QStringLiteral("</p>\n");
}

void RtfSchreiber::tabelle(const std::vector<std::vector<Stuecke>>& zeilen) {
    std::size_t spalten = 0;
    for (const auto& z : zeilen) spalten = std::max(spalten, z.size());
    if (spalten == 0) return;
    const int breite = kTabellenbreite / static_cast<int>(spalten);
    htmlKoerper_ += QStringLiteral("<table border=\"1\" style=\"border-collapse:collapse\">\n");
    for (const auto& z : zeilen) {
        if (!leer_) text_ += QLatin1Char('\n');
        leer_ = false;
        rtfKoerper_ += "\\trowd\\trgaph108\\trleft0";
        for (std::size_t s = 1; s <= spalten; ++s)
            rtfKoerper_ += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                           QByteArray::number(breite * static_cast<int>(s));
        rtfKoerper_ += '\n';
        htmlKoerper_ += QStringLiteral("<tr>");
        for (std::size_t s = 0; s < spalten; ++s) {
            const Stuecke leer;
            const Stuecke& zelle = s < z.size() ? z[s] : leer;
            if (s > 0) text_ += QLatin1Char('\t');
            text_ += klartext(zelle);
            // No "\\plain" inside a row: some readers take it as the end of
            // the table.
            rtfKoerper_ += "\\pard\\intbl\\f0\\fs24 ";
            rtfKoerper_ += rtfStuecke(zelle);
            rtfKoerper_ += "\\cell\n";
            htmlKoerper_ += QStringLiteral("<td>") + htmlStuecke(zelle) + QStringLiteral("</td>");
        }
        rtfKoerper_ += "\\row\n";
        htmlKoerper_ += QStringLiteral("</tr>\n");
    }
    rtfKoerper_ += "\\pard\n";
    htmlKoerper_ += QStringLiteral("</table>\n");
}

QByteArray RtfSchreiber::rtf() const {
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                      "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n") +
           rtfKoerper_ + "}";
}

QString RtfSchreiber::html() const {
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n"
                          "<body style=\"font-family:'Times New Roman',serif;font-size:12pt\">\n") +
           htmlKoerper_ + QStringLiteral("</body></html>\n");
}

QString RtfSchreiber::text() const { return text_; }

}  // namespace LesewerftKern

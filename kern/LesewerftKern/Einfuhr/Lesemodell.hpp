// The reading model of a manuscript import: what every reader makes of a
// file (paragraphs of formatted runs, their kinds and roles, Word comments),
// and small text helpers all import steps share.
#pragma once

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace LesewerftKern {

// The footnote mark inside run texts: the n-th belongs to the n-th footnote.
inline constexpr char16_t fussnotenmarke = u'\uE000';

enum class Arbeitsformat { docx, odt, pdf, markdown, text, rtf, doc };
namespace Arbeitsformate {
inline constexpr std::array<Arbeitsformat, 7> allCases = {Arbeitsformat::docx, Arbeitsformat::odt,
                                                          Arbeitsformat::pdf,  Arbeitsformat::markdown,
                                                          Arbeitsformat::text, Arbeitsformat::rtf,
                                                          Arbeitsformat::doc};
QString rawValue(Arbeitsformat f);
std::optional<Arbeitsformat> ausRawValue(const QString& text);
// The display text.
QString name(Arbeitsformat f);
// The format chosen by the lower-cased extension of a file path; none for
// any other extension and for a name without one.
std::optional<Arbeitsformat> ausDatei(const QString& pfad);
}  // namespace Arbeitsformate

struct Lesestand {
    double anteil = 0;
    QString schritt;
    Lesestand(double anteil, QString schritt);
    bool operator==(const Lesestand&) const = default;
};

struct Stueck {
    QString text;
    bool kursiv = false;
    bool fett = false;
    bool operator==(const Stueck&) const = default;
};

struct Rohzeile {
    QString text;
    double x = 0;
    double abstand = 0;
    bool operator==(const Rohzeile&) const = default;
};

struct Wordkommentar {
    struct Antwort {
        QString autor;
        std::optional<QDateTime> datum;
        QString text;
        bool operator==(const Antwort&) const = default;
    };
    QString autor;
    std::optional<QDateTime> datum;
    QString text;
    // The commented passage, trimmed.
    QString zitat;
    // The paragraph's text before the passage plus the passage's leading
    // blanks: `kontext` followed by `zitat` is a prefix of the paragraph.
    QString kontext;
    bool erledigt = false;
    std::vector<Antwort> antworten;
    bool operator==(const Wordkommentar&) const = default;
};

enum class Rolle { keine, titel, verzeichnis, literatur, beschriftung, zelle };

struct Rohabsatz {
    struct Art {
        enum class Fall { aufzaehlung, nummeriert, tabelle, abbildung, text, zitat };
        Fall fall = Fall::text;
        int ebene = 0;  // list level of the two list kinds
        int nummer = 0;  // table or figure number; 0 or less: not yet numbered
        std::optional<QString> titel;
        std::vector<QStringList> zeilen;  // table rows
        static Art text() { return Art{}; }
        static Art zitat() { return Art{Fall::zitat, 0, 0, std::nullopt, {}}; }
        static Art aufzaehlung(int ebene) { return Art{Fall::aufzaehlung, ebene, 0, std::nullopt, {}}; }
        static Art nummeriert(int ebene) { return Art{Fall::nummeriert, ebene, 0, std::nullopt, {}}; }
        static Art tabelle(int nummer, std::optional<QString> titel, std::vector<QStringList> zeilen) {
            return Art{Fall::tabelle, 0, nummer, std::move(titel), std::move(zeilen)};
        }
        static Art abbildung(int nummer, std::optional<QString> titel) {
            return Art{Fall::abbildung, 0, nummer, std::move(titel), {}};
        }
        bool operator==(const Art&) const = default;
    };

    Art art;
    std::vector<Stueck> stuecke;
    std::optional<int> ebene;
    Rolle rolle = Rolle::keine;
    std::optional<double> groesse;
    bool haengend = false;
    QStringList fussnoten;
    std::vector<Rohzeile> zeilen;
    std::optional<int> listenebene;
    std::optional<QByteArray> bild;
    std::vector<Wordkommentar> kommentare;

    // A plain paragraph: one run of `text`, kind text, nothing else.
    static Rohabsatz einfach(const QString& text, std::optional<int> ebene = std::nullopt);

    // The runs joined, footnote marks removed.
    QString text() const;
    // Every visible run is bold, and there is one.
    bool ganzFett() const;
    bool operator==(const Rohabsatz&) const = default;
};

enum class Gliederungsquelle { vorlagen, lesezeichen, inhaltsverzeichnis, muster };

struct Arbeitsdokument {
    QString name;
    Arbeitsformat format = Arbeitsformat::text;
    std::optional<QString> titel;
    std::vector<Rohabsatz> absaetze;
    Gliederungsquelle quelle = Gliederungsquelle::muster;
    std::vector<int> ungelesen;
};

// ---- Text helpers of the import (trimming, words, characters)

// Spaces and tabs: the white space without line breaks (a no-break space
// and every other space separator count).
bool istLeerzeichen(char32_t c);
bool istZeilenumbruch(char32_t c);
QString ohneLeerzeichenAussen(const QString& text);
QString ohneLeerraumAussen(const QString& text);
// The pieces between white-space characters, line breaks included.
QStringList woerterVon(const QString& text);
// The pieces between line breaks, empty ones kept.
QStringList zeilenVon(const QString& text);
// The pieces between U+0020 only.
QStringList stueckeAnLeerzeichen(const QString& text);
// The last `anzahl` user-perceived characters.
QString letzteZeichen(const QString& text, int anzahl);
// The code point at the start or the end of a text (0 for an empty text);
// a surrogate pair is read as one.
char32_t ersterCodepunkt(const QString& text);
char32_t letzterCodepunkt(const QString& text);

}  // namespace LesewerftKern

// Everything that leaves the program as a written document passes through one
// record, `Arbeitsausgabe`: the sheets, the cited sources, the citation style
// and language, cover page, page layout, declaration and the margin notes that
// become comments. `ausgabeabsaetze` turns it into writer-neutral paragraphs
// (formatted runs, footnotes, comment marks, cross-references, figures and
// tables) that the Word writer and the blog-post builder render.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Notizen/Randnotizen.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// Cover page; every field as the user wrote it.
struct Deckblatt {
    QString hochschule;
    QString studiengang;
    QString art;
    QString verfasser;
    QString matrikel;
    QString betreuung;
    QString datum;
    // Every field empty once spaces, tabs and line breaks are trimmed.
    bool leer() const;
    bool operator==(const Deckblatt&) const = default;
};

// Page layout: font, size in points, line spacing as a multiple, margins in
// millimetres, justified body text.
struct Seitenbild {
    QString schrift = QStringLiteral("Times New Roman");
    int groesse = 12;
    double zeilenabstand = 1.5;
    int oben = 25;
    int unten = 25;
    int links = 25;
    int rechts = 25;
    bool blocksatz = false;
    // Width of the text area of an A4 page in twentieths of a point, at least
    // 2880 (two inches).
    int textbreite() const;
    bool operator==(const Seitenbild&) const = default;
};

// Declaration page: title and text, paragraphs separated by a blank line.
struct Erklaerung {
    QString titel;
    QString text;
    static Erklaerung vorgabe();
    bool operator==(const Erklaerung&) const = default;
};

struct Arbeitsausgabe {
    Arbeitsausgabe(QString titel, std::vector<Textblatt> blaetter, QString quellenCslJson, QString stilCsl,
                   QString sprache, bool inFussnoten, QHash<QString, QString> kennungen);

    QString titel;
    std::vector<Textblatt> blaetter;
    QString quellenCslJson;  // "[" + CSL-JSON items joined by "," + "]"
    QString stilCsl;
    QString sprache;                    // "de-DE" or "en-US"
    bool inFussnoten = false;           // author-year citations set as footnotes
    QHash<QString, QString> kennungen;  // citation key → source id
    std::optional<QString> abbildungen; // folder of the figure files
    Deckblatt deckblatt;
    Seitenbild seitenbild;
    std::optional<Erklaerung> erklaerung;
    QHash<QString, std::vector<Randnotiz>> notizen;  // sheet id → notes
    bool mitVerzeichnissen = true;

    bool operator==(const Arbeitsausgabe&) const = default;
};

// One piece of an output paragraph.
struct Ausgabestueck {
    enum class Art { text, fussnote, kommentarAnfang, kommentarEnde, verweis };
    Art art = Art::text;
    QString text;                        // text, comment text, shown words of a reference
    bool kursiv = false;
    bool fett = false;
    std::vector<Ausgabestueck> stuecke;  // a footnote's own pieces
    int id = 0;                          // comment id
    QDateTime datum;                     // comment's creation time
    QString ziel;                        // bookmark a reference points to

    static Ausgabestueck lauf(QString text, bool kursiv = false, bool fett = false);
    static Ausgabestueck fussnote(std::vector<Ausgabestueck> stuecke);
    static Ausgabestueck kommentarAnfang(int id);
    static Ausgabestueck kommentarEnde(int id, QString text, QDateTime datum);
    static Ausgabestueck verweis(QString text, QString ziel);
    bool operator==(const Ausgabestueck&) const = default;
};

// A figure or a table carried by a paragraph.
struct Einschub {
    enum class Art { abbildung, tabelle };
    Art art = Art::abbildung;
    QString datei;                    // image file name as written
    std::optional<int> breite;        // percent of the text width
    std::vector<std::vector<std::vector<Ausgabestueck>>> zeilen;  // rows → cells → pieces
    bool operator==(const Einschub&) const = default;
};

struct Ausgabeabsatz {
    Rechenkern::Absatzart art = Rechenkern::Absatzart::absatz;
    int stufe = 0;
    QString nummer;  // heading number, or running figure/table number
    std::vector<Ausgabestueck> stuecke;
    std::optional<Einschub> einschub;
    bool darunter = false;         // a source or note line under a figure or table
    std::optional<QString> marke;  // bookmark that cross-references point to
    std::optional<QString> blatt;  // sheet id on the sheet's first paragraph
    bool operator==(const Ausgabeabsatz&) const = default;
};

struct Ausgabeabsaetze {
    std::vector<Ausgabeabsatz> absaetze;
    std::vector<Rechenkern::Eintrag> verzeichnis;
    int anhangAb = 0;
    int hauptAb = 0;
};

// The paragraphs of the record's sheets. Throws the kernel's `ZitierFehler`
// when the style cannot be read or the citation run fails.
Ausgabeabsaetze ausgabeabsaetze(const Arbeitsausgabe& arbeit);

// Text escaped for XML character data and attribute values; control
// characters (the tab excepted), U+FFFC, U+FFFE, U+FFFF and unpaired
// surrogates are dropped, U+2010 becomes "-".
QString xml(QStringView text);
// One WordprocessingML run; tabs become `w:tab` elements.
QString lauf(const QString& text, bool kursiv, bool fett);
// The plain text of the top-level text pieces.
QString schlicht(const std::vector<Ausgabestueck>& stuecke);

}  // namespace LesewerftKern

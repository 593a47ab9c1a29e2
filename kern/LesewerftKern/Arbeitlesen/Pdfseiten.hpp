// The steps of the PDF reader that work on lines alone, apart from any PDF
// library: words gathered into lines, recognised lines placed on the page,
// running heads and page numbers, the body size, footnotes, the outline from
// bookmarks or a printed table of contents, and paragraphs built from lines.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// One line of a page. Positions in points of the page as shown (turned as
// the page says), measured from the top left corner of its crop box.
struct Seitenzeile {
    int seite = 0;
    std::vector<Stueck> stuecke;
    double x = 0;
    double rechts = 0;
    double oben = 0;
    double hoehe = 1;
    double groesse = 0;
    bool fett = false;
    std::optional<int> ebene;
    Rolle rolle = Rolle::keine;
    bool weg = false;
    bool fussnote = false;
    bool erkannt = false;
    QString text() const;
    bool operator==(const Seitenzeile&) const = default;
};

// A word of the text layer, in the same coordinates.
struct Seitenwort {
    QString text;
    QRectF box;
    QString schrift;
    double groesse = 0;
    bool leerDanach = false;
    int drehung = 0;  // quarter turns: 1 runs downwards, 3 upwards (a turned page)
};

// A line of text recognition: its text and box in pixels of the picture.
struct Bildzeile {
    QString text;
    QRectF box;
};

struct Lesezeichen {
    QString titel;
    int ebene = 1;
    int seite = 0;
};

// Lines of a page from its words, in the order the words come: a word
// joins the line before when its baseline lies within half a line height
// of it and it does not start left of that line's last word.
std::vector<Seitenzeile> zeilenAusWoertern(const std::vector<Seitenwort>& woerter, int seite);
// Recognised lines of a page of `breite` × `hoehe` points, rendered with
// `skala` pixels per point; sorted top to bottom, left to right.
std::vector<Seitenzeile> erkannteSeitenzeilen(const std::vector<Bildzeile>& zeilen, int seite, double breite,
                                             double hoehe, double skala);
void passeErkannteAn(std::vector<std::vector<Seitenzeile>>& seiten);

// Which pages go to text recognition.
enum class Erkennungsgrund { keiner, leer, verstuemmelt };
// `duenn`: the number of pages with fewer than 200 characters, counted once
// before any page is recognised.
Erkennungsgrund erkennungsgrund(const std::vector<std::vector<Seitenzeile>>& seiten, std::size_t seite,
                                std::size_t duenn);
Erkennungsgrund erkennungsgrund(const std::vector<std::vector<Seitenzeile>>& seiten, std::size_t seite);
std::size_t duenneSeiten(const std::vector<std::vector<Seitenzeile>>& seiten);
// Whether recognised lines replace a page's text-layer lines.
bool erkannteErsetzen(Erkennungsgrund grund, const std::vector<Seitenzeile>& alt,
                      const std::vector<Seitenzeile>& neu);
int zeichenVon(const std::vector<Seitenzeile>& zeilen);
int verstuemmelteVon(const std::vector<Seitenzeile>& zeilen);

void entferneKopfUndFuss(std::vector<std::vector<Seitenzeile>>& seiten, const std::vector<double>& hoehen);
QString randschluessel(const QString& text);
double grundgroesse(const std::vector<Seitenzeile>& zeilen);
void markiereFussnoten(std::vector<Seitenzeile>& zeilen, const std::vector<double>& hoehen, double grund);
bool markiereLesezeichen(const std::vector<Lesezeichen>& eintraege, std::vector<Seitenzeile>& zeilen);
bool markiereInhaltsverzeichnis(std::vector<Seitenzeile>& zeilen);
QString normal(const QString& text);

std::vector<Rohabsatz> pdfAbsaetze(const std::vector<Seitenzeile>& zeilen, double grund);

}  // namespace LesewerftKern

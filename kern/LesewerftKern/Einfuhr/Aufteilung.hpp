// The split of a read manuscript into parts, and its editing: which part
// becomes a sheet of its own, which joins the sheet before it, which goes to
// the front matter, the appendix or the material, and which is left out.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Teilart { kapitel, vorn, anhang, material, inhaltsverzeichnis, literatur };
// Where a part of that kind goes, as the import screens say it.
QString zielVon(Teilart art);

struct Arbeitsteil {
    int id = 0;
    int ebene = 1;
    QString titel;
    Teilart art = Teilart::kapitel;
    bool uebernehmen = true;
    bool verbunden = false;
    std::vector<Rohabsatz> absaetze;
    bool ohneUeberschrift = false;
    int woerter = 0;
    QString anfang;
    int tabellen = 0;
    int abbildungen = 0;
    int fussnoten = 0;
    int abbildungenOhneBild = 0;
    bool operator==(const Arbeitsteil&) const = default;
};

// One entry of a reference list: its number in a numbered list, and its text.
struct Verzeichniseintrag {
    std::optional<int> nummer;
    QString text;
    bool operator==(const Verzeichniseintrag&) const = default;
};

struct Aufteilung {
    std::vector<Arbeitsteil> teile;
    int bisEbene = 2;
    QString titel;
    Gliederungsquelle quelle = Gliederungsquelle::muster;
    Arbeitsformat format = Arbeitsformat::text;
    QString datei;
    std::vector<int> ungelesen;

    // Whether the part at position `i` starts a sheet of its own.
    bool eigenesBlatt(qsizetype i) const;
    // The title trimmed; an empty one is accepted. The import screens call it
    // when a title field is committed, not per keystroke.
    void benenne(int id, const QString& titel);
    void verbinde(int id, bool verbunden);
    void uebernimm(int id, bool uebernehmen);
    // One level deeper or up, kept between 1 and 6; the parts below keep theirs.
    void setzeEbene(int id, bool tiefer);

    // The entries of the reference-list parts that are taken over.
    std::vector<Verzeichniseintrag> verzeichnis() const;
    QStringList verweise() const;

    bool operator==(const Aufteilung&) const = default;

  private:
    std::optional<qsizetype> vorigesBlatt(qsizetype i) const;
    Arbeitsteil* teil(int id);
};

// Reference-list entries of paragraphs; lines of PDF paragraphs are split by
// their layout and come after all other entries.
std::vector<Verzeichniseintrag> zerlegeVerzeichnisNummeriert(const std::vector<Rohabsatz>& absaetze);
QStringList zerlegeVerzeichnis(const std::vector<Rohabsatz>& absaetze);
// Entry texts of PDF lines.
QStringList ausZeilen(const std::vector<Rohzeile>& zeilen);
// Whether line `i` begins a new entry, judged by its text and the line before.
bool zeilenanfang(const std::vector<Rohzeile>& zeilen, qsizetype i);
// Soft hyphens and footnote marks gone, white space collapsed, a leading
// entry number taken off.
Verzeichniseintrag bereinigterEintrag(const QString& text);

}  // namespace LesewerftKern

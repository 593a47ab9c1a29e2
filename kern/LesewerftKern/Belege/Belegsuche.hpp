// The citation field's search: "@" typed at the start of a word opens a small
// field in which the user searches the project's sources by the beginnings
// of words of their authors, year and title; ";" separates sources and ","
// starts a locator. Also the checks that decide where the finished citation
// goes, and the citation rebuilt from the citation card.
#pragma once

#include "LesewerftKern/Belege/Textbereich.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "Rechenkern.hpp"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

// Case and diacritics folded, split into runs of letters and numbers:
// "Müller-Lüdenscheidt (2019): Pflege" gives muller, ludenscheidt, 2019,
// pflege.
QStringList suchwoerter(const QString& text);

class Belegsuche {
  public:
    struct Zeile {
        QString id;
        QStringList woerter;
        bool operator==(const Zeile&) const = default;
    };
    static constexpr int kHoechstensTreffer = 50;

    // The index of the project's included and open sources that have a
    // display record: included before open ones, then by sort name, year
    // and id.
    Belegsuche(const std::vector<Eintragung>& eintraege, const QHash<QString, Rechenkern::Anzeige>& anzeigen);

    // The ids of at most 50 sources in ranking order of which every search
    // word begins one of their words; ids in `ohne` are passed over.
    QStringList treffer(const QString& suche, const QSet<QString>& ohne = {}) const;
    const std::vector<Zeile>& reihe() const { return reihe_; }

  private:
    std::vector<Zeile> reihe_;
};

QStringList belegtreffer(const std::vector<Eintragung>& eintraege, const QHash<QString, Rechenkern::Anzeige>& anzeigen,
                         const QString& suche, const QSet<QString>& ohne = {});

// One source of the typed text: its search words and the locator after the
// first comma (none without a comma, possibly empty with one).
struct Eingabeteil {
    QString suche;
    std::optional<QString> fundstelle;
    bool operator==(const Eingabeteil&) const = default;
};
std::vector<Eingabeteil> liesBelegeingabe(const QString& eingabe);

// Whether a citation field may open for the "@" at offset `stelle`.
bool belegAmWortanfang(const QString& text, qsizetype stelle);
// Whether "@" and the typed text still stand at offset `an`.
bool belegstueckSteht(const QString& text, qsizetype an, const QString& eingabe);
// What the finished citation replaces: the "@" and the typed text when they
// still stand, else the empty range at the start of the selection.
Textbereich belegEinsatzbereich(const QString& text, qsizetype anfang, const QString& eingabe,
                                const Textbereich& auswahl);

// The citation as the card now has it; none when nothing changed or no part
// is left. A changed citation has an empty raw text, so it is written in its
// basic form.
std::optional<Rechenkern::Beleg> belegNachKarte(const Rechenkern::Beleg& jetzt, Rechenkern::Belegform form,
                                                const QString& vorsatz, const std::vector<Rechenkern::Belegteil>& teile);
// Whether the text still holds the citation that is expected there.
bool belegSteht(const std::optional<Rechenkern::Beleg>& ist, const Rechenkern::Beleg& soll);

}  // namespace LesewerftKern

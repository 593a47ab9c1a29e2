// A source as a pattern for recognising citations written as plain text:
// its persons, year, title and year suffix, the comparison form of names and
// titles, the matching of typed names and a year (or a short title) against
// the sources of a project, and the parse of one citation piece. Everything
// here is pure computation on values.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Belegvorbild {
    // The source's id; empty for an entry of a reference list that is no
    // source yet.
    QString id;
    // The persons in their order, each as the item writes it ("van Dijk").
    QStringList namen;
    // Four digits, 1500 to 2099.
    QString jahr;
    QString titel;
    // The year suffix ("a", "b"), empty when none.
    QString zusatz;

    bool operator==(const Belegvorbild&) const = default;
};

// The pattern of a source from its CSL-JSON item; none when the text is no
// JSON object, names no person, or has no year from 1500 to 2099.
std::optional<Belegvorbild> belegvorbild(const QString& id, const QString& cslJson);

// A pattern with its names, short forms and title in comparison form.
struct Kandidat {
    Belegvorbild vorbild;
    QStringList namen;
    QStringList kurz;
    QString titel;
};

std::vector<Kandidat> kandidaten(const std::vector<Belegvorbild>& quellen);

// The comparison form: "ß" as "ss", case, diacritics and width folded
// without a locale, every character that is not a letter a space, the words
// joined by single spaces.
QString gleichform(const QString& text);
// The short form of a person's or body's name: a short form in parentheses
// at its end, the part before a comma, or the initials of an acronym.
std::optional<QString> kurzform(const QString& name);
// Whether the text consists of name words only (capitalised words and the
// few lower-case words names are joined with).
bool istNamen(const QString& text);

// One piece of an author-year citation ("vgl. Müller & Meier 2019, S. 5").
struct Teil {
    // The words before the names, as written; none without a reference word.
    std::optional<QString> vorsatz;
    // Words of running text stood before the reference word.
    bool frei = false;
    QString namen;
    // Four digits and an optional suffix letter.
    QString jahr;
    std::optional<QString> fundstelle;
};
// None when the piece is no author-year piece.
std::optional<Teil> teil(const QString& stueck);
// The piece with parentheses around a year taken away and slashes between
// names turned into commas: "Müller / Meier (2019: 12)" gives
// "Müller, Meier 2019, 12".
QString klammerlos(const QString& stueck);
// The position in `text` (what follows an opening bracket) of the "]" that
// closes it on the same line; none when there is none.
std::optional<qsizetype> klammerende(QStringView text);

// The one source that the names (in comparison form) and the year point to;
// none for no source and for several. `mehrere` says whether the citation
// marked further authors ("et al."), or is absent when it says nothing.
std::optional<Belegvorbild> finde(const QStringList& namen, const QString& jahr,
                                  const std::vector<Kandidat>& kandidaten, std::optional<bool> mehrere);
// The one source of that year whose title holds the words of the text.
std::optional<Belegvorbild> findeTitel(const QString& text, const QString& jahr,
                                       const std::vector<Kandidat>& kandidaten);

}  // namespace LesewerftKern

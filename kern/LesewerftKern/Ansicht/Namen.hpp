// Names of persons, places and institutions in interview texts, suggested
// for pseudonyms. Rule-based, without a language model: ICU finds the words
// and sentences; a capitalised run of words is a name when its words are
// unknown to the German and English Hunspell dictionaries, are proper nouns
// there (capitalised English entries, German entries inflected like first
// names), stand in a small list of places, or follow a title such as
// "Frau". A run with a cue word ("Klinik", "Station", "GmbH", …) is an
// institution, one after "in", "aus", "nach", "bei" or from the place list a
// place, every other a person.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Namensvorschlag {
    enum class Art { person, ort, einrichtung };
    QString name;  // exactly as written
    Art art = Art::person;
    std::int64_t anzahl = 0;  // over all texts

    // "Person", "Ort", "Einrichtung".
    static QString roh(Art art);
    static std::optional<Art> aus(const QString& roh);
    bool operator==(const Namensvorschlag&) const = default;
};

// Every name found in the texts once, with the kind it was first seen as and
// how often it occurs; by count, most first, then by code points.
std::vector<Namensvorschlag> namensvorschlaege(const QStringList& texte);

}  // namespace LesewerftKern

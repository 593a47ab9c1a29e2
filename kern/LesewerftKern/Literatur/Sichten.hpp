// The screening of a project's waiting sources: the order in which they
// come, which one to show after a change, the counter, the closing sentence,
// the building blocks of the research question for the title and abstract
// check, and the abstract with its labelled paragraphs. Pure functions.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace LesewerftKern {

struct Sichtungsschritt {
    struct Quelle {
        QString id;
        bool operator==(const Quelle&) const = default;
    };
    struct NochZurueckgestellt {
        int anzahl;
        bool operator==(const NochZurueckgestellt&) const = default;
    };
    struct AllesGesichtet {
        bool operator==(const AllesGesichtet&) const = default;
    };
    std::variant<Quelle, NochZurueckgestellt, AllesGesichtet> fall;
    bool operator==(const Sichtungsschritt&) const = default;
};

struct Sichtungszaehler {
    int nummer = 0;
    int von = 0;
    bool operator==(const Sichtungszaehler&) const = default;
};

// A paragraph of an abstract, with its leading label when it has one.
struct Absatz {
    std::optional<QString> etikett;
    QString text;
    bool operator==(const Absatz&) const = default;
};

// The open entries: the ones not deferred in input order, then the deferred
// ones, earliest deferral first.
std::vector<Eintragung> sichtungsreihe(const std::vector<Eintragung>& eintraege);
Sichtungsschritt naechsteZuSichten(const std::vector<Eintragung>& vorher, const std::vector<Eintragung>& nachher,
                                   const std::optional<QString>& gezeigt, const std::optional<QDateTime>& seit);
Sichtungszaehler sichtungszaehler(const std::vector<Eintragung>& eintraege);
std::optional<QString> schlusssatz(const Sichtungsschritt& schritt, const std::vector<Eintragung>& auswahl);
std::vector<Rechenkern::Baustein> pruefbausteine(const Rechenkern::Suchstrategie& strategie);
QString pruefzeileVorlesen(const std::vector<Rechenkern::Bausteinbefund>& befunde);

// The paragraphs of an abstract (split at empty lines) with their labels.
std::vector<Absatz> absaetze(const QString& zusammenfassung);
// The abstract as runs of text: each label with its "." in bold, then a
// space and the paragraph's text; paragraphs apart by one line feed.
std::vector<Rechenkern::Textstueck> sichtungsabstract(const QString& zusammenfassung);

}  // namespace LesewerftKern

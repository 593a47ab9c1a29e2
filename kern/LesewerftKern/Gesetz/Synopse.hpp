// The synopsis of a provision: per paragraph the wording in force, the draft
// bill's and the proposed one side by side, each with the words marked that
// differ from the wording it is compared with.
#pragma once

#include "LesewerftKern/Gesetz/Norm.hpp"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace LesewerftKern {

// A piece of a compared text, white space included. The pieces of a text
// joined give it back; neighbouring pieces never share `geaendert`.
struct Wortstueck {
    QString text;
    bool geaendert = false;
    bool operator==(const Wortstueck&) const = default;
};

struct Wortunterschied {
    std::vector<Wortstueck> alt;
    std::vector<Wortstueck> neu;
    bool operator==(const Wortunterschied&) const = default;
};

// The tokens of a text: runs of word characters, runs of other visible
// characters, runs of white space.
QStringList worttokens(const QString& text);
// What a shortest edit script of whole tokens removes from `alt` and adds in
// `neu`, marked.
Wortunterschied wortunterschied(const QString& alt, const QString& neu);

// One cell: a wording with its changed pieces, or a note in its place
// ("unverändert", "aufgehoben", "wie Entwurf").
struct Synopsenzelle {
    struct Text {
        std::vector<Wortstueck> stuecke;
        bool operator==(const Text&) const = default;
    };
    struct Vermerk {
        QString text;
        bool operator==(const Vermerk&) const = default;
    };
    std::variant<Text, Vermerk> fall;
    bool operator==(const Synopsenzelle&) const = default;
};

struct Synopse {
    QStringList kopf;
    std::vector<std::vector<Synopsenzelle>> zeilen;
    bool operator==(const Synopse&) const = default;
};

// With `flach` every wording is put on one line before comparing.
Synopse synopsenzellen(const Norm& norm, bool flach);

}  // namespace LesewerftKern

// The citing state that the writing field and the citing views share through
// the editor controller: the open "@" field, the open card of a placed
// citation, the quick look of a source and the hover state behind it.
//
// The citing views themselves (the "@" field with its search, the card, the
// quick look) are not built yet. Until they are, the controller keeps this
// state and records every call of its citing entry points (`Belegaufruf`),
// so that the field's side of citing (which key, click or hover asks for
// what) is in place and can be checked.
#pragma once

#include <QPointF>
#include <QString>

#include <optional>

// The open "@" citation field of a sheet, at the offset of its "@".
struct Belegfeld {
    QString blatt;
    int stelle = 0;
    bool operator==(const Belegfeld&) const = default;
};

// The open card of the citation mark at `stelle` of a sheet.
struct Kartenstand {
    QString blatt;
    int stelle = 0;
    bool operator==(const Kartenstand&) const = default;
};

// The open quick look of the citation at `stelle`.
struct Kurzblickstand {
    QString blatt;
    int stelle = 0;
    bool mitMaus = false;
    bool operator==(const Kurzblickstand&) const = default;
};

// Hover state of the quick look: the mark under the pointer, whether the
// pointer rests in the quick look, whether the user typed since, where the
// pointer was, whether a check of the caret's neighbourhood is planned.
struct Schwebe {
    std::optional<int> stelle;
    bool imKurzblick = false;
    bool getippt = false;
    std::optional<QPointF> ort;
    bool nahGeplant = false;
};

// One call of a citing entry point: its name, the offset it concerns (-1:
// none) and the sheet.
struct Belegaufruf {
    QString was;
    int stelle = -1;
    QString blatt;
    bool operator==(const Belegaufruf&) const = default;
};

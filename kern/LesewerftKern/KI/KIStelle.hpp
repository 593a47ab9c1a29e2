// Rewording a passage: the passage marked inside its paragraph behind the
// instruction that fixes the answer's form, the question that goes with it,
// and the answer read into at most three wordings. Citations stand in the
// writing field as U+FFFC; the AI sees each as "[Beleg]".
#pragma once

#include "LesewerftKern/KI/KIFragen.hpp"

namespace LesewerftKern {

extern const QString kiStellenfrage;
// The rewording instruction, seven lines and an empty line.
extern const QString kiStellenanweisung;

struct KIFassung {
    QString text;  // citations as "[Beleg]"
    QString grund;
    // The wording as the writing field takes it: "[Beleg]" back to U+FFFC.
    QString ersatz() const;
    bool operator==(const KIFassung&) const = default;
};

// `auswahl` is the selection in UTF-16 units: its start and length.
KIKontextlage kiStelle(const Projekt& projekt, const Textblatt& blatt, const QString& name, const QString& text,
                       qsizetype stelle, qsizetype laenge);
QList<KIFassung> kiFassungen(const QString& antwort, const QString& statt);

}  // namespace LesewerftKern

// The AI's reading of an amending article: the fixed question it is sent
// with, and its answer (the provision's whole new wording) read back into
// the provision's paragraphs, every change marked as not yet confirmed.
#pragma once

#include "LesewerftKern/Gesetz/Norm.hpp"
#include "LesewerftKern/KI/KIFragen.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"

#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// The question sent with every such request.
QString kiNormfrage();

// What goes out with it: the provision's current text and the instruction;
// refused for a provision of another project, under the project's AI rule,
// or without an instruction.
KIKontextlage kiKontext(const Projekt& projekt, const Norm& norm, const QString& befehle);

// The paragraphs after the AI's new wording: a numbered paragraph of the
// answer replaces the one of its number, "(3) (aufgehoben)" repeals it, a
// new number is added in number order, and what the answer leaves out stays.
// None when no line of the answer starts with a paragraph number.
std::optional<std::vector<Normabsatz>> kiNeufassung(const QString& antwort, const std::vector<Normabsatz>& absaetze);

}  // namespace LesewerftKern

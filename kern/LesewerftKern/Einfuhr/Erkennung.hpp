// Judgements about a read manuscript beyond its headings: the work's title,
// whether paragraphs look like a reference list or a text begins like one of
// its entries, whether a list item stands among items of its level, and a
// table of contents whose entries were taken for headings.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <optional>
#include <vector>

namespace LesewerftKern {

std::optional<QString> arbeitstitel(const std::optional<QString>& eigenschaft,
                                    const std::vector<Rohabsatz>& titelblatt);
bool eintragsanfang(const QString& text);
bool sichtWieVerzeichnis(const std::vector<Rohabsatz>& absaetze);
bool inListe(const std::vector<Rohabsatz>& absaetze, qsizetype i);
void markiereVerzeichnisOhneKopf(std::vector<Rohabsatz>& absaetze);
// A line of a title page that cannot be the title.
bool istMetadatenzeile(const QString& zeile);

}  // namespace LesewerftKern

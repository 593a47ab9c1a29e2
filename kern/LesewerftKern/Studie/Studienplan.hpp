// The planning documents of an interview study: their kinds, Markdown
// templates, and how a project's planning sheets are found among its sheets.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Plandokument { leitfaden, einwilligung, datenschutz, ethik, transkriptionsregeln };

namespace Plandokumente {
// Every kind, in this order.
const std::vector<Plandokument>& alle();
QString roh(Plandokument art);
// The kind of a raw value; none for any other text (case matters).
std::optional<Plandokument> aus(const QString& roh);
QString titel(Plandokument art);
// One line on what the document is for.
QString zweck(Plandokument art);
// Four key points.
QStringList punkte(Plandokument art);
// The Markdown template filled with the study title and research question
// (placeholders for blank ones); no line feed at its end.
QString vorlage(Plandokument art, const QString& titel, const QString& frage);
// The id of a project's study-plan section.
QString bereich(const QString& projekt);
}  // namespace Plandokumente

// The planning sheets among `blaetter`: in rank order, sheets of the
// project's study-plan section outside the trash whose first line is "# "
// and a kind's title; the first of each kind.
std::map<Plandokument, Textblatt> plandokumente(const std::vector<Textblatt>& blaetter, const QString& projekt);

}  // namespace LesewerftKern

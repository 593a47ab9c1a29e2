// The summary line of a filter, shared by the literature lists and the
// sheet list: the parts of the active facets joined with " · ", then " — ",
// how many rows are shown " von " how many there are; none without parts.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

std::optional<QString> filterzeile(const QStringList& teile, int gezeigt, int von);

}  // namespace LesewerftKern

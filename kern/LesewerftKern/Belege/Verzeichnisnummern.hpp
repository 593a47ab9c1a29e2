// The numbered reference list of a manuscript written in a numeric style:
// the numbered entries of the texts that may hold it ("[3] Müller H. Pflege
// im Wandel. 2019."), and the source of the project that each number stands
// for. The result feeds the recognition of numbered citations.
#pragma once

#include "LesewerftKern/Belege/Belegvorbild.hpp"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace LesewerftKern {

// Number -> entry text of the lines "[n] entry" in the texts, escapes
// removed. A number used for two different entries is left out.
std::map<int, QString> verzeichnisnummern(const QStringList& texte);

// Number -> source id (the empty text where no source fits), for every
// number of `eintraege`: an entry whose text is a source's note is that
// source; any other entry is read as a reference by the kernel and matched
// against the patterns.
std::map<int, QString> nummernquellen(const std::map<int, QString>& eintraege, const QHash<QString, QString>& notizen,
                                      const std::vector<Belegvorbild>& quellen);

// The same with the reader of an entry given: entry text -> CSL-JSON item.
using Verweisleser = std::function<QString(const QString& eintrag)>;
std::map<int, QString> nummernquellen(const std::map<int, QString>& eintraege, const QHash<QString, QString>& notizen,
                                      const std::vector<Belegvorbild>& quellen, const Verweisleser& lies);

}  // namespace LesewerftKern

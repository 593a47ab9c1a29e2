// The stored conversations of the library (tables ki_gespraech and
// ki_nachricht), read and written under the library's rules: on the
// connection parked on this thread, else in a read or write of their own.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/KI/KIGespraech.hpp"

namespace LesewerftKern {

// The project's conversations about one subject, most recently active first.
std::vector<KIGespraech> kiGespraeche(Bibliothek& bibliothek, const QString& projekt, const KIGegenstand& zu);
KIGespraech beginneKIGespraech(Bibliothek& bibliothek, const QString& projekt, const KIGegenstand& zu,
                               const QDateTime& jetzt);
// Stores an answered question in the conversation `in`, or in a new one;
// gives the conversation's id.
QString legeKIWechselAn(Bibliothek& bibliothek, const KIAuskunft& auskunft, const std::optional<QString>& in,
                        const QString& projekt, const KIGegenstand& zu, const QDateTime& jetzt);
// Deletes conversations idle since before `vor`, or all; gives how many.
std::int64_t loescheKIGespraeche(Bibliothek& bibliothek, const std::optional<QDateTime>& vor);
std::int64_t raeumeKIGespraecheAuf(Bibliothek& bibliothek, KIAufbewahrung aufbewahrung, const QDateTime& jetzt);

}  // namespace LesewerftKern

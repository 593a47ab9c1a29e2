// Every AI request that carries the user's content leaves through `sende`:
// it holds the project's AI rule, writes the AI log row of what is about to
// leave, sends one attempt, lets the caller read the answer, writes the
// outcome into the same row, and makes at most one further attempt. A
// request whose row cannot be written is not sent; a result whose outcome
// cannot be written is not handed on.
//
// `sende` blocks while the request is out: call it on a network worker. It
// refuses to run while a transaction is open on the thread, whose row would
// stay uncommitted (and the writer held) while the request is out, and which
// a rollback would erase although the request left.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/KI/KIBegriffe.hpp"
#include "LesewerftKern/KI/KIErklaerung.hpp"
#include "LesewerftKern/KI/KIFragen.hpp"
#include "LesewerftKern/KI/KIVersand.hpp"

#include <functional>
#include <stop_token>

namespace LesewerftKern {

struct KIGesendet {
    QString protokoll;  // the log row of the attempt that succeeded
    Rechenkern::KiAntwort antwort;
};

// The caller's reader: reads the answer into the caller's value and gives
// the number of proposals for the log, or fails with a `KiFehler`.
using KILeser = std::function<std::int64_t(const Rechenkern::KiAntwort&)>;

KIGesendet sende(Bibliothek& bibliothek, const Rechenkern::KiAnfrage& anfrage,
                 const std::optional<Rechenkern::KiAnfrage>& jsonModus, const Projekt& projekt, const KIWeg& weg,
                 const KIZugang& zugang, const KILeser& lies, std::stop_token halt = {});

// The two log writes of `sende`, each in a write transaction of its own (or
// on the parked connection).
QString legeKIEintragAn(Bibliothek& bibliothek, const QString& projekt, const Rechenkern::KiAnfrage& anfrage,
                        const QString& wegzeile);
bool trageAntwortEin(Bibliothek& bibliothek, const QString& id, KIAusgang ausgang, std::optional<int> status,
                     const std::optional<Rechenkern::KiAntwort>& antwort, std::int64_t vorschlaege,
                     bool kostenUnbekannt);

// The project's log rows, oldest first.
std::vector<KIEintrag> kiProtokoll(Bibliothek& bibliothek, const QString& projekt);
// Notes a take-over in the log row; a blank note or a missing row changes
// nothing and is not reported.
void vermerkeUebernahme(Bibliothek& bibliothek, const QString& notiz, const QString& protokoll);
// Stores the proposed strategy as the search's draft and notes the take-over,
// both or neither: "Suche fehlt" when the search is missing or in the trash,
// "KI-Eintrag fehlt" when the note could not be written.
void nimmVorschlagAn(Bibliothek& bibliothek, const Rechenkern::Suchstrategie& strategie, const QString& titel,
                     const std::optional<QList<Suchdienst>>& dienste, const QString& suche, const QString& zeile,
                     const QString& protokoll);

// A question about a context, with the earlier exchanges of its
// conversation; the answer, logged. Blocking.
KIAuskunft frageKI(Bibliothek& bibliothek, const Projekt& projekt, const KIKontext& kontext, const QString& frage,
                   const std::vector<KIAuskunft>& verlauf, const KIZugang& zugang, std::stop_token halt = {});
// Terms for the blocks of a strategy from the project's question or topic,
// checked against the MeSH tables in `meshOrdner`; logged. Blocking.
KIErgebnis schlageBegriffeVor(Bibliothek& bibliothek, const Projekt& projekt, const Rechenkern::Suchstrategie& strategie,
                              const KIZugang& zugang, const QString& meshOrdner, std::stop_token halt = {});

}  // namespace LesewerftKern

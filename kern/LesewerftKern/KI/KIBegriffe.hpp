// Term suggestions for a search, as the workspace and the search builder
// show them: whether one may be asked for, how a proposal sorts into the
// strategy's blocks, the take-over line, the row's texts and the longest of
// them. All pure; the request itself is `schlageBegriffeVor` of the library.
#pragma once

#include "LesewerftKern/KI/KIFragen.hpp"
#include "LesewerftKern/KI/KIStellung.hpp"

#include <map>

namespace LesewerftKern {

struct KIErgebnis {
    QString protokoll;
    QString modell;
    std::optional<std::uint64_t> kostenMikro;
    Rechenkern::Begriffsvorschlag vorschlag;
    KIHerkunft herkunft = KIHerkunft::anthropic();
    std::int64_t woerterHinein = 0;
    std::int64_t woerterHeraus = 0;
    bool operator==(const KIErgebnis&) const = default;
};

// The state of one suggestion: sent and waiting, answered, or failed with
// its sentence.
struct KILage {
    enum Art { laeuft, fertig, fehler };
    Art art = laeuft;
    std::optional<KIErgebnis> ergebnis;
    QString satz;
    static KILage imLauf() { return {laeuft, std::nullopt, {}}; }
    static KILage fertigMit(KIErgebnis e) { return {fertig, std::move(e), {}}; }
    static KILage fehlerMit(QString s) { return {fehler, std::nullopt, std::move(s)}; }
    bool operator==(const KILage&) const = default;
};

struct KIZeile {
    QString satz;
    QString knopf;
    bool knopfAn = false;
    QString hilfe;
    bool operator==(const KIZeile&) const = default;
};

bool kiVorschlagFrei(const Projekt& projekt, const Rechenkern::Suchstrategie& strategie, bool erstSelbst);

struct KIVorschlagszeilen {
    std::map<std::int64_t, std::vector<Rechenkern::Vorgeschlagen>> zeilen;
    std::int64_t schonDa = 0;
};
KIVorschlagszeilen vorschlagszeilen(const Rechenkern::Begriffsvorschlag& vorschlag,
                                    const Rechenkern::Suchstrategie& strategie);

QString uebernahmezeile(const Rechenkern::Vorgeschlagen& begriff, const QString& block);

std::optional<KIZeile> kiZeile(KIStellung stellung, bool thema, bool schluessel, const std::optional<QString>& sperre,
                               bool frei, const std::optional<KILage>& lage, std::int64_t gezeigt, std::int64_t schonDa,
                               const std::optional<QString>& wohin, bool kosten);

// The longest lines the row can show, computed once per process.
const QStringList& kiZeileLaengste();

}  // namespace LesewerftKern

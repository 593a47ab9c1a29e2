// Independent double screening in the workspace: every member's verdicts and
// the agreement of two screeners for the selected project, this user's own
// verdict from the screening page and its withdrawal, and the queue of the
// screening page, which keeps what still needs this user.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Dienste/Ansage.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Literatur/Sichten.hpp"

#include <QDateTime>
#include <QPointer>

#include <set>

using namespace LesewerftKern;

void Arbeitsplatz::urteileImSichten(const QString& quelle, Sichtung als, const std::optional<QString>& grund,
                                    std::function<void(std::optional<Sichtungsstand>)> antwort) {
    if (!gewaehltesProjekt_) {
        if (antwort) antwort(std::nullopt);
        return;
    }
    QPointer<Arbeitsplatz> selbst(this);
    schreibtisch()->ich([selbst, quelle, als, grund, antwort](std::optional<Teammitglied> ich) {
        // Without a member that is this user there is nobody to judge as.
        if (!selbst || !ich) {
            if (antwort) antwort(std::nullopt);
            return;
        }
        selbst->schrittImSichten(
            quelle,
            [quelle, als, grund](Bibliothek& b, const QString& projekt) {
                b.urteile(quelle, projekt, als, grund, QDateTime::currentDateTimeUtc());
            },
            antwort);
    });
}

void Arbeitsplatz::nimmUrteil(const QString& quelle) {
    if (!gewaehltesProjekt_) return;
    const QString projekt = *gewaehltesProjekt_;
    auto bib = bibliothek_;
    imHintergrund([bib, quelle, projekt] { bib->nimmUrteil(quelle, projekt); },
                  [this](std::exception_ptr f) {
                      if (f) {
                          const QString satz = meldung(f);
                          setzeFehler(satz);
                          Ansage::gemeinsam().sage(satz);
                      }
                      neuLaden();
                  });
}

bool Arbeitsplatz::uneins(const QString& quelle) const {
    const auto it = urteile_.constFind(quelle);
    if (it == urteile_.constEnd()) return false;
    std::set<Sichtung> arten;
    for (const Sichtungsurteil& u : *it) arten.insert(u.urteil);
    return arten.size() > 1;
}

std::vector<Eintragung> Arbeitsplatz::sichtungsauswahl(const Literaturfilter& filter) {
    Literaturfilter f = filter;
    f.sichtungen.clear();
    return gefiltert(eintraege_, f, lage_, suchtreffer(f.suchtext));
}

std::vector<Eintragung> Arbeitsplatz::reiheImSichten(const Literaturfilter& filter) {
    std::vector<Eintragung> reihe = sichtungsreihe(sichtungsauswahl(filter));
    const auto projekt = std::find_if(projekte_.begin(), projekte_.end(), [&](const Projekt& p) {
        return gewaehltesProjekt_ && p.id == *gewaehltesProjekt_;
    });
    if (projekt == projekte_.end() || !projekt->unabhaengig) return reihe;
    const auto ich = std::find_if(personen_.cbegin(), personen_.cend(), [](const Teammitglied& t) { return t.ich; });
    if (ich == personen_.cend()) return reihe;
    const QString ichId = ich->id;
    // Kept: what the members disagree on, and what this user has not judged.
    std::vector<Eintragung> bleibt;
    for (Eintragung& e : reihe) {
        const std::vector<Sichtungsurteil> eigene = urteile_.value(e.id());
        const bool geurteilt = std::any_of(eigene.begin(), eigene.end(),
                                           [&](const Sichtungsurteil& u) { return u.personId == ichId; });
        if (uneins(e.id()) || !geurteilt) bleibt.push_back(std::move(e));
    }
    return bleibt;
}

void Arbeitsplatz::uebernimmUrteile(std::optional<QHash<QString, std::vector<Sichtungsurteil>>> urteile,
                                    std::optional<Uebereinstimmung> uebereinstimmung) {
    if (!urteile) return;
    if (*urteile == urteile_ && uebereinstimmung == uebereinstimmung_) return;
    urteile_ = std::move(*urteile);
    uebereinstimmung_ = std::move(uebereinstimmung);
    emit urteileGeaendert();
}

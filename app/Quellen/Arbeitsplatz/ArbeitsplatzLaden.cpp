// Reloading the workspace: the library is read on the worker in stages, each
// stage stopping at its first failure; the result is applied on the
// interface thread, each field replaced only when it changed.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/ArbeitsplatzLaden.hpp"

#include <algorithm>
#include "Dienste/Probehaken.hpp"

#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/GehalteneQuellen.hpp"

using namespace LesewerftKern;

Ladestand ladeStand(Bibliothek& b, const std::optional<QString>& projekt, Anzeigespeicher& speicher,
                    bool mitWiedereinstieg) {
    Ladestand s;
    s.fuer = projekt;
    s.mitWiedereinstieg = mitWiedereinstieg;
    auto notiere = [&s] { s.fehler << meldung(std::current_exception()); };

    // Stage 1: projects, entries, trash, what sheets still hold, persons.
    try {
        s.projekte = b.projekte();
        s.eintraege = b.eintraege(projekt);
        s.einreichung = projekt ? std::optional<Einreichung>(b.einreichung(*projekt)) : std::nullopt;
        std::vector<Eintragung> korb;
        for (Quelle& q : b.papierkorb()) korb.push_back(Eintragung{std::move(q), {}, {}, {}, {}});
        s.papierkorb = std::move(korb);
        QHash<QString, int> gehalten;
        if (!s.papierkorb->empty()) {
            QSet<QString> imKorb;
            for (const Eintragung& e : *s.papierkorb) imKorb.insert(e.id());
            b.lies([&](Verbindung& v) {
                auto a = v.anweisung("SELECT markdown FROM textblatt");
                while (a.schritt()) {
                    std::set<QString> inDiesem;
                    for (QString& k : gehalteneKennungen(a.text(0)))
                        if (imKorb.contains(k)) inDiesem.insert(std::move(k));
                    for (const QString& k : inDiesem) ++gehalten[k];
                }
                return 0;
            });
        }
        s.gehalten = std::move(gehalten);
        if (projekt) {
            const auto [nichtUebernommen, zusammengefuehrt] = b.recherchezahlen(*projekt);
            std::int64_t ein = 0, aus = 0;
            for (const Eintragung& e : *s.eintraege) {
                if (e.sichtung == Sichtung::eingeschlossen) ++ein;
                if (e.sichtung == Sichtung::ausgeschlossen) ++aus;
            }
            const auto u32 = [](std::int64_t n) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, 4294967295LL)); };
            s.recherchestand = Rechenkern::standDerRecherche(u32(std::int64_t(s.eintraege->size())), u32(nichtUebernommen),
                                                             u32(zusammengefuehrt), u32(ein), u32(aus));
        } else {
            s.recherchestand = std::optional<Rechenkern::Recherchestand>();
        }
        s.dubletten = Bibliothek::dubletten(*s.eintraege);
        QHash<QString, Teammitglied> personen;
        for (Teammitglied& t : b.personen())
            if (!personen.contains(t.id)) personen.insert(t.id, std::move(t));
        s.personen = std::move(personen);
    } catch (...) {
        notiere();
    }

    // Stage 2: the chosen and the deleted appraisals of the listed sources,
    // then the own columns of the evidence table.
    if (s.eintraege) {
        QStringList ids;
        for (const Eintragung& e : *s.eintraege) ids << e.id();
        try {
            s.bewertungen = b.gewaehlteBewertungen(ids);
            s.geloeschteBewertungen = b.geloeschteBewertungen(ids);
        } catch (...) {
            notiere();
        }
    }
    ladeExtraktion(b, projekt, s.extraktionsspalten, s.extraktionswerte, s.fehler);

    // The members' verdicts, only for a project screened independently.
    if (s.projekte) {
        const auto p = std::find_if(s.projekte->begin(), s.projekte->end(),
                                    [&](const Projekt& x) { return projekt && x.id == *projekt; });
        try {
            if (p != s.projekte->end() && p->unabhaengig) {
                s.urteile = b.urteile(*projekt);
                s.uebereinstimmung = b.uebereinstimmung(*projekt);
            } else {
                s.urteile = QHash<QString, std::vector<Sichtungsurteil>>();
            }
        } catch (...) {
            notiere();
        }
    }

    // Stage 3: display records, only for sources whose CSL-JSON changed.
    auto anzeigen = [&](const std::vector<Eintragung>& liste) {
        for (const Eintragung& e : liste) {
            auto it = speicher.aus.constFind(e.id());
            if (it != speicher.aus.constEnd() && *it == e.quelle.cslJson) continue;
            speicher.aus.insert(e.id(), e.quelle.cslJson);
            try {
                auto a = Rechenkern::anzeige(e.quelle.cslJson.toStdString());
                speicher.anzeigen.insert(e.id(), a);
                s.neueAnzeigen.insert(e.id(), std::move(a));
            } catch (...) {
                notiere();
            }
        }
    };
    if (s.eintraege) anzeigen(*s.eintraege);
    if (s.papierkorb) anzeigen(*s.papierkorb);

    // Stage 4: keywords in use.
    try {
        s.alleSchlagwoerter = b.alleSchlagwoerter();
    } catch (...) {
        notiere();
    }

    // The keywords of the listed sources, for the literature situation.
    QHash<QString, std::vector<LesewerftKern::Markierung>> markierungen;
    if (s.eintraege) {
        QStringList ids;
        for (const Eintragung& e : *s.eintraege) ids << e.id();
        try {
            s.schlagwoerter = b.schlagwoerter(ids);
        } catch (...) {
            notiere();
            s.schlagwoerter = QHash<QString, QStringList>();
        }
        // The highlights count in the situation and are searched.
        try {
            markierungen = b.markierungen(ids);
        } catch (...) {
            notiere();
        }
    }
    // The literature situation, and what is as it was delivered last time.
    const bool gleichesProjekt = speicher.geliefert && speicher.projekt == projekt;
    s.gleichesProjekt = gleichesProjekt;
    if (s.eintraege && s.schlagwoerter) {
        Literaturlage lage = berechneLage(*s.eintraege, s.papierkorb ? *s.papierkorb : speicher.papierkorb,
                                          speicher.anzeigen, *s.schlagwoerter, markierungen,
                                          s.bewertungen ? *s.bewertungen : QHash<QString, LesewerftKern::Bewertung>());
        s.lageWieZuletzt = gleichesProjekt && lage == speicher.lage;
        speicher.lage = lage;
        s.lage = std::move(lage);
    }
    if (s.eintraege) {
        s.eintraegeWieZuletzt = gleichesProjekt && *s.eintraege == speicher.eintraege;
        speicher.eintraege = *s.eintraege;
    }
    if (s.papierkorb) {
        s.korbWieZuletzt = speicher.geliefert && *s.papierkorb == speicher.papierkorb;
        speicher.papierkorb = *s.papierkorb;
    }
    speicher.geliefert = true;
    speicher.projekt = projekt;

    // The stored point of a newly selected project; a failure is never shown.
    if (mitWiedereinstieg && projekt) {
        try {
            s.wiedereinstieg = b.wiedereinstieg(*projekt);
        } catch (...) {
        }
    }
    return s;
}

void Arbeitsplatz::neuLaden(std::function<void()> danach) { neuLaden(std::move(danach), false); }

void Arbeitsplatz::neuLaden(std::function<void()> danach, bool mitWiedereinstieg) {
    // The probe reads a stored point only when asked to.
    mitWiedereinstieg = mitWiedereinstieg && Probehaken::liestWiedereinstieg();
    if (wartenderAuftrag_) {
        std::lock_guard<std::mutex> sperre(wartenderAuftrag_->m);
        if (!wartenderAuftrag_->begonnen) {
            // A reload that has not started yet reads the newest selection.
            wartenderAuftrag_->projekt = gewaehltesProjekt_;
            wartenderAuftrag_->mitWiedereinstieg = wartenderAuftrag_->mitWiedereinstieg || mitWiedereinstieg;
            if (danach) wartenderAuftrag_->danach.push_back(std::move(danach));
            return;
        }
    }
    auto auftrag = std::make_shared<Ladeauftrag>();
    auftrag->projekt = gewaehltesProjekt_;
    auftrag->mitWiedereinstieg = mitWiedereinstieg;
    if (danach) auftrag->danach.push_back(std::move(danach));
    wartenderAuftrag_ = auftrag;
    if (!anzeigespeicher_) anzeigespeicher_ = std::make_shared<Anzeigespeicher>();
    auto bib = bibliothek_;
    auto speicher = anzeigespeicher_;
    imHintergrund(
        [bib, auftrag, speicher] {
            std::optional<QString> projekt;
            bool punkt = false;
            {
                std::lock_guard<std::mutex> sperre(auftrag->m);
                auftrag->begonnen = true;
                projekt = auftrag->projekt;
                punkt = auftrag->mitWiedereinstieg;
            }
            return ladeStand(*bib, projekt, *speicher, punkt);
        },
        [this, auftrag](std::variant<Ladestand, std::exception_ptr> e) {
            if (wartenderAuftrag_ == auftrag) wartenderAuftrag_.reset();
            if (auto* stand = std::get_if<Ladestand>(&e))
                wendeAn(std::move(*stand));
            else
                meldeFehler(std::get<std::exception_ptr>(e));
            std::vector<std::function<void()>> danach;
            {
                std::lock_guard<std::mutex> sperre(auftrag->m);
                danach.swap(auftrag->danach);
            }
            for (auto& d : danach) d();
        });
}

void Arbeitsplatz::wendeAn(Ladestand&& s) {
    for (const QString& satz : s.fehler) setzeFehler(satz);
    if (s.projekte) setzeProjekte(std::move(*s.projekte));
    // A result read for a project that is no longer selected brings only
    // what belongs to no project; the reload of the new one is on its way.
    const bool passt = s.fuer == gewaehltesProjekt_;
    if (passt && s.eintraege && !s.eintraegeWieZuletzt && (s.gleichesProjekt || *s.eintraege != eintraege_)) {
        eintraege_ = std::move(*s.eintraege);
        emit eintraegeGeaendert();
    }
    if (passt && s.einreichung) setzeEinreichung(std::move(*s.einreichung));
    if (s.papierkorb && !s.korbWieZuletzt && *s.papierkorb != papierkorb_) {
        papierkorb_ = std::move(*s.papierkorb);
        emit papierkorbGeaendert();
    }
    if (s.recherchestand) {
        const auto gleich = [](const std::optional<Rechenkern::Recherchestand>& a,
                               const std::optional<Rechenkern::Recherchestand>& b) {
            if (!a || !b) return a.has_value() == b.has_value();
            return a->gefunden == b->gefunden && a->dublettenEntfernt == b->dublettenEntfernt &&
                   a->ohneDubletten == b->ohneDubletten && a->gesichtet == b->gesichtet &&
                   a->eingeschlossen == b->eingeschlossen;
        };
        if (!gleich(*s.recherchestand, recherchestand_)) {
            recherchestand_ = *s.recherchestand;
            emit recherchestandGeaendert();
        }
    }
    if (s.dubletten && *s.dubletten != dubletten_) {
        dubletten_ = std::move(*s.dubletten);
        emit dublettenGeaendert();
    }
    if (s.gehalten && *s.gehalten != gehalten_) {
        gehalten_ = std::move(*s.gehalten);
        emit gehaltenGeaendert();
    }
    if (s.personen) {
        bool gleich = s.personen->size() == personen_.size();
        for (auto it = s.personen->cbegin(); gleich && it != s.personen->cend(); ++it) {
            auto alt = personen_.constFind(it.key());
            gleich = alt != personen_.cend() && alt->id == it->id && alt->name == it->name && alt->ich == it->ich &&
                     alt->farbe == it->farbe && alt->erstellt == it->erstellt;
        }
        if (!gleich) {
            personen_ = std::move(*s.personen);
            emit personenGeaendert();
        }
    }
    if (!s.neueAnzeigen.isEmpty()) {
        for (auto it = s.neueAnzeigen.begin(); it != s.neueAnzeigen.end(); ++it) anzeigen_.insert(it.key(), *it);
        emit anzeigenGeaendert();
        emit eintraegeGeaendert();
    }
    if (s.alleSchlagwoerter && *s.alleSchlagwoerter != alleSchlagwoerter_) {
        alleSchlagwoerter_ = std::move(*s.alleSchlagwoerter);
        emit alleSchlagwoerterGeaendert();
    }
    if (passt && s.schlagwoerter) schlagwoerterDerEintraege_ = std::move(*s.schlagwoerter);
    // A point that could not be read is none; the user is not told.
    if (passt && s.mitWiedereinstieg) wiedereinstieg_ = std::move(s.wiedereinstieg);

    if (passt) {
        uebernimmBewertungen(std::move(s.bewertungen), std::move(s.geloeschteBewertungen));
        uebernimmExtraktion(std::move(s.extraktionsspalten), std::move(s.extraktionswerte));
        uebernimmUrteile(std::move(s.urteile), std::move(s.uebereinstimmung));
    }

    rechneBetreuung();
    if (passt) {
        if (s.lage && !s.lageWieZuletzt && s.gleichesProjekt) {
            // Differs from the situation delivered last, which is the one
            // shown: no need to compare twenty thousand lines again.
            suche_.reset();
            s.lage->belegt = lage_.belegt;
            lage_ = std::move(*s.lage);
            emit lageGeaendert();
        } else if (s.lage && !s.lageWieZuletzt) {
            uebernimmLage(std::move(*s.lage));
        }
        else if (s.lage)
            suche_.reset();
        rechneLiteratur();
    }
    schreibtisch()->setzeBelegeNeu();
    ++ladungen_;
    emit geladen();
}

void Arbeitsplatz::rechneBetreuung() {
    // Only a shared project has supervisors; sharing is not built yet, so
    // the supervisors of every project are none and no desk is read-only.
    std::optional<QString> ich;
    for (const Teammitglied& t : personen_)
        if (t.ich) ich = t.id;
    const bool nurLesen = ich && betreuende_.contains(*ich);
    schreibtisch()->setzeNurLesen(nurLesen);
}

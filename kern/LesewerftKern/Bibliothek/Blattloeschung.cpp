// Changes to several sheets chosen in the sheet list (to the trash, into a
// section, one keyword for all, material or not) with their undo records,
// and the single fields of a sheet that have no undo.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"

#include <algorithm>


namespace LesewerftKern {

namespace {

bool enthaelt(const std::vector<Platz>& plaetze, const Platz& platz) {
    return std::find(plaetze.begin(), plaetze.end(), platz) != plaetze.end();
}

void merkePlatz(std::vector<Platz>& plaetze, const Platz& platz) {
    if (!enthaelt(plaetze, platz)) plaetze.push_back(platz);
}

std::vector<Textblatt> inPlaetzen(const std::vector<Textblatt>& liste, const std::vector<Platz>& plaetze) {
    std::vector<Textblatt> reihe;
    for (const Textblatt& t : liste)
        if (enthaelt(plaetze, platzVon(t))) reihe.push_back(t);
    return reihe;
}

Blattwechsel mitNachher(Verbindung& v, std::vector<Textblatt> vorher) {
    Blattwechsel w;
    w.nachher = zeilen(v, kennungen(vorher));
    w.vorher = std::move(vorher);
    return w;
}

}  // namespace

Blattwechsel Bibliothek::loesche(const BlattIds& ids, const QDateTime& jetzt) {
    const QStringList blaetter = ids.texte();
    return schreibe([&](Verbindung& v) -> Blattwechsel {
        const auto projekt = einesProjekts(v, blaetter);
        if (!projekt) return {};
        std::vector<Platz> plaetze;
        for (const QString& id : blaetter) merkePlatz(plaetze, platzVon(lebendig(v, id)));
        std::vector<Textblatt> vorher = inPlaetzen(lebende(v, *projekt), plaetze);
        QStringList einmal = blaetter;
        einmal.removeDuplicates();
        // The deleted sheet keeps its place and rank, so that taking it back
        // out of the trash can put it where it was.
        for (const QString& id : einmal) v.fuehreAus("UPDATE textblatt SET geloescht = ? WHERE id = ?", jetzt, id);
        for (const Platz& platz : plaetze) {
            std::vector<Textblatt> bleibend;
            for (const Textblatt& t : vorher)
                if (platzVon(t) == platz && !einmal.contains(t.id)) bleibend.push_back(t);
            schreibeRaenge(v, bleibend, platz.bereich, platz.lage);
        }
        return mitNachher(v, std::move(vorher));
    });
}

Blattwechsel Bibliothek::loesche(const BlattId& blatt, const QDateTime& jetzt) {
    return loesche(BlattIds(QStringList{blatt}), jetzt);
}

Blattwechsel Bibliothek::verschiebe(const QStringList& blaetter, const QString& inBereich) {
    return schreibe([&](Verbindung& v) -> Blattwechsel {
        const auto projekt = einesProjekts(v, blaetter);
        if (!projekt) return {};
        {
            auto a = v.anweisung("SELECT projekt_id, geloescht FROM bereich WHERE id = ?");
            a.mit(inBereich);
            if (!a.schritt() || a.text(0) != *projekt || !a.istNull(1)) throw BlattFehlt();
        }
        const std::vector<Textblatt> liste = lebende(v, *projekt);
        std::vector<Textblatt> bewegt;
        for (const Textblatt& t : liste)
            if (blaetter.contains(t.id) && t.bereichId != inBereich) bewegt.push_back(t);
        if (bewegt.empty()) return {};
        auto neuerPlatz = [&](const Textblatt& t) {
            return Platz{inBereich, t.lage == Lage::ablage ? Lage::haupt : t.lage};
        };
        auto wirdBewegt = [&](const Textblatt& t) {
            return std::any_of(bewegt.begin(), bewegt.end(), [&](const Textblatt& m) { return m.id == t.id; });
        };
        std::vector<Platz> plaetze;
        for (const Textblatt& t : bewegt) {
            merkePlatz(plaetze, platzVon(t));
            merkePlatz(plaetze, neuerPlatz(t));
        }
        std::vector<Textblatt> vorher = inPlaetzen(liste, plaetze);
        for (const Platz& platz : plaetze) {
            std::vector<Textblatt> reihe;
            for (const Textblatt& t : vorher)
                if (platzVon(t) == platz && !wirdBewegt(t)) reihe.push_back(t);
            if (platz.bereich == inBereich)
                for (const Textblatt& t : bewegt)
                    if (neuerPlatz(t).lage == platz.lage) reihe.push_back(t);
            schreibeRaenge(v, reihe, platz.bereich, platz.lage);
        }
        // Taken out of the set-aside group, a sheet still stays outside the work.
        for (const Textblatt& t : bewegt)
            if (t.lage == Lage::ablage) v.fuehreAus("UPDATE textblatt SET material = 1 WHERE id = ?", t.id);
        return mitNachher(v, std::move(vorher));
    });
}

Blattwechsel Bibliothek::schlagwortFuerAlle(const QString& schlagwort, const QStringList& blaetter) {
    const QString sauber = bereinigt(schlagwort);
    if (sauber.isEmpty()) throw LeeresSchlagwort();
    return schreibe([&](Verbindung& v) {
        einesProjekts(v, blaetter);
        const QString name = gespeichert(v, sauber).value_or(sauber);
        Blattwechsel w;
        for (const QString& id : blaetter) {
            const QStringList vorher = schlagwoerterVon(v, id);
            v.fuehreAus("INSERT OR IGNORE INTO blattschlagwort (blatt_id, name) VALUES (?, ?)", id, name);
            if (v.geaenderteZeilen() == 0) continue;
            w.schlagwortwechsel.push_back(Schlagwortwechsel{id, vorher, schlagwoerterVon(v, id)});
        }
        return w;
    });
}

Blattwechsel Bibliothek::setzeMaterial(const QStringList& blaetter, bool material) {
    return schreibe([&](Verbindung& v) -> Blattwechsel {
        std::vector<Textblatt> gegeben;
        for (const QString& id : blaetter) gegeben.push_back(lebendig(v, id));
        if (gegeben.empty()) return {};
        // A sheet of another project would change outside the recorded
        // places, and its undo would be lost.
        const QString projekt = *einesProjekts(v, blaetter);
        const std::vector<Textblatt> liste = lebende(v, projekt);
        std::vector<Textblatt> heraus;
        if (!material)
            for (const Textblatt& t : liste)
                if (t.lage == Lage::ablage && blaetter.contains(t.id)) heraus.push_back(t);
        const Platz arbeit{arbeitsbereich(projekt), Lage::haupt};
        std::vector<Platz> plaetze;
        for (const Textblatt& t : gegeben) merkePlatz(plaetze, platzVon(t));
        if (!heraus.empty()) merkePlatz(plaetze, arbeit);
        std::vector<Textblatt> vorher = inPlaetzen(liste, plaetze);

        for (const Textblatt& t : gegeben)
            if (t.lage != Lage::ablage && t.material != material)
                v.fuehreAus("UPDATE textblatt SET material = ? WHERE id = ?", material, t.id);
        if (!heraus.empty()) {
            std::vector<Textblatt> abgelegt, hauptgruppe;
            for (const Textblatt& t : liste) {
                if (t.lage == Lage::ablage && !blaetter.contains(t.id)) abgelegt.push_back(t);
                if (platzVon(t) == arbeit) hauptgruppe.push_back(t);
            }
            schreibeRaenge(v, abgelegt, std::nullopt, Lage::ablage);
            hauptgruppe.insert(hauptgruppe.end(), heraus.begin(), heraus.end());
            schreibeRaenge(v, hauptgruppe, arbeit.bereich, arbeit.lage);
        }
        return mitNachher(v, std::move(vorher));
    });
}

void Bibliothek::setzeZiel(const QString& blatt, const std::optional<std::int64_t>& ziel) {
    schreibe([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
        a.mit(blatt);
        if (!a.schritt()) throw BlattFehlt();
        const Textblatt t = Textblatt::ausZeile(a);
        if (t.istMaterial()) return;
        v.fuehreAus("UPDATE textblatt SET ziel = ? WHERE id = ?", ziel, blatt);
    });
}

void Bibliothek::setzeAnmerkung(const QString& blatt, const QString& text) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET anmerkung = ? WHERE id = ?", text, blatt);
        if (v.geaenderteZeilen() == 0) throw BlattFehlt();
    });
}

void Bibliothek::setzeZustaendig(const QString& blatt, const std::optional<QString>& person) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET zustaendig = ? WHERE id = ?", person, blatt);
        if (v.geaenderteZeilen() == 0) throw BlattFehlt();
    });
}

bool Bibliothek::hatBlaetter(const QString& projekt, bool samtPapierkorb) {
    return lies([&](Verbindung& v) {
        const auto ja = samtPapierkorb
                            ? v.ganzzahl("SELECT EXISTS (SELECT 1 FROM textblatt WHERE projekt_id = ?)", projekt)
                            : v.ganzzahl("SELECT EXISTS (SELECT 1 FROM textblatt WHERE projekt_id = ? "
                                         "AND geloescht IS NULL)", projekt);
        return ja.value_or(0) != 0;
    });
}

}  // namespace LesewerftKern

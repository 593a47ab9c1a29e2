// Moving sheets to a place: in front of a sheet there or to its end.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

// A sheet may only be put into a section that the user can see: one of its
// own project that is not in the trash.
void pruefeBereich(Verbindung& v, const QString& projekt, const QString& bereich) {
    auto a = v.anweisung("SELECT projekt_id, geloescht FROM bereich WHERE id = ?");
    a.mit(bereich);
    if (!a.schritt() || a.text(0) != projekt || !a.istNull(1)) throw BlattFehlt();
}

}  // namespace

Blattwechsel Bibliothek::verschiebe(const QStringList& blaetter, const std::optional<QString>& vor,
                                    const std::optional<QString>& bereich, Lage lage) {
    if (blaetter.isEmpty()) return {};
    return schreibe([&](Verbindung& v) {
        std::vector<Textblatt> genannt;
        for (const QString& id : blaetter) genannt.push_back(lebendig(v, id));
        const QString projekt = genannt.front().projektId;
        const Platz ziel = platzNachRegel(projekt, bereich, lage);
        if (ziel.bereich) pruefeBereich(v, projekt, *ziel.bereich);

        const std::vector<Textblatt> liste = lebende(v, projekt);
        std::vector<Platz> betroffen;
        auto merke = [&](const Platz& platz) {
            if (std::find(betroffen.begin(), betroffen.end(), platz) == betroffen.end()) betroffen.push_back(platz);
        };
        for (const Textblatt& t : genannt) merke(platzVon(t));
        merke(ziel);
        auto istBetroffen = [&](const Textblatt& t) {
            return std::find(betroffen.begin(), betroffen.end(), platzVon(t)) != betroffen.end();
        };
        auto wirdBewegt = [&](const Textblatt& t) { return blaetter.contains(t.id); };

        std::vector<Textblatt> vorher, bewegt, zielreihe;
        for (const Textblatt& t : liste) {
            if (istBetroffen(t)) vorher.push_back(t);
            if (wirdBewegt(t)) bewegt.push_back(t);
            if (platzVon(t) == ziel) zielreihe.push_back(t);
        }

        std::size_t stelle = zielreihe.size();
        if (vor) {
            auto it = std::find_if(zielreihe.begin(), zielreihe.end(), [&](const Textblatt& t) { return t.id == *vor; });
            if (it == zielreihe.end()) throw BlattFehlt();
            stelle = static_cast<std::size_t>(it - zielreihe.begin());
            while (stelle < zielreihe.size() && wirdBewegt(zielreihe[stelle])) ++stelle;
        }
        const auto n = std::count_if(zielreihe.begin(), zielreihe.begin() + static_cast<std::ptrdiff_t>(stelle),
                                     [&](const Textblatt& t) { return !wirdBewegt(t); });

        std::vector<Textblatt> neu;
        for (const Textblatt& t : zielreihe)
            if (!wirdBewegt(t)) neu.push_back(t);
        neu.insert(neu.begin() + n, bewegt.begin(), bewegt.end());

        for (const Platz& platz : betroffen) {
            if (platz == ziel) continue;
            std::vector<Textblatt> bleibend;
            for (const Textblatt& t : liste)
                if (platzVon(t) == platz && !wirdBewegt(t)) bleibend.push_back(t);
            schreibeRaenge(v, bleibend, platz.bereich, platz.lage);
        }
        schreibeRaenge(v, neu, ziel.bereich, ziel.lage);

        Blattwechsel w;
        w.nachher = zeilen(v, kennungen(vorher));
        w.vorher = std::move(vorher);
        return w;
    });
}

}  // namespace LesewerftKern

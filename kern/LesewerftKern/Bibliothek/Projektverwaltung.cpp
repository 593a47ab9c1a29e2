// The project store: creating, listing, saving and deleting projects. Each
// operation opens its own access, whatever block the thread holds.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "LesewerftKern/Speicher/Sperre.hpp"

namespace LesewerftKern {

Projekt Bibliothek::legeProjektAn(const Projektentwurf& entwurf) {
    return legeProjektAn(entwurf, Fachgebiete::alle());
}

Projekt Bibliothek::legeProjektAn(const Projektentwurf& entwurf, const std::vector<Rechenkern::Fachgebiet>& faecher) {
    Projekt p;
    p.id = neueKennung();
    p.titel = entwurf.titel;
    p.typ = entwurf.typ;
    p.frage = entwurf.frage;
    p.hochschule = entwurf.hochschule;
    p.zitierstil = entwurf.zitierstil;
    p.abgabe = entwurf.abgabe;
    p.kiRegel = entwurf.kiRegel;
    p.erstellt = QDateTime::currentDateTimeUtc();
    p.werkstaetten = Projekt::roh(entwurf.werkstaetten);
    // The subject and its preset databases come from the catalogue; a
    // missing or unknown subject is the catalogue's "pflege".
    const auto fach = [&](const std::string& kennung) -> const Rechenkern::Fachgebiet* {
        for (const Rechenkern::Fachgebiet& f : faecher)
            if (f.kennung == kennung) return &f;
        return nullptr;
    };
    const Rechenkern::Fachgebiet* gewaehlt = entwurf.fach ? fach(entwurf.fach->toStdString()) : nullptr;
    if (!gewaehlt) gewaehlt = fach("pflege");
    if (gewaehlt) {
        p.fach = QString::fromStdString(gewaehlt->kennung);
        QStringList an;
        for (const std::string& k : gewaehlt->an) an << QString::fromStdString(k);
        p.datenbanken = an.join(QLatin1Char(','));
    }
    schreibeEigens([&](Verbindung& v) { p.fuegeEin(v); });
    return p;
}

std::vector<Projekt> Bibliothek::projekte() {
    return liesEigens([](Verbindung& v) {
        std::vector<Projekt> liste;
        auto a = v.anweisung("SELECT * FROM projekt ORDER BY erstellt DESC");
        while (a.schritt()) liste.push_back(Projekt::ausZeile(a));
        return liste;
    });
}

void Bibliothek::aendere(const Projekt& projekt) {
    schreibeEigens([&](Verbindung& v) { projekt.aktualisiere(v); });
}

QStringList Bibliothek::loesche(const ProjektId& projekt, bool mitQuellen) {
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    return schreibeEigens([&](Verbindung& v) {
        QStringList allein;
        if (mitQuellen) {
            auto a = v.anweisung(
                "SELECT q.id FROM zuordnung z JOIN quelle q ON q.id = z.quelle_id\n"
                "WHERE z.projekt_id = ? AND q.geloescht IS NULL\n"
                "  AND NOT EXISTS (SELECT 1 FROM zuordnung y WHERE y.quelle_id = q.id AND y.projekt_id <> z.projekt_id)");
            a.mit(projekt);
            while (a.schritt()) allein << a.text(0);
        }
        if (!allein.isEmpty())
            v.fuehreAus("UPDATE quelle SET geloescht = ? WHERE id IN (SELECT value FROM json_each(?))", jetzt,
                        jsonListe(allein));

        // The lock would refuse the delete; it is lifted only around it and
        // put back as it was, the deleted project's id included.
        const std::set<QString> gesperrt = Sperre::projekte(v);
        if (!gesperrt.empty()) Sperre::setze(v, {});
        v.fuehreAus("DELETE FROM projekt WHERE id = ?", projekt);
        if (!gesperrt.empty()) Sperre::setze(v, gesperrt);
        return allein;
    });
}

}  // namespace LesewerftKern

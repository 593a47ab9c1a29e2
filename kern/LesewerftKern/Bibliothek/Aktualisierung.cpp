// Running a re-check over the services and taking its hits over as an
// update of the search; the automatic re-check of a project.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Nachsehen.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include <QSet>

namespace LesewerftKern {

std::int64_t Bibliothek::sieheNach(const QString& suche, const Netz& netz, const QDateTime& jetzt) {
    const auto a = nachsehauftrag(suche);
    if (!a) return 0;
    const Trefferliste liste =
        holeTreffer(a->suche.id, a->suche.titel, a->suche.strategie, a->dienste, netz, {});
    const std::vector<Dienstzahlen> zahlen = vorschau(liste, a->suche.projekt);
    if (merkeNachgesehen(suche, liste, zahlen, jetzt)) {
        std::int64_t neu = 0;
        for (const Dienstzahlen& z : zahlen) neu += z.neu;
        return neu;
    }
    for (const Dienstergebnis& e : liste.dienste)
        if (e.fehler) throw Nachsehfehler(*e.fehler);
    throw Nachsehfehler(Nachsehfehler::nichtJederDienst());
}

std::vector<Suchlauf> Bibliothek::uebernimmAktualisierung(const Trefferliste& liste, const QString& projekt,
                                                          const Trefferkennungen& ohne, const QDateTime& jetzt) {
    const QStringList neu = schreibe([&](Verbindung& v) -> QStringList {
        auto f = v.anweisung("SELECT strategie FROM suchfassung WHERE suche_id = ? ORDER BY nummer DESC LIMIT 1");
        f.mit(liste.suche);
        if (!f.schritt()) return {};
        // A version saved since the re-check: the update no longer fits.
        if (f.textFeld("strategie") != Suchen::alsJson(liste.strategie)) return {};
        QStringList ids;
        for (const Suchlauf& l : uebernimm(liste, projekt, ohne, jetzt, v).laeufe) ids << l.id;
        if (!ids.isEmpty())
            v.fuehreAus("UPDATE suchlauf SET art = 'aktualisierung' WHERE id IN (SELECT value FROM json_each(?))",
                        jsonListe(ids));
        return ids;
    });
    if (neu.isEmpty()) return {};
    const QSet<QString> menge(neu.begin(), neu.end());
    std::vector<Suchlauf> laeufe;
    for (Suchlauf& l : suchlaeufe(projekt))
        if (menge.contains(l.id)) laeufe.push_back(std::move(l));
    return laeufe;
}

Faelligkeit Bibliothek::sieheVonSelbstNach(const QString& projekt, const Netz& netz, const QDateTime& jetzt,
                                           const QTimeZone& zone,
                                           const std::function<void(const std::optional<QString>&)>& pruefe,
                                           const std::function<void()>& schlageVor) {
    const Faelligkeit faellig = beginneVonSelbst(projekt, jetzt, zone);
    Faelligkeit getan;
    for (const QString& suche : faellig.suchen) {
        if (pruefe) pruefe(suche);
        try {
            sieheNach(suche, netz, jetzt);
            getan.suchen << suche;
        } catch (...) {
            // A failed search shows only by its absence; the day stays marked.
        }
        if (pruefe) pruefe(std::nullopt);
    }
    if (faellig.vorschlaege && schlageVor) {
        try {
            schlageVor();
            getan.vorschlaege = true;
        } catch (...) {
        }
    }
    return getan;
}

}  // namespace LesewerftKern

// What the search builder reads of the places where hits come from: the
// newest run of a saved search per service, and a project's imports from
// databases reached only through the university.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Suchen/Marken.hpp"

#include <algorithm>

namespace LesewerftKern {

QHash<QString, Suchlauf> Bibliothek::letzteLaeufe(const QString& suche) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT suchlauf.* FROM suchlauf JOIN suchfassung "
                             "ON suchfassung.id = suchlauf.suchfassung_id WHERE suchfassung.suche_id = ? "
                             "ORDER BY suchlauf.zeitpunkt, suchlauf.rowid");
        a.mit(suche);
        QHash<QString, Suchlauf> letzte;
        while (a.schritt()) {
            Suchlauf l = Suchlauf::ausZeile(a);
            const QString dienst = l.dienst;
            letzte.insert(dienst, std::move(l));
        }
        return letzte;
    });
}

std::vector<Hochschulimport> Bibliothek::hochschulimporte(const QString& projekt) {
    QStringList reihe;
    for (const auto& d : Suchdienst::datenbanken()) reihe << QString::fromStdString(d.kennung);
    reihe << QStringLiteral("ebsco");
    const QSet<QString>& herkuenfte = hochschulherkuenfte();
    const QStringList schluessel(herkuenfte.begin(), herkuenfte.end());
    std::vector<Hochschulimport> liste = lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT quelle.herkunft AS h, count(*) AS n, max(quelle.hinzugefuegt) AS zuletzt "
                             "FROM zuordnung JOIN quelle ON quelle.id = zuordnung.quelle_id "
                             "WHERE zuordnung.projekt_id = ? AND quelle.geloescht IS NULL "
                             "AND quelle.herkunft IN (SELECT value FROM json_each(?)) GROUP BY quelle.herkunft");
        a.mit(projekt, jsonListe(schluessel));
        std::vector<Hochschulimport> l;
        while (a.schritt()) l.push_back({a.textFeld("h"), a.ganzzahlFeld("n"), a.zeitFeld("zuletzt")});
        return l;
    });
    const auto stelle = [&](const QString& k) { return std::max<qsizetype>(reihe.indexOf(k), 0); };
    std::stable_sort(liste.begin(), liste.end(),
                     [&](const Hochschulimport& a, const Hochschulimport& b) { return stelle(a.kennung) < stelle(b.kennung); });
    return liste;
}

}  // namespace LesewerftKern

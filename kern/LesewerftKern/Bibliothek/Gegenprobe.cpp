// The cross-check of a saved search's test articles in PubMed: does the whole
// search find their PMIDs, and for one it misses, which blocks or the limits
// lose it. Test articles with a DOI but no PMID get their PMID looked up
// first; the answer is remembered so that a later check does not ask again.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"
#include "LesewerftKern/Suchen/Suche.hpp"

#include <set>

namespace LesewerftKern {

namespace {

// One PubMed search request for at most `hoechstens` identifiers.
Rechenkern::Esearch frage(const std::string& suchstring, std::uint32_t hoechstens, const Netz& netz) {
    std::optional<std::string> schluessel;
    if (netz.pubmedSchluessel) schluessel = netz.pubmedSchluessel->toStdString();
    const std::string adresse = Rechenkern::pubmedIdsAdresse(suchstring, hoechstens, schluessel);
    return Rechenkern::liesEsearch(pubmedText(QString::fromStdString(adresse), netz).toStdString());
}

}  // namespace

Gegenprobe Bibliothek::gegenprobe(const Suche& suche, const Netz& netz) {
    Gegenprobe ergebnis;
    ergebnis.suche = suche.id;
    ergebnis.strategie = suche.strategie;
    try {
        // A strategy that cannot become a PubMed query cannot be checked.
        (void)Rechenkern::pubmedSuchstring(suche.strategie);

        std::vector<Pruefstueck> stuecke;
        {
            const auto alle = pruefstuecke(suche.projekt);
            const auto stelle = alle.constFind(suche.id);
            if (stelle != alle.cend()) stuecke = *stelle;
        }
        const QSet<QString> ohneNachsehen = lies([&](Verbindung& v) {
            QSet<QString> ids;
            auto a = v.anweisung("SELECT quelle_id FROM pruefstueck WHERE suche_id = ? AND pmid IS NULL");
            a.mit(suche.id);
            while (a.schritt()) ids.insert(a.text(0));
            return ids;
        });

        // PMIDs of DOIs, one request each; remembered only once the whole
        // check has run through.
        std::vector<std::pair<QString, QString>> gemerkt;
        for (Pruefstueck& s : stuecke) {
            if (s.pmid || !s.doi || !ohneNachsehen.contains(s.quelle)) continue;
            const auto antwort = frage(Rechenkern::gegenprobeDoiSuchstring(s.doi->toStdString()), 2, netz);
            QString pmid;
            if (antwort.pmids.size() == 1) pmid = QString::fromStdString(antwort.pmids.front());
            if (!pmid.isEmpty()) s.pmid = pmid;
            gemerkt.emplace_back(s.quelle, pmid);
        }

        std::vector<std::string> pmids;
        std::set<std::string> verschieden;
        for (const Pruefstueck& s : stuecke)
            if (s.pmid) {
                pmids.push_back(s.pmid->toStdString());
                verschieden.insert(pmids.back());
            }
        const auto stellen = Rechenkern::gegenprobeStellen(suche.strategie, pmids);
        std::vector<Rechenkern::Probefund> funde;
        for (std::size_t i = 0; i < stellen.size(); ++i) {
            const auto antwort =
                frage(stellen[i].suchstring, klemme32(static_cast<std::int64_t>(verschieden.size())), netz);
            funde.push_back(Rechenkern::Probefund{stellen[i].teil, antwort.pmids});
            if (i == 0) {
                const std::set<std::string> gefunden(antwort.pmids.begin(), antwort.pmids.end());
                if (std::includes(gefunden.begin(), gefunden.end(), verschieden.begin(), verschieden.end())) break;
            }
        }

        if (!gemerkt.empty())
            schreibe([&](Verbindung& v) {
                for (const auto& [quelle, pmid] : gemerkt)
                    v.fuehreAus("UPDATE pruefstueck SET pmid = ? WHERE suche_id = ? AND quelle_id = ? AND pmid IS NULL",
                                pmid, suche.id, quelle);
            });

        std::vector<Rechenkern::Probestueck> probe;
        for (const Pruefstueck& s : stuecke) {
            std::optional<std::string> pmid;
            if (s.pmid) pmid = s.pmid->toStdString();
            probe.push_back(Rechenkern::Probestueck{s.kurz.toStdString(), pmid, s.doi.has_value()});
        }
        ergebnis.satz = QString::fromStdString(Rechenkern::gegenprobeSatz(probe, funde));

        std::set<std::string> gefunden;
        if (!funde.empty()) gefunden.insert(funde.front().gefunden.begin(), funde.front().gefunden.end());
        for (const Pruefstueck& s : stuecke) {
            if (!s.pmid) continue;
            (gefunden.count(s.pmid->toStdString()) ? ergebnis.gefunden : ergebnis.fehlend).insert(s.quelle);
        }
        return ergebnis;
    } catch (...) {
        Gegenprobe fehlgeschlagen;
        fehlgeschlagen.suche = suche.id;
        fehlgeschlagen.strategie = suche.strategie;
        fehlgeschlagen.fehler = abrufsatz(std::current_exception());
        return fehlgeschlagen;
    }
}

}  // namespace LesewerftKern

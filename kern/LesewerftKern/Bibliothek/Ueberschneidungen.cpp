#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"

#include <algorithm>
#include <tuple>

namespace LesewerftKern {

std::vector<Ueberschneidung> Bibliothek::ueberschneidungen(const QString& projekt, const std::optional<QString>& nur) {
    return lies([&](Verbindung& v) {
        const std::vector<Kategorie> kategorien = studienlesen::kategorien(v, projekt);
        QHash<QString, std::int64_t> raenge;
        for (const Interview& i : studienlesen::interviews(v, projekt)) raenge.insert(i.id, i.rang);
        // Per code its segments (the coder's, each range once), grouped by
        // interview with their place in the code's order.
        struct Abschnitt {
            const Kodierstelle* stelle;
            std::size_t stellung;
        };
        std::vector<std::vector<Kodierstelle>> stellen;
        std::vector<QHash<QString, std::vector<Abschnitt>>> jeInterview(kategorien.size());
        stellen.reserve(kategorien.size());
        for (std::size_t k = 0; k < kategorien.size(); ++k) {
            stellen.push_back(studienlesen::fundstellen(studienlesen::kodierstellen(v, kategorien[k].id), nur));
            for (std::size_t n = 0; n < stellen[k].size(); ++n)
                jeInterview[k][stellen[k][n].interview].push_back({&stellen[k][n], n});
        }
        struct Treffer {
            std::tuple<std::size_t, std::size_t, std::int64_t, std::int64_t, std::size_t, std::size_t> schluessel;
            Ueberschneidung u;
        };
        std::vector<Treffer> treffer;
        studienlesen::Transkripte transkripte(v);
        for (std::size_t i = 0; i < kategorien.size(); ++i)
            for (std::size_t j = i + 1; j < kategorien.size(); ++j) {
                const Kategorie& a = kategorien[i];
                const Kategorie& b = kategorien[j];
                if ((b.ober && *b.ober == a.id) || (a.ober && *a.ober == b.id)) continue;
                for (auto it = jeInterview[i].cbegin(); it != jeInterview[i].cend(); ++it) {
                    const auto andere = jeInterview[j].constFind(it.key());
                    if (andere == jeInterview[j].cend()) continue;
                    for (const Abschnitt& s : *it)
                        for (const Abschnitt& t : *andere) {
                            const std::int64_t von = std::max(s.stelle->von, t.stelle->von);
                            const std::int64_t bis = std::min(s.stelle->bis, t.stelle->bis);
                            if (bis < von) continue;
                            Kodierstelle gemeinsam;
                            gemeinsam.id = s.stelle->id + QLatin1Char('|') + t.stelle->id;
                            gemeinsam.interview = s.stelle->interview;
                            gemeinsam.kuerzel = s.stelle->kuerzel;
                            gemeinsam.von = von;
                            gemeinsam.bis = bis;
                            gemeinsam.text = transkripte.text(gemeinsam.interview, von, bis);
                            // The places in both codes' orders keep the
                            // order in which pairs of segments are met.
                            treffer.push_back({{i, j, raenge.value(it.key()), von, s.stellung, t.stellung},
                                               Ueberschneidung{a.id, b.id, std::move(gemeinsam)}});
                        }
                }
            }
        std::sort(treffer.begin(), treffer.end(),
                  [](const Treffer& x, const Treffer& y) { return x.schluessel < y.schluessel; });
        std::vector<Ueberschneidung> liste;
        liste.reserve(treffer.size());
        for (Treffer& t : treffer) liste.push_back(std::move(t.u));
        return liste;
    });
}

}  // namespace LesewerftKern

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace LesewerftKern {

std::optional<Kodiervergleich> Bibliothek::kodiervergleich(const QString& projekt) {
    return lies([&](Verbindung& v) -> std::optional<Kodiervergleich> {
        const std::vector<Kategorie> kategorien = studienlesen::kategorien(v, projekt);
        std::vector<std::vector<Kodierstelle>> s;
        std::map<QString, std::int64_t> zahl;
        for (const Kategorie& k : kategorien) {
            s.push_back(studienlesen::kodierstellen(v, k.id));
            for (const Kodierstelle& st : s.back())
                if (st.person) ++zahl[*st.person];
        }
        std::vector<std::pair<QString, std::int64_t>> personen(zahl.begin(), zahl.end());
        std::stable_sort(personen.begin(), personen.end(),
                         [](const auto& x, const auto& y) { return x.second > y.second; });
        if (personen.size() < 2) return std::nullopt;
        QString a = personen[0].first, b = personen[1].first;
        {
            auto frage = v.anweisung("SELECT id FROM person WHERE ich = 1");
            if (frage.schritt() && frage.text(0) == b) std::swap(a, b);
        }
        QSet<QString> vonA, vonB;
        for (const auto& liste : s)
            for (const Kodierstelle& st : liste) {
                if (st.person == a) vonA.insert(st.interview);
                if (st.person == b) vonB.insert(st.interview);
            }
        Kodiervergleich e;
        e.personen = {a, b};
        std::vector<Interview> verglichen;
        for (const Interview& i : studienlesen::interviews(v, projekt))
            if (vonA.contains(i.id) && vonB.contains(i.id)) verglichen.push_back(i);
        if (verglichen.empty()) return std::nullopt;
        studienlesen::Transkripte transkripte(v);
        QHash<QString, std::int64_t> zeilenJe;
        for (const Interview& i : verglichen) {
            e.interviews << i.id;
            const std::int64_t n = std::int64_t(transkripte.von(i.id).size());
            zeilenJe.insert(i.id, n);
            e.zeilen += n;
        }
        std::set<QString> verwendet;
        for (std::size_t k = 0; k < kategorien.size(); ++k)
            for (const Kodierstelle& st : s[k])
                if (zeilenJe.contains(st.interview) && (st.person == a || st.person == b))
                    verwendet.insert(kategorien[k].id);
        e.kategorien = std::int64_t(verwendet.size());

        const auto erste = [](std::vector<const Kodierstelle*>& liste) {
            std::set<std::pair<std::int64_t, std::int64_t>> gesehen;
            std::erase_if(liste, [&](const Kodierstelle* x) { return !gesehen.insert({x->von, x->bis}).second; });
        };
        for (std::size_t k = 0; k < kategorien.size(); ++k) {
            const QString& code = kategorien[k].id;
            const bool benutzt = verwendet.count(code) > 0;
            Kodiervergleich::Stand stand;
            for (const Interview& i : verglichen) {
                std::vector<const Kodierstelle*> sa, sb;
                for (const Kodierstelle& st : s[k]) {
                    if (st.interview != i.id) continue;
                    if (st.person == a) sa.push_back(&st);
                    else if (st.person == b) sb.push_back(&st);
                }
                erste(sa);
                erste(sb);
                const std::int64_t n = zeilenJe.value(i.id);
                if (benutzt) {
                    std::vector<char> inA(std::size_t(n) + 2, 0), inB(std::size_t(n) + 2, 0);
                    const auto markiere = [n](std::vector<char>& feld, const std::vector<const Kodierstelle*>& liste) {
                        for (const Kodierstelle* x : liste)
                            for (std::int64_t z = std::max<std::int64_t>(x->von, 1); z <= std::min(x->bis, n); ++z)
                                feld[std::size_t(z)] = 1;
                    };
                    markiere(inA, sa);
                    markiere(inB, sb);
                    for (std::int64_t z = 1; z <= n; ++z) {
                        const bool ja = inA[std::size_t(z)], jb = inB[std::size_t(z)];
                        if (ja && jb) ++e.tafel.c11;
                        else if (ja) ++e.tafel.c10;
                        else if (jb) ++e.tafel.c01;
                        else ++e.tafel.c00;
                    }
                }
                std::set<std::pair<std::int64_t, std::int64_t>> paareA, paareB;
                for (const Kodierstelle* x : sa) paareA.insert({x->von, x->bis});
                for (const Kodierstelle* x : sb) paareB.insert({x->von, x->bis});
                std::int64_t geteilt = 0;
                for (const auto& p : paareA) geteilt += paareB.count(p);
                std::vector<const Kodierstelle*> rest;
                for (const Kodierstelle* x : sa)
                    if (!paareB.count({x->von, x->bis})) rest.push_back(x);
                for (const Kodierstelle* x : sb)
                    if (!paareA.count({x->von, x->bis})) rest.push_back(x);
                std::stable_sort(rest.begin(), rest.end(), [](const Kodierstelle* x, const Kodierstelle* y) {
                    return std::pair(x->von, x->bis) < std::pair(y->von, y->bis);
                });
                stand.einig += geteilt;
                stand.alle += geteilt + std::int64_t(rest.size());
                std::vector<std::vector<const Kodierstelle*>> gruppen;
                std::int64_t hoechstes = 0;
                for (const Kodierstelle* x : rest) {
                    if (gruppen.empty() || hoechstes < x->von) {
                        gruppen.emplace_back();
                        hoechstes = x->bis;
                    }
                    gruppen.back().push_back(x);
                    hoechstes = std::max(hoechstes, x->bis);
                }
                for (const auto& g : gruppen) {
                    Abweichung ab;
                    ab.kategorie = code;
                    QStringList ids;
                    std::int64_t bis = 0;
                    for (const Kodierstelle* x : g) {
                        ab.stellen.push_back(*x);
                        ids << x->id;
                        bis = std::max(bis, x->bis);
                    }
                    ab.stelle.id = ids.join(QLatin1Char('|'));
                    ab.stelle.interview = i.id;
                    ab.stelle.kuerzel = i.kuerzel;
                    ab.stelle.von = g.front()->von;
                    ab.stelle.bis = std::min(bis, n);
                    ab.stelle.text = transkripte.text(i.id, ab.stelle.von, ab.stelle.bis);
                    e.abweichungen.push_back(std::move(ab));
                }
            }
            if (stand.alle >= 1) e.jeKategorie[code] = stand;
            e.einig += stand.einig;
            e.alle += stand.alle;
        }
        e.kappa = kappa(e.tafel);
        return e;
    });
}

void Bibliothek::klaere(const Abweichung& abweichung, const QString& wie, const QString& statt,
                        const QDateTime& jetzt) {
    schreibe([&](Verbindung& v) {
        for (const Kodierstelle& st : abweichung.stellen)
            if (st.person == statt) v.fuehreAus("DELETE FROM kodierung WHERE id = ?", st.id);
        for (const Kodierstelle& st : abweichung.stellen) {
            if (st.person != wie) continue;
            std::optional<Kodierung> k;
            {
                auto a = v.anweisung("SELECT * FROM kodierung WHERE id = ?");
                a.mit(st.id);
                if (a.schritt()) k = Kodierung::ausZeile(a);
            }
            if (!k) continue;
            const Kodierung kopie{neueKennung(), k->kategorie, k->vonId, k->bisId, false, statt, jetzt};
            kopie.fuegeEin(v);
        }
    });
}

}  // namespace LesewerftKern

#include "urheber/dokument.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace rechenkern::urheber {

namespace {

bool gleich(const std::optional<Kennung>& a, const std::optional<Kennung>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

void ordneNachUhr(std::vector<Struktur>& liste) {
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Struktur& x, const Struktur& y) { return x.id.clock < y.id.clock; });
}

// The general value encoding of one text.
std::string textAlsWert(const std::string& wert) {
    Schreiber s;
    s.byte(119);
    s.text(wert);
    return std::string(s.daten().begin(), s.daten().end());
}

}  // namespace

// ---- the struct store ------------------------------------------------------

std::uint64_t Dokument::uhr(std::uint64_t client) const {
    const auto it = clients_.find(client);
    if (it == clients_.end() || it->second.empty()) return 0;
    const Struktur& s = alle_[static_cast<std::size_t>(it->second.back())];
    return s.id.clock + s.laenge;
}

std::size_t Dokument::findeStelle(const std::vector<std::int32_t>& liste, std::uint64_t clock) const {
    auto pos = std::upper_bound(liste.begin(), liste.end(), clock, [this](std::uint64_t c, std::int32_t i) {
        return c < alle_[static_cast<std::size_t>(i)].id.clock;
    });
    if (pos == liste.begin()) throw Beschaedigt("Struktur fehlt");
    --pos;
    const Struktur& s = alle_[static_cast<std::size_t>(*pos)];
    if (clock >= s.id.clock + s.laenge) throw Beschaedigt("Struktur fehlt");
    return static_cast<std::size_t>(pos - liste.begin());
}

std::int32_t Dokument::finde(const Kennung& k) const {
    const auto it = clients_.find(k.client);
    if (it == clients_.end() || k.clock >= uhr(k.client)) return keiner;
    return it->second[findeStelle(it->second, k.clock)];
}

std::int32_t Dokument::teile(std::int32_t i, std::uint64_t ab) {
    Struktur r;
    {
        Struktur& l = alle_[static_cast<std::size_t>(i)];
        r.art = Strukturart::Eintrag;
        r.id = {l.id.client, l.id.clock + ab};
        r.laenge = l.laenge - ab;
        r.herkunft = Kennung{l.id.client, l.id.clock + ab - 1};
        r.rechteHerkunft = l.rechteHerkunft;
        r.eltern = l.eltern;
        r.unterschluessel = l.unterschluessel;
        r.inhalt = l.inhalt.teile(ab);
        r.geloescht = l.geloescht;
        r.links = i;
        r.rechts = l.rechts;
        l.laenge = ab;
    }
    const auto ri = static_cast<std::int32_t>(alle_.size());
    const std::int32_t rechts = r.rechts;
    const bool letzterWert = r.unterschluessel && rechts == keiner;
    const std::int32_t eltern = r.eltern;
    const std::optional<std::string> schluessel = r.unterschluessel;
    const std::uint64_t client = r.id.client;
    alle_.push_back(std::move(r));
    alle_[static_cast<std::size_t>(i)].rechts = ri;
    if (rechts != keiner) alle_[static_cast<std::size_t>(rechts)].links = ri;
    if (letzterWert) typen_[static_cast<std::size_t>(eltern)].eintraege[*schluessel] = ri;
    auto& liste = clients_[client];
    const std::size_t stelle = findeStelle(liste, alle_[static_cast<std::size_t>(i)].id.clock);
    liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(stelle) + 1, ri);
    return ri;
}

std::int32_t Dokument::sauberesEnde(const Kennung& k) {
    const std::int32_t i = finde(k);
    if (i == keiner) throw Beschaedigt("Herkunft fehlt");
    const Struktur& s = alle_[static_cast<std::size_t>(i)];
    if (s.art == Strukturart::Eintrag && k.clock != s.id.clock + s.laenge - 1) teile(i, k.clock - s.id.clock + 1);
    return i;
}

std::int32_t Dokument::sauberenAnfang(const Kennung& k) {
    const std::int32_t i = finde(k);
    if (i == keiner) throw Beschaedigt("Herkunft fehlt");
    const Struktur& s = alle_[static_cast<std::size_t>(i)];
    if (s.art == Strukturart::Eintrag && s.id.clock < k.clock) return teile(i, k.clock - s.id.clock);
    return i;
}

void Dokument::fuegeHinzu(Struktur&& s) {
    if (s.id.clock != uhr(s.id.client)) throw Beschaedigt("Lücke in der Uhr");
    const auto i = static_cast<std::int32_t>(alle_.size());
    clients_[s.id.client].push_back(i);
    alle_.push_back(std::move(s));
}

// ---- types -------------------------------------------------------------------

std::int32_t Dokument::wurzel(const std::string& name) {
    const auto it = wurzeln_.find(name);
    if (it != wurzeln_.end()) return it->second;
    const auto i = static_cast<std::int32_t>(typen_.size());
    Typ t;
    t.name = name;
    typen_.push_back(std::move(t));
    wurzeln_.emplace(name, i);
    return i;
}

std::optional<std::int32_t> Dokument::findeWurzel(const std::string& name) const {
    const auto it = wurzeln_.find(name);
    if (it == wurzeln_.end()) return std::nullopt;
    return it->second;
}

// ---- integration -------------------------------------------------------------

// The client whose changes this struct still waits for, or none; when none,
// its neighbours and parent are looked up (splitting structs where needed).
std::optional<std::uint64_t> Dokument::fehlt(Struktur& s) {
    if (s.art != Strukturart::Eintrag) return std::nullopt;
    const auto wartetAuf = [&](const std::optional<Kennung>& k) {
        return k && k->client != s.id.client && k->clock >= uhr(k->client);
    };
    if (wartetAuf(s.herkunft)) return s.herkunft->client;
    if (wartetAuf(s.rechteHerkunft)) return s.rechteHerkunft->client;
    if (wartetAuf(s.elternKennung)) return s.elternKennung->client;

    if (s.herkunft) {
        s.links = sauberesEnde(*s.herkunft);
        s.herkunft = alle_[static_cast<std::size_t>(s.links)].letzteKennung();
    }
    if (s.rechteHerkunft) {
        s.rechts = sauberenAnfang(*s.rechteHerkunft);
        s.rechteHerkunft = alle_[static_cast<std::size_t>(s.rechts)].id;
        // A right origin that cuts into the origin's item lies left of it.
        if (s.herkunft &&
            (s.rechts == s.links || !(alle_[static_cast<std::size_t>(s.links)].letzteKennung() == *s.herkunft)))
            throw Beschaedigt("rechte Herkunft links der Herkunft");
    }
    const auto istGc = [&](std::int32_t i) {
        return i != keiner && alle_[static_cast<std::size_t>(i)].art == Strukturart::Gc;
    };
    if (istGc(s.links) || istGc(s.rechts)) {
        s.eltern = keiner;
    } else if (s.elternName) {
        s.eltern = wurzel(*s.elternName);
    } else if (s.elternKennung) {
        const std::int32_t p = finde(*s.elternKennung);
        if (p == keiner) throw Beschaedigt("Elternteil fehlt");
        // A parent that is no longer a type takes nothing in.
        s.eltern = alle_[static_cast<std::size_t>(p)].haeltTyp;
    } else {
        // Neighbours in different types cannot both be next to one item.
        if (s.links != keiner && s.rechts != keiner &&
            alle_[static_cast<std::size_t>(s.links)].eltern != alle_[static_cast<std::size_t>(s.rechts)].eltern)
            throw Beschaedigt("Nachbarn in verschiedenen Typen");
        const std::int32_t nachbar = s.links != keiner ? s.links : s.rechts;
        if (nachbar == keiner) throw Beschaedigt("ohne Elternteil");
        s.eltern = alle_[static_cast<std::size_t>(nachbar)].eltern;
        s.unterschluessel = alle_[static_cast<std::size_t>(nachbar)].unterschluessel;
    }
    return std::nullopt;
}

void Dokument::integriere(Struktur s, std::uint64_t versatz) {
    if (s.art == Strukturart::Eintrag && versatz > 0) {
        s.id.clock += versatz;
        s.links = sauberesEnde({s.id.client, s.id.clock - 1});
        s.herkunft = alle_[static_cast<std::size_t>(s.links)].letzteKennung();
        s.inhalt = s.inhalt.teile(versatz);
        s.laenge -= versatz;
        const Struktur& links = alle_[static_cast<std::size_t>(s.links)];
        if (links.art == Strukturart::Gc) {
            s.eltern = keiner;
        } else if (s.eltern != keiner && (links.eltern != s.eltern || links.unterschluessel != s.unterschluessel)) {
            // The part already known sits elsewhere: two histories of one
            // client that contradict each other.
            throw Beschaedigt("widersprüchliche Geschichte");
        }
    } else if (versatz > 0) {
        s.id.clock += versatz;
        s.laenge -= versatz;
    }
    if (s.art != Strukturart::Eintrag || s.eltern == keiner) {
        // No place in any type: only the clock range is kept.
        Struktur gc;
        gc.art = Strukturart::Gc;
        gc.id = s.id;
        gc.laenge = s.laenge;
        fuegeHinzu(std::move(gc));
        return;
    }
    const std::int32_t eltern = s.eltern;
    const auto typ = [&]() -> Typ& { return typen_[static_cast<std::size_t>(eltern)]; };
    const auto at = [&](std::int32_t i) -> Struktur& { return alle_[static_cast<std::size_t>(i)]; };

    const auto ganzLinks = [&](std::int32_t o) {
        while (o != keiner && at(o).links != keiner) o = at(o).links;
        return o;
    };
    const auto wertVon = [&](const std::string& schluessel) {
        const auto it = typ().eintraege.find(schluessel);
        return it == typ().eintraege.end() ? keiner : it->second;
    };

    const bool konflikt = (s.links == keiner && (s.rechts == keiner || at(s.rechts).links != keiner)) ||
                          (s.links != keiner && at(s.links).rechts != s.rechts);
    if (konflikt) {
        // Items inserted concurrently at the same place: they are ordered by
        // their origins, and where those agree by the lower client number
        // first, so that every device arrives at the same sequence.
        std::int32_t links = s.links;
        std::int32_t o;
        if (links != keiner) {
            o = at(links).rechts;
        } else if (s.unterschluessel) {
            o = ganzLinks(wertVon(*s.unterschluessel));
        } else {
            o = typ().start;
        }
        std::unordered_set<std::int32_t> konflikte;
        std::unordered_set<std::int32_t> vorHerkunft;
        while (o != keiner && o != s.rechts) {
            vorHerkunft.insert(o);
            konflikte.insert(o);
            const Struktur& os = at(o);
            if (gleich(s.herkunft, os.herkunft)) {
                if (os.id.client < s.id.client) {
                    links = o;
                    konflikte.clear();
                } else if (gleich(s.rechteHerkunft, os.rechteHerkunft)) {
                    break;
                }
            } else if (os.herkunft && vorHerkunft.count(finde(*os.herkunft))) {
                if (!konflikte.count(finde(*os.herkunft))) {
                    links = o;
                    konflikte.clear();
                }
            } else {
                break;
            }
            o = os.rechts;
        }
        s.links = links;
    }

    const auto neu = static_cast<std::int32_t>(alle_.size());
    if (s.links != keiner) {
        s.rechts = at(s.links).rechts;
    } else if (s.unterschluessel) {
        s.rechts = ganzLinks(wertVon(*s.unterschluessel));
    } else {
        s.rechts = typ().start;
    }
    const bool zaehlt = !s.unterschluessel && s.inhalt.zaehlt();
    const std::uint64_t laenge = s.laenge;
    const Inhaltsart art = s.inhalt.art;
    const std::optional<std::string> schluessel = s.unterschluessel;
    const std::int32_t links = s.links;
    const std::int32_t rechts = s.rechts;
    fuegeHinzu(std::move(s));

    if (links != keiner) {
        at(links).rechts = neu;
    } else if (!schluessel) {
        typ().start = neu;
    }
    if (rechts != keiner) {
        at(rechts).links = neu;
    } else if (schluessel) {
        // The rightmost item of a key is the key's value; the one before it
        // is overwritten.
        typ().eintraege[*schluessel] = neu;
        if (links != keiner) loesche(links);
    }
    if (zaehlt) typ().laenge += laenge;
    if (art == Inhaltsart::Geloescht) {
        at(neu).geloescht = true;
    } else if (art == Inhaltsart::Typ) {
        at(neu).haeltTyp = static_cast<std::int32_t>(typen_.size());
        Typ t;
        t.eintrag = neu;
        typen_.push_back(std::move(t));
    }
    const std::int32_t elternEintrag = typ().eintrag;
    if ((elternEintrag != keiner && at(elternEintrag).geloescht) || (schluessel && rechts != keiner)) loesche(neu);
}

void Dokument::loesche(std::int32_t i, bool markenGepflegt) {
    std::vector<std::int32_t> stapel{i};
    while (!stapel.empty()) {
        const std::int32_t j = stapel.back();
        stapel.pop_back();
        Struktur& s = alle_[static_cast<std::size_t>(j)];
        if (s.art != Strukturart::Eintrag || s.geloescht) continue;
        if (!s.unterschluessel) {
            Typ& t = typen_[static_cast<std::size_t>(s.eltern)];
            if (s.inhalt.zaehlt()) t.laenge -= s.laenge;
            if (!markenGepflegt) t.marken.clear();
        }
        s.geloescht = true;
        if (s.haeltTyp != keiner) {
            // A deleted type takes everything in it along.
            const Typ& t = typen_[static_cast<std::size_t>(s.haeltTyp)];
            for (std::int32_t k = t.start; k != keiner; k = alle_[static_cast<std::size_t>(k)].rechts) {
                if (!alle_[static_cast<std::size_t>(k)].geloescht) stapel.push_back(k);
            }
            for (const auto& [schluessel, k] : t.eintraege) stapel.push_back(k);
        }
    }
}

void Dokument::integriereStrukturen(std::map<std::uint64_t, std::vector<Struktur>> refs) {
    struct Ziel {
        std::vector<Struktur> refs;
        std::size_t i = 0;
    };
    std::map<std::uint64_t, Ziel> ziele;
    std::vector<std::uint64_t> ids;
    for (auto& [client, liste] : refs) {
        if (liste.empty()) continue;
        ziele[client].refs = std::move(liste);
        ids.push_back(client);
    }
    // Higher client numbers first: their items rarely depend on lower ones.
    const auto naechstesZiel = [&]() -> Ziel* {
        while (!ids.empty()) {
            Ziel& z = ziele[ids.back()];
            if (z.i < z.refs.size()) return &z;
            ids.pop_back();
        }
        return nullptr;
    };
    Ziel* aktuell = naechstesZiel();
    if (!aktuell) return;

    std::vector<Struktur> stapel;
    std::map<std::uint64_t, std::vector<Struktur>> rest;
    // Everything on the stack waits for something missing: it and the rest of
    // its clients' structs are kept for a later update.
    const auto stapelZurueckstellen = [&]() {
        for (Struktur& s : stapel) {
            const std::uint64_t client = s.id.client;
            auto& r = rest[client];
            r.push_back(std::move(s));
            const auto it = ziele.find(client);
            if (it != ziele.end()) {
                for (std::size_t k = it->second.i; k < it->second.refs.size(); ++k)
                    r.push_back(std::move(it->second.refs[k]));
                it->second.i = it->second.refs.size();
            }
            ids.erase(std::remove(ids.begin(), ids.end(), client), ids.end());
        }
        stapel.clear();
    };

    Struktur kopf = std::move(aktuell->refs[aktuell->i++]);
    while (true) {
        if (kopf.art != Strukturart::Luecke) {
            const std::uint64_t lokal = uhr(kopf.id.client);
            if (kopf.id.clock > lokal) {
                stapel.push_back(std::move(kopf));
                stapelZurueckstellen();
            } else if (lokal - kopf.id.clock >= kopf.laenge) {
                // Known already: what it would wait for no longer matters.
            } else if (const auto fehlend = fehlt(kopf)) {
                stapel.push_back(std::move(kopf));
                const auto it = ziele.find(*fehlend);
                if (it == ziele.end() || it->second.i == it->second.refs.size()) {
                    stapelZurueckstellen();
                } else {
                    kopf = std::move(it->second.refs[it->second.i++]);
                    continue;
                }
            } else {
                integriere(std::move(kopf), lokal - kopf.id.clock);
            }
        }
        if (!stapel.empty()) {
            kopf = std::move(stapel.back());
            stapel.pop_back();
        } else if (aktuell && aktuell->i < aktuell->refs.size()) {
            kopf = std::move(aktuell->refs[aktuell->i++]);
        } else {
            aktuell = naechstesZiel();
            if (!aktuell) break;
            kopf = std::move(aktuell->refs[aktuell->i++]);
        }
    }
    for (auto& [client, liste] : rest) {
        ordneNachUhr(liste);
        wartend_[client] = std::move(liste);
    }
}

void Dokument::wendeLoeschungenAn(Loeschmenge& m) {
    Loeschmenge rest;
    for (const auto& [client, bereiche] : m.clients) {
        const std::uint64_t zustand = uhr(client);
        for (const auto& b : bereiche) {
            const std::uint64_t ende = b.clock + b.laenge;
            if (b.clock >= zustand) {
                rest.fuegeHinzu(client, b.clock, b.laenge);
                continue;
            }
            if (zustand < ende) rest.fuegeHinzu(client, zustand, ende - zustand);
            auto& liste = clients_[client];
            std::size_t stelle = findeStelle(liste, b.clock);
            {
                const Struktur& s = alle_[static_cast<std::size_t>(liste[stelle])];
                if (s.art == Strukturart::Eintrag && !s.geloescht && s.id.clock < b.clock) {
                    teile(liste[stelle], b.clock - s.id.clock);
                    ++stelle;
                }
            }
            while (stelle < liste.size()) {
                const std::int32_t j = liste[stelle++];
                const Struktur& s = alle_[static_cast<std::size_t>(j)];
                if (s.id.clock >= ende) break;
                if (s.art == Strukturart::Eintrag && !s.geloescht) {
                    if (ende < s.id.clock + s.laenge) teile(j, ende - s.id.clock);
                    loesche(j);
                }
            }
        }
    }
    rest.ordne();
    wartendeLoeschungen_ = std::move(rest);
}

void Dokument::vergissMarken() {
    for (Typ& t : typen_) t.marken.clear();
}

void Dokument::wendeAn(Aktualisierung a) {
    // Remote structs land between, split and delete items anywhere.
    vergissMarken();
    wartendeGeprueft_ = false;
    for (auto& [client, liste] : wartend_) {
        auto& ziel = a.strukturen[client];
        for (Struktur& s : liste) ziel.push_back(std::move(s));
        ordneNachUhr(ziel);
    }
    wartend_.clear();
    integriereStrukturen(std::move(a.strukturen));
    Loeschmenge m = std::move(a.loeschungen);
    for (const auto& [client, bereiche] : wartendeLoeschungen_.clients)
        for (const auto& b : bereiche) m.fuegeHinzu(client, b.clock, b.laenge);
    wendeLoeschungenAn(m);
}

void Dokument::wendeAn(const std::vector<std::uint8_t>& update) { wendeAn(liesAktualisierung(update)); }

// ---- reading the state -------------------------------------------------------

Zustand Dokument::zustand() const {
    Zustand z;
    for (const auto& [client, liste] : clients_)
        if (!liste.empty()) z.uhren[client] = uhr(client);
    return z;
}

Loeschmenge Dokument::loeschungen() const {
    Loeschmenge m;
    for (const auto& [client, liste] : clients_) {
        for (const std::int32_t i : liste) {
            const Struktur& s = alle_[static_cast<std::size_t>(i)];
            if (s.art == Strukturart::Gc || s.geloescht) m.fuegeHinzu(client, s.id.clock, s.laenge);
        }
    }
    m.ordne();
    return m;
}

// ---- writing the state -------------------------------------------------------

namespace {

void schreibeStruktur(Schreiber& w, const Struktur& s) {
    if (s.art != Strukturart::Eintrag) {
        w.byte(s.art == Strukturart::Gc ? 0 : 10);
        w.zahl(s.laenge);
        return;
    }
    const auto info = static_cast<std::uint8_t>((s.herkunft ? 0x80 : 0) | (s.rechteHerkunft ? 0x40 : 0) |
                                                (s.unterschluessel ? 0x20 : 0) |
                                                static_cast<std::uint8_t>(s.inhalt.art));
    w.byte(info);
    if (s.herkunft) {
        w.zahl(s.herkunft->client);
        w.zahl(s.herkunft->clock);
    }
    if (s.rechteHerkunft) {
        w.zahl(s.rechteHerkunft->client);
        w.zahl(s.rechteHerkunft->clock);
    }
    if (!s.herkunft && !s.rechteHerkunft) {
        if (s.elternName) {
            w.zahl(1);
            w.text(*s.elternName);
        } else {
            w.zahl(0);
            w.zahl(s.elternKennung->client);
            w.zahl(s.elternKennung->clock);
        }
        if (s.unterschluessel) w.text(*s.unterschluessel);
    }
    schreibeInhalt(w, s.inhalt, 0);
}

}  // namespace

std::vector<std::uint8_t> Dokument::sichere() const {
    std::set<std::uint64_t> alleClients;
    for (const auto& [client, liste] : clients_)
        if (!liste.empty()) alleClients.insert(client);
    for (const auto& [client, liste] : wartend_) alleClients.insert(client);

    // An item whose right origin lies, in its origin's client, at or before
    // the origin refers to two places of one run of that client. Joined into
    // one struct, both references would fall into one item, and the state
    // read back would place the item elsewhere or refuse it; so no piece
    // boundary between the two places is joined over.
    std::map<std::uint64_t, std::vector<std::pair<std::uint64_t, std::uint64_t>>> getrennt;  // client -> (ab, bis]
    const auto trenne = [&](const Struktur& s) {
        if (s.art != Strukturart::Eintrag || !s.herkunft || !s.rechteHerkunft) return;
        if (s.herkunft->client != s.rechteHerkunft->client || s.rechteHerkunft->clock > s.herkunft->clock) return;
        // A piece that continues its own device's previous clock is written
        // joined to it wherever it can be, and then names nothing of its own.
        if (s.herkunft->client == s.id.client && s.herkunft->clock + 1 == s.id.clock) return;
        getrennt[s.herkunft->client].emplace_back(s.rechteHerkunft->clock, s.herkunft->clock);
    };
    for (const Struktur& s : alle_) trenne(s);
    for (const auto& [client, liste] : wartend_)
        for (const Struktur& s : liste) trenne(s);
    // Each client's ranges as disjoint ones in clock order.
    for (auto& [client, bereiche] : getrennt) {
        std::sort(bereiche.begin(), bereiche.end());
        std::vector<std::pair<std::uint64_t, std::uint64_t>> vereint;
        for (const auto& b : bereiche) {
            if (!vereint.empty() && b.first <= vereint.back().second)
                vereint.back().second = std::max(vereint.back().second, b.second);
            else
                vereint.push_back(b);
        }
        bereiche = std::move(vereint);
    }
    const auto trennstelle = [&](std::uint64_t client, std::uint64_t clock) {
        const auto it = getrennt.find(client);
        if (it == getrennt.end()) return false;
        const auto& b = it->second;
        auto pos = std::upper_bound(b.begin(), b.end(), std::make_pair(clock, std::uint64_t(0)),
                                    [](const auto& x, const auto& y) { return x.first < y.first; });
        if (pos == b.begin()) return false;
        --pos;
        return pos->first < clock && clock <= pos->second;
    };

    std::vector<std::pair<std::uint64_t, std::vector<Struktur>>> ausgabe;
    for (auto c = alleClients.rbegin(); c != alleClients.rend(); ++c) {
        const std::uint64_t client = *c;
        std::vector<Struktur> aus;
        std::int32_t vorige = keiner;
        const auto it = clients_.find(client);
        if (it != clients_.end()) {
            for (const std::int32_t i : it->second) {
                const Struktur& st = alle_[static_cast<std::size_t>(i)];
                Struktur o;
                o.art = st.art;
                o.id = st.id;
                o.laenge = st.laenge;
                if (st.art == Strukturart::Eintrag) {
                    o.herkunft = st.herkunft;
                    o.rechteHerkunft = st.rechteHerkunft;
                    o.unterschluessel = st.unterschluessel;
                    if (!o.herkunft && !o.rechteHerkunft) {
                        const Typ& t = typen_[static_cast<std::size_t>(st.eltern)];
                        if (t.eintrag == keiner) {
                            o.elternName = t.name;
                        } else {
                            o.elternKennung = alle_[static_cast<std::size_t>(t.eintrag)].id;
                        }
                    }
                    if (st.geloescht) {
                        // Deleted content is not kept, only its extent.
                        o.inhalt.art = Inhaltsart::Geloescht;
                        o.inhalt.geloescht = st.laenge;
                    } else {
                        o.inhalt = st.inhalt;
                    }
                }
                // Neighbouring pieces of one insertion are written as one.
                bool verbunden = false;
                if (vorige != keiner && !aus.empty()) {
                    const Struktur& v = alle_[static_cast<std::size_t>(vorige)];
                    if (v.art == Strukturart::Gc && st.art == Strukturart::Gc) {
                        aus.back().laenge += st.laenge;
                        verbunden = true;
                    } else if (v.art == Strukturart::Eintrag && st.art == Strukturart::Eintrag &&
                               !trennstelle(client, st.id.clock) &&
                               gleich(st.herkunft, v.letzteKennung()) && v.rechts == i &&
                               gleich(v.rechteHerkunft, st.rechteHerkunft) && v.geloescht == st.geloescht &&
                               aus.back().inhalt.haengeAn(o.inhalt)) {
                        aus.back().laenge += st.laenge;
                        verbunden = true;
                    }
                }
                if (!verbunden) aus.push_back(std::move(o));
                vorige = i;
            }
        }
        const auto w = wartend_.find(client);
        if (w != wartend_.end()) {
            std::uint64_t naechste = aus.empty() ? 0 : uhr(client);
            bool erste = aus.empty();
            for (const Struktur& ws : w->second) {
                if (ws.art == Strukturart::Luecke) continue;
                if (erste) naechste = ws.id.clock, erste = false;
                if (ws.id.clock + ws.laenge <= naechste) continue;
                if (ws.id.clock > naechste) {
                    // A gap the waiting changes leave open is marked as such.
                    Struktur luecke;
                    luecke.art = Strukturart::Luecke;
                    luecke.id = {client, naechste};
                    luecke.laenge = ws.id.clock - naechste;
                    aus.push_back(std::move(luecke));
                }
                Struktur o = ws;
                if (naechste > ws.id.clock) {
                    const std::uint64_t ab = naechste - ws.id.clock;
                    if (o.art == Strukturart::Eintrag) {
                        o.herkunft = Kennung{client, ws.id.clock + ab - 1};
                        o.inhalt = o.inhalt.teile(ab);
                    }
                    o.id.clock += ab;
                    o.laenge -= ab;
                }
                naechste = o.id.clock + o.laenge;
                aus.push_back(std::move(o));
            }
        }
        if (!aus.empty()) ausgabe.emplace_back(client, std::move(aus));
    }

    Schreiber w;
    w.zahl(ausgabe.size());
    for (const auto& [client, aus] : ausgabe) {
        w.zahl(aus.size());
        w.zahl(client);
        w.zahl(aus.front().id.clock);
        for (const Struktur& s : aus) schreibeStruktur(w, s);
    }
    Loeschmenge m = loeschungen();
    for (const auto& [client, bereiche] : wartendeLoeschungen_.clients)
        for (const auto& b : bereiche) m.fuegeHinzu(client, b.clock, b.laenge);
    m.ordne();
    m.schreibe(w);
    return std::move(w.daten());
}

// ---- local edits ---------------------------------------------------------------

std::u16string Dokument::text(std::int32_t typ) const {
    std::u16string s;
    // The counted length bounds the text from above.
    s.reserve(typen_[static_cast<std::size_t>(typ)].laenge);
    for (std::int32_t i = typen_[static_cast<std::size_t>(typ)].start; i != keiner;
         i = alle_[static_cast<std::size_t>(i)].rechts) {
        const Struktur& st = alle_[static_cast<std::size_t>(i)];
        if (!st.geloescht && st.inhalt.art == Inhaltsart::Text) s += st.inhalt.text;
    }
    return s;
}

std::int32_t Dokument::neuerEintrag(Struktur s) {
    // A change of this device that still waits for predecessors, or a
    // waiting deletion of one, holds clocks beyond what the store shows. A
    // new change must never take such a clock: two different changes under
    // one identifier would merge differently on different devices, and a
    // waiting deletion would remove the new text once it arrived.
    // The same holds for a waiting change of another device that names a
    // clock of this device not yet written (as its origin, right origin or
    // parent): the new change would take that clock, and the waiting one
    // would then be placed beside text it never saw.
    const auto geloescht = wartendeLoeschungen_.clients.find(client_);
    if (wartend_.count(client_) || (geloescht != wartendeLoeschungen_.clients.end() && !geloescht->second.empty()))
        throw Beschaedigt("eigene Änderungen warten auf Vorgänger");
    // Looked at once after each update: local edits only move this device's
    // clock forward, past what could be named.
    if (!wartendeGeprueft_) {
        const std::uint64_t eigeneUhr = uhr(client_);
        const auto nenntKuenftige = [&](const std::optional<Kennung>& k) {
            return k && k->client == client_ && k->clock >= eigeneUhr;
        };
        for (const auto& [client, liste] : wartend_) {
            for (const Struktur& w : liste) {
                if (nenntKuenftige(w.herkunft) || nenntKuenftige(w.rechteHerkunft) || nenntKuenftige(w.elternKennung))
                    throw Beschaedigt("wartende Änderungen nennen eigene künftige Änderungen");
            }
        }
        wartendeGeprueft_ = true;
    }
    s.art = Strukturart::Eintrag;
    s.id = {client_, uhr(client_)};
    s.laenge = s.inhalt.laenge();
    const auto i = static_cast<std::int32_t>(alle_.size());
    integriere(std::move(s), 0);
    return i;
}

namespace {

bool sichtbarerText(const Struktur& s) { return !s.geloescht && s.inhalt.art == Inhaltsart::Text; }

// Enough markers that a walk stays short in a long text, few enough that
// looking through them costs little next to the walk.
constexpr std::size_t hoechstensMarken = 80;

std::uint64_t abstand(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

}  // namespace

Dokument::Fund Dokument::findeEinheit(std::int32_t typ, std::uint64_t stelle) const {
    const Typ& t = typen_[static_cast<std::size_t>(typ)];
    std::int32_t von = t.start;
    std::uint64_t vor = 0;
    if (suchmarken_) {
        std::uint64_t naechster = stelle;  // the start of the list is a marker too
        for (const Suchmarke& m : t.marken) {
            if (abstand(m.stelle, stelle) < naechster) {
                naechster = abstand(m.stelle, stelle);
                von = m.eintrag;
                vor = m.stelle;
            }
        }
    }
    const auto at = [&](std::int32_t i) -> const Struktur& { return alle_[static_cast<std::size_t>(i)]; };
    Fund f;
    if (vor < stelle) {
        for (std::int32_t i = von; i != keiner; i = at(i).rechts) {
            const Struktur& s = at(i);
            if (sichtbarerText(s)) {
                if (stelle <= vor + s.laenge) {
                    f.eintrag = i;
                    f.vor = vor;
                    return f;
                }
                vor += s.laenge;
            }
            f.letztes = i;
        }
        f.vor = vor;
        return f;
    }
    // The marker stands at or behind the unit: the units before it are
    // counted off backwards, so the list cannot end first.
    for (std::int32_t i = at(von).links;; i = at(i).links) {
        if (i == keiner) throw std::logic_error("Suchmarke jenseits des Texts");
        const Struktur& s = at(i);
        if (sichtbarerText(s)) {
            vor -= s.laenge;
            if (vor < stelle) {
                f.eintrag = i;
                f.vor = vor;
                return f;
            }
        }
    }
}

bool Dokument::suchmarkenStimmen(std::int32_t typ) const {
    const Typ& t = typen_[static_cast<std::size_t>(typ)];
    std::unordered_map<std::int32_t, std::uint64_t> vor;
    for (const Suchmarke& m : t.marken) vor.emplace(m.eintrag, 0);
    std::size_t gefunden = 0;
    std::uint64_t n = 0;
    for (std::int32_t i = t.start; i != keiner && gefunden < vor.size(); i = alle_[static_cast<std::size_t>(i)].rechts) {
        const auto it = vor.find(i);
        if (it != vor.end()) it->second = n, ++gefunden;
        const Struktur& s = alle_[static_cast<std::size_t>(i)];
        if (sichtbarerText(s)) n += s.laenge;
    }
    return gefunden == vor.size() && std::all_of(t.marken.begin(), t.marken.end(), [&](const Suchmarke& m) {
               return vor.at(m.eintrag) == m.stelle;
           });
}

void Dokument::merke(std::int32_t typ, std::int32_t eintrag, std::uint64_t stelle) {
    if (!suchmarken_ || eintrag == keiner) return;
    Typ& t = typen_[static_cast<std::size_t>(typ)];
    const Suchmarke neu{eintrag, stelle, ++markenZeit_};
    // A marker close by moves along with the edits; one far away stays for
    // the edits in its own region, and a new one is made.
    const std::uint64_t nah = std::max<std::uint64_t>(t.laenge / hoechstensMarken, 32);
    Suchmarke* naechste = nullptr;
    for (Suchmarke& m : t.marken)
        if (!naechste || abstand(m.stelle, stelle) < abstand(naechste->stelle, stelle)) naechste = &m;
    if (naechste && abstand(naechste->stelle, stelle) <= nah) {
        *naechste = neu;
    } else if (t.marken.size() < hoechstensMarken) {
        t.marken.push_back(neu);
    } else {
        *std::min_element(t.marken.begin(), t.marken.end(),
                          [](const Suchmarke& a, const Suchmarke& b) { return a.benutzt < b.benutzt; }) = neu;
    }
}

void Dokument::fuegeEin(std::int32_t typ, std::uint64_t stelle, const std::u16string& text) {
    if (text.empty()) return;
    const auto at = [&](std::int32_t i) -> Struktur& { return alle_[static_cast<std::size_t>(i)]; };
    std::int32_t links = keiner;
    std::int32_t rechts = typen_[static_cast<std::size_t>(typ)].start;
    // Where the new text starts: past the end of the text, at its end.
    std::uint64_t ziel = 0;
    if (stelle > 0) {
        const Fund f = findeEinheit(typ, stelle);
        if (f.eintrag == keiner) {
            links = f.letztes;
            rechts = keiner;
            ziel = f.vor;
        } else {
            if (stelle < f.vor + at(f.eintrag).laenge) teile(f.eintrag, stelle - f.vor);
            links = f.eintrag;
            rechts = at(links).rechts;
            ziel = stelle;
        }
    }
    // New text goes behind the deleted items at that place.
    while (rechts != keiner && at(rechts).geloescht) {
        links = rechts;
        rechts = at(rechts).rechts;
    }
    Struktur s;
    s.links = links;
    s.rechts = rechts;
    if (links != keiner) s.herkunft = at(links).letzteKennung();
    if (rechts != keiner) s.rechteHerkunft = at(rechts).id;
    s.eltern = typ;
    s.inhalt.art = Inhaltsart::Text;
    s.inhalt.text = text;
    const std::int32_t neu = neuerEintrag(std::move(s));
    // A text whose holder is deleted is deleted at once and shifts nothing.
    if (at(neu).geloescht) return;
    // Markers behind the new text move by its length; those at its very
    // position may stand before or behind it and are dropped.
    auto& marken = typen_[static_cast<std::size_t>(typ)].marken;
    std::erase_if(marken, [&](const Suchmarke& m) { return m.stelle == ziel; });
    for (Suchmarke& m : marken)
        if (m.stelle > ziel) m.stelle += text.size();
    merke(typ, neu, ziel);
}

void Dokument::entferne(std::int32_t typ, std::uint64_t stelle, std::uint64_t laenge) {
    const auto at = [&](std::int32_t i) -> Struktur& { return alle_[static_cast<std::size_t>(i)]; };
    std::int32_t i = typen_[static_cast<std::size_t>(typ)].start;
    if (stelle > 0) {
        const Fund f = findeEinheit(typ, stelle);
        if (f.eintrag == keiner) {
            i = keiner;
        } else if (stelle < f.vor + at(f.eintrag).laenge) {
            i = teile(f.eintrag, stelle - f.vor);
        } else {
            i = at(f.eintrag).rechts;
        }
    }
    // The first item at the position keeps the units before it throughout.
    const std::int32_t anfang = i;
    std::uint64_t entfernt = 0;
    while (i != keiner && laenge > 0) {
        const Struktur& s = at(i);
        if (sichtbarerText(s)) {
            if (laenge < s.laenge) teile(i, laenge);
            const std::uint64_t l = at(i).laenge;
            laenge -= l;
            entfernt += l;
            loesche(i, true);
        }
        i = at(i).rechts;
    }
    // Markers inside the removed range come to its start, those behind it
    // move back by its length.
    for (Suchmarke& m : typen_[static_cast<std::size_t>(typ)].marken)
        if (m.stelle > stelle) m.stelle = m.stelle - stelle >= entfernt ? m.stelle - entfernt : stelle;
    merke(typ, anfang, stelle);
}

bool Dokument::hatEintrag(std::int32_t typ, const std::string& schluessel) const {
    const Typ& t = typen_[static_cast<std::size_t>(typ)];
    const auto it = t.eintraege.find(schluessel);
    return it != t.eintraege.end() && !alle_[static_cast<std::size_t>(it->second)].geloescht;
}

std::optional<std::string> Dokument::textWert(std::int32_t typ, const std::string& schluessel) const {
    if (!hatEintrag(typ, schluessel)) return std::nullopt;
    const Struktur& s = alle_[static_cast<std::size_t>(typen_[static_cast<std::size_t>(typ)].eintraege.at(schluessel))];
    if (s.inhalt.art != Inhaltsart::Beliebig || s.inhalt.elemente.empty()) return std::nullopt;
    const std::string& roh = s.inhalt.elemente.back();
    if (roh.empty() || static_cast<std::uint8_t>(roh[0]) != 119) return std::nullopt;
    Leser l(reinterpret_cast<const std::uint8_t*>(roh.data()) + 1, roh.size() - 1);
    return l.text();
}

void Dokument::setzeText(std::int32_t typ, const std::string& schluessel, const std::string& wert) {
    const Typ& t = typen_[static_cast<std::size_t>(typ)];
    const auto it = t.eintraege.find(schluessel);
    Struktur s;
    s.links = it == t.eintraege.end() ? keiner : it->second;
    if (s.links != keiner) s.herkunft = alle_[static_cast<std::size_t>(s.links)].letzteKennung();
    s.eltern = typ;
    s.unterschluessel = schluessel;
    s.inhalt.art = Inhaltsart::Beliebig;
    s.inhalt.elemente.push_back(textAlsWert(wert));
    neuerEintrag(std::move(s));
}

}  // namespace rechenkern::urheber

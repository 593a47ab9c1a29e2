#include "urheber/strukturen.hpp"

#include "text/utf16.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace rechenkern::urheber {

std::uint64_t Inhalt::laenge() const {
    switch (art) {
        case Inhaltsart::Geloescht: return geloescht;
        case Inhaltsart::Text: return text.size();
        case Inhaltsart::Json:
        case Inhaltsart::Beliebig: return elemente.size();
        default: return 1;
    }
}

Inhalt Inhalt::teile(std::uint64_t ab) {
    Inhalt rechts;
    rechts.art = art;
    switch (art) {
        case Inhaltsart::Geloescht:
            rechts.geloescht = geloescht - ab;
            geloescht = ab;
            break;
        case Inhaltsart::Text: {
            rechts.text = text.substr(ab);
            text.resize(ab);
            // A pair of surrogates cut apart becomes two replacement
            // characters, as every other device makes it.
            if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
                text.back() = u'\uFFFD';
                rechts.text.front() = u'\uFFFD';
            }
            break;
        }
        case Inhaltsart::Json:
        case Inhaltsart::Beliebig:
            rechts.elemente.assign(elemente.begin() + static_cast<std::ptrdiff_t>(ab), elemente.end());
            elemente.resize(ab);
            break;
        default:
            // Contents of length 1 are never cut.
            throw Beschaedigt("Inhalt nicht teilbar");
    }
    return rechts;
}

bool Inhalt::haengeAn(const Inhalt& r) {
    if (art != r.art) return false;
    switch (art) {
        case Inhaltsart::Geloescht: geloescht += r.geloescht; return true;
        case Inhaltsart::Text: text += r.text; return true;
        case Inhaltsart::Json:
        case Inhaltsart::Beliebig:
            elemente.insert(elemente.end(), r.elemente.begin(), r.elemente.end());
            return true;
        default: return false;
    }
}

void Loeschmenge::fuegeHinzu(std::uint64_t client, std::uint64_t clock, std::uint64_t laenge) {
    if (laenge > 0) clients[client].push_back({clock, laenge});
}

void Loeschmenge::ordne() {
    for (auto& [client, bereiche] : clients) {
        std::sort(bereiche.begin(), bereiche.end(),
                  [](const Bereich& a, const Bereich& b) { return a.clock < b.clock; });
        std::size_t j = 0;
        for (std::size_t i = 1; i < bereiche.size(); ++i) {
            Bereich& links = bereiche[j];
            const Bereich& r = bereiche[i];
            if (links.clock + links.laenge >= r.clock) {
                links.laenge = std::max(links.laenge, r.clock + r.laenge - links.clock);
            } else {
                bereiche[++j] = r;
            }
        }
        if (!bereiche.empty()) bereiche.resize(j + 1);
    }
}

bool Loeschmenge::enthaelt(const Kennung& k) const {
    const auto it = clients.find(k.client);
    if (it == clients.end()) return false;
    const auto& b = it->second;
    auto pos = std::upper_bound(b.begin(), b.end(), k.clock,
                                [](std::uint64_t c, const Bereich& x) { return c < x.clock; });
    if (pos == b.begin()) return false;
    --pos;
    return k.clock < pos->clock + pos->laenge;
}

void Loeschmenge::schreibe(Schreiber& s) const {
    std::size_t anzahl = 0;
    for (const auto& [client, bereiche] : clients) anzahl += bereiche.empty() ? 0 : 1;
    s.zahl(anzahl);
    // Highest client first, as the other devices write it.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        if (it->second.empty()) continue;
        s.zahl(it->first);
        s.zahl(it->second.size());
        for (const Bereich& b : it->second) {
            s.zahl(b.clock);
            s.zahl(b.laenge);
        }
    }
}

Loeschmenge Loeschmenge::lies(Leser& l) {
    Loeschmenge m;
    // Every range takes at least two bytes, so no count is believed beyond
    // what the bytes can hold.
    const std::uint64_t anzahl = l.zahl();
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::uint64_t client = l.zahl();
        const std::uint64_t bereiche = l.zahl();
        if (bereiche > l.rest() / 2) throw Beschaedigt("zu viele Bereiche");
        for (std::uint64_t k = 0; k < bereiche; ++k) {
            const std::uint64_t clock = l.zahl();
            const std::uint64_t laenge = l.zahl();
            if (laenge > hoechsteZahl - clock) throw Beschaedigt("Bereich zu lang");
            m.fuegeHinzu(client, clock, laenge);
        }
    }
    return m;
}

namespace {

constexpr int tiefsteVerschachtelung = 256;

// One value of the general value encoding; only checked and measured, its
// bytes are kept as they are.
void liesWert(Leser& l, int tiefe) {
    if (tiefe > tiefsteVerschachtelung) throw Beschaedigt("zu tief verschachtelt");
    const std::uint8_t art = l.byte();
    switch (art) {
        case 127:  // undefined
        case 126:  // null
        case 121:  // false
        case 120:  // true
            return;
        case 125: l.vorzeichenzahl(); return;
        case 124: l.ueberspringe(4); return;
        case 123:
        case 122: l.ueberspringe(8); return;
        case 119: l.text(); return;
        case 118: {
            const std::uint64_t n = l.zahl();
            for (std::uint64_t i = 0; i < n; ++i) {
                l.text();
                liesWert(l, tiefe + 1);
            }
            return;
        }
        case 117: {
            const std::uint64_t n = l.zahl();
            for (std::uint64_t i = 0; i < n; ++i) liesWert(l, tiefe + 1);
            return;
        }
        case 116: l.bytes(); return;
        default: throw Beschaedigt("unbekannte Wertart");
    }
}

std::string liesRohWert(Leser& l) {
    const std::uint8_t* von = l.stelle();
    liesWert(l, 0);
    return std::string(reinterpret_cast<const char*>(von), static_cast<std::size_t>(l.stelle() - von));
}

std::string liesJson(Leser& l) {
    std::string s = l.text();
    if (!nlohmann::json::accept(s)) throw Beschaedigt("kein JSON");
    return s;
}

Kennung liesKennung(Leser& l) {
    Kennung k;
    k.client = l.zahl();
    k.clock = l.zahl();
    return k;
}

}  // namespace

void liesInhalt(Leser& l, Inhaltsart art, Inhalt& inhalt) {
    inhalt.art = art;
    switch (art) {
        case Inhaltsart::Geloescht: inhalt.geloescht = l.zahl(); break;
        case Inhaltsart::Json: {
            const std::uint64_t n = l.zahl();
            for (std::uint64_t i = 0; i < n; ++i) {
                std::string s = l.text();
                if (s != "undefined" && !nlohmann::json::accept(s)) throw Beschaedigt("kein JSON");
                inhalt.elemente.push_back(std::move(s));
            }
            break;
        }
        case Inhaltsart::Binaer: {
            const auto b = l.bytes();
            inhalt.wert.assign(b.begin(), b.end());
            break;
        }
        case Inhaltsart::Text: inhalt.text = text::nach_utf16(l.text()); break;
        case Inhaltsart::Einbettung: inhalt.wert = liesJson(l); break;
        case Inhaltsart::Format:
            inhalt.schluessel = l.text();
            inhalt.wert = liesJson(l);
            break;
        case Inhaltsart::Typ:
            inhalt.typart = l.zahl();
            if (inhalt.typart > 6) throw Beschaedigt("unbekannter Typ");
            // XML elements and hooks carry their name.
            if (inhalt.typart == 3 || inhalt.typart == 5) inhalt.schluessel = l.text();
            break;
        case Inhaltsart::Beliebig: {
            const std::uint64_t n = l.zahl();
            for (std::uint64_t i = 0; i < n; ++i) inhalt.elemente.push_back(liesRohWert(l));
            break;
        }
        case Inhaltsart::Dokument:
            inhalt.schluessel = l.text();
            inhalt.wert = liesRohWert(l);
            break;
        default: throw Beschaedigt("unbekannter Inhalt");
    }
}

void schreibeInhalt(Schreiber& s, const Inhalt& inhalt, std::uint64_t ab) {
    switch (inhalt.art) {
        case Inhaltsart::Geloescht: s.zahl(inhalt.geloescht - ab); break;
        case Inhaltsart::Json:
            s.zahl(inhalt.elemente.size() - ab);
            for (std::size_t i = ab; i < inhalt.elemente.size(); ++i) s.text(inhalt.elemente[i]);
            break;
        case Inhaltsart::Binaer:
            s.zahl(inhalt.wert.size());
            s.roh(reinterpret_cast<const std::uint8_t*>(inhalt.wert.data()), inhalt.wert.size());
            break;
        case Inhaltsart::Text: s.text(text::nach_utf8(inhalt.text.substr(ab))); break;
        case Inhaltsart::Einbettung: s.text(inhalt.wert); break;
        case Inhaltsart::Format:
            s.text(inhalt.schluessel);
            s.text(inhalt.wert);
            break;
        case Inhaltsart::Typ:
            s.zahl(inhalt.typart);
            if (inhalt.typart == 3 || inhalt.typart == 5) s.text(inhalt.schluessel);
            break;
        case Inhaltsart::Beliebig:
            s.zahl(inhalt.elemente.size() - ab);
            for (std::size_t i = ab; i < inhalt.elemente.size(); ++i)
                s.roh(reinterpret_cast<const std::uint8_t*>(inhalt.elemente[i].data()), inhalt.elemente[i].size());
            break;
        case Inhaltsart::Dokument:
            s.text(inhalt.schluessel);
            s.roh(reinterpret_cast<const std::uint8_t*>(inhalt.wert.data()), inhalt.wert.size());
            break;
    }
}

Aktualisierung liesAktualisierung(const std::vector<std::uint8_t>& daten) {
    Leser l(daten);
    Aktualisierung a;
    const std::uint64_t clients = l.zahl();
    for (std::uint64_t c = 0; c < clients; ++c) {
        const std::uint64_t anzahl = l.zahl();
        const std::uint64_t client = l.zahl();
        std::uint64_t clock = l.zahl();
        // Every struct takes at least two bytes.
        if (anzahl > l.rest() / 2) throw Beschaedigt("zu viele Strukturen");
        auto& liste = a.strukturen[client];
        for (std::uint64_t i = 0; i < anzahl; ++i) {
            Struktur s;
            s.id = {client, clock};
            const std::uint8_t info = l.byte();
            const std::uint8_t art = info & 0x1F;
            if (art == 0 || art == 10) {
                s.art = art == 0 ? Strukturart::Gc : Strukturart::Luecke;
                s.laenge = l.zahl();
            } else {
                s.art = Strukturart::Eintrag;
                if (info & 0x80) s.herkunft = liesKennung(l);
                if (info & 0x40) s.rechteHerkunft = liesKennung(l);
                if ((info & 0xC0) == 0) {
                    // Without origins the item names its parent itself.
                    if (l.zahl() == 1) {
                        s.elternName = l.text();
                    } else {
                        s.elternKennung = liesKennung(l);
                    }
                    if (info & 0x20) s.unterschluessel = l.text();
                }
                if (art > 9) throw Beschaedigt("unbekannter Inhalt");
                liesInhalt(l, static_cast<Inhaltsart>(art), s.inhalt);
                s.laenge = s.inhalt.laenge();
            }
            if (s.laenge == 0 || s.laenge > hoechsteZahl - clock) throw Beschaedigt("Länge");
            clock += s.laenge;
            liste.push_back(std::move(s));
        }
    }
    for (auto& [client, liste] : a.strukturen) {
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Struktur& x, const Struktur& y) { return x.id.clock < y.id.clock; });
    }
    a.loeschungen = Loeschmenge::lies(l);
    if (!l.amEnde()) throw Beschaedigt("Bytes übrig");
    return a;
}

}  // namespace rechenkern::urheber

// Undoing a sheet change from its change record: the test whether a sheet
// the change altered has been altered again since, and the restore of texts,
// deletion marks, sheet notes, keywords, margin-note anchors, places and
// ranks. There is no redo.
#include "LesewerftKern/Bibliothek/Blattwiederherstellung.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace LesewerftKern {

namespace {

// A record may name a sheet twice; the first occurrence counts.
QHash<QString, const Textblatt*> nachKennung(const std::vector<Textblatt>& blaetter) {
    QHash<QString, const Textblatt*> index;
    for (const Textblatt& t : blaetter)
        if (!index.contains(t.id)) index.insert(t.id, &t);
    return index;
}

QSet<QString> alsMenge(const QStringList& namen) { return QSet<QString>(namen.begin(), namen.end()); }

bool textGeaendert(const Textblatt& a, const Textblatt& b) {
    return a.markdown != b.markdown || a.geloescht != b.geloescht;
}

std::optional<Textblatt> zeile(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Textblatt::ausZeile(a);
}

void merkeWiederPlatz(std::vector<Platz>& plaetze, const Platz& platz) {
    if (std::find(plaetze.begin(), plaetze.end(), platz) == plaetze.end()) plaetze.push_back(platz);
}

void setzeSchlagwoerterZurueck(Verbindung& v, const std::vector<Schlagwortwechsel>& wechsel) {
    for (const Schlagwortwechsel& s : wechsel) {
        // Keywords given or taken since belong to a later change: leave them.
        if (alsMenge(schlagwoerterVon(v, s.blatt)) != alsMenge(s.nachher)) continue;
        v.fuehreAus("DELETE FROM blattschlagwort WHERE blatt_id = ?", s.blatt);
        for (const QString& name : s.vorher)
            v.fuehreAus("INSERT INTO blattschlagwort (blatt_id, name) VALUES (?, ?)", s.blatt, name);
    }
}

// Whether the sheet carries a margin note the record does not know: one
// written or moved there since the change.
bool hatNeueNotiz(Verbindung& v, const QString& blatt, const QSet<QString>& bekannte) {
    auto a = v.anweisung("SELECT id FROM textblatt_notiz WHERE textblatt_id = ?");
    a.mit(blatt);
    while (a.schritt())
        if (!bekannte.contains(a.text(0))) return true;
    return false;
}

}  // namespace

std::optional<Textblatt> seitherGeaendert(Verbindung& v, const Blattwechsel& wechsel) {
    const auto vorher = nachKennung(wechsel.vorher);
    const auto nachher = nachKennung(wechsel.nachher);
    QHash<QString, QSet<QString>> schlagwoerterNachher;
    for (const Schlagwortwechsel& s : wechsel.schlagwortwechsel)
        if (!schlagwoerterNachher.contains(s.blatt)) schlagwoerterNachher.insert(s.blatt, alsMenge(s.nachher));
    QSet<QString> notizen;
    for (const Randnotiz& n : wechsel.notizen) notizen.insert(n.id);

    for (const Textblatt& n : wechsel.nachher) {
        if (nachher.value(n.id) != &n) continue;
        const Textblatt* alt = vorher.value(n.id);
        const bool angelegt = alt == nullptr;
        const bool text = angelegt || textGeaendert(*alt, n);
        const bool anmerkung = !angelegt && alt->anmerkung != n.anmerkung;
        // Changes of place, rank, material flag or keywords alone never
        // block an undo.
        if (!text && !anmerkung) continue;
        const std::optional<Textblatt> jetzt = zeile(v, n.id);
        if (!jetzt) return n;
        if (text && textGeaendert(*jetzt, n)) return jetzt;
        if (anmerkung && jetzt->anmerkung != n.anmerkung) return jetzt;
        if (angelegt && (jetzt->anmerkung != n.anmerkung || jetzt->ziel != n.ziel ||
                         alsMenge(schlagwoerterVon(v, n.id)) != schlagwoerterNachher.value(n.id)))
            return jetzt;
        // The undo deletes a created sheet for good, and its margin notes
        // with it: a note written on it since would be lost.
        if (angelegt && hatNeueNotiz(v, n.id, notizen)) return jetzt;
    }
    return std::nullopt;
}

bool Bibliothek::stelleWiederHer(Verbindung& v, const Blattwechsel& wechsel) {
    if (seitherGeaendert(v, wechsel)) return false;

    setzeSchlagwoerterZurueck(v, wechsel.schlagwortwechsel);
    for (const Randnotiz& notiz : wechsel.notizen)
        v.fuehreAus("UPDATE textblatt_notiz SET textblatt_id = ?, stelle = ? WHERE id = ?", notiz.blatt,
                    notiz.stelle, notiz.id);

    std::vector<Platz> plaetze;
    for (const Textblatt& t : wechsel.vorher) merkeWiederPlatz(plaetze, platzVon(t));
    for (const Textblatt& t : wechsel.nachher) merkeWiederPlatz(plaetze, platzVon(t));

    const auto vorher = nachKennung(wechsel.vorher);
    const auto nachher = nachKennung(wechsel.nachher);
    for (const Textblatt& n : wechsel.nachher) {
        if (nachher.value(n.id) != &n) continue;
        if (const Textblatt* alt = vorher.value(n.id)) {
            if (textGeaendert(*alt, n))
                v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ?, geloescht = ? WHERE id = ?",
                            alt->markdown, alt->geaendert, alt->geloescht, n.id);
            continue;
        }
        // Created by the change: it goes for good, not into the trash. Its
        // place may have changed since, and that place closes its gap too.
        if (const auto jetzt = zeile(v, n.id)) {
            merkeWiederPlatz(plaetze, platzVon(*jetzt));
            v.fuehreAus("DELETE FROM textblatt WHERE id = ?", n.id);
        }
    }
    for (const Textblatt& n : wechsel.nachher) {
        const Textblatt* alt = vorher.value(n.id);
        if (alt && nachher.value(n.id) == &n && alt->anmerkung != n.anmerkung)
            v.fuehreAus("UPDATE textblatt SET anmerkung = ? WHERE id = ?", alt->anmerkung, n.id);
    }

    if (wechsel.vorher.empty() && wechsel.nachher.empty()) return true;

    const QString projekt = (wechsel.vorher.empty() ? wechsel.nachher : wechsel.vorher).front().projektId;
    const std::vector<Textblatt> liste = lebende(v, projekt);
    QHash<QString, const Textblatt*> lebend;
    for (const Textblatt& t : liste) lebend.insert(t.id, &t);

    // A sheet moved again since the change, or put into the trash, stays
    // where it is now.
    std::vector<const Textblatt*> zurueck;
    QSet<QString> zurueckKennungen;
    for (const Textblatt& alt : wechsel.vorher) {
        if (vorher.value(alt.id) != &alt) continue;
        const Textblatt* jetzt = lebend.value(alt.id);
        if (!jetzt) continue;
        const Textblatt* danach = nachher.value(alt.id);
        if (platzVon(*jetzt) != platzVon(danach ? *danach : alt)) continue;
        zurueck.push_back(&alt);
        zurueckKennungen.insert(alt.id);
    }

    for (const Platz& platz : plaetze) {
        std::vector<const Textblatt*> alte;
        for (const Textblatt* alt : zurueck)
            if (platzVon(*alt) == platz) alte.push_back(alt);
        std::stable_sort(alte.begin(), alte.end(),
                         [](const Textblatt* a, const Textblatt* b) { return a->rang < b->rang; });
        std::vector<Textblatt> reihe;
        for (const Textblatt* alt : alte) reihe.push_back(*lebend.value(alt->id));
        for (const Textblatt& t : liste)
            if (platzVon(t) == platz && !zurueckKennungen.contains(t.id)) reihe.push_back(t);
        schreibeRaenge(v, reihe, platz.bereich, platz.lage);
    }

    // After the rank writer, which clears the flag of set-aside sheets.
    for (const Textblatt* alt : zurueck) {
        const Textblatt* danach = nachher.value(alt->id);
        if (danach && danach->material != alt->material)
            v.fuehreAus("UPDATE textblatt SET material = ? WHERE id = ?", alt->material, alt->id);
    }

    v.fuehreAus("UPDATE bereich SET geloescht = NULL WHERE projekt_id = ? AND geloescht IS NOT NULL\n"
                "  AND id IN (SELECT bereich_id FROM textblatt WHERE projekt_id = ? AND geloescht IS NULL)",
                projekt, projekt);
    return true;
}

bool Bibliothek::stelleWiederHer(const Blattwechsel& wechsel) {
    return schreibe([&](Verbindung& v) { return stelleWiederHer(v, wechsel); });
}

std::optional<Textblatt> Bibliothek::geaendertesBlatt(const Blattwechsel& wechsel) {
    return lies([&](Verbindung& v) { return seitherGeaendert(v, wechsel); });
}

}  // namespace LesewerftKern

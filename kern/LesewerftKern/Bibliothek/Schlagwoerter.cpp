#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

void sortiereDeutsch(QStringList& liste) { std::stable_sort(liste.begin(), liste.end(), deutschVor); }

QHash<QString, QStringList> gruppiert(Anweisung& a) {
    QHash<QString, QStringList> gruppen;
    while (a.schritt()) gruppen[a.text(0)] << a.text(1);
    for (auto it = gruppen.begin(); it != gruppen.end(); ++it) sortiereDeutsch(it.value());
    return gruppen;
}

QString spelling(Verbindung& v, const QString& sauber) { return gespeichert(v, sauber).value_or(sauber); }

}  // namespace

QString Bibliothek::vergib(const QString& schlagwort, const QStringList& an) {
    const QString sauber = bereinigt(schlagwort);
    if (sauber.isEmpty()) throw LeeresSchlagwort();
    return schreibe([&](Verbindung& v) {
        const QString name = spelling(v, sauber);
        for (const QString& id : an) v.fuehreAus("INSERT OR IGNORE INTO schlagwort (quelle_id, name) VALUES (?, ?)", id, name);
        return name;
    });
}

QString Bibliothek::vergibBlaettern(const QString& schlagwort, const QStringList& anBlaetter) {
    const QString sauber = bereinigt(schlagwort);
    if (sauber.isEmpty()) throw LeeresSchlagwort();
    return schreibe([&](Verbindung& v) {
        const QString name = spelling(v, sauber);
        for (const QString& id : anBlaetter)
            v.fuehreAus("INSERT OR IGNORE INTO blattschlagwort (blatt_id, name) VALUES (?, ?)", id, name);
        return name;
    });
}

QStringList Bibliothek::nimm(const QString& schlagwort, const QStringList& von) {
    const QString sauber = bereinigt(schlagwort);
    return schreibe([&](Verbindung& v) {
        QStringList verloren;
        const std::optional<QString> name = gespeichert(v, sauber);
        if (!name) return verloren;
        for (const QString& id : von) {
            v.fuehreAus("DELETE FROM schlagwort WHERE quelle_id = ? AND name = ?", id, *name);
            if (v.geaenderteZeilen() > 0) verloren << id;
        }
        return verloren;
    });
}

QStringList Bibliothek::nimmVonBlaettern(const QString& schlagwort, const QStringList& vonBlaettern) {
    const QString sauber = bereinigt(schlagwort);
    return schreibe([&](Verbindung& v) {
        QStringList verloren;
        const std::optional<QString> name = gespeichert(v, sauber);
        if (!name) return verloren;
        for (const QString& id : vonBlaettern) {
            v.fuehreAus("DELETE FROM blattschlagwort WHERE blatt_id = ? AND name = ?", id, *name);
            if (v.geaenderteZeilen() > 0) verloren << id;
        }
        return verloren;
    });
}

QHash<QString, QStringList> Bibliothek::schlagwoerter(const QStringList& quellen) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT quelle_id, name FROM schlagwort WHERE quelle_id IN (SELECT value FROM json_each(?))");
        a.mit(jsonListe(quellen));
        return gruppiert(a);
    });
}

QHash<QString, QStringList> Bibliothek::blattschlagwoerter(const QString& projekt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT s.blatt_id, s.name FROM blattschlagwort s JOIN textblatt t ON t.id = s.blatt_id\n"
                             "WHERE t.projekt_id = ? AND t.geloescht IS NULL");
        a.mit(projekt);
        return gruppiert(a);
    });
}

QStringList Bibliothek::alleSchlagwoerter() {
    return lies([&](Verbindung& v) {
        QStringList namen;
        auto a = v.anweisung(
            "SELECT name FROM schlagwort WHERE quelle_id IN (SELECT id FROM quelle WHERE geloescht IS NULL)\n"
            "UNION SELECT name FROM blattschlagwort WHERE blatt_id IN (SELECT id FROM textblatt WHERE geloescht IS NULL)");
        while (a.schritt()) namen << a.text(0);
        sortiereDeutsch(namen);
        return namen;
    });
}

QStringList Bibliothek::schlagwortreihe() {
    return lies([&](Verbindung& v) {
        QStringList namen;
        auto a = v.anweisung(
            "SELECT name FROM (SELECT name, 0 AS art, MIN(rowid) AS stelle FROM schlagwort GROUP BY name\n"
            "  UNION ALL SELECT name, 1, MIN(rowid) FROM blattschlagwort WHERE name NOT IN (SELECT name FROM schlagwort) "
            "GROUP BY name)\n"
            "ORDER BY art, stelle");
        while (a.schritt()) namen << a.text(0);
        return namen;
    });
}

QHash<QString, Schlagwortfarbe> Bibliothek::farben() {
    return lies([&](Verbindung& v) {
        QHash<QString, Schlagwortfarbe> karte;
        auto a = v.anweisung("SELECT name, farbe FROM schlagwortfarbe");
        // A colour this program does not know (say, from another device's
        // newer version) is left out.
        while (a.schritt())
            if (auto f = Schlagwortfarben::ausRawValue(a.text(1))) karte.insert(a.text(0), *f);
        return karte;
    });
}

void Bibliothek::setzeFarbe(Schlagwortfarbe farbe, const QString& schlagwort) {
    const QString sauber = bereinigt(schlagwort);
    if (sauber.isEmpty()) throw LeeresSchlagwort();
    schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO schlagwortfarbe (name, farbe) VALUES (?, ?)\n"
                    "ON CONFLICT (name) DO UPDATE SET farbe = excluded.farbe",
                    spelling(v, sauber), Schlagwortfarben::rawValue(farbe));
    });
}

void Bibliothek::notiere(const QString& notiz, const QString& quelle) {
    schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE quelle SET notiz = ? WHERE id = ?", notiz, quelle); });
}

}  // namespace LesewerftKern

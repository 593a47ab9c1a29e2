#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QJsonArray>
#include <QJsonDocument>

namespace LesewerftKern {

namespace {

QString gekuerzt(const QString& titel) { return titel.trimmed(); }

// The ids as one JSON array, so that any number of rows goes in one
// statement with one bound parameter.
QString alsListe(const QStringList& kennungen) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kennungen)).toJson(QJsonDocument::Compact));
}

void sichereKarte(LesewerftKern::Verbindung& v, const Leinwaende::Karte& k) {
    v.fuehreAus("UPDATE karte SET leinwand_id = ?, art = ?, bezug = ?, text = ?, x = ?, y = ?, breite = ?, hoehe = ? "
                "WHERE id = ?",
                k.leinwandId, Leinwaende::Kartenarten::rawValue(k.art), k.bezug, k.text, k.x, k.y, k.breite, k.hoehe, k.id);
    if (v.geaenderteZeilen() > 0) return;
    v.fuehreAus("INSERT INTO karte (id, leinwand_id, art, bezug, text, x, y, breite, hoehe) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                k.id, k.leinwandId, Leinwaende::Kartenarten::rawValue(k.art), k.bezug, k.text, k.x, k.y, k.breite, k.hoehe);
}

void sicherePfeil(LesewerftKern::Verbindung& v, const Leinwaende::Verbindung& p) {
    v.fuehreAus("UPDATE verbindung SET leinwand_id = ?, von = ?, nach = ?, art = ? WHERE id = ?", p.leinwandId, p.von,
                p.nach, Leinwaende::Verbindungsarten::rawValue(p.art), p.id);
    if (v.geaenderteZeilen() > 0) return;
    v.fuehreAus("INSERT INTO verbindung (id, leinwand_id, von, nach, art) VALUES (?, ?, ?, ?, ?)", p.id, p.leinwandId,
                p.von, p.nach, Leinwaende::Verbindungsarten::rawValue(p.art));
}

template <class T>
QHash<QString, const T*> nachKennungDerLeinwand(const std::vector<T>& liste) {
    QHash<QString, const T*> index;
    for (const T& e : liste)
        if (!index.contains(e.id)) index.insert(e.id, &e);
    return index;
}

template <class T>
QStringList fehlende(const std::vector<T>& alt, const std::vector<T>& neu) {
    QSet<QString> bleiben;
    for (const T& e : neu) bleiben.insert(e.id);
    QStringList weg;
    for (const T& e : alt)
        if (!bleiben.contains(e.id)) weg << e.id;
    return weg;
}

}  // namespace

std::vector<Leinwaende::Leinwand> Bibliothek::leinwaende(const QString& projekt) {
    return lies([&](LesewerftKern::Verbindung& v) {
        std::vector<Leinwaende::Leinwand> liste;
        auto a = v.anweisung("SELECT id, projekt_id, titel, rang FROM leinwand WHERE projekt_id = ? ORDER BY rang");
        a.mit(projekt);
        while (a.schritt()) liste.push_back(Leinwaende::Leinwand::ausZeile(a));
        return liste;
    });
}

Leinwaende::Leinwand Bibliothek::legeLeinwandAn(const QString& projekt, const QString& titel) {
    return schreibe([&](LesewerftKern::Verbindung& v) {
        Leinwaende::Leinwand l;
        l.rang = v.ganzzahl("SELECT coalesce(max(rang) + 1, 0) FROM leinwand WHERE projekt_id = ?", projekt).value_or(0);
        l.id = neueKennung();
        l.projektId = projekt;
        l.titel = gekuerzt(titel);
        v.fuehreAus("INSERT INTO leinwand (id, projekt_id, titel, rang) VALUES (?, ?, ?, ?)", l.id, l.projektId, l.titel,
                    l.rang);
        return l;
    });
}

void Bibliothek::benenneLeinwand(const QString& leinwand, const QString& titel) {
    schreibe([&](LesewerftKern::Verbindung& v) {
        v.fuehreAus("UPDATE leinwand SET titel = ? WHERE id = ?", gekuerzt(titel), leinwand);
    });
}

void Bibliothek::loescheLeinwand(const QString& leinwand) {
    schreibe([&](LesewerftKern::Verbindung& v) { v.fuehreAus("DELETE FROM leinwand WHERE id = ?", leinwand); });
}

Leinwaende::Leinwandinhalt Bibliothek::inhalt(const QString& leinwand) {
    return lies([&](LesewerftKern::Verbindung& v) {
        Leinwaende::Leinwandinhalt inhalt;
        auto k = v.anweisung("SELECT id, leinwand_id, art, bezug, text, x, y, breite, hoehe FROM karte "
                             "WHERE leinwand_id = ? ORDER BY rowid");
        k.mit(leinwand);
        while (k.schritt()) inhalt.karten.push_back(Leinwaende::Karte::ausZeile(k));
        auto p = v.anweisung("SELECT id, leinwand_id, von, nach, art FROM verbindung WHERE leinwand_id = ?");
        p.mit(leinwand);
        while (p.schritt()) inhalt.verbindungen.push_back(Leinwaende::Verbindung::ausZeile(p));
        return inhalt;
    });
}

void Bibliothek::gleiche(const Leinwaende::Leinwandinhalt& alt, const Leinwaende::Leinwandinhalt& neu) {
    const auto alteKarten = nachKennungDerLeinwand(alt.karten);
    const auto altePfeile = nachKennungDerLeinwand(alt.verbindungen);
    const QStringList pfeileWeg = fehlende(alt.verbindungen, neu.verbindungen);
    const QStringList kartenWeg = fehlende(alt.karten, neu.karten);
    std::vector<const Leinwaende::Karte*> karten;
    for (const Leinwaende::Karte& k : neu.karten) {
        const Leinwaende::Karte* vorher = alteKarten.value(k.id);
        if (!vorher || !(*vorher == k)) karten.push_back(&k);
    }
    std::vector<const Leinwaende::Verbindung*> pfeile;
    for (const Leinwaende::Verbindung& p : neu.verbindungen) {
        const Leinwaende::Verbindung* vorher = altePfeile.value(p.id);
        if (!vorher || !(*vorher == p)) pfeile.push_back(&p);
    }
    // Nothing changed: no transaction, no statement.
    if (pfeileWeg.isEmpty() && kartenWeg.isEmpty() && karten.empty() && pfeile.empty()) return;
    schreibe([&](LesewerftKern::Verbindung& v) {
        if (!pfeileWeg.isEmpty())
            v.fuehreAus("DELETE FROM verbindung WHERE id IN (SELECT value FROM json_each(?))", alsListe(pfeileWeg));
        if (!kartenWeg.isEmpty())
            v.fuehreAus("DELETE FROM karte WHERE id IN (SELECT value FROM json_each(?))", alsListe(kartenWeg));
        for (const Leinwaende::Karte* k : karten) sichereKarte(v, *k);
        for (const Leinwaende::Verbindung* p : pfeile) sicherePfeil(v, *p);
    });
}

}  // namespace LesewerftKern

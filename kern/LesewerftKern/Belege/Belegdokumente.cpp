#include "LesewerftKern/Belege/Belegdokumente.hpp"

#include "LesewerftKern/Quellen/GehalteneQuellen.hpp"

#include <QSet>

namespace LesewerftKern {

namespace {

// A merge chain longer than this (or one that loops) ends where it is.
constexpr int kHoechstensSchritte = 10;

struct Quellzeile {
    QString id;
    QString cslJson;
    bool zurueckgezogen = false;
    bool geloescht = false;
    std::optional<QString> zusammengefuehrtIn;
};

std::optional<Quellzeile> quellzeile(Verbindung& v, const QString& id) {
    auto a = v.anweisung(
        "SELECT id, csl_json, zurueckgezogen, geloescht, zusammengefuehrt_in FROM quelle WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    Quellzeile z;
    z.id = a.text(0);
    z.cslJson = a.text(1);
    z.zurueckgezogen = a.ganzzahl(2) != 0;
    z.geloescht = !a.istNull(3);
    if (!a.istNull(4)) z.zusammengefuehrtIn = a.text(4);
    return z;
}

std::optional<QString> textquellenfeld(Verbindung& v, const char* sql, const QString& key) {
    auto a = v.anweisung(sql);
    a.mit(key);
    if (!a.schritt() || a.istNull(0)) return std::nullopt;
    return a.text(0);
}

Belegdokument dokument(const std::vector<const Textblatt*>& blaetter,
                       const QHash<QString, std::vector<Rechenkern::Beleg>>& belege,
                       const std::optional<QString>& bereich) {
    Belegdokument d;
    d.bereich = bereich;
    for (const Textblatt* t : blaetter) {
        const auto it = belege.constFind(t->id);
        if (it == belege.constEnd()) continue;
        for (std::size_t i = 0; i < it->size(); ++i) {
            d.stellen.push_back(Belegstelle{t->id, static_cast<int>(i)});
            d.belege.push_back((*it)[i]);
        }
    }
    return d;
}

}  // namespace

std::vector<Belegdokument> belegdokumente(const std::vector<Textblatt>& blaetter,
                                          const QHash<QString, std::vector<Rechenkern::Beleg>>& belege) {
    const std::vector<Textblatt> reihe = listenreihe(blaetter);
    QStringList bereiche;
    for (const Textblatt& t : reihe)
        if (t.bereichId && !bereiche.contains(*t.bereichId)) bereiche << *t.bereichId;

    std::vector<Belegdokument> dokumente;
    for (const QString& bereich : bereiche) {
        std::vector<const Textblatt*> teil;
        for (const Lage lage : {Lage::vorn, Lage::haupt, Lage::anhang})
            for (const Textblatt& t : reihe)
                if (t.bereichId == bereich && t.lage == lage && !t.material) teil.push_back(&t);
        Belegdokument d = dokument(teil, belege, bereich);
        if (!d.stellen.empty()) dokumente.push_back(std::move(d));
    }
    std::vector<const Textblatt*> seite;
    for (const Textblatt& t : reihe)
        if (t.material || t.lage == Lage::ablage) seite.push_back(&t);
    Belegdokument d = dokument(seite, belege, std::nullopt);
    if (!d.stellen.empty()) dokumente.push_back(std::move(d));
    return dokumente;
}

QHash<QString, Belegquelle> belegquellen(Verbindung& v, const QStringList& kennungen,
                                         const std::optional<QString>& projekt) {
    QHash<QString, Belegquelle> ergebnis;
    for (const QString& key : kennungen) {
        if (ergebnis.contains(key)) continue;
        std::optional<Quellzeile> q = quellzeile(v, key);
        if (!q)
            if (auto behalten = textquellenfeld(v, "SELECT behalten_in FROM textquelle WHERE quelle_id = ?", key))
                q = quellzeile(v, *behalten);
        if (q) {
            for (int n = 0; n < kHoechstensSchritte && q->zusammengefuehrtIn; ++n) {
                std::optional<Quellzeile> weiter = quellzeile(v, *q->zusammengefuehrtIn);
                if (!weiter) break;
                q = std::move(weiter);
            }
            Belegzustand zustand = Belegzustand::nur(Belegzustand::ausserhalb);
            if (q->geloescht) {
                zustand = Belegzustand::nur(Belegzustand::papierkorb);
            } else if (projekt) {
                auto a = v.anweisung("SELECT sichtung FROM zuordnung WHERE projekt_id = ? AND quelle_id = ?");
                a.mit(*projekt, q->id);
                if (a.schritt() && !a.istNull(0))
                    if (auto s = Sichtungen::ausRawValue(a.text(0))) zustand = Belegzustand::imProjektMit(*s);
            }
            ergebnis.insert(key, Belegquelle{key, q->id, q->cslJson, zustand, q->zurueckgezogen});
            continue;
        }
        if (auto kopie = textquellenfeld(v, "SELECT csl_json FROM textquelle WHERE quelle_id = ?", key))
            ergebnis.insert(key, Belegquelle{key, std::nullopt, *kopie, Belegzustand::nur(Belegzustand::kopie), false});
        else
            ergebnis.insert(key, Belegquelle{key, std::nullopt, std::nullopt, Belegzustand::nur(Belegzustand::unbekannt),
                                             false});
    }
    return ergebnis;
}

std::set<QString> belegteKennungen(Verbindung& v) {
    std::set<QString> keys;
    auto a = v.anweisung("SELECT markdown FROM textblatt");
    while (a.schritt())
        for (const std::string& k : Rechenkern::belegteKennungen(a.text(0).toStdString()))
            keys.insert(QString::fromStdString(k));
    return keys;
}

QHash<QString, int> gehalteneBlaetter(Verbindung& v, const QStringList& quellen) {
    std::vector<std::vector<QString>> zeilen;
    std::set<QString> alle;
    {
        auto a = v.anweisung("SELECT markdown FROM textblatt");
        while (a.schritt()) {
            zeilen.push_back(gehalteneKennungen(a.text(0)));
            alle.insert(zeilen.back().begin(), zeilen.back().end());
        }
    }
    const QHash<QString, std::set<QString>> stellvertreter = behaltene(alle, v);
    const QSet<QString> gefragt(quellen.begin(), quellen.end());
    QHash<QString, int> zahl;
    for (const std::vector<QString>& keys : zeilen) {
        std::set<QString> gehalten(keys.begin(), keys.end());
        for (const QString& k : keys)
            if (auto it = stellvertreter.constFind(k); it != stellvertreter.constEnd())
                gehalten.insert(it->begin(), it->end());
        for (const QString& id : gehalten)
            if (gefragt.contains(id)) ++zahl[id];
    }
    return zahl;
}

}  // namespace LesewerftKern

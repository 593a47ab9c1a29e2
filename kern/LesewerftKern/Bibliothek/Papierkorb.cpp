// The source trash: soft deletion, putting back, deleting for good and
// emptying. A source that a sheet still cites keeps working after it is
// gone through its kept entry in `textquelle`; emptying the trash leaves
// every cited source, and what its merges lead to, in place. Files are put
// away only after the database work is committed.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Quellen/GehalteneQuellen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDir>

namespace LesewerftKern {

namespace {

constexpr int kHoechstensSchritteImPapierkorb = 10;

std::vector<Quelle> quellenMit(Verbindung& v, const char* sql, const QStringList& ids) {
    std::vector<Quelle> liste;
    if (ids.isEmpty()) return liste;
    auto a = v.anweisung(sql);
    a.mit(jsonListe(ids));
    while (a.schritt()) liste.push_back(Quelle::ausZeile(a));
    return liste;
}

// The keeper of a source: the end of its merge chain, at most ten moves.
QString bewahrer(Verbindung& v, const Quelle& q) {
    QString jetzt = q.id;
    std::optional<QString> weiter = q.zusammengefuehrtIn;
    for (int n = 0; n < kHoechstensSchritteImPapierkorb && weiter; ++n) {
        auto a = v.anweisung("SELECT zusammengefuehrt_in FROM quelle WHERE id = ?");
        a.mit(*weiter);
        if (!a.schritt()) break;
        jetzt = *weiter;
        weiter = a.istNull(0) ? std::nullopt : std::optional<QString>(a.text(0));
    }
    return jetzt;
}

std::optional<QString> zielVon(Verbindung& v, const Quelle& q) {
    const QString k = bewahrer(v, q);
    return k == q.id ? std::nullopt : std::optional<QString>(k);
}

}  // namespace

void Bibliothek::loesche(const QuellenIds& ids) {
    const QStringList quellen = ids.texte();
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET geloescht = ? WHERE geloescht IS NULL AND id IN (SELECT value FROM json_each(?))",
                    jetzt, jsonListe(quellen));
    });
}

void Bibliothek::loesche(const QuellenId& quelle) { loesche(QuellenIds(QStringList{quelle})); }

void Bibliothek::legeZurueck(const QStringList& quellen) {
    schreibe([&](Verbindung& v) {
        const QString ids = jsonListe(quellen);
        v.fuehreAus("UPDATE quelle SET geloescht = NULL, zusammengefuehrt_in = NULL\n"
                    "WHERE id IN (SELECT value FROM json_each(?))",
                    ids);
        v.fuehreAus("DELETE FROM zusammenfuehrung WHERE weggelegt_id IN (SELECT value FROM json_each(?))", ids);
    });
}

void Bibliothek::loescheMitVerweisen(const std::vector<Quelle>& quellen, Verbindung& v) {
    QStringList ids;
    for (const Quelle& q : quellen) {
        const std::optional<QString> ziel = zielVon(v, q);
        v.fuehreAus("UPDATE quelle SET zusammengefuehrt_in = ? WHERE zusammengefuehrt_in = ?", ziel, q.id);
        v.fuehreAus("UPDATE textquelle SET behalten_in = ? WHERE behalten_in = ?", ziel, q.id);
        ids << q.id;
    }
    if (!ids.isEmpty()) v.fuehreAus("DELETE FROM quelle WHERE id IN (SELECT value FROM json_each(?))", jsonListe(ids));
}

void Bibliothek::raeumeAnhaengeWeg(const QStringList& ids) {
    if (ids.isEmpty()) return;
    nachDemZug([this, ids] {
        const QDir anhaenge(anhaenge_);
        for (const QString& id : ids) {
            raeumeWeg(anhaenge.filePath(id + QStringLiteral(".pdf")));
            raeumeWeg(anhaenge.filePath(id));
        }
    });
}

void Bibliothek::loescheEndgueltig(const QStringList& quellen, const QDateTime& jetzt) {
    const QStringList weg = schreibe([&](Verbindung& v) {
        const std::vector<Quelle> imKorb = quellenMit(
            v, "SELECT * FROM quelle WHERE geloescht IS NOT NULL AND id IN (SELECT value FROM json_each(?)) ORDER BY rowid",
            quellen);
        const std::set<QString> gehalten = gehalteneKennungen(v);
        QStringList ids;
        for (const Quelle& q : imKorb) {
            ids << q.id;
            if (!gehalten.count(q.id)) continue;
            v.fuehreAus("INSERT INTO textquelle (quelle_id, csl_json, geloescht, behalten_in) VALUES (?, ?, ?, ?)\n"
                        "ON CONFLICT (quelle_id) DO UPDATE SET csl_json = excluded.csl_json,\n"
                        "  geloescht = excluded.geloescht, behalten_in = excluded.behalten_in",
                        q.id, q.cslJson, jetzt, zielVon(v, q));
        }
        loescheMitVerweisen(imKorb, v);
        return ids;
    });
    raeumeAnhaengeWeg(weg);
}

std::vector<Quelle> Bibliothek::papierkorb() {
    return lies([](Verbindung& v) {
        std::vector<Quelle> liste;
        auto a = v.anweisung("SELECT * FROM quelle WHERE geloescht IS NOT NULL ORDER BY geloescht DESC, rowid DESC");
        while (a.schritt()) liste.push_back(Quelle::ausZeile(a));
        return liste;
    });
}

int Bibliothek::leerePapierkorb(const QDateTime& vor) {
    const QStringList weg = schreibe([&](Verbindung& v) {
        std::set<QString> gehalten = gehalteneKennungen(v);
        for (const auto& mitgehalten : behaltene(gehalten, v)) gehalten.insert(mitgehalten.begin(), mitgehalten.end());

        QStringList ids;
        auto a = v.anweisung("SELECT id FROM quelle WHERE geloescht < ?");
        a.mit(vor);
        while (a.schritt()) {
            QString id = a.text(0);
            if (!gehalten.count(id)) ids << std::move(id);
        }
        // Fetched in the order of the ids, so that re-pointing follows it.
        std::vector<Quelle> quellen;
        for (const QString& id : ids) {
            auto q = v.anweisung("SELECT * FROM quelle WHERE id = ?");
            q.mit(id);
            if (q.schritt()) quellen.push_back(Quelle::ausZeile(q));
        }
        loescheMitVerweisen(quellen, v);
        v.fuehreAus("DELETE FROM bereich WHERE geloescht < ? AND id NOT IN "
                    "(SELECT bereich_id FROM textblatt WHERE bereich_id IS NOT NULL)",
                    vor);
        return ids;
    });
    raeumeAnhaengeWeg(weg);
    return static_cast<int>(weg.size());
}

}  // namespace LesewerftKern

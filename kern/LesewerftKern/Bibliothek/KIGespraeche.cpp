#include "LesewerftKern/Bibliothek/KIGespraeche.hpp"

#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <limits>

namespace LesewerftKern {

namespace {

std::optional<QString> kiGespraechQuelle(const KIGegenstand& g) {
    return g.art == KIGegenstand::quelle ? std::optional(g.id) : std::nullopt;
}
std::optional<QString> kiGespraechBlatt(const KIGegenstand& g) {
    return g.art == KIGegenstand::blatt ? std::optional(g.id) : std::nullopt;
}

}  // namespace

std::vector<KIGespraech> kiGespraeche(Bibliothek& b, const QString& projekt, const KIGegenstand& zu) {
    return b.lies([&](Verbindung& v) {
        std::vector<KIGespraech> liste;
        {
            auto a = v.anweisung(
                "SELECT g.id, g.begonnen, COALESCE((SELECT MAX(n.zeit) FROM ki_nachricht n WHERE n.gespraech_id = g.id), "
                "g.begonnen) AS zuletzt FROM ki_gespraech g WHERE g.projekt_id = ? AND g.quelle_id IS ? AND g.blatt_id IS ? "
                "ORDER BY zuletzt DESC, g.rowid DESC");
            a.mit(projekt, kiGespraechQuelle(zu), kiGespraechBlatt(zu));
            while (a.schritt()) liste.push_back(KIGespraech{a.textFeld("id"), a.zeitFeld("begonnen"), {}});
        }
        for (KIGespraech& g : liste) {
            auto a = v.anweisung(
                "SELECT n.protokoll_id, n.modell, n.kosten_mikro, n.frage, n.liest, n.antwort, p.gesendet AS p_gesendet, "
                "p.woerter_hinein AS p_hinein, p.woerter_heraus AS p_heraus FROM ki_nachricht n "
                "LEFT JOIN ki_protokoll p ON p.id = n.protokoll_id WHERE n.gespraech_id = ? ORDER BY n.rang");
            a.mit(g.id);
            while (a.schritt()) {
                KIAuskunft k;
                k.protokoll = a.textFeld("protokoll_id");
                k.modell = a.textFeld("modell");
                if (const auto kosten = a.optGanzzahl("kosten_mikro"); kosten && *kosten >= 0)
                    k.kostenMikro = static_cast<std::uint64_t>(*kosten);
                k.frage = a.textFeld("frage");
                k.sieht = a.textFeld("liest");
                k.text = a.textFeld("antwort");
                k.herkunft = KIHerkunft::gesendet(a.optText("p_gesendet").value_or(QString()));
                k.woerterHinein = a.optGanzzahl("p_hinein").value_or(0);
                k.woerterHeraus = a.optGanzzahl("p_heraus").value_or(0);
                g.wechsel.push_back(std::move(k));
            }
        }
        return liste;
    });
}

KIGespraech beginneKIGespraech(Bibliothek& b, const QString& projekt, const KIGegenstand& zu, const QDateTime& jetzt) {
    const QString id = neueKennung();
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO ki_gespraech (id, projekt_id, quelle_id, blatt_id, begonnen) VALUES (?, ?, ?, ?, ?)", id,
                    projekt, kiGespraechQuelle(zu), kiGespraechBlatt(zu), jetzt);
    });
    return KIGespraech{id, jetzt, {}};
}

QString legeKIWechselAn(Bibliothek& b, const KIAuskunft& a, const std::optional<QString>& in, const QString& projekt,
                        const KIGegenstand& zu, const QDateTime& jetzt) {
    const QString gespraech = in ? *in : beginneKIGespraech(b, projekt, zu, jetzt).id;
    b.schreibe([&](Verbindung& v) {
        const std::int64_t rang =
            v.ganzzahl("SELECT COALESCE(MAX(rang) + 1, 0) FROM ki_nachricht WHERE gespraech_id = ?", gespraech).value_or(0);
        std::optional<std::int64_t> kosten;
        if (a.kostenMikro)
            kosten = *a.kostenMikro > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                         ? std::numeric_limits<std::int64_t>::max()
                         : static_cast<std::int64_t>(*a.kostenMikro);
        v.fuehreAus("INSERT INTO ki_nachricht (id, gespraech_id, rang, frage, antwort, liest, modell, kosten_mikro, "
                    "protokoll_id, zeit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    neueKennung(), gespraech, rang, a.frage, a.text, a.sieht, a.modell, kosten, a.protokoll, jetzt);
    });
    return gespraech;
}

std::int64_t loescheKIGespraeche(Bibliothek& b, const std::optional<QDateTime>& vor) {
    return b.schreibe([&](Verbindung& v) -> std::int64_t {
        if (!vor) {
            v.fuehreAus("DELETE FROM ki_gespraech");
        } else {
            v.fuehreAus("DELETE FROM ki_gespraech WHERE COALESCE((SELECT MAX(n.zeit) FROM ki_nachricht n WHERE "
                        "n.gespraech_id = ki_gespraech.id), begonnen) < ?",
                        *vor);
        }
        return v.geaenderteZeilen();
    });
}

std::int64_t raeumeKIGespraecheAuf(Bibliothek& b, KIAufbewahrung aufbewahrung, const QDateTime& jetzt) {
    switch (aufbewahrung.fall) {
        case KIAufbewahrung::immer:
            return 0;
        case KIAufbewahrung::tage30:
            return loescheKIGespraeche(b, jetzt.addSecs(-2592000));
        case KIAufbewahrung::nie:
            return loescheKIGespraeche(b, std::nullopt);
    }
    return 0;
}

}  // namespace LesewerftKern

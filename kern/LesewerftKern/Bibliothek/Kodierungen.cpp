#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Bibliothek/Studienlesen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <set>
#include <tuple>

namespace LesewerftKern {

namespace {

std::optional<Kategorie> kodierteKategorie(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM kategorie WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Kategorie::ausZeile(a);
}

std::optional<Kodierung> gesetzteKodierung(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM kodierung WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Kodierung::ausZeile(a);
}

}  // namespace

Kategorie Bibliothek::legeKategorieAn(const QString& projekt, const QString& name, const std::optional<QString>& ober,
                                      bool induktiv, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const std::int64_t rang =
            v.ganzzahl("SELECT max(rang) FROM kategorie WHERE projekt_id = ?", projekt).value_or(0) + 1;
        const std::int64_t oben =
            v.ganzzahl("SELECT count(*) FROM kategorie WHERE projekt_id = ? AND ober_id IS NULL", projekt).value_or(0);
        std::optional<QString> farbe;
        if (ober)
            if (const auto eltern = kodierteKategorie(v, *ober)) farbe = eltern->farbe;
        if (!farbe) farbe = kategorienpalette()[std::size_t(oben % 6)];
        Kategorie k;
        k.id = neueKennung();
        k.projekt = projekt;
        k.ober = ober;
        k.name = name;
        k.farbe = *farbe;
        k.induktiv = induktiv;
        k.rang = rang;
        k.erstellt = jetzt;
        k.fuegeEin(v);
        return k;
    });
}

void Bibliothek::aendereKategorie(const QString& kategorie, const std::function<void(Kategorie&)>& aenderung) {
    schreibe([&](Verbindung& v) {
        auto k = kodierteKategorie(v, kategorie);
        if (!k) return;
        aenderung(*k);
        k->aktualisiere(v);
    });
}

void Bibliothek::loescheKategorie(const QString& kategorie) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("DELETE FROM kategorie WHERE ober_id = ?", kategorie);
        v.fuehreAus("DELETE FROM kategorie WHERE id = ?", kategorie);
    });
}

std::vector<Kategorie> Bibliothek::kategorien(const QString& projekt) {
    return lies([&](Verbindung& v) { return studienlesen::kategorien(v, projekt); });
}

Kodierung Bibliothek::kodiere(const QString& von, const QString& bis, const QString& kategorie,
                              const std::optional<QString>& person, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const Kodierung k{neueKennung(), kategorie, von, bis, false, person, jetzt};
        k.fuegeEin(v);
        return k;
    });
}

void Bibliothek::setzeAnker(const QString& kodierung, bool anker, const std::optional<QString>& nur) {
    schreibe([&](Verbindung& v) {
        auto k = gesetzteKodierung(v, kodierung);
        if (!k) return;
        if (anker)
            v.fuehreAus("UPDATE kodierung SET anker = 0 WHERE kategorie_id = ?1 AND anker = 1 AND id <> ?3 "
                        "AND (?2 IS NULL OR person_id IS NULL OR person_id = ?2)",
                        k->kategorie, nur, k->id);
        v.fuehreAus("UPDATE kodierung SET anker = ? WHERE id = ?", anker, k->id);
    });
}

void Bibliothek::entferneKodierung(const QString& kodierung, const std::optional<QString>& nur) {
    schreibe([&](Verbindung& v) {
        auto k = gesetzteKodierung(v, kodierung);
        if (!k) return;
        v.fuehreAus("DELETE FROM kodierung WHERE kategorie_id = ?1 AND von_id = ?2 AND bis_id = ?3 AND "
                    "(?4 IS NULL OR person_id IS NULL OR person_id = ?4 OR id = ?5)",
                    k->kategorie, k->vonId, k->bisId, nur, k->id);
    });
}

std::vector<Kodierung> Bibliothek::kodierungen(const QString& interview, const std::optional<QString>& nur) {
    return lies([&](Verbindung& v) {
        std::vector<Kodierung> liste;
        std::set<std::tuple<QString, QString, QString>> gesehen;
        auto a = v.anweisung(
            "SELECT k.* FROM kodierung k JOIN interview_absatz a ON a.id = k.von_id "
            "WHERE a.interview_id = ?1 AND (?2 IS NULL OR k.person_id IS NULL OR k.person_id = ?2) "
            "ORDER BY a.rang, k.erstellt");
        a.mit(interview, nur);
        while (a.schritt()) {
            Kodierung k = Kodierung::ausZeile(a);
            if (gesehen.insert({k.kategorie, k.vonId, k.bisId}).second) liste.push_back(std::move(k));
        }
        return liste;
    });
}

std::vector<Kodierstelle> Bibliothek::kodierstellen(const QString& kategorie) {
    return lies([&](Verbindung& v) { return studienlesen::kodierstellen(v, kategorie); });
}

std::vector<Kodierstelle> Bibliothek::fundstellen(const QString& kategorie, const std::optional<QString>& nur) {
    return lies([&](Verbindung& v) { return studienlesen::fundstellen(studienlesen::kodierstellen(v, kategorie), nur); });
}

Kodierzahlen Bibliothek::kodierzahlen(const QString& projekt, const std::optional<QString>& nur) {
    return lies([&](Verbindung& v) { return studienlesen::kodierzahlen(v, projekt, nur); });
}

}  // namespace LesewerftKern

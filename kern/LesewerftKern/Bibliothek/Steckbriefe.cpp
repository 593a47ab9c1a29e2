#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Speicher/Speicherform.hpp"

namespace LesewerftKern {

namespace {

// The one writer of profile fields and their places. A place is set only
// together with a non-blank text and removed with a blank one; a text
// written without a place keeps the place found earlier.
void schreibeSteckbrief(const std::vector<std::pair<Steckbrieffeld, QString>>& felder,
                        const std::optional<Profilstelle>& stelle, const QString& quelle, Verbindung& v) {
    std::optional<QString> herkunft;
    {
        auto a = v.anweisung("SELECT studie_herkunft FROM quelle WHERE id = ?");
        a.mit(quelle);
        if (a.schritt()) herkunft = a.text(0);
    }
    if (!herkunft) return;
    std::map<QString, Profilstelle> stellen = herkunftRoh(*herkunft);
    for (const auto& [feld, text] : felder) {
        const QString schluessel = Steckbrieffelder::rawValue(feld);
        if (!text.trimmed().isEmpty()) {
            if (stelle) stellen[schluessel] = *stelle;
        } else {
            stellen.erase(schluessel);
        }
        // The column name comes from the closed set of fields, never from input.
        v.fuehreAus(("UPDATE quelle SET " + Steckbrieffelder::spalte(feld) + " = ? WHERE id = ?").toStdString(), text,
                    quelle);
    }
    v.fuehreAus("UPDATE quelle SET studie_herkunft = ? WHERE id = ?", herkunftText(stellen), quelle);
}

std::optional<Quelle> quelleMitId(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM quelle WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Quelle::ausZeile(a);
}

}  // namespace

std::optional<Quelle> Bibliothek::setze(Steckbrieffeld feld, const QString& text,
                                        const std::optional<Profilstelle>& stelle, const QString& quelle,
                                        const std::optional<QString>& stand) {
    // The check and the write share one write transaction, so a change made
    // after the editor read the field is found instead of overwritten.
    return schreibe([&](Verbindung& v) -> std::optional<Quelle> {
        if (stand) {
            const std::optional<Quelle> jetzt = quelleMitId(v, quelle);
            if (!jetzt || jetzt->geloescht || Steckbrieffelder::wert(*jetzt, feld) != *stand)
                throw SteckbriefVeraendert();
        }
        schreibeSteckbrief({{feld, text}}, stelle, quelle, v);
        return quelleMitId(v, quelle);
    });
}

void Bibliothek::setze(const Rechenkern::Steckbrief& s, const QString& quelle) {
    schreibe([&](Verbindung& v) {
        schreibeSteckbrief({{Steckbrieffeld::design, QString::fromStdString(s.design)},
                            {Steckbrieffeld::setting, QString::fromStdString(s.setting)},
                            {Steckbrieffeld::teilnehmende, QString::fromStdString(s.teilnehmende)},
                            {Steckbrieffeld::massnahme, QString::fromStdString(s.massnahme)},
                            {Steckbrieffeld::ergebnis, QString::fromStdString(s.ergebnis)}},
                           std::nullopt, quelle, v);
    });
}

std::vector<Extraktionsspalte> Bibliothek::extraktionsspalten(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Extraktionsspalte> liste;
        auto a = v.anweisung("SELECT * FROM extraktionsspalte WHERE projekt_id = ? ORDER BY rang, id");
        a.mit(projekt);
        while (a.schritt()) liste.push_back(Extraktionsspalte::ausZeile(a));
        return liste;
    });
}

Extraktionswerte Bibliothek::extraktionswerte(const QString& projekt) {
    return lies([&](Verbindung& v) {
        Extraktionswerte werte;
        auto a = v.anweisung(
            "SELECT w.spalte_id, w.quelle_id, w.text FROM extraktionswert w JOIN extraktionsspalte s ON s.id = w.spalte_id\n"
            "WHERE s.projekt_id = ?");
        a.mit(projekt);
        while (a.schritt()) {
            if (a.istNull(2)) continue;
            werte[a.text(1)][a.text(0)] = a.text(2);
        }
        return werte;
    });
}

Extraktionsspalte Bibliothek::legeSpalteAn(const QString& projekt, const QString& name) {
    // Reading the highest rank and inserting share one write transaction, so
    // two columns made at once get different ranks.
    return schreibe([&](Verbindung& v) {
        const std::int64_t hoechster =
            v.ganzzahl("SELECT MAX(rang) FROM extraktionsspalte WHERE projekt_id = ?", projekt).value_or(0);
        const Extraktionsspalte spalte{neueKennung(), projekt, name, hoechster + 1};
        spalte.fuegeEin(v);
        return spalte;
    });
}

void Bibliothek::benenneSpalte(const QString& spalte, const QString& name) {
    schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE extraktionsspalte SET name = ? WHERE id = ?", name, spalte); });
}

void Bibliothek::loescheSpalte(const QString& spalte) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM extraktionsspalte WHERE id = ?", spalte); });
}

void Bibliothek::setzeWert(const QString& wert, const QString& spalte, const QString& quelle) {
    schreibe([&](Verbindung& v) {
        if (wert.trimmed().isEmpty()) {
            v.fuehreAus("DELETE FROM extraktionswert WHERE spalte_id = ? AND quelle_id = ?", spalte, quelle);
            return;
        }
        v.fuehreAus("INSERT INTO extraktionswert (spalte_id, quelle_id, text) VALUES (?, ?, ?)\n"
                    "ON CONFLICT (spalte_id, quelle_id) DO UPDATE SET text = excluded.text",
                    spalte, quelle, wert);
    });
}

}  // namespace LesewerftKern

#include "Etappen.hpp"

#include "Bibliothek.hpp"
#include "Speicherform.hpp"

#include <sqlite3.h>

namespace LesewerftKern {

namespace {
// Titles keep no white space or line breaks at their ends.
QString ohneRand(const QString& titel) { return titel.trimmed(); }
}  // namespace

Etappe Etappe::ausZeile(const Anweisung& z) {
    return Etappe{z.textFeld("id"), z.textFeld("projekt_id"), z.textFeld("titel"), z.textFeld("tag"),
                  z.ganzzahlFeld("rang")};
}

std::vector<Etappe> Bibliothek::etappen(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Etappe> liste;
        auto a = v.anweisung("SELECT * FROM etappe WHERE projekt_id = ? ORDER BY tag, rang");
        a.mit(projekt);
        while (a.schritt()) liste.push_back(Etappe::ausZeile(a));
        return liste;
    });
}

Etappe Bibliothek::legeEtappeAn(const QString& projekt, const QString& titel, const QString& tag) {
    return schreibe([&](Verbindung& v) {
        const std::int64_t rang =
            v.ganzzahl("SELECT coalesce(max(rang) + 1, 0) FROM etappe WHERE projekt_id = ?", projekt).value_or(0);
        Etappe e{neueKennung(), projekt, ohneRand(titel), tag, rang};
        v.fuehreAus("INSERT INTO etappe (id, projekt_id, titel, tag, rang) VALUES (?, ?, ?, ?, ?)", e.id, e.projektId,
                    e.titel, e.tag, e.rang);
        return e;
    });
}

void Bibliothek::aendere(const Etappe& etappe) {
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE etappe SET titel = ?, tag = ? WHERE id = ?", ohneRand(etappe.titel), etappe.tag,
                    etappe.id);
        if (sqlite3_changes(v.roh()) == 0) throw Datenbankfehler(SQLITE_NOTFOUND, std::string("record not found"));
    });
}

void Bibliothek::loescheEtappe(const QString& id) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM etappe WHERE id = ?", id); });
}

}  // namespace LesewerftKern

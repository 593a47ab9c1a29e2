#include "LesewerftKern/Bibliothek/Pruefungen.hpp"

namespace LesewerftKern {

namespace {

Pruefung pruefungAusZeile(const Anweisung& a) {
    Pruefung p;
    p.projekt = a.textFeld("projekt_id");
    p.art = a.textFeld("art");
    p.text = a.textFeld("text");
    p.stand = a.textFeld("stand");
    p.notiz = a.textFeld("notiz");
    p.person = a.textFeld("person");
    return p;
}

}  // namespace

std::map<QString, Pruefung> pruefungen(Bibliothek& b, const QString& projekt) {
    return b.lies([&](Verbindung& v) {
        std::map<QString, Pruefung> alle;
        auto a = v.anweisung("SELECT projekt_id, art, text, stand, notiz, person FROM pruefung WHERE projekt_id = ?");
        a.mit(projekt);
        while (a.schritt()) {
            Pruefung p = pruefungAusZeile(a);
            alle.emplace(p.schluessel(), std::move(p));
        }
        return alle;
    });
}

void setze(Bibliothek& b, const Pruefung& p) {
    b.schreibe([&](Verbindung& v) {
        if (p.istUnberuehrt()) {
            v.fuehreAus("DELETE FROM pruefung WHERE projekt_id = ? AND art = ? AND text = ?", p.projekt, p.art, p.text);
            return;
        }
        std::optional<Pruefung> alt;
        {
            auto a = v.anweisung(
                "SELECT projekt_id, art, text, stand, notiz, person FROM pruefung WHERE projekt_id = ? AND art = ? "
                "AND text = ?");
            a.mit(p.projekt, p.art, p.text);
            if (a.schritt()) alt = pruefungAusZeile(a);
        }
        if (alt == p) return;
        // The row has no children: the upsert writes every column.
        v.fuehreAus("INSERT INTO pruefung (projekt_id, art, text, stand, notiz, person) VALUES (?, ?, ?, ?, ?, ?) "
                    "ON CONFLICT (projekt_id, art, text) DO UPDATE SET stand = excluded.stand, notiz = excluded.notiz, "
                    "person = excluded.person",
                    p.projekt, p.art, p.text, p.stand, p.notiz, p.person);
    });
}

}  // namespace LesewerftKern

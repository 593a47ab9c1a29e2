#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

void Bibliothek::merke(const Wiedereinstieg& punkt) {
    schreibe([&](Verbindung& v) { punkt.schreibe(v); });
}

std::optional<Wiedereinstieg> Bibliothek::wiedereinstieg(const QString& projekt) {
    return lies([&](Verbindung& v) -> std::optional<Wiedereinstieg> {
        auto a = v.anweisung("SELECT * FROM wiedereinstieg WHERE projekt_id = ?");
        a.mit(projekt);
        if (!a.schritt()) return std::nullopt;
        return Wiedereinstieg::ausZeile(a);
    });
}

}  // namespace LesewerftKern

namespace LesewerftKern {

void Bibliothek::merkeLesestand(const QString& quelle, std::int64_t seite, std::int64_t seiten, const QDateTime& jetzt) {
    if (seite < 0 || seite >= seiten) return;
    schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE quelle SET lesestand_seite = ?, lesestand_seiten = ?, lesestand_zeit = ? "
                    "WHERE id = ? AND pdf_seit IS NOT NULL",
                    seite, seiten, jetzt, quelle);
    });
}

}  // namespace LesewerftKern

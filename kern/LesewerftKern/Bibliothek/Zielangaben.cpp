#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

// One statement for both tables: the remembered day start survives a change
// of amount, kind or deadline and goes with the goal or a change of measure,
// since the CASE compares with the row's measure before the update.
void schreibeZiel(Verbindung& v, const char* sql, const QString& id, const std::optional<Ziel>& ziel,
                  const std::optional<QString>& bis) {
    const bool gegeben = ziel.has_value();
    const QString mass = Zielmasse::spalte(gegeben ? ziel->mass : Zielmass::woerter);
    const QString art = Zielarten::spalte(gegeben ? ziel->art : Zielart::mindestens);
    std::optional<std::int64_t> wert;
    if (gegeben) wert = ziel->wert;
    v.fuehreAus(sql, wert, mass, art, bis, gegeben, mass, gegeben, mass, id);
}

constexpr const char* kBlattZiel =
    "UPDATE textblatt SET ziel = ?, ziel_mass = ?, ziel_art = ?, ziel_bis = ?,\n"
    "  ziel_tag = CASE WHEN ? AND ziel_mass = ? THEN ziel_tag END,\n"
    "  ziel_tagesanfang = CASE WHEN ? AND ziel_mass = ? THEN ziel_tagesanfang END\n"
    "WHERE id = ?";
constexpr const char* kBereichZiel =
    "UPDATE bereich SET ziel = ?, ziel_mass = ?, ziel_art = ?, ziel_bis = ?,\n"
    "  ziel_tag = CASE WHEN ? AND ziel_mass = ? THEN ziel_tag END,\n"
    "  ziel_tagesanfang = CASE WHEN ? AND ziel_mass = ? THEN ziel_tagesanfang END\n"
    "WHERE id = ?";

}  // namespace

void Bibliothek::setzeZielangabe(const QString& blatt, const std::optional<Ziel>& ziel, const Kalender& kalender) {
    schreibe([&](Verbindung& v) {
        auto a = v.anweisung("SELECT material, lage FROM textblatt WHERE id = ?");
        a.mit(blatt);
        if (!a.schritt()) throw BlattFehlt();
        const bool beiseite = a.ganzzahl(0) != 0 || a.text(1) == QLatin1String("ablage");
        if (beiseite) return;
        schreibeZiel(v, kBlattZiel, blatt, ziel, ziel ? zielBisSpalte(*ziel, kalender) : std::nullopt);
    });
}

void Bibliothek::setzeZielangabeBereich(const QString& bereich, const std::optional<Ziel>& ziel,
                                        const Kalender& kalender) {
    schreibe([&](Verbindung& v) {
        const auto arbeit = v.ganzzahl("SELECT arbeit FROM bereich WHERE id = ?", bereich);
        if (!arbeit) return;
        std::optional<QString> bis;
        if (ziel && *arbeit == 0) bis = zielBisSpalte(*ziel, kalender);
        schreibeZiel(v, kBereichZiel, bereich, ziel, bis);
    });
}

std::int64_t Bibliothek::merkeZieltag(const QString& blatt, const QString& tag, std::int64_t wert) {
    return schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET ziel_tag = ?, ziel_tagesanfang = ? WHERE id = ? AND ziel_tag IS NOT ?", tag,
                    std::max<std::int64_t>(wert, 0), blatt, tag);
        const auto anfang = v.ganzzahl("SELECT ziel_tagesanfang FROM textblatt WHERE id = ?", blatt);
        if (!anfang) throw BlattFehlt();
        return *anfang;
    });
}

std::int64_t Bibliothek::merkeZieltagBereich(const QString& bereich, const QString& tag, std::int64_t wert) {
    return schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE bereich SET ziel_tag = ?, ziel_tagesanfang = ? WHERE id = ? AND ziel_tag IS NOT ?", tag,
                    std::max<std::int64_t>(wert, 0), bereich, tag);
        return v.ganzzahl("SELECT ziel_tagesanfang FROM bereich WHERE id = ?", bereich).value_or(wert);
    });
}

}  // namespace LesewerftKern

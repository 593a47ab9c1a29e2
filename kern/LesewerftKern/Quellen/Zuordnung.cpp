#include "LesewerftKern/Quellen/Zuordnung.hpp"

namespace LesewerftKern {

bool verknuepfe(const QString& quelle, const QString& projekt, Verbindung& v, const std::optional<Weg>& weg) {
    std::optional<Weg> gilt = weg;
    if (gilt && gilt->lauf && v.ganzzahl("SELECT count(*) FROM suchlauf WHERE id = ?", *gilt->lauf).value_or(0) == 0)
        gilt.reset();
    v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, weg, weg_lauf, weg_grund) VALUES (?, ?, ?, ?, ?)\n"
                "ON CONFLICT (projekt_id, quelle_id) DO NOTHING",
                projekt, quelle, gilt ? std::optional<QString>(gilt->art) : std::nullopt,
                gilt ? gilt->lauf : std::nullopt, gilt ? gilt->grund : std::nullopt);
    return v.geaenderteZeilen() > 0;
}

}  // namespace LesewerftKern

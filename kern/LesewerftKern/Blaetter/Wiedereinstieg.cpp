#include "LesewerftKern/Blaetter/Wiedereinstieg.hpp"

#include <algorithm>

namespace LesewerftKern {

Wiedereinstieg Wiedereinstieg::ausZeile(const Anweisung& z) {
    Wiedereinstieg w;
    w.projektId = z.textFeld("projekt_id");
    w.werkstatt = z.textFeld("werkstatt");
    w.textblattId = z.optText("textblatt_id");
    w.stelle = z.ganzzahlFeld("stelle");
    w.rollstand = z.zahl(z.spalte("rollstand"));
    w.quelleId = z.optText("quelle_id");
    w.beiblattOffen = z.flagFeld("beiblatt_offen");
    w.beiblattReiter = z.textFeld("beiblatt_reiter");
    w.literaturansicht = z.textFeld("literaturansicht");
    w.sortierung = z.textFeld("sortierung");
    w.wegweiserZu = z.textFeld("wegweiser_zu");
    w.zeit = z.zeitFeld("zeit");
    return w;
}

void Wiedereinstieg::schreibe(Verbindung& v) const {
    v.fuehreAus(
        "INSERT INTO wiedereinstieg (projekt_id, werkstatt, textblatt_id, stelle, rollstand, quelle_id, "
        "beiblatt_offen, beiblatt_reiter, literaturansicht, sortierung, wegweiser_zu, zeit) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (projekt_id) DO UPDATE SET werkstatt = excluded.werkstatt, textblatt_id = excluded.textblatt_id, "
        "stelle = excluded.stelle, rollstand = excluded.rollstand, quelle_id = excluded.quelle_id, "
        "beiblatt_offen = excluded.beiblatt_offen, beiblatt_reiter = excluded.beiblatt_reiter, "
        "literaturansicht = excluded.literaturansicht, sortierung = excluded.sortierung, "
        "wegweiser_zu = excluded.wegweiser_zu, zeit = excluded.zeit",
        projektId, werkstatt, textblattId, stelle, rollstand, quelleId, beiblattOffen, beiblattReiter, literaturansicht,
        sortierung, wegweiserZu, zeit);
}

std::optional<Wiederlage> Wiedereinstieg::aufgeloest(const Projekt& in, const QStringList& blaetter,
                                                     const QSet<QString>& quellen) const {
    if (projektId != in.id) return std::nullopt;
    Wiederlage l;
    const auto w = Werkstaetten::ausRawValue(werkstatt);
    l.werkstatt = w ? in.landet(*w) : Werkstatt::uebersicht;
    if (textblattId && blaetter.contains(*textblattId)) {
        l.textblattId = textblattId;
        l.stelle = stelle;
        l.rollstand = rollstand;
    } else if (!blaetter.isEmpty()) {
        l.textblattId = blaetter.front();
    }
    if (quelleId && quellen.contains(*quelleId)) l.quelleId = quelleId;
    l.beiblattOffen = beiblattOffen;
    l.beiblattReiter = beiblattReiter;
    l.literaturansicht = literaturansicht;
    l.sortierung = Sortierungen::ausRawValue(sortierung).value_or(Sortierung::hinzugefuegt);
    for (const QString& teil : wegweiserZu.split(QLatin1Char(','), Qt::SkipEmptyParts)) l.wegweiserZu.insert(teil);
    return l;
}

std::int64_t begrenzt(std::int64_t stelle, std::int64_t laenge) {
    return std::min(std::max<std::int64_t>(stelle, 0), std::max<std::int64_t>(laenge, 0));
}

double begrenzt(double rollstand, double hoehe, double sicht) {
    return std::min(std::max(rollstand, 0.0), std::max(hoehe - sicht, 0.0));
}

}  // namespace LesewerftKern

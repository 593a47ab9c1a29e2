#include "LesewerftKern/Speicher/Sperre.hpp"

namespace LesewerftKern::Sperre {

namespace {
bool installiert(Verbindung& v) {
    return v.ganzzahl("SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND name = 'gesperrt'")
               .value_or(0) > 0;
}
}  // namespace

std::set<QString> projekte(Verbindung& v) {
    std::set<QString> ids;
    if (!installiert(v)) return ids;
    auto a = v.anweisung("SELECT id FROM temp.gesperrt");
    while (a.schritt()) ids.insert(a.text(0));
    return ids;
}

void setze(Verbindung& v, const std::set<QString>& projekte) {
    if (!installiert(v)) return;
    v.fuehreAus("DELETE FROM temp.gesperrt");
    for (const QString& id : projekte) v.fuehreAus("INSERT INTO temp.gesperrt (id) VALUES (?)", id);
}

}  // namespace LesewerftKern::Sperre

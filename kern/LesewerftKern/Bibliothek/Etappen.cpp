#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Projekte/Etappen.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

namespace LesewerftKern {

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
        const Etappe e{neueKennung(), projekt, etappentitel(titel), tag, rang};
        e.fuegeEin(v);
        return e;
    });
}

void Bibliothek::aendere(const Etappe& etappe) {
    schreibe([&](Verbindung& v) {
        Etappe neu = etappe;
        neu.titel = etappentitel(etappe.titel);
        neu.aktualisiere(v);
    });
}

void Bibliothek::loescheEtappe(const QString& id) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM etappe WHERE id = ?", id); });
}

}  // namespace LesewerftKern

#include "LesewerftKern/Projekte/Etappen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"

namespace LesewerftKern {

namespace {

const Satzform<Etappe>& etappenform() {
    using E = Etappe;
    static const Satzform<E> f(E::databaseTableName,
                               {spalte("id", &E::id), spalte("projekt_id", &E::projektId), spalte("titel", &E::titel),
                                spalte("tag", &E::tag), spalte("rang", &E::rang)});
    return f;
}

}  // namespace

QString etappentitel(const QString& titel) { return titel.trimmed(); }

Etappe Etappe::ausZeile(const Anweisung& z) { return etappenform().lies(z); }
void Etappe::fuegeEin(Verbindung& v) const { etappenform().fuegeEin(v, *this); }
void Etappe::aktualisiere(Verbindung& v) const {
    if (!etappenform().aktualisiere(v, *this, {"titel", "tag"})) throw NichtGefunden(databaseTableName);
}

}  // namespace LesewerftKern

#include "LesewerftKern/Blaetter/Bereiche.hpp"

#include "LesewerftKern/Speicher/Satzform.hpp"

namespace LesewerftKern {

namespace {

const Satzform<Bereich>& bereichsform() {
    using B = Bereich;
    static const Satzform<B> f(
        B::databaseTableName,
        {spalte("id", &B::id), spalte("projekt_id", &B::projektId), spalte("name", &B::name),
         spalte("rang", &B::rang), spalte("arbeit", &B::arbeit), spalte("abgeschlossen", &B::abgeschlossen),
         spalte("erstellt", &B::erstellt), spalte("geloescht", &B::geloescht), spalte("ziel", &B::ziel),
         spalte("ziel_mass", &B::zielMass), spalte("ziel_art", &B::zielArt), spalte("ziel_bis", &B::zielBis),
         spalte("ziel_tag", &B::zielTag), spalte("ziel_tagesanfang", &B::zielTagesanfang)});
    return f;
}

}  // namespace

Bereich Bereich::ausZeile(const Anweisung& z) { return bereichsform().lies(z); }
void Bereich::fuegeEin(Verbindung& v) const { bereichsform().fuegeEin(v, *this); }
void Bereich::aktualisiere(Verbindung& v) const { bereichsform().aktualisiere(v, *this); }

QString arbeitsbereich(const QString& projekt) { return QStringLiteral("arbeit-") + projekt; }
QString studienplanbereich(const QString& projekt) { return QStringLiteral("studienplan-") + projekt; }
QString einreichungsbereich(const QString& projekt) { return QStringLiteral("einreichung-") + projekt; }

}  // namespace LesewerftKern

#include "LesewerftKern/Projekte/Projekt.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"

namespace LesewerftKern {

namespace {

const Satzform<Projekt>& projektform() {
    using P = Projekt;
    static const Satzform<P> f(
        P::databaseTableName,
        {spalte("id", &P::id), spalte("titel", &P::titel), spalte("typ", &P::typ), spalte("frage", &P::frage),
         spalte("hochschule", &P::hochschule), spalte("zitierstil", &P::zitierstil), spalte("abgabe", &P::abgabe),
         spalte("ki_regel", &P::kiRegel), spalte("erstellt", &P::erstellt), spalte("werkstaetten", &P::werkstaetten),
         spalte("hinweise", &P::hinweise), spalte("sprache", &P::sprache), spalte("tagesziel", &P::tagesziel),
         spalte("fach", &P::fach), spalte("datenbanken", &P::datenbanken), spalte("unabhaengig", &P::unabhaengig)});
    return f;
}

}  // namespace

QString Sprachen::rawValue(Sprache s) { return s == Sprache::de ? QStringLiteral("de") : QStringLiteral("en"); }
QString Sprachen::titel(Sprache s) { return s == Sprache::de ? QStringLiteral("Deutsch") : QStringLiteral("Englisch"); }
std::optional<Sprache> Sprachen::ausRawValue(const QString& text) {
    for (Sprache s : allCases)
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

const QString Projekt::themenfeld = QStringLiteral("Themenfeld");
const QString Projekt::stellungnahme = QStringLiteral("Stellungnahme");
const QString Projekt::artikel = QStringLiteral("Artikel");
const QString Projekt::fachartikel = QStringLiteral("Fachartikel");

Projekt Projekt::ausZeile(const Anweisung& z) { return projektform().lies(z); }
void Projekt::fuegeEin(Verbindung& v) const { projektform().fuegeEin(v, *this); }
void Projekt::aktualisiere(Verbindung& v) const {
    if (!projektform().aktualisiere(v, *this)) throw NichtGefunden(databaseTableName);
}

}  // namespace LesewerftKern

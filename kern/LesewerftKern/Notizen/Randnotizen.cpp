// Margin notes and their replies: the records and finding a note's passage
// again after the text has changed.
#include "LesewerftKern/Notizen/Randnotizen.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"

namespace LesewerftKern {

namespace {

const Satzform<Randnotiz>& notizform() {
    using N = Randnotiz;
    static const Satzform<N> f(N::databaseTableName,
                               {spalte("id", &N::id), spalte("textblatt_id", &N::blatt), spalte("text", &N::text),
                                spalte("stelle", &N::stelle), spalte("zitat", &N::zitat),
                                spalte("erstellt", &N::erstellt), spalte("person_id", &N::person),
                                spalte("erledigt", &N::erledigt), spalte("fuer", &N::fuer),
                                spalte("ersatz", &N::ersatz)});
    return f;
}

const Satzform<Notizantwort>& antwortform() {
    using A = Notizantwort;
    static const Satzform<A> f(A::databaseTableName,
                               {spalte("id", &A::id), spalte("notiz_id", &A::notiz), spalte("person_id", &A::person),
                                spalte("text", &A::text), spalte("erstellt", &A::erstellt)});
    return f;
}

}  // namespace

Randnotiz Randnotiz::ausZeile(const Anweisung& z) { return notizform().lies(z); }
void Randnotiz::fuegeEin(Verbindung& v) const { notizform().fuegeEin(v, *this); }
void Randnotiz::aktualisiere(Verbindung& v) const { notizform().aktualisiere(v, *this); }

Notizantwort Notizantwort::ausZeile(const Anweisung& z) { return antwortform().lies(z); }
void Notizantwort::fuegeEin(Verbindung& v) const { antwortform().fuegeEin(v, *this); }
void Notizantwort::aktualisiere(Verbindung& v) const { antwortform().aktualisiere(v, *this); }

std::optional<Fundstelle> verankere(const QString& zitat, std::int64_t stelle, const QString& text) {
    const qsizetype n = zitat.size();
    if (n == 0) return std::nullopt;
    const qsizetype laenge = text.size();
    // Checked without adding to `stelle`, so that no stored position, however
    // large, can overflow.
    if (stelle >= 0 && n <= laenge && stelle <= laenge - n &&
        gleicherText(text.mid(static_cast<qsizetype>(stelle), n), zitat))
        return Fundstelle{static_cast<qsizetype>(stelle), n};
    qsizetype fund = text.indexOf(zitat, 0, Qt::CaseSensitive);
    if (fund < 0) return std::nullopt;
    qsizetype beste = fund;
    auto abstand = [stelle](qsizetype ort) { return ort < stelle ? stelle - ort : ort - stelle; };
    // Occurrences come left to right, overlapping ones included (the search
    // goes on one unit after the last start). Once one lies at or after
    // `stelle`, every later one lies farther away, so the search ends there.
    while (fund < stelle && fund + 1 < laenge) {
        fund = text.indexOf(zitat, fund + 1, Qt::CaseSensitive);
        if (fund < 0) break;
        if (abstand(fund) < abstand(beste)) beste = fund;
    }
    return Fundstelle{beste, n};
}

}  // namespace LesewerftKern

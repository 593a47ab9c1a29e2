#include "LesewerftKern/Suchen/Suchlauf.hpp"

#include "LesewerftKern/Speicher/Satzform.hpp"

namespace LesewerftKern {

namespace {

const Satzform<Suchlauf>& suchlaufform() {
    using L = Suchlauf;
    static const Satzform<L> f(
        L::databaseTableName,
        {spalte("id", &L::id), spalte("projekt_id", &L::projekt), spalte("suchfassung_id", &L::fassung),
         spalte("art", &L::art), spalte("dienst", &L::dienst), spalte("zeitpunkt", &L::zeitpunkt),
         spalte("gesendet", &L::gesendet), spalte("eingrenzung", &L::eingrenzung),
         spalte("weggefallen", &L::weggefallen), spalte("treffer", &L::treffer), spalte("neu", &L::neu),
         spalte("schon_da", &L::schonDa), spalte("dubletten", &L::dubletten), spalte("ohne_titel", &L::ohneTitel),
         spalte("aus_papierkorb", &L::ausPapierkorb), spalte("abgewaehlt", &L::abgewaehlt)});
    return f;
}

}  // namespace

Suchlauf Suchlauf::ausZeile(const Anweisung& zeile) { return suchlaufform().lies(zeile); }

void Suchlauf::fuegeEin(Verbindung& v) const { suchlaufform().fuegeEin(v, *this); }

}  // namespace LesewerftKern

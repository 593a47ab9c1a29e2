#include "LesewerftKern/Studie/Interview.hpp"

namespace LesewerftKern {

Interview Interview::ausZeile(const Anweisung& z) {
    Interview i;
    i.id = z.textFeld("id");
    i.projekt = z.textFeld("projekt_id");
    i.kuerzel = z.textFeld("kuerzel");
    i.rang = z.ganzzahlFeld("rang");
    i.datum = z.optZeit("datum");
    i.dauerMs = z.optGanzzahl("dauer_ms");
    i.aufnahme = z.optText("aufnahme");
    i.einwilligung = z.optZeit("einwilligung");
    i.postskript = z.textFeld("postskript");
    i.erstellt = z.zeitFeld("erstellt");
    return i;
}

void Interview::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO interview (id, projekt_id, kuerzel, rang, datum, dauer_ms, aufnahme, einwilligung, "
                "postskript, erstellt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, projekt, kuerzel, rang, datum, dauerMs, aufnahme, einwilligung, postskript, erstellt);
}

void Interview::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE interview SET projekt_id = ?, kuerzel = ?, rang = ?, datum = ?, dauer_ms = ?, aufnahme = ?, "
                "einwilligung = ?, postskript = ?, erstellt = ? WHERE id = ?",
                projekt, kuerzel, rang, datum, dauerMs, aufnahme, einwilligung, postskript, erstellt, id);
}

Interviewabsatz Interviewabsatz::ausZeile(const Anweisung& z) {
    Interviewabsatz a;
    a.id = z.textFeld("id");
    a.interview = z.textFeld("interview_id");
    a.rang = z.zahl(z.spalte("rang"));
    a.sprecher = z.textFeld("sprecher");
    a.text = z.textFeld("text");
    a.vonMs = z.optGanzzahl("von_ms");
    return a;
}

void Interviewabsatz::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE interview_absatz SET interview_id = ?, rang = ?, sprecher = ?, text = ?, von_ms = ? "
                "WHERE id = ?",
                interview, rang, sprecher, text, vonMs, id);
}

}  // namespace LesewerftKern

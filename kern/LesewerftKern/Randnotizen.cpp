#include "Randnotizen.hpp"

namespace LesewerftKern {

Randnotiz Randnotiz::ausZeile(const Anweisung& z) {
    Randnotiz n;
    n.id = z.textFeld("id");
    n.blatt = z.textFeld("textblatt_id");
    n.text = z.textFeld("text");
    n.stelle = z.ganzzahlFeld("stelle");
    n.zitat = z.textFeld("zitat");
    n.erstellt = z.zeitFeld("erstellt");
    n.person = z.optText("person_id");
    n.erledigt = z.optZeit("erledigt");
    n.fuer = z.optText("fuer");
    n.ersatz = z.optText("ersatz");
    return n;
}

void Randnotiz::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO textblatt_notiz (id, textblatt_id, text, stelle, zitat, erstellt, person_id, erledigt, "
                "fuer, ersatz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, blatt, text, stelle, zitat, erstellt, person, erledigt, fuer, ersatz);
}

void Randnotiz::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE textblatt_notiz SET textblatt_id = ?, text = ?, stelle = ?, zitat = ?, erstellt = ?, "
                "person_id = ?, erledigt = ?, fuer = ?, ersatz = ? WHERE id = ?",
                blatt, text, stelle, zitat, erstellt, person, erledigt, fuer, ersatz, id);
}

Notizantwort Notizantwort::ausZeile(const Anweisung& z) {
    Notizantwort a;
    a.id = z.textFeld("id");
    a.notiz = z.textFeld("notiz_id");
    a.person = z.optText("person_id");
    a.text = z.textFeld("text");
    a.erstellt = z.zeitFeld("erstellt");
    return a;
}

void Notizantwort::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO notiz_antwort (id, notiz_id, person_id, text, erstellt) VALUES (?, ?, ?, ?, ?)", id, notiz,
                person, text, erstellt);
}

void Notizantwort::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE notiz_antwort SET notiz_id = ?, person_id = ?, text = ?, erstellt = ? WHERE id = ?", notiz,
                person, text, erstellt, id);
}

}  // namespace LesewerftKern

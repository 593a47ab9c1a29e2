// Margin notes and their replies: the records, the queries and writes of the
// library, and finding a note's passage again after the text has changed.
#include "Randnotizen.hpp"

#include "Bibliothek.hpp"
#include "Blaetter.hpp"

namespace LesewerftKern {

namespace {

// A row is rewritten in place rather than replaced: replacing would delete
// the note first and take its replies with it.
template <class Zeile>
void schreibeZeile(Verbindung& v, const Zeile& zeile, const char* vorhanden) {
    if (v.ganzzahl(vorhanden, zeile.id))
        zeile.aktualisiere(v);
    else
        zeile.fuegeEin(v);
}

std::vector<Randnotiz> notizenAus(Anweisung& a) {
    std::vector<Randnotiz> notizen;
    while (a.schritt()) notizen.push_back(Randnotiz::ausZeile(a));
    return notizen;
}

}  // namespace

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

std::vector<Randnotiz> Bibliothek::randnotizen(const QString& blatt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM textblatt_notiz WHERE textblatt_id = ? ORDER BY stelle, erstellt");
        a.mit(blatt);
        return notizenAus(a);
    });
}

QHash<QString, std::vector<Notizantwort>> Bibliothek::antworten(const QString& blatt) {
    return lies([&](Verbindung& v) {
        QHash<QString, std::vector<Notizantwort>> faeden;
        auto a = v.anweisung("SELECT a.* FROM notiz_antwort a JOIN textblatt_notiz n ON n.id = a.notiz_id "
                             "WHERE n.textblatt_id = ? ORDER BY a.erstellt");
        a.mit(blatt);
        while (a.schritt()) {
            Notizantwort antwort = Notizantwort::ausZeile(a);
            faeden[antwort.notiz].push_back(std::move(antwort));
        }
        return faeden;
    });
}

std::vector<Randnotiz> Bibliothek::offeneFuerMich(const QString& projekt) {
    return lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT n.* FROM textblatt_notiz n JOIN textblatt b ON b.id = n.textblatt_id\n"
                             "WHERE b.projekt_id = ? AND b.geloescht IS NULL AND n.erledigt IS NULL "
                             "AND n.fuer = (SELECT id FROM person WHERE ich = 1)\n"
                             "ORDER BY n.erstellt");
        a.mit(projekt);
        return notizenAus(a);
    });
}

void Bibliothek::sichere(const std::vector<Randnotiz>& notizen) {
    if (notizen.empty()) return;
    schreibe([&](Verbindung& v) {
        for (const Randnotiz& n : notizen) schreibeZeile(v, n, "SELECT 1 FROM textblatt_notiz WHERE id = ?");
    });
}

void Bibliothek::sichere(const Notizantwort& antwort) {
    schreibe([&](Verbindung& v) { schreibeZeile(v, antwort, "SELECT 1 FROM notiz_antwort WHERE id = ?"); });
}

void Bibliothek::loescheNotiz(const QString& notiz) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM textblatt_notiz WHERE id = ?", notiz); });
}

void Bibliothek::loescheAntwort(const QString& antwort) {
    schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM notiz_antwort WHERE id = ?", antwort); });
}

}  // namespace LesewerftKern

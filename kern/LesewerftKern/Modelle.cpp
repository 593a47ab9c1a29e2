#include "Modelle.hpp"

#include "Fehler.hpp"
#include "Speicherform.hpp"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace LesewerftKern {

namespace {

// The columns of a record, from its field names by the snake-case rule, and
// the statements built from them once.
struct Spalten {
    std::vector<std::string> namen;
    std::string einfuegen;
    std::string aktualisieren;

    Spalten(const char* tabelle, std::initializer_list<const char*> felder) {
        for (const char* feld : felder) namen.push_back(spaltenname(QString::fromLatin1(feld)).toStdString());
        std::string liste, platz, setzen;
        for (std::size_t i = 0; i < namen.size(); ++i) {
            liste += (i ? ", " : "") + namen[i];
            platz += i ? ", ?" : "?";
            if (i) setzen += (i > 1 ? ", " : "") + namen[i] + " = ?";
        }
        einfuegen = std::string("INSERT INTO ") + tabelle + " (" + liste + ") VALUES (" + platz + ")";
        aktualisieren = std::string("UPDATE ") + tabelle + " SET " + setzen + " WHERE " + namen[0] + " = ?";
    }
    const char* operator[](std::size_t i) const { return namen[i].c_str(); }
};

const Spalten& projektSpalten() {
    static const Spalten s("projekt", {"id", "titel", "typ", "frage", "hochschule", "zitierstil", "abgabe", "kiRegel",
                                       "erstellt", "werkstaetten", "hinweise", "sprache", "tagesziel", "fach",
                                       "datenbanken", "unabhaengig"});
    return s;
}

const Spalten& quelleSpalten() {
    static const Spalten s("quelle",
                           {"id", "cslJson", "doi", "pmid", "openalex", "titelSchluessel", "herkunft", "zurueckgezogen",
                            "rueckzugGeprueft", "hinzugefuegt", "pdfSeit", "notiz", "geloescht", "studieDesign",
                            "studieTeilnehmende", "studieErgebnis", "studieSetting", "studieMassnahme",
                            "studieHerkunft", "lesestandSeite", "lesestandSeiten", "lesestandZeit",
                            "zusammengefuehrtIn"});
    return s;
}

template <class... W>
void schreibe(Verbindung& v, const std::string& sql, const W&... werte) {
    v.anweisung(sql).mit(werte...).ausfuehren();
}

void mussGeaendertHaben(Verbindung& v) {
    if (sqlite3_changes(v.roh()) == 0) throw Datenbankfehler(SQLITE_NOTFOUND, std::string("record not found"));
}

}  // namespace

// ------------------------------------------------------------------ Sprache

QString Sprachen::rawValue(Sprache s) { return s == Sprache::de ? QStringLiteral("de") : QStringLiteral("en"); }
QString Sprachen::titel(Sprache s) { return s == Sprache::de ? QStringLiteral("Deutsch") : QStringLiteral("Englisch"); }
std::optional<Sprache> Sprachen::ausRawValue(const QString& text) {
    for (Sprache s : allCases)
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

// ------------------------------------------------------------------ Projekt

const QString Projekt::themenfeld = QStringLiteral("Themenfeld");
const QString Projekt::stellungnahme = QStringLiteral("Stellungnahme");

Projekt Projekt::ausZeile(const Anweisung& z) {
    const Spalten& s = projektSpalten();
    Projekt p;
    p.id = z.textFeld(s[0]);
    p.titel = z.textFeld(s[1]);
    p.typ = z.textFeld(s[2]);
    p.frage = z.textFeld(s[3]);
    p.hochschule = z.optText(s[4]);
    p.zitierstil = z.textFeld(s[5]);
    p.abgabe = z.optZeit(s[6]);
    p.kiRegel = z.textFeld(s[7]);
    p.erstellt = z.zeitFeld(s[8]);
    p.werkstaetten = z.optText(s[9]);
    p.hinweise = z.textFeld(s[10]);
    p.sprache = z.textFeld(s[11]);
    p.tagesziel = z.optGanzzahl(s[12]);
    p.fach = z.textFeld(s[13]);
    p.datenbanken = z.textFeld(s[14]);
    p.unabhaengig = z.flagFeld(s[15]);
    return p;
}

void Projekt::fuegeEin(Verbindung& v) const {
    schreibe(v, projektSpalten().einfuegen, id, titel, typ, frage, hochschule, zitierstil, abgabe, kiRegel, erstellt,
             werkstaetten, hinweise, sprache, tagesziel, fach, datenbanken, unabhaengig);
}

void Projekt::aktualisiere(Verbindung& v) const {
    schreibe(v, projektSpalten().aktualisieren, titel, typ, frage, hochschule, zitierstil, abgabe, kiRegel, erstellt,
             werkstaetten, hinweise, sprache, tagesziel, fach, datenbanken, unabhaengig, id);
    mussGeaendertHaben(v);
}

// ------------------------------------------------------------------- Quelle

Quelle Quelle::ausZeile(const Anweisung& z) {
    const Spalten& s = quelleSpalten();
    Quelle q;
    q.id = z.textFeld(s[0]);
    q.cslJson = z.textFeld(s[1]);
    q.doi = z.optText(s[2]);
    q.pmid = z.optText(s[3]);
    q.openalex = z.optText(s[4]);
    q.titelSchluessel = z.optText(s[5]);
    q.herkunft = z.optText(s[6]);
    q.zurueckgezogen = z.flagFeld(s[7]);
    q.rueckzugGeprueft = z.optZeit(s[8]);
    q.hinzugefuegt = z.zeitFeld(s[9]);
    q.pdfSeit = z.optZeit(s[10]);
    q.notiz = z.textFeld(s[11]);
    q.geloescht = z.optZeit(s[12]);
    q.studieDesign = z.textFeld(s[13]);
    q.studieTeilnehmende = z.textFeld(s[14]);
    q.studieErgebnis = z.textFeld(s[15]);
    q.studieSetting = z.textFeld(s[16]);
    q.studieMassnahme = z.textFeld(s[17]);
    q.studieHerkunft = z.textFeld(s[18]);
    q.lesestandSeite = z.optGanzzahl(s[19]);
    q.lesestandSeiten = z.optGanzzahl(s[20]);
    q.lesestandZeit = z.optZeit(s[21]);
    q.zusammengefuehrtIn = z.optText(s[22]);
    return q;
}

void Quelle::fuegeEin(Verbindung& v) const {
    schreibe(v, quelleSpalten().einfuegen, id, cslJson, doi, pmid, openalex, titelSchluessel, herkunft, zurueckgezogen,
             rueckzugGeprueft, hinzugefuegt, pdfSeit, notiz, geloescht, studieDesign, studieTeilnehmende,
             studieErgebnis, studieSetting, studieMassnahme, studieHerkunft, lesestandSeite, lesestandSeiten,
             lesestandZeit, zusammengefuehrtIn);
}

void Quelle::aktualisiere(Verbindung& v) const {
    schreibe(v, quelleSpalten().aktualisieren, cslJson, doi, pmid, openalex, titelSchluessel, herkunft,
             zurueckgezogen, rueckzugGeprueft, hinzugefuegt, pdfSeit, notiz, geloescht, studieDesign,
             studieTeilnehmende, studieErgebnis, studieSetting, studieMassnahme, studieHerkunft, lesestandSeite,
             lesestandSeiten, lesestandZeit, zusammengefuehrtIn, id);
    mussGeaendertHaben(v);
}

// ----------------------------------------------------------------- Sichtung

QString Sichtungen::rawValue(Sichtung s) {
    switch (s) {
    case Sichtung::offen: return QStringLiteral("offen");
    case Sichtung::eingeschlossen: return QStringLiteral("eingeschlossen");
    case Sichtung::ausgeschlossen: return QStringLiteral("ausgeschlossen");
    }
    return {};
}

QString Sichtungen::titel(Sichtung s) {
    switch (s) {
    case Sichtung::offen: return QStringLiteral("Zu sichten");
    case Sichtung::eingeschlossen: return QStringLiteral("Eingeschlossen");
    case Sichtung::ausgeschlossen: return QStringLiteral("Ausgeschlossen");
    }
    return {};
}

std::optional<Sichtung> Sichtungen::ausRawValue(const QString& text) {
    for (Sichtung s : allCases)
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

const Quelle& Hinzufuegung::quelle() const {
    return std::visit([](const auto& f) -> const Quelle& { return f.quelle; }, fall);
}

}  // namespace LesewerftKern

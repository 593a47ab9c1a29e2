#include "LesewerftKern/Quellen/Quelle.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Satzform.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace LesewerftKern {

namespace {

const Satzform<Quelle>& quellenform() {
    using Q = Quelle;
    static const Satzform<Q> f(
        Q::databaseTableName,
        {spalte("id", &Q::id), spalte("csl_json", &Q::cslJson), spalte("doi", &Q::doi), spalte("pmid", &Q::pmid),
         spalte("openalex", &Q::openalex), spalte("titel_schluessel", &Q::titelSchluessel),
         spalte("herkunft", &Q::herkunft), spalte("zurueckgezogen", &Q::zurueckgezogen),
         spalte("rueckzug_geprueft", &Q::rueckzugGeprueft), spalte("hinzugefuegt", &Q::hinzugefuegt),
         spalte("pdf_seit", &Q::pdfSeit), spalte("notiz", &Q::notiz), spalte("geloescht", &Q::geloescht),
         spalte("studie_design", &Q::studieDesign), spalte("studie_teilnehmende", &Q::studieTeilnehmende),
         spalte("studie_ergebnis", &Q::studieErgebnis), spalte("studie_setting", &Q::studieSetting),
         spalte("studie_massnahme", &Q::studieMassnahme), spalte("studie_herkunft", &Q::studieHerkunft),
         spalte("lesestand_seite", &Q::lesestandSeite), spalte("lesestand_seiten", &Q::lesestandSeiten),
         spalte("lesestand_zeit", &Q::lesestandZeit), spalte("zusammengefuehrt_in", &Q::zusammengefuehrtIn)});
    return f;
}

}  // namespace

bool Quelle::istRecht() const {
    const QString art = QJsonDocument::fromJson(cslJson.toUtf8()).object().value(QLatin1String("type")).toString();
    return art == QLatin1String("legislation") || art == QLatin1String("bill");
}

Quelle Quelle::ausZeile(const Anweisung& z) { return quellenform().lies(z); }
void Quelle::fuegeEin(Verbindung& v) const { quellenform().fuegeEin(v, *this); }
void Quelle::fuegeAlleEin(Verbindung& v, const std::vector<const Quelle*>& quellen) { quellenform().fuegeAlleEin(v, quellen); }
void Quelle::aktualisiere(Verbindung& v) const {
    if (!quellenform().aktualisiere(v, *this)) throw NichtGefunden(databaseTableName);
}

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

QString cslListe(const std::vector<Quelle>& quellen) {
    QStringList teile;
    for (const Quelle& q : quellen) teile << q.cslJson;
    return QLatin1Char('[') + teile.join(QLatin1Char(',')) + QLatin1Char(']');
}

std::vector<Quelle> eingeschlossene(const std::vector<Eintragung>& eintraege) {
    std::vector<Quelle> liste;
    for (const Eintragung& e : eintraege)
        if (e.sichtung == Sichtung::eingeschlossen) liste.push_back(e.quelle);
    return liste;
}

}  // namespace LesewerftKern

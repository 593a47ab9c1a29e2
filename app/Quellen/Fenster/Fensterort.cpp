#include "Fenster/Fensterort.hpp"

#include <QStringList>

using LesewerftKern::Werkstatt;

namespace {
// The word for a case name; a name not in the table stands as it is.
QString wort(const QString& fall) {
    static const QHash<QString, QString> woerter{
        {QStringLiteral("uebersicht"), QStringLiteral("Übersicht")},
        {QStringLiteral("ueberschneidungen"), QStringLiteral("Überschneidungen")},
        {QStringLiteral("uebereinstimmung"), QStringLiteral("Übereinstimmung")},
        {QStringLiteral("kategorie"), QStringLiteral("Kategorie")},
        {QStringLiteral("fall"), QStringLiteral("Interview")},
        {QStringLiteral("rechnung"), QStringLiteral("Berechnung")},
        {QStringLiteral("angaben"), QStringLiteral("Angaben")},
        {QStringLiteral("zitate"), QStringLiteral("Zitate")},
        {QStringLiteral("bewertung"), QStringLiteral("Bewertung")},
        {QStringLiteral("ki"), QStringLiteral("KI")},
        {QStringLiteral("belege"), QStringLiteral("Fundstücke")},
        {QStringLiteral("blatt"), QStringLiteral("Blatt")},
        {QStringLiteral("alle"), QStringLiteral("alle Suchen")},
        {QStringLiteral("suche"), QStringLiteral("Baukasten")},
        {QStringLiteral("vorschlaege"), QStringLiteral("Vorschläge")},
        {QStringLiteral("treffer"), QStringLiteral("neue Treffer")}};
    return woerter.value(fall, fall);
}

QString blickname(Auswertungsblick::Fall f) {
    switch (f) {
    case Auswertungsblick::Fall::kategorie: return QStringLiteral("kategorie");
    case Auswertungsblick::Fall::fall: return QStringLiteral("fall");
    case Auswertungsblick::Fall::rechnung: return QStringLiteral("rechnung");
    case Auswertungsblick::Fall::uebersicht: return QStringLiteral("uebersicht");
    case Auswertungsblick::Fall::ueberschneidungen: return QStringLiteral("ueberschneidungen");
    case Auswertungsblick::Fall::uebereinstimmung: return QStringLiteral("uebereinstimmung");
    }
    return {};
}
}  // namespace

QString Fensterort::beschreibung() const {
    QStringList teile{projekt ? QStringLiteral("Projekt") : QStringLiteral("Bibliothek"),
                      LesewerftKern::Werkstaetten::titel(werkstatt)};
    switch (werkstatt) {
    case Werkstatt::literatur:
        if (papierkorb) teile << QStringLiteral("Papierkorb");
        else if (evidenztabelle) teile << QStringLiteral("Evidenztabelle");
        else if (sichten) teile << QStringLiteral("Sichten");
        else if (suchort) teile << QStringLiteral("Suche (") + wort(Suchort::name(suchort->fall)) + QStringLiteral(")");
        else if (quelle) teile << (leseart == Leseart::angaben ? QStringLiteral("Angaben") : QStringLiteral("PDF"));
        else teile << QStringLiteral("Liste");
        teile << QStringLiteral("Beiblatt ") + wort(Literaturreiters::rawValue(literaturreiter));
        break;
    case Werkstatt::daten:
        teile << (tabelle ? QStringLiteral("Tabelle") : interview ? QStringLiteral("Interview") : QStringLiteral("keine Auswahl"));
        break;
    case Werkstatt::auswertung: teile << wort(blickname(auswertung.fall)); break;
    case Werkstatt::text:
        teile << (blatt ? QStringLiteral("Blatt") : QStringLiteral("kein Blatt"));
        teile << QStringLiteral("Beiblatt ") + wort(Schreibreiters::rawValue(schreibreiter));
        break;
    default: break;
    }
    return teile.join(QStringLiteral(" \u203A "));
}

bool Fensterort::gleicherSchritt(const Fensterort& o) const {
    if (projekt != o.projekt || werkstatt != o.werkstatt || quelle != o.quelle) return false;
    if (blatt && o.blatt && *blatt != *o.blatt) return false;
    if (filter.sichtungen != o.filter.sichtungen) return false;
    if (suchort != o.suchort) return false;
    if (papierkorb != o.papierkorb || evidenztabelle != o.evidenztabelle || sichten != o.sichten) return false;
    if (werkstatt == Werkstatt::auswertung) return auswertung == o.auswertung;
    if (werkstatt == Werkstatt::daten)
        return tabelle == o.tabelle && (!interview || !o.interview || *interview == *o.interview);
    return true;
}

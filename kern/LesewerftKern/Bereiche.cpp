#include "Bereiche.hpp"

namespace LesewerftKern {

Bereich Bereich::ausZeile(const Anweisung& z) {
    Bereich b;
    b.id = z.textFeld("id");
    b.projektId = z.textFeld("projekt_id");
    b.name = z.textFeld("name");
    b.rang = z.ganzzahlFeld("rang");
    b.arbeit = z.flagFeld("arbeit");
    b.abgeschlossen = z.flagFeld("abgeschlossen");
    b.erstellt = z.zeitFeld("erstellt");
    b.geloescht = z.optZeit("geloescht");
    b.ziel = z.optGanzzahl("ziel");
    b.zielMass = z.textFeld("ziel_mass");
    b.zielArt = z.textFeld("ziel_art");
    b.zielBis = z.optText("ziel_bis");
    b.zielTag = z.optText("ziel_tag");
    b.zielTagesanfang = z.optGanzzahl("ziel_tagesanfang");
    return b;
}

void Bereich::fuegeEin(Verbindung& v) const {
    v.fuehreAus("INSERT INTO bereich (id, projekt_id, name, rang, arbeit, abgeschlossen, erstellt, geloescht, ziel, "
                "ziel_mass, ziel_art, ziel_bis, ziel_tag, ziel_tagesanfang) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, projektId, name, rang, arbeit, abgeschlossen, erstellt, geloescht, ziel, zielMass, zielArt, zielBis,
                zielTag, zielTagesanfang);
}

void Bereich::aktualisiere(Verbindung& v) const {
    v.fuehreAus("UPDATE bereich SET projekt_id = ?, name = ?, rang = ?, arbeit = ?, abgeschlossen = ?, erstellt = ?, "
                "geloescht = ?, ziel = ?, ziel_mass = ?, ziel_art = ?, ziel_bis = ?, ziel_tag = ?, "
                "ziel_tagesanfang = ? WHERE id = ?",
                projektId, name, rang, arbeit, abgeschlossen, erstellt, geloescht, ziel, zielMass, zielArt, zielBis,
                zielTag, zielTagesanfang, id);
}

QString arbeitsbereich(const QString& projekt) { return QStringLiteral("arbeit-") + projekt; }
QString studienplanbereich(const QString& projekt) { return QStringLiteral("studienplan-") + projekt; }
QString einreichungsbereich(const QString& projekt) { return QStringLiteral("einreichung-") + projekt; }

}  // namespace LesewerftKern

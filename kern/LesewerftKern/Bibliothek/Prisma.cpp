// The PRISMA 2020 counts of a project, read from its database runs, its
// logged merges and the sources assigned to it; the arithmetic is
// Prismaerfassung's.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Suchen/Prismazahlen.hpp"

#include <QTimeZone>

namespace LesewerftKern {

Prismazahlen Bibliothek::prismazahlen(const QString& projekt, const QSet<QString>& grau) {
    // Only the database entries' run and label are used; when two entries
    // name the same run, the first one's label counts.
    const Rechenkern::Suchprotokoll protokoll = suchprotokoll(projekt, 0, QTimeZone::systemTimeZone());
    QHash<QString, QString> etiketten;
    for (const auto& eintrag : protokoll.datenbanken) {
        const QString lauf = QString::fromStdString(eintrag.lauf);
        if (!etiketten.contains(lauf)) etiketten.insert(lauf, QString::fromStdString(eintrag.etikett));
    }
    return prismazahlen(projekt, grau, etiketten);
}

Prismazahlen Bibliothek::prismazahlen(const QString& projekt, const QSet<QString>& grau,
                                      const QHash<QString, QString>& etiketten) {
    return lies([&](Verbindung& v) {
        Prismaerfassung erfassung;
        // Database runs only: hand searches enter through the sources' way in.
        auto laeufe = v.anweisung(
            "SELECT id, treffer, schon_da, dubletten, ohne_titel, abgewaehlt FROM suchlauf "
            "WHERE projekt_id = ? AND art IN ('suche', 'aktualisierung', 'von-aussen') ORDER BY zeitpunkt, rowid");
        laeufe.mit(projekt);
        while (laeufe.schritt())
            erfassung.lauf(etiketten.value(laeufe.textFeld("id"), QStringLiteral("Datenbank")),
                           laeufe.ganzzahlFeld("treffer"), laeufe.ganzzahlFeld("schon_da"),
                           laeufe.ganzzahlFeld("dubletten"), laeufe.ganzzahlFeld("ohne_titel"),
                           laeufe.ganzzahlFeld("abgewaehlt"));
        // The merge log holds one row per project in which both sources sat:
        // a source merged in two projects counts once in each.
        erfassung.zusammenfuehrungen(
            v.ganzzahl("SELECT count(*) FROM zusammenfuehrung WHERE projekt_id = ?", projekt).value_or(0));
        auto quellen = v.anweisung(
            "SELECT zuordnung.quelle_id, zuordnung.sichtung, zuordnung.grund, zuordnung.weg, "
            "quelle.geloescht IS NOT NULL AS weg_damit "
            "FROM zuordnung JOIN quelle ON quelle.id = zuordnung.quelle_id WHERE zuordnung.projekt_id = ?");
        quellen.mit(projekt);
        while (quellen.schritt())
            erfassung.zuordnung(quellen.optText("weg"), grau.contains(quellen.textFeld("quelle_id")),
                                quellen.flagFeld("weg_damit"), quellen.textFeld("sichtung"),
                                quellen.optText("grund"));
        return erfassung.ergebnis();
    });
}

}  // namespace LesewerftKern

// Re-checks of saved searches: the order of one re-check, running it and
// recording what is new, taking the update over, and the automatic
// re-check once per project and local day.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Nachsehen.hpp"


namespace LesewerftKern {

namespace {

// The order of a listed search on an open connection (see `nachsehauftrag`).
std::optional<Nachsehauftrag> auftrag(const Suche& suche, Verbindung& v) {
    // The newest regular run: updates taken over never count.
    auto a = v.anweisung(
        "SELECT suchlauf.dienst, suchlauf.zeitpunkt FROM suchlauf JOIN suchfassung "
        "ON suchfassung.id = suchlauf.suchfassung_id WHERE suchfassung.suche_id = ? AND suchlauf.art = 'suche'");
    a.mit(suche.id);
    QString neueste;
    QStringList dienste;
    while (a.schritt()) {
        // Stored times sort as text; one run stamps all its services alike.
        const QString wann = a.text(1);
        if (wann > neueste) {
            neueste = wann;
            dienste.clear();
        }
        if (wann == neueste) dienste << a.text(0);
    }
    if (neueste.isEmpty()) return std::nullopt;

    auto f = v.anweisung("SELECT * FROM suchfassung WHERE suche_id = ? ORDER BY nummer DESC LIMIT 1");
    f.mit(suche.id);
    if (!f.schritt()) return std::nullopt;
    auto fassung = Suchen::fassungAusZeile(f);
    if (!fassung) return std::nullopt;

    Nachsehauftrag auftrag{suche, *fassung, Suchdienst::gewaehlt(dienste.join(QLatin1Char(',')))};
    auftrag.suche.strategie = fassung->strategie;
    return auftrag;
}

bool faellig(const std::optional<QString>& zuletzt, const QString& heute) {
    return Rechenkern::nachsehenFaellig(zuletzt ? std::optional<std::string>(zuletzt->toStdString()) : std::nullopt,
                                        heute.toStdString());
}

// What the automatic re-check of the project has to do now.
Faelligkeit faelligkeit(const QString& projekt, const QDateTime& jetzt, const QTimeZone& zone, Verbindung& v) {
    const QString heute = ortstag(jetzt, zone);
    auto p = v.anweisung("SELECT hinweise, typ, vorschlaege_stand, von_selbst_versucht FROM projekt WHERE id = ?");
    p.mit(projekt);
    if (!p.schritt()) return {};
    const std::optional<QString> hinweise = p.optText("hinweise");
    const std::optional<QString> typ = p.optText("typ");
    const std::optional<QString> vorschlaegeStand = p.optText("vorschlaege_stand");
    const std::optional<QString> versucht = p.optText("von_selbst_versucht");
    const bool vonSelbst = hinweise == QStringLiteral("selbst") || typ == QStringLiteral("Themenfeld");
    if (!vonSelbst || !faellig(versucht, heute)) return {};

    Faelligkeit f;
    for (const Suche& s : Bibliothek::suchen(projekt, v)) {
        if (!auftrag(s, v)) continue;
        const auto gesehen = s.zuletztGesehen();
        if (!gesehen || faellig(ortstag(*gesehen, zone), heute)) f.suchen << s.id;
    }
    const bool mitDoi =
        v.ganzzahl("SELECT EXISTS (SELECT 1 FROM zuordnung JOIN quelle ON quelle.id = zuordnung.quelle_id "
                   "WHERE zuordnung.projekt_id = ? AND zuordnung.sichtung = 'eingeschlossen' "
                   "AND quelle.doi IS NOT NULL AND quelle.doi <> '' AND quelle.geloescht IS NULL)",
                   projekt)
            .value_or(0) != 0;
    f.vorschlaege = mitDoi && faellig(vorschlaegeStand, heute);
    return f;
}

}  // namespace

std::optional<Nachsehauftrag> Bibliothek::nachsehauftrag(const QString& suche) {
    return lies([&](Verbindung& v) -> std::optional<Nachsehauftrag> {
        auto a = v.anweisung("SELECT projekt_id FROM suche WHERE id = ?");
        a.mit(suche);
        if (!a.schritt()) return std::nullopt;
        const QString projekt = a.text(0);
        for (const Suche& s : suchen(projekt, v))
            if (s.id == suche) return auftrag(s, v);
        return std::nullopt;
    });
}

bool Bibliothek::merkeNachgesehen(const QString& suche, const Trefferliste& liste,
                                  const std::vector<Dienstzahlen>& zahlen, const QDateTime& jetzt) {
    if (liste.suche != suche || zahlen.empty()) return false;
    // A partial answer is never recorded as the state of the search.
    for (const Dienstergebnis& e : liste.dienste)
        if (!e.vollstaendig()) return false;
    std::int64_t neu = 0;
    Rechenkern::Artzahlen arten{};
    for (const Dienstzahlen& z : zahlen) {
        neu += z.neu;
        arten.uebersicht += z.arten.uebersicht;
        arten.leitlinie += z.arten.leitlinie;
        arten.studie += z.arten.studie;
        arten.sonstiges += z.arten.sonstiges;
    }
    return schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE suche SET nachgesehen = ?, neue_treffer = ?, neue_arten = ? "
                    "WHERE id = ? AND geloescht IS NULL",
                    jetzt, neu, Suchen::artenText(arten), suche);
        return v.geaenderteZeilen() > 0;
    });
}

Faelligkeit Bibliothek::vonSelbstFaellig(const QString& projekt, const QDateTime& jetzt, const QTimeZone& zone) {
    return lies([&](Verbindung& v) { return faelligkeit(projekt, jetzt, zone, v); });
}

Faelligkeit Bibliothek::beginneVonSelbst(const QString& projekt, const QDateTime& jetzt, const QTimeZone& zone) {
    // Computed and marked in one write: a second start on the same local day
    // sees the mark of the first and finds nothing to do.
    return schreibe([&](Verbindung& v) {
        Faelligkeit f = faelligkeit(projekt, jetzt, zone, v);
        if (!f.suchen.isEmpty() || f.vorschlaege)
            v.fuehreAus("UPDATE projekt SET von_selbst_versucht = ? WHERE id = ?", ortsminute(jetzt, zone), projekt);
        return f;
    });
}

}  // namespace LesewerftKern

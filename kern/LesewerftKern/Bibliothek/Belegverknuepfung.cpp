// Linking the plain-text citations of all sheets of a project: the sources
// as patterns, the numbered reference list from the set-aside sheets, one
// recognition per other sheet, and the writing of the linked texts.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Belege/Belegerkennung.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Belege/Verzeichnisnummern.hpp"

#include <algorithm>

namespace LesewerftKern {

std::vector<ErkanntesBlatt> Bibliothek::erkannteBelege(Verbindung& v, const QString& projekt,
                                                       const std::vector<Textblatt>& blaetter) {
    std::vector<Belegvorbild> vorbilder;
    QHash<QString, QString> notizen;
    {
        auto a = v.anweisung("SELECT q.id, q.csl_json, q.notiz FROM quelle q JOIN zuordnung z ON z.quelle_id = q.id "
                             "WHERE z.projekt_id = ? AND q.geloescht IS NULL");
        a.mit(projekt);
        while (a.schritt()) {
            const QString id = a.text(0);
            if (auto vorbild = belegvorbild(id, a.text(1))) vorbilder.push_back(std::move(*vorbild));
            // Of several sources with the same note the first read keeps it.
            const QString notiz = a.text(2);
            if (!notizen.contains(notiz)) notizen.insert(notiz, id);
        }
    }
    QStringList abgelegt;
    for (const Textblatt& t : blaetter)
        if (t.lage == Lage::ablage) abgelegt.push_back(t.markdown);
    const auto nummern = nummernquellen(verzeichnisnummern(abgelegt), notizen, vorbilder);
    std::vector<ErkanntesBlatt> erkannt;
    for (const Textblatt& t : blaetter)
        if (t.lage != Lage::ablage) erkannt.push_back(ErkanntesBlatt{t, erkenneBelege(t.markdown, vorbilder, nummern)});
    return erkannt;
}

QStringList Bibliothek::offeneStellen(const std::vector<ErkanntesBlatt>& erkannt) {
    QStringList offen;
    for (const ErkanntesBlatt& e : erkannt)
        for (const QString& text : e.erkannt.offen)
            if (std::none_of(offen.begin(), offen.end(), [&](const QString& da) { return gleicherText(da, text); }))
                offen.push_back(text);
    return offen;
}

Belegvorschau Bibliothek::belegvorschau(const QString& projekt) {
    return lies([&](Verbindung& v) {
        const auto erkannt = erkannteBelege(v, projekt, lebende(v, projekt));
        Belegvorschau vorschau;
        for (const ErkanntesBlatt& e : erkannt) vorschau.verknuepfbar += e.erkannt.verknuepft;
        vorschau.offen = offeneStellen(erkannt);
        return vorschau;
    });
}

Belegverknuepfung Bibliothek::verknuepfeBelege(const QString& projekt, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        const std::vector<Textblatt> liste = lebende(v, projekt);
        const auto erkannt = erkannteBelege(v, projekt, liste);
        Belegverknuepfung ergebnis;
        std::vector<Platz> plaetze;
        for (const ErkanntesBlatt& e : erkannt) {
            ergebnis.verknuepft += e.erkannt.verknuepft;
            ergebnis.ausFussnoten += e.erkannt.ausFussnoten;
            ergebnis.ausNummern += e.erkannt.ausNummern;
            // A sheet in which nothing was linked is not written, even when
            // its recognised text differs.
            if (e.erkannt.verknuepft <= 0) continue;
            v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?", e.erkannt.markdown, jetzt,
                        e.blatt.id);
            if (std::find(plaetze.begin(), plaetze.end(), platzVon(e.blatt)) == plaetze.end())
                plaetze.push_back(platzVon(e.blatt));
        }
        for (const Textblatt& t : liste)
            if (std::find(plaetze.begin(), plaetze.end(), platzVon(t)) != plaetze.end())
                ergebnis.wechsel.vorher.push_back(t);
        ergebnis.wechsel.nachher = zeilen(v, kennungen(ergebnis.wechsel.vorher));
        ergebnis.offen = offeneStellen(erkannt);
        return ergebnis;
    });
}

}  // namespace LesewerftKern

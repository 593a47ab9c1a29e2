// Merging sheets: a sheet with the one after it, or any sheets of a project
// into the first of them in list order.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <algorithm>

namespace LesewerftKern {

Blattwechsel vereinige(Verbindung& v, const std::vector<Textblatt>& blaetter, const QString& text,
                       const std::vector<Textblatt>& alle,
                       const std::vector<std::pair<QString, std::int64_t>>& versatz, const QDateTime& jetzt) {
    const Textblatt& bleibt = blaetter.front();
    QStringList fort;
    std::vector<Platz> plaetze;
    QStringList anmerkungen;
    for (const Textblatt& t : blaetter) {
        if (t.id != bleibt.id) fort.push_back(t.id);
        if (std::find(plaetze.begin(), plaetze.end(), platzVon(t)) == plaetze.end()) plaetze.push_back(platzVon(t));
        anmerkungen.push_back(t.anmerkung);
    }
    std::vector<Textblatt> vorher;
    for (const Textblatt& t : alle)
        if (std::find(plaetze.begin(), plaetze.end(), platzVon(t)) != plaetze.end()) vorher.push_back(t);

    // The text state is left as it is: the next save brings it up to the
    // joined text.
    v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?", text, jetzt, bleibt.id);
    const QString anmerkung = zusammengefuehrt(anmerkungen);
    if (!gleicherText(anmerkung, bleibt.anmerkung))
        v.fuehreAus("UPDATE textblatt SET anmerkung = ? WHERE id = ?", anmerkung, bleibt.id);
    // A merged sheet keeps its place, rank, keywords and note in the trash,
    // so that the undo finds it as it was.
    for (const QString& id : fort) v.fuehreAus("UPDATE textblatt SET geloescht = ? WHERE id = ?", jetzt, id);
    for (const Platz& platz : plaetze) {
        std::vector<Textblatt> bleibend;
        for (const Textblatt& t : alle)
            if (platzVon(t) == platz && !fort.contains(t.id)) bleibend.push_back(t);
        schreibeRaenge(v, bleibend, platz.bereich, platz.lage);
    }

    const QStringList woerterVorher = schlagwoerterVon(v, bleibt.id);
    for (const QString& id : fort)
        v.fuehreAus("INSERT OR IGNORE INTO blattschlagwort (blatt_id, name) "
                    "SELECT ?, name FROM blattschlagwort WHERE blatt_id = ?",
                    bleibt.id, id);
    const QStringList woerterNachher = schlagwoerterVon(v, bleibt.id);

    Blattwechsel w;
    for (const auto& [id, um] : versatz) {
        std::vector<Randnotiz> notizen = verlege(v, id, 0, bleibt.id, um);
        w.notizen.insert(w.notizen.end(), notizen.begin(), notizen.end());
    }
    w.nachher = zeilen(v, kennungen(vorher));
    w.vorher = std::move(vorher);
    if (woerterVorher != woerterNachher)
        w.schlagwortwechsel.push_back(Schlagwortwechsel{bleibt.id, woerterVorher, woerterNachher});
    return w;
}

std::optional<Blattwechsel> Bibliothek::fuegeZusammen(const QString& blatt, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) -> std::optional<Blattwechsel> {
        const std::vector<Textblatt> platz = blaetterDesPlatzes(v, lebendig(v, blatt));
        const auto hier = std::find_if(platz.begin(), platz.end(), [&](const Textblatt& t) { return t.id == blatt; });
        if (hier == platz.end() || hier + 1 == platz.end()) return std::nullopt;
        const Textblatt& erstes = *hier;
        const Textblatt& folgendes = *(hier + 1);
        if (erstes.istMaterial() != folgendes.istMaterial()) return std::nullopt;
        const QString text = erstes.markdown + QChar(u'\n') + folgendes.markdown;
        return vereinige(v, {erstes, folgendes}, text, platz, {{folgendes.id, editlaenge(erstes.markdown) + 1}},
                         jetzt);
    });
}

std::optional<Blattwechsel> Bibliothek::fuehreZusammen(const QStringList& blaetter, const QDateTime& jetzt) {
    QStringList einmal = blaetter;
    einmal.removeDuplicates();
    if (einmal.size() < 2) return std::nullopt;
    return schreibe([&](Verbindung& v) -> std::optional<Blattwechsel> {
        const auto projekt = einesProjekts(v, einmal);
        if (!projekt) return std::nullopt;
        const std::vector<Textblatt> alle = lebende(v, *projekt);
        std::vector<Textblatt> verbunden;
        QStringList texte;
        for (const Textblatt& t : listenreihe(alle))
            if (einmal.contains(t.id)) {
                verbunden.push_back(t);
                texte.push_back(t.markdown);
            }
        for (const Textblatt& t : verbunden)
            if (t.istMaterial() != verbunden.front().istMaterial()) throw VerschiedeneArten();

        // Each sheet's notes move behind the text that stands in front of it
        // in the joined text, plus the blank line between.
        std::vector<std::pair<QString, std::int64_t>> versatz;
        for (qsizetype i = 1; i < texte.size(); ++i) {
            const QString davor = ohneZeilenendeAmSchluss(zusammengefuehrt(texte.first(i)));
            versatz.emplace_back(verbunden[static_cast<std::size_t>(i)].id,
                                 davor.isEmpty() ? 0 : editlaenge(davor) + 2);
        }
        return vereinige(v, verbunden, zusammengefuehrt(texte), alle, versatz, jetzt);
    });
}

}  // namespace LesewerftKern

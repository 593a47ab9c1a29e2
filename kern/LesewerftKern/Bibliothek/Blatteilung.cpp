// Splitting a sheet in two at a position of its markdown, and moving margin
// notes from one sheet to another.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <algorithm>

namespace LesewerftKern {

std::int64_t editlaenge(const QString& markdown) {
    return QString::fromStdString(Rechenkern::liesBelege(markdown.toStdString()).text).size();
}

std::vector<Randnotiz> verlege(Verbindung& v, const QString& blatt, std::int64_t ab, const QString& ziel,
                               std::int64_t versatz) {
    std::vector<Randnotiz> notizen;
    {
        auto a = v.anweisung("SELECT * FROM textblatt_notiz WHERE textblatt_id = ? AND stelle >= ?");
        a.mit(blatt, ab);
        while (a.schritt()) notizen.push_back(Randnotiz::ausZeile(a));
    }
    for (const Randnotiz& n : notizen)
        v.fuehreAus("UPDATE textblatt_notiz SET textblatt_id = ?, stelle = ? WHERE id = ?", ziel,
                    std::max<std::int64_t>(0, n.stelle + versatz), n.id);
    return notizen;
}

namespace {

// The position where the text really splits: none when nothing would be
// split off; one unit earlier when it falls between the halves of a
// surrogate pair.
std::optional<qsizetype> teilstelle(const QString& text, std::int64_t bei) {
    const qsizetype laenge = text.size();
    qsizetype stelle = static_cast<qsizetype>(std::min<std::int64_t>(laenge, bei));
    if (stelle <= 0) return std::nullopt;
    if (stelle < laenge && text[stelle].isLowSurrogate() && text[stelle - 1].isHighSurrogate()) {
        if (stelle == 1) return std::nullopt;
        --stelle;
    }
    if (stelle >= laenge) return std::nullopt;
    return stelle;
}

}  // namespace

std::optional<Bibliothek::Teilung> Bibliothek::teile(const QString& blatt, std::int64_t bei, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) -> std::optional<Teilung> {
        const Textblatt alt = lebendig(v, blatt);
        const auto stelle = teilstelle(alt.markdown, bei);
        if (!stelle) return std::nullopt;

        QString vorn = alt.markdown.left(*stelle);
        QString hinten = alt.markdown.mid(*stelle);
        // Notes are anchored in the edit text, where a citation is one unit;
        // the line feed at the cut is measured before it is dropped.
        const std::int64_t schnitt = editlaenge(vorn);
        const std::int64_t zeilenende = hinten.startsWith(QChar(u'\n')) ? 1 : 0;
        if (vorn.endsWith(QChar(u'\n'))) vorn.chop(1);
        if (zeilenende) hinten.remove(0, 1);

        const std::vector<Textblatt> vorher = blaetterDesPlatzes(v, alt);

        Textblatt neu;
        neu.id = neueKennung();
        neu.projektId = alt.projektId;
        neu.bereichId = alt.bereichId;
        neu.lage = alt.lage;
        neu.rang = 0;
        neu.markdown = hinten;
        neu.ohneNummer = alt.ohneNummer;
        neu.material = alt.material;
        neu.erstellt = jetzt;
        neu.geaendert = jetzt;
        neu.fuegeEin(v);
        v.fuehreAus("INSERT INTO blattschlagwort (blatt_id, name) SELECT ?, name FROM blattschlagwort WHERE blatt_id = ?",
                    neu.id, alt.id);
        // The text state is left as it is: the next save brings it up to the
        // shorter text.
        v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?", vorn, jetzt, alt.id);

        std::vector<Textblatt> reihe = vorher;
        const auto hier = std::find_if(reihe.begin(), reihe.end(), [&](const Textblatt& t) { return t.id == alt.id; });
        reihe.insert(hier == reihe.end() ? reihe.end() : hier + 1, neu);
        schreibeRaenge(v, reihe, alt.bereichId, alt.lage);

        const QStringList woerter = schlagwoerterVon(v, neu.id);
        std::vector<Randnotiz> notizen = verlege(v, alt.id, schnitt, neu.id, -schnitt - zeilenende);

        std::vector<Textblatt> gelesen = zeilen(v, QStringList{neu.id});
        if (gelesen.empty()) throw BlattFehlt();

        Teilung teilung{std::move(gelesen.front()), {}};
        teilung.wechsel.vorher = vorher;
        teilung.wechsel.nachher = zeilen(v, kennungen(reihe));
        if (!woerter.isEmpty()) teilung.wechsel.schlagwortwechsel.push_back(Schlagwortwechsel{neu.id, {}, woerter});
        teilung.wechsel.notizen = std::move(notizen);
        return teilung;
    });
}

}  // namespace LesewerftKern

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Blaetter/Gliederung.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

namespace LesewerftKern {

namespace {

std::optional<Einreichung> gespeicherteEinreichung(Verbindung& v, const QString& projekt) {
    auto a = v.anweisung(
        "SELECT projekt_id, autoren, erklaerungen, leitlinie, fundstellen FROM einreichung WHERE projekt_id = ?");
    a.mit(projekt);
    if (!a.schritt()) return std::nullopt;
    return Einreichung::ausSpalten(a.textFeld("projekt_id"), a.textFeld("autoren"), a.textFeld("erklaerungen"),
                                   a.textFeld("leitlinie"), a.textFeld("fundstellen"));
}

Textblatt fachartikelblatt(const QString& projekt, const QString& bereich, Lage lage, std::int64_t rang,
                           const QString& markdown, bool ohneNummer, const QDateTime& jetzt) {
    Textblatt t;
    t.id = neueKennung();
    t.projektId = projekt;
    t.bereichId = bereich;
    t.lage = lage;
    t.rang = rang;
    t.markdown = markdown;
    t.ohneNummer = ohneNummer;
    t.erstellt = jetzt;
    t.geaendert = jetzt;
    return t;
}

}  // namespace

Einreichung Bibliothek::einreichung(const QString& projekt) {
    return lies([&](Verbindung& v) { return gespeicherteEinreichung(v, projekt).value_or(Einreichung(projekt)); });
}

void Bibliothek::aendereEinreichung(const QString& projekt, const std::function<void(Einreichung&)>& aenderung) {
    schreibe([&](Verbindung& v) {
        const Einreichung alt = gespeicherteEinreichung(v, projekt).value_or(Einreichung(projekt));
        Einreichung neu = alt;
        aenderung(neu);
        neu.projekt = projekt;  // the key stays the project's
        if (neu == alt) return;
        // The row has no children: the upsert writes every column.
        v.fuehreAus("INSERT INTO einreichung (projekt_id, autoren, erklaerungen, leitlinie, fundstellen) "
                    "VALUES (?, ?, ?, ?, ?) ON CONFLICT (projekt_id) DO UPDATE SET autoren = excluded.autoren, "
                    "erklaerungen = excluded.erklaerungen, leitlinie = excluded.leitlinie, "
                    "fundstellen = excluded.fundstellen",
                    projekt, neu.autorenJson(), neu.erklaerungenJson(), neu.leitlinie, neu.fundstellenJson());
    });
}

Textblatt Bibliothek::legeAn(Einreichungsdokument art, const QString& projekt, const QString& markdown,
                             const QDateTime& jetzt) {
    // One transaction: a failed sheet must not leave a new empty section.
    return inEinemZug([&] {
        const QString bereich = einreichungsbereich(projekt);
        const std::vector<Textblatt> da = lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT * FROM textblatt WHERE bereich_id = ?");
            a.mit(bereich);
            std::vector<Textblatt> blaetter;
            while (a.schritt()) blaetter.push_back(Textblatt::ausZeile(a));
            return blaetter;
        });
        const auto dokumente = einreichungsdokumente(da, projekt);
        if (const auto it = dokumente.find(art); it != dokumente.end()) return it->second;
        sonderbereich(projekt, bereich, QStringLiteral("Einreichung"), QStringLiteral("Zur Einreichung"), jetzt);
        return legeBlattAn(projekt, std::nullopt, bereich, Lage::haupt, false, markdown, jetzt);
    });
}

Projekt Bibliothek::fuehreAlsFachartikelWeiter(const QString& alt, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        // 1.
        std::optional<Projekt> vorher;
        {
            auto a = v.anweisung("SELECT * FROM projekt WHERE id = ?");
            a.mit(alt);
            if (a.schritt()) vorher = Projekt::ausZeile(a);
        }
        if (!vorher) throw BlattFehlt();
        // 2. The insert's trigger gives the project its work section.
        Projekt neu = *vorher;
        neu.id = neueKennung();
        neu.typ = Projekt::fachartikel;
        neu.hochschule.reset();
        neu.abgabe.reset();
        neu.erstellt = jetzt;
        neu.werkstaetten = Projekt::roh(Werkstaetten::vorbelegung(Projekt::fachartikel));
        neu.tagesziel.reset();
        neu.unabhaengig = false;
        neu.fuegeEin(v);
        // 3.
        v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung, grund, gesichtet, zurueckgestellt, weg, "
                    "weg_grund)\n"
                    "SELECT ?, quelle_id, sichtung, grund, gesichtet, zurueckgestellt, weg, weg_grund FROM zuordnung "
                    "WHERE projekt_id = ?",
                    neu.id, alt);
        // 4.
        const QStringList koepfe = gliederung(Projekt::fachartikel, vorher->sprache);
        for (qsizetype k = 0; k < koepfe.size(); ++k)
            fachartikelblatt(neu.id, arbeitsbereich(neu.id), Lage::haupt, k, QStringLiteral("# ") + koepfe[k], true, jetzt)
                .fuegeEin(v);
        // 5.
        std::vector<Textblatt> behalten;
        for (Textblatt& t : lebende(v, alt))
            if (t.bereichId == arbeitsbereich(alt) && !t.material && t.lage != Lage::ablage) behalten.push_back(std::move(t));
        if (behalten.empty()) return neu;
        // 6.
        Bereich aus;
        aus.id = neueKennung();
        aus.projektId = neu.id;
        aus.name = QStringLiteral("Aus der Arbeit");
        aus.rang = 1;
        aus.erstellt = jetzt;
        aus.fuegeEin(v);
        // 7.
        for (std::size_t i = 0; i < behalten.size(); ++i)
            fachartikelblatt(neu.id, aus.id, behalten[i].lage, std::int64_t(i), behalten[i].markdown,
                             behalten[i].ohneNummer, jetzt)
                .fuegeEin(v);
        return neu;
    });
}

}  // namespace LesewerftKern

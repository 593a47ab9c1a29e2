// Creating sheets and saving their text.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Gliederung.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

namespace LesewerftKern {

namespace {

Textblatt neuesBlatt(const QString& projekt, const Platz& platz, std::int64_t rang, const QString& markdown,
                     bool ohneNummer, bool material, const QDateTime& jetzt) {
    Textblatt t;
    t.id = neueKennung();
    t.projektId = projekt;
    t.bereichId = platz.bereich;
    t.lage = platz.lage;
    t.rang = rang;
    t.markdown = markdown;
    t.ohneNummer = ohneNummer;
    t.material = material;
    t.erstellt = jetzt;
    t.geaendert = jetzt;
    return t;
}

}  // namespace

std::vector<Textblatt> Bibliothek::blaetter(const QString& projekt) {
    return lies([&](Verbindung& v) { return lebende(v, projekt); });
}

std::vector<Textblatt> Bibliothek::beginneMitGliederung(const QString& projekt, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        // Sheets in the trash count: the user may still bring them back.
        if (v.ganzzahl("SELECT COUNT(*) FROM textblatt WHERE projekt_id = ?", projekt).value_or(0) != 0)
            throw TextNichtLeer();
        QString typ;
        QString sprache = QStringLiteral("de");
        {
            auto a = v.anweisung("SELECT typ, sprache FROM projekt WHERE id = ?");
            a.mit(projekt);
            if (a.schritt()) {
                if (!a.istNull(0)) typ = a.text(0);
                if (!a.istNull(1)) sprache = a.text(1);
            }
        }
        const bool ohneNummer = typ == QLatin1String("Fachartikel") || typ == QLatin1String("Artikel");
        const QStringList koepfe = gliederung(typ, sprache);
        const Platz platz{arbeitsbereich(projekt), Lage::haupt};
        for (qsizetype i = 0; i < koepfe.size(); ++i)
            neuesBlatt(projekt, platz, i, QStringLiteral("# ") + koepfe[i], ohneNummer, false, jetzt).fuegeEin(v);
        return lebende(v, projekt);
    });
}

Textblatt Bibliothek::legeBlattAn(const QString& projekt, const std::optional<QString>& nach,
                                  const std::optional<QString>& bereich, Lage lage, bool material,
                                  const QString& markdown, const QDateTime& jetzt) {
    pruefeText(markdown);
    return schreibe([&](Verbindung& v) {
        Platz platz;
        if (nach) {
            const Textblatt vorgaenger = lebendig(v, *nach);
            platz = Platz{vorgaenger.bereichId, vorgaenger.lage};
        } else {
            platz = platzNachRegel(projekt, bereich, lage);
        }
        if (platz.bereich) {
            auto a = v.anweisung("SELECT projekt_id, geloescht FROM bereich WHERE id = ?");
            a.mit(*platz.bereich);
            if (!a.schritt() || a.text(0) != projekt || !a.istNull(1)) throw BlattFehlt();
        }
        std::vector<Textblatt> reihe;
        for (Textblatt& t : lebende(v, projekt))
            if (t.bereichId == platz.bereich && t.lage == platz.lage) reihe.push_back(std::move(t));

        const Textblatt neu =
            neuesBlatt(projekt, platz, 0, markdown, false, platz.lage != Lage::ablage && material, jetzt);
        neu.fuegeEin(v);
        auto stelle = reihe.end();
        if (nach) {
            auto it = std::find_if(reihe.begin(), reihe.end(), [&](const Textblatt& t) { return t.id == *nach; });
            if (it != reihe.end()) stelle = it + 1;
        }
        reihe.insert(stelle, neu);
        schreibeRaenge(v, reihe, platz.bereich, platz.lage);

        auto a = v.anweisung("SELECT * FROM textblatt WHERE id = ?");
        a.mit(neu.id);
        if (!a.schritt()) throw BlattFehlt();
        return Textblatt::ausZeile(a);
    });
}

void Bibliothek::sichere(const BlattId& blatt, const QString& markdown, const QDateTime& jetzt) {
    pruefeText(markdown);
    schreibe([&](Verbindung& v) {
        QString alt;
        {
            auto a = v.anweisung("SELECT markdown FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (!a.schritt() || a.istNull(0)) throw BlattFehlt();
            alt = a.text(0);
        }
        if (alt == markdown) return;
        merkeFassungVonSelbst(v, blatt, alt, jetzt);
        v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?", markdown, jetzt, blatt);

        // The state handed to the kernel is the stored one: it holds this
        // device's own earlier changes, which a state made afresh would lack.
        std::optional<QByteArray> stand;
        {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (a.schritt() && !a.istNull(0)) stand = a.bytes(0);
        }
        if (!stand) return;
        std::vector<std::uint8_t> nachgezogen;
        try {
            nachgezogen = Rechenkern::textstandNachziehen(alsBytes(*stand), markdown.toStdString(), geraet(v),
                                                          ichKennung(v).toStdString());
        } catch (...) {
            // The text and its version stay saved; the next save that changes
            // the text tries again. A failure that ended the transaction must
            // not pass for a save, though.
            if (!v.inTransaktion()) throw;
            return;
        }
        v.fuehreAus("UPDATE textblatt SET stand = ? WHERE id = ?", ausBytes(nachgezogen), blatt);
    });
}

}  // namespace LesewerftKern

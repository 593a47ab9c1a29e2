// Replacing or extending the text of one sheet: taking over another person's
// text, appending text, and bringing back a saved version.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

// The replaced text is always kept here, unlike on saving: the user did not
// type the new text, so the old one must stay reachable.
void merkeAlteFassung(Verbindung& v, const QString& blatt, const QString& alt, const QDateTime& jetzt) {
    Blattfassung{neueKennung(), blatt, alt, jetzt, true}.fuegeEin(v);
}

Blattwechsel wechselDesPlatzes(Verbindung& v, std::vector<Textblatt> vorher) {
    Blattwechsel w;
    w.nachher = zeilen(v, kennungen(vorher));
    w.vorher = std::move(vorher);
    return w;
}

}  // namespace

Blattwechsel Bibliothek::uebernimm(const QString& blatt, const QString& markdown, const QString& von,
                                   std::uint64_t geraetVon, const QDateTime& jetzt) {
    pruefeText(markdown);
    return schreibe([&](Verbindung& v) {
        const Textblatt alt = lebendig(v, blatt);
        std::vector<Textblatt> vorher = blaetterDesPlatzes(v, alt);
        QByteArray stand;
        {
            auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
            a.mit(blatt);
            if (a.schritt() && !a.istNull(0)) stand = a.bytes(0);
        }
        // Text that the stored markdown holds and the state lacks was written
        // here; only then is the difference to the new text the other's.
        const auto eigen = Rechenkern::textstandNachziehen(alsBytes(stand), alt.markdown.toStdString(), geraet(v),
                                                           ichKennung(v).toStdString());
        const auto fremd =
            Rechenkern::textstandNachziehen(eigen, markdown.toStdString(), geraetVon, von.toStdString());
        if (!gleicherText(alt.markdown, markdown)) merkeAlteFassung(v, blatt, alt.markdown, jetzt);
        v.fuehreAus("UPDATE textblatt SET markdown = ?, stand = ?, geaendert = ? WHERE id = ?", markdown,
                    ausBytes(fremd), jetzt, blatt);
        // The record holds every sheet of the place, as for appending: the
        // undo puts the sheets it names back in their old order ahead of any
        // others, so a record naming this sheet alone would move it to the
        // front of its place.
        Blattwechsel w = wechselDesPlatzes(v, std::move(vorher));
        if (std::none_of(w.nachher.begin(), w.nachher.end(), [&](const Textblatt& t) { return t.id == blatt; }))
            throw BlattFehlt();
        return w;
    });
}

Blattwechsel Bibliothek::haengeAn(const QString& blatt, const QString& markdown, const QDateTime& jetzt) {
    pruefeText(markdown);
    return schreibe([&](Verbindung& v) {
        const Textblatt t = lebendig(v, blatt);
        std::vector<Textblatt> vorher = blaetterDesPlatzes(v, t);
        // The state is left as it is: the next save brings it up to the text.
        v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?",
                    zusammengefuehrt(QStringList{t.markdown, markdown}), jetzt, blatt);
        return wechselDesPlatzes(v, std::move(vorher));
    });
}

Blattwechsel Bibliothek::holeZurueck(const QString& fassung, const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        std::optional<Blattfassung> f;
        {
            auto a = v.anweisung("SELECT * FROM textblatt_fassung WHERE id = ?");
            a.mit(fassung);
            if (a.schritt()) f = Blattfassung::ausZeile(a);
        }
        if (!f) throw BlattFehlt();
        const Textblatt t = lebendig(v, f->blatt);
        std::vector<Textblatt> vorher = blaetterDesPlatzes(v, t);
        if (!gleicherText(t.markdown, f->markdown)) {
            merkeAlteFassung(v, t.id, t.markdown, jetzt);
            v.fuehreAus("UPDATE textblatt SET markdown = ?, geaendert = ? WHERE id = ?", f->markdown, jetzt, t.id);
        }
        return wechselDesPlatzes(v, std::move(vorher));
    });
}

}  // namespace LesewerftKern

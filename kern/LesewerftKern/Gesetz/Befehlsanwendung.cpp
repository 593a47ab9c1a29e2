// Applying the amending article of a draft bill to one provision: the narrow
// grammar of word changes, repeals, added paragraphs and sentences and new
// wordings, item by item, everything not understood handed back.
#include "LesewerftKern/Gesetz/Fassung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

namespace LesewerftKern {

namespace {

using namespace Aenderungsbefehl;

const QString kAnfang = QStringLiteral("^(?:In .*? )?(?:(?:wird|werden) )?(?:jeweils )?");
const QString kArtikel = QStringLiteral("(?:[Dd]as|[Dd]ie|[Dd]er|[Dd]en|[Dd]em) \\S+");
const QString kVerb = QStringLiteral(" (?:(?:wird|werden) )?(?:jeweils )?");

std::optional<QString> anwendungNummer(const QString& text) {
    static const Muster m = Muster::fest(QStringLiteral("^\\s*\\((\\d+[a-z]?)\\)"));
    const auto f = m.erster(text);
    return f ? std::optional<QString>(f->gruppe(text, 1)) : std::nullopt;
}

Fassung::Stelle neueStelle(const QString& text) {
    Fassung::Stelle s;
    s.nummer = anwendungNummer(text);
    s.text = text;
    s.genannt = true;
    return s;
}

QStringList blocktexte(const std::vector<Block>& bloecke) {
    QStringList t;
    for (const Block& b : bloecke) t << b.text;
    return t;
}

bool beginntMitZeichen(const QString& w) {
    return !w.isEmpty() && QStringLiteral(",.;:)").contains(w.front());
}

}  // namespace

bool Fassung::versuche(const Lesung& lesung, const std::optional<QString>& absatz) {
    const QString& rahmen = lesung.rahmen;
    const bool jeweils = rahmen.contains(QStringLiteral("jeweils"));
    if (lesung.fassung) {
        const std::vector<Block> bloecke = Aenderungsbefehl::bloecke(*lesung.fassung);
        static const Muster gefasst = Muster::fest(QStringLiteral("^(?:Absatz \\d+[a-z]? )?wird wie folgt gefasst$"));
        static const Muster eingefuegt = Muster::fest(
            QStringLiteral("^Nach Absatz (\\d+[a-z]?) (?:wird|werden) folgende[r]? Abs(?:atz|ätze)\\b.*eingefügt$"));
        static const Muster angefuegt =
            Muster::fest(QStringLiteral("^(?:(?:wird|werden) )?[Ff]olgende[r]? Abs(?:atz|ätze)\\b.*angefügt$"));
        static const Muster saetze = Muster::fest(QStringLiteral(
            "^(?:(?:Dem )?Absatz \\d+[a-z]? )?(?:(?:wird|werden) )?[Ff]olgende[r]? S(?:atz|ätze)\\b.*angefügt$"));
        if (gefasst.findet(rahmen)) {
            if (absatz) {
                const auto s = stelle(absatz);
                if (!s) return false;
                reihe[*s].text = blocktexte(bloecke).join(u'\n');
                return true;
            }
            std::vector<Block> nummeriert;
            for (const Block& b : bloecke)
                if (b.nummer) nummeriert.push_back(b);
            if (!nummeriert.empty()) {
                fasse(nummeriert, true);
                return true;
            }
            if (reihe.size() == 1) {
                reihe[0].text = bloecke.front().text;
                return true;
            }
            return false;
        }
        if (const auto f = eingefuegt.erster(rahmen)) {
            const auto s = stelle(f->gruppe(rahmen, 1));
            if (!s) return false;
            int k = 0;
            for (const Block& b : bloecke) reihe.insert(reihe.begin() + *s + 1 + k++, neueStelle(b.text));
            return true;
        }
        if (angefuegt.findet(rahmen)) {
            for (const Block& b : bloecke) reihe.push_back(neueStelle(b.text));
            return true;
        }
        if (saetze.findet(rahmen)) {
            const auto s = stelle(absatz);
            if (!s) return false;
            reihe[*s].text += u' ' + blocktexte(bloecke).join(u' ');
            return true;
        }
        return false;
    }

    if (lesung.woerter.isEmpty()) {
        static const Muster aufgehoben =
            Muster::fest(QStringLiteral("^(?:Der |Die )?Abs(?:atz|ätze) (.+) (?:wird|werden) aufgehoben$"));
        static const Muster zahl = Muster::fest(QStringLiteral("\\d+[a-z]?"));
        const auto f = aufgehoben.erster(rahmen);
        if (!f) return false;
        const QString liste = f->gruppe(rahmen, 1);
        if (liste.contains(QStringLiteral("bis")) || liste.contains(QStringLiteral("Satz")) ||
            liste.contains(QStringLiteral("Nummer")))
            return false;
        const auto nummern = zahl.alle(liste);
        if (nummern.empty()) return false;
        for (const Muster::Fund& n : nummern) {
            const QString nummer = liste.mid(n.von, n.laenge());
            std::optional<std::size_t> ort;
            for (std::size_t i = 0; i < reihe.size() && !ort; ++i)
                if (!reihe[i].weg && reihe[i].nummer == nummer) ort = i;
            if (!ort && nummer == u"1" && reihe.size() == 1 && !reihe[0].nummer) ort = 0;
            if (!ort) return false;
            if (!reihe[*ort].alt)
                reihe.erase(reihe.begin() + *ort);
            else
                reihe[*ort].weg = true;
        }
        return true;
    }

    // Place and occurrences of the first quoted word, with their failures.
    auto fundstellen = [&](int& ort) -> std::optional<std::vector<std::pair<qsizetype, qsizetype>>> {
        const auto z = ziel(absatz, lesung.woerter[0]);
        if (!z) return std::nullopt;
        auto v = vorkommen(lesung.woerter[0], reihe[*z].text);
        if (v.empty() || (v.size() > 1 && !jeweils)) return std::nullopt;
        ort = *z;
        return v;
    };

    if (lesung.woerter.size() == 1) {
        static const Muster gestrichen = Muster::fest(kAnfang + kArtikel + QStringLiteral(" ⟦0⟧") + kVerb +
                                                      QStringLiteral("gestrichen$"));
        if (!gestrichen.findet(rahmen)) return false;
        int ort = 0;
        const auto v = fundstellen(ort);
        if (!v) return false;
        QString& t = reihe[ort].text;
        for (auto it = v->rbegin(); it != v->rend(); ++it) {
            const auto [a, b] = *it;
            t.remove(a, b - a);
            if (a > 0 && t[a - 1] == u' ') {
                const bool amEnde = a == t.size();
                const bool folgt = !amEnde && (t[a] == u' ' || QStringLiteral(",.;:)").contains(t[a]));
                if (amEnde || folgt) t.remove(a - 1, 1);
            }
        }
        return true;
    }

    if (lesung.woerter.size() == 2) {
        static const Muster ersetzt = Muster::fest(kAnfang + kArtikel + QStringLiteral(" ⟦0⟧") + kVerb +
                                                   QStringLiteral("durch ") + kArtikel + QStringLiteral(" ⟦1⟧ ersetzt$"));
        static const Muster eingefuegtWort = Muster::fest(kAnfang + QStringLiteral("([Nn]ach|[Vv]or) ") + kArtikel +
                                                   QStringLiteral(" ⟦0⟧") + kVerb + kArtikel +
                                                   QStringLiteral(" ⟦1⟧ eingefügt$"));
        const QString& zweites = lesung.woerter[1];
        if (ersetzt.findet(rahmen)) {
            int ort = 0;
            const auto v = fundstellen(ort);
            if (!v) return false;
            for (auto it = v->rbegin(); it != v->rend(); ++it) reihe[ort].text.replace(it->first, it->second - it->first, zweites);
            return true;
        }
        const auto f = eingefuegtWort.erster(rahmen);
        if (!f) return false;
        const bool nach = f->gruppe(rahmen, 1).toLower() == u"nach";
        int ort = 0;
        const auto v = fundstellen(ort);
        if (!v) return false;
        QString& t = reihe[ort].text;
        for (auto it = v->rbegin(); it != v->rend(); ++it) {
            const QString treffer = t.mid(it->first, it->second - it->first);
            QString neu;
            if (nach)
                neu = treffer + (beginntMitZeichen(zweites) ? QString() : QStringLiteral(" ")) + zweites;
            else
                neu = zweites + (zweites.endsWith(u'(') ? QString() : QStringLiteral(" ")) + treffer;
            t.replace(it->first, it->second - it->first, neu);
        }
        return true;
    }
    return false;
}

Befehlslesung wendeAn(const QString& text, const std::vector<Normabsatz>& absaetze) {
    static const Muster absatzImRahmen = Muster::fest(QStringLiteral("\\bAbsatz (\\d+[a-z]?)\\b"));
    Fassung fassung(absaetze);
    Befehlslesung aus;
    std::optional<std::pair<QString, int>> kontext;  // paragraph number, level that set it
    for (const Punkt& p : zerlege(text.normalized(QString::NormalizationForm_C))) {
        if (kontext && kontext->second >= p.ebene) kontext.reset();
        const Lesung l = lies(p.text);
        std::optional<QString> eigene;
        if (const auto f = absatzImRahmen.erster(l.rahmen)) eigene = f->gruppe(l.rahmen, 1);
        if (!l.fassung && l.rahmen.endsWith(QStringLiteral("wie folgt geändert"))) {
            if (eigene)
                kontext = std::make_pair(*eigene, p.ebene);
            else if (kontext)
                kontext->second = p.ebene;
            continue;
        }
        const std::optional<QString> absatz = eigene ? eigene : (kontext ? std::optional<QString>(kontext->first) : std::nullopt);
        const Fassung vorher = fassung;
        if (fassung.versuche(l, absatz)) {
            ++aus.verstanden;
        } else {
            fassung = vorher;
            aus.unverstanden << verbinde(p.text);
        }
    }
    aus.absaetze = fassung.ergebnis(absaetze, false);
    return aus;
}

}  // namespace LesewerftKern

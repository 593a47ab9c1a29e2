#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <cmath>

namespace LesewerftKern {

namespace {

std::optional<Interviewabsatz> bearbeiteterAbsatz(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT * FROM interview_absatz WHERE id = ?");
    a.mit(id);
    if (!a.schritt()) return std::nullopt;
    return Interviewabsatz::ausZeile(a);
}

std::optional<Interviewabsatz> bearbeiteterVorgaenger(Verbindung& v, const Interviewabsatz& p) {
    auto a = v.anweisung("SELECT * FROM interview_absatz WHERE interview_id = ? AND rang < ? "
                         "ORDER BY rang DESC LIMIT 1");
    a.mit(p.interview, p.rang);
    if (!a.schritt()) return std::nullopt;
    return Interviewabsatz::ausZeile(a);
}

std::optional<Interviewabsatz> bearbeiteterNachfolger(Verbindung& v, const Interviewabsatz& p) {
    auto a = v.anweisung("SELECT * FROM interview_absatz WHERE interview_id = ? AND rang > ? ORDER BY rang LIMIT 1");
    a.mit(p.interview, p.rang);
    if (!a.schritt()) return std::nullopt;
    return Interviewabsatz::ausZeile(a);
}

// User-perceived characters.
std::int64_t absatzZeichen(const QString& text) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    std::int64_t n = 0;
    while (f.toNextBoundary() > 0) ++n;
    return n;
}

// Whether n − 1 ranks between `unten` and `oben` can be told apart from
// each other and from both ends.
bool absatzRaengeTrennbar(double unten, double oben, std::size_t n) {
    const double spanne = oben - unten;
    const double mass = std::max({1.0, std::fabs(unten), std::fabs(oben)});
    if (!(spanne > 1e-9 * mass)) return false;
    double vorher = unten;
    for (std::size_t k = 1; k < n; ++k) {
        const double r = (double(k) * spanne) / double(n) + unten;
        if (!(r > vorher) || !(r < oben)) return false;
        vorher = r;
    }
    return true;
}

}  // namespace

void Bibliothek::aendereAbsatz(const QString& absatz, const std::optional<QString>& text,
                               const std::optional<QString>& sprecher) {
    schreibe([&](Verbindung& v) {
        auto p = bearbeiteterAbsatz(v, absatz);
        if (!p) return;
        if (text) p->text = *text;
        if (sprecher) p->sprecher = *sprecher;
        p->aktualisiere(v);
    });
}

void Bibliothek::teile(const QString& absatz, const std::vector<Absatzentwurf>& teile) {
    const std::size_t n = teile.size();
    if (n == 0) return;
    if (n == 1) {
        aendereAbsatz(absatz, teile[0].text, teile[0].sprecher);
        return;
    }
    schreibe([&](Verbindung& v) {
        auto p = bearbeiteterAbsatz(v, absatz);
        if (!p) return;
        auto nach = bearbeiteterNachfolger(v, *p);
        double oben = nach ? nach->rang : p->rang + 1.0;
        if (!absatzRaengeTrennbar(p->rang, oben, n)) {
            // Repeated splitting at one place has used up the precision of
            // the ranks: number the transcript 1.0, 2.0, … afresh (ids and
            // order kept) so that the new ranks fall strictly between.
            std::vector<QString> ids;
            auto a = v.anweisung("SELECT id FROM interview_absatz WHERE interview_id = ? ORDER BY rang");
            a.mit(p->interview);
            while (a.schritt()) ids.push_back(a.text(0));
            for (std::size_t i = 0; i < ids.size(); ++i)
                v.fuehreAus("UPDATE interview_absatz SET rang = ? WHERE id = ?", double(i + 1), ids[i]);
            p = bearbeiteterAbsatz(v, absatz);
            nach = bearbeiteterNachfolger(v, *p);
            oben = nach ? nach->rang : p->rang + 1.0;
        }
        std::vector<std::int64_t> laengen;
        std::int64_t summe = 0;
        for (const Absatzentwurf& t : teile) {
            laengen.push_back(absatzZeichen(t.text));
            summe += laengen.back();
        }
        const std::int64_t gesamt = summe == 0 ? 1 : summe;
        p->sprecher = teile[0].sprecher;
        p->text = teile[0].text;
        p->aktualisiere(v);
        std::int64_t davor = laengen[0];
        QString letzte;
        for (std::size_t k = 1; k < n; ++k) {
            std::optional<std::int64_t> vonMs;
            if (p->vonMs && nach && nach->vonMs) vonMs = *p->vonMs + ((*nach->vonMs - *p->vonMs) * davor) / gesamt;
            letzte = neueKennung();
            const double rang = (double(k) * (oben - p->rang)) / double(n) + p->rang;
            v.fuehreAus("INSERT INTO interview_absatz (id, interview_id, rang, sprecher, text, von_ms) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        letzte, p->interview, rang, teile[k].sprecher, teile[k].text, vonMs);
            davor += laengen[k];
        }
        v.fuehreAus("UPDATE kodierung SET bis_id = ? WHERE bis_id = ?", letzte, p->id);
    });
}

void Bibliothek::fuehreZusammen(const QString& absatz) {
    schreibe([&](Verbindung& v) {
        const auto a = bearbeiteterAbsatz(v, absatz);
        if (!a) return;
        auto vorher = bearbeiteterVorgaenger(v, *a);
        if (!vorher) return;
        Interviewabsatz& vor = *vorher;
        if (vor.text.isEmpty())
            vor.text = a->text;
        else if (!a->text.isEmpty())
            vor.text += QLatin1Char(' ') + a->text;
        vor.aktualisiere(v);
        v.fuehreAus("UPDATE kodierung SET von_id = ? WHERE von_id = ?", vor.id, a->id);
        v.fuehreAus("UPDATE kodierung SET bis_id = ? WHERE bis_id = ?", vor.id, a->id);
        v.fuehreAus("DELETE FROM interview_absatz WHERE id = ?", a->id);
    });
}

}  // namespace LesewerftKern

#include "LesewerftKern/Gesetz/Aenderungsbefehl.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

namespace LesewerftKern::Aenderungsbefehl {

namespace {

constexpr QChar kAuf(0x201E);  // „
constexpr QChar kZu(0x201C);   // “

// The item marker: "1.", "a)", "aa)" at the start, then white space. Built
// once for the process (a function-local static starts exactly once).
const Muster& befehlMarke() {
    static const Muster m = Muster::fest(QStringLiteral("^\\s*(?:(\\d+)\\.|([a-z])\\)|([a-z]{2,3})\\))\\s+"));
    return m;
}

const Muster& befehlAbsatzMuster() {
    static const Muster m = Muster::fest(QStringLiteral("^\\s*\\((\\d+[a-z]?)\\)"));
    return m;
}

bool istAbkuerzung(const QString& w) {
    static const QStringList abkuerzungen = {"Nr", "Abs", "Buchst", "Art", "bzw", "vgl", "ff", "Satz", "S"};
    return abkuerzungen.contains(w);
}

QString ohneHorizontalenRand(const QString& t) {
    qsizetype a = 0, e = t.size();
    while (a < e && (t[a] == u' ' || t[a] == u'\t')) ++a;
    while (e > a && (t[e - 1] == u' ' || t[e - 1] == u'\t')) --e;
    return t.mid(a, e - a);
}

QString rahmen(const QString& text) {
    static const Muster verweis = Muster::fest(QStringLiteral("(?:(?:Dem|Der|Die|In) )?§ \\d+[a-z]*[ ]"));
    QString t = verbinde(text);
    QString aus;
    qsizetype bis = 0;
    verweis.jeder(t, [&](const Muster::Fund& f) {
        aus += t.mid(bis, f.von - bis);
        if (t.mid(f.von, 2) == u"In") aus += QStringLiteral("In ");
        bis = f.bis;
        return true;
    });
    aus += t.mid(bis);
    while (aus.endsWith(u'.') || aus.endsWith(u':')) aus.chop(1);
    return ohneHorizontalenRand(aus);
}

}  // namespace

std::vector<Punkt> zerlege(const QString& eingabe) {
    QString text = eingabe;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList stuecke;
    QString stueck;
    int tiefe = 0;
    auto schliesse = [&] {
        const QString t = stueck.trimmed();
        if (!t.isEmpty()) stuecke << t;
        stueck.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kAuf)
            ++tiefe;
        else if (c == kZu && tiefe > 0)
            --tiefe;
        stueck += c;
        if (tiefe > 0) continue;
        const QString vorschau = text.mid(i + 1, 11);
        if (c == u'\n') {
            if (befehlMarke().erster(vorschau)) schliesse();
        } else if (c == u'.') {
            if (vorschau.isEmpty() || vorschau[0].isSpace()) {
                // the run of letters and digits right before the full stop
                qsizetype a = stueck.size() - 1;
                while (a > 0 && stueck[a - 1].isLetterOrNumber()) --a;
                const QString w = stueck.mid(a, stueck.size() - 1 - a);
                const bool nurNummer = stueck.trimmed() == w + u'.';
                if (!(nurNummer || istAbkuerzung(w) || (w.size() == 1 && w[0].isLetter()))) schliesse();
            }
        } else if (c == u':') {
            qsizetype k = 0;
            while (k < vorschau.size() && vorschau[k].isSpace()) ++k;
            if (k >= vorschau.size() || vorschau[k] != kAuf) schliesse();
        }
    }
    schliesse();
    std::vector<Punkt> punkte;
    for (const QString& s : stuecke) {
        Punkt p;
        if (const auto f = befehlMarke().erster(s)) {
            p.ebene = f->hat(1) ? 1 : f->hat(2) ? 2 : 3;
            p.text = s.mid(f->bis);
        } else {
            p.text = s;
        }
        punkte.push_back(std::move(p));
    }
    return punkte;
}

Lesung lies(const QString& punkt) {
    static const Muster neueFassung = Muster::fest(QStringLiteral(":\\s*\u201E"));
    Lesung l;
    if (const auto f = neueFassung.erster(punkt)) {
        QString fassung = punkt.mid(f->bis).trimmed();
        if (fassung.endsWith(u'.')) fassung.chop(1);
        if (fassung.endsWith(kZu)) fassung.chop(1);
        l.fassung = fassung;
        l.rahmen = rahmen(punkt.left(f->von));
        return l;
    }
    int tiefe = 0;
    QString aussen, wort;
    for (const QChar c : punkt) {
        if (c == kAuf) {
            if (tiefe > 0) wort += c;
            ++tiefe;
        } else if (c == kZu && tiefe > 0) {
            --tiefe;
            if (tiefe == 0) {
                aussen += u'\u27E6' + QString::number(l.woerter.size()) + u'\u27E7';
                l.woerter << verbinde(wort);
                wort.clear();
            } else {
                wort += c;
            }
        } else if (tiefe > 0) {
            wort += c;
        } else {
            aussen += c;
        }
    }
    l.rahmen = rahmen(aussen);
    return l;
}

QString verbinde(const QString& text) {
    QString ergebnis;
    bool erste = true;
    for (const QString& roh : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString zeile = ohneHorizontalenRand(roh);
        if (zeile.isEmpty()) continue;
        if (erste) {
            ergebnis = zeile;
            erste = false;
            continue;
        }
        if (!ergebnis.endsWith(u'-')) {
            ergebnis += u' ' + zeile;
            continue;
        }
        const QString vorn = ergebnis.left(ergebnis.size() - 1);
        if (vorn.isEmpty() || !vorn.back().isLower() || !zeile.front().isLower()) {
            ergebnis += u' ' + zeile;
            continue;
        }
        qsizetype n = 0;
        while (n < zeile.size() && zeile[n].isLetter()) ++n;
        const QString wort = zeile.left(n);
        if (wort == u"und" || wort == u"oder" || wort == u"sowie" || wort == u"bzw")
            ergebnis += u' ' + zeile;
        else
            ergebnis = vorn + zeile;
    }
    static const Muster leer = Muster::fest(QStringLiteral("[ \\t]+"));
    return leer.ersetzt(ergebnis, QStringLiteral(" "));
}

std::vector<Block> bloecke(const QString& fassung) {
    QString text = fassung;
    text.remove(u'\r');
    std::vector<Block> aus;
    QStringList vorspann;
    std::optional<QStringList> eintraege;
    auto schliesse = [&] {
        if (eintraege && !eintraege->isEmpty()) {
            if (const auto nummer = absatznummer(eintraege->front())) {
                QStringList teile;
                for (const QString& e : *eintraege) teile << verbinde(e);
                aus.push_back(Block{nummer, teile.join(u'\n')});
            }
        }
        eintraege.reset();
    };
    for (const QString& zeile : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (befehlAbsatzMuster().erster(zeile)) {
            schliesse();
            eintraege = QStringList{ohneHorizontalenRand(zeile)};
        } else if (eintraege) {
            if (befehlMarke().erster(zeile))
                *eintraege << ohneHorizontalenRand(zeile);
            else
                eintraege->back() += u'\n' + zeile;
        } else {
            vorspann << zeile;
        }
    }
    schliesse();
    if (!aus.empty()) return aus;
    return {Block{std::nullopt, verbinde(vorspann.join(u'\n'))}};
}

std::optional<QString> absatznummer(const QString& absatz) {
    const auto f = befehlAbsatzMuster().erster(absatz);
    if (!f) return std::nullopt;
    return f->gruppe(absatz, 1);
}

}  // namespace LesewerftKern::Aenderungsbefehl

#include "LesewerftKern/Gesetz/Fassung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"

#include <algorithm>

namespace LesewerftKern {

namespace {

using namespace Aenderungsbefehl;

const Muster& fassungNummer() {
    static const Muster m = Muster::fest(QStringLiteral("^\\s*\\((\\d+[a-z]?)\\)"));
    return m;
}

std::optional<QString> fassungNummerVon(const QString& text) {
    const auto f = fassungNummer().erster(text);
    if (!f) return std::nullopt;
    return f->gruppe(text, 1);
}

QString nfc(const QString& t) { return t.normalized(QString::NormalizationForm_C); }

std::pair<long long, QString> fassungSchluessel(const QString& nummer) {
    qsizetype n = 0;
    while (n < nummer.size() && nummer[n].isDigit()) ++n;
    bool ok = false;
    const long long zahl = nummer.left(n).toLongLong(&ok);
    return {ok ? zahl : 0, nummer.mid(n)};
}


QStringList fassungWorte(const QString& t) {
    static const Muster leer = Muster::fest(QStringLiteral("\\s+"));
    QStringList aus;
    qsizetype bis = 0;
    leer.jeder(t, [&](const Muster::Fund& f) {
        if (f.von > bis) aus << t.mid(bis, f.von - bis);
        bis = f.bis;
        return true;
    });
    if (bis < t.size()) aus << t.mid(bis);
    return aus;
}

bool istZeichenWie(QChar c) { return c.isLetterOrNumber(); }

}  // namespace

std::vector<std::pair<qsizetype, qsizetype>> vorkommen(const QString& wort, const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> aus;
    if (wort.isEmpty()) return aus;
    const bool linksFrei0 = !istZeichenWie(wort.front());
    const bool rechtsFrei0 = !istZeichenWie(wort.back());
    for (qsizetype a = text.indexOf(wort, 0); a >= 0; a = text.indexOf(wort, a + 1)) {
        const qsizetype b = a + wort.size();
        const bool links = a == 0 || linksFrei0 || !istZeichenWie(text[a - 1]);
        const bool rechts = b == text.size() || rechtsFrei0 || !istZeichenWie(text[b]);
        if (links && rechts) aus.emplace_back(a, b);
    }
    return aus;
}

Fassung::Fassung(const std::vector<Normabsatz>& absaetze) {
    for (std::size_t i = 0; i < absaetze.size(); ++i) {
        if (absaetze[i].alt.isEmpty()) continue;
        Stelle s;
        s.alt = static_cast<int>(i);
        s.text = nfc(absaetze[i].alt);
        s.nummer = fassungNummerVon(s.text);
        reihe.push_back(std::move(s));
    }
}

std::vector<int> Fassung::lebend() const {
    std::vector<int> aus;
    for (std::size_t i = 0; i < reihe.size(); ++i)
        if (!reihe[i].weg) aus.push_back(static_cast<int>(i));
    return aus;
}

std::optional<int> Fassung::stelle(const std::optional<QString>& nummer) const {
    if (nummer) {
        for (std::size_t i = 0; i < reihe.size(); ++i)
            if (reihe[i].nummer == nummer && !reihe[i].weg) return static_cast<int>(i);
        if (*nummer == u"1" && reihe.size() == 1 && !reihe[0].nummer) return 0;
        return std::nullopt;
    }
    const auto l = lebend();
    if (l.size() == 1) return l.front();
    return std::nullopt;
}

std::optional<int> Fassung::ziel(const std::optional<QString>& nummer, const QString& wort) const {
    if (nummer) return stelle(nummer);
    std::optional<int> gefunden;
    int anzahl = 0;
    for (int i : lebend())
        if (!vorkommen(wort, reihe[i].text).empty()) {
            gefunden = i;
            ++anzahl;
        }
    return anzahl == 1 ? gefunden : std::nullopt;
}

int Fassung::platz(const std::optional<QString>& nummer) const {
    if (!nummer) return static_cast<int>(reihe.size());
    const auto schluessel = fassungSchluessel(*nummer);
    for (int i = static_cast<int>(reihe.size()) - 1; i >= 0; --i) {
        if (!reihe[i].nummer) continue;
        if (fassungSchluessel(*reihe[i].nummer) < schluessel) return i + 1;
    }
    return 0;
}

void Fassung::fasse(const std::vector<Block>& bloecke, bool fehlendAufgehoben) {
    static const Muster aufhebung =
        Muster::fest(QStringLiteral("^\\(\\d+[a-z]?\\)\\s*\\(?(?:aufgehoben|weggefallen)\\)?\\.?$"));
    for (const Block& b : bloecke) {
        const bool aufgehoben = aufhebung.findet(b.text);
        const auto vorhanden = std::find_if(reihe.begin(), reihe.end(), [&](const Stelle& s) { return s.nummer == b.nummer; });
        if (vorhanden != reihe.end()) {
            if (!aufgehoben) vorhanden->text = b.text;
            vorhanden->weg = aufgehoben;
            vorhanden->genannt = true;
        } else if (!aufgehoben) {
            const auto nummer = absatznummer(b.text);
            Stelle s;
            s.nummer = nummer;
            s.text = b.text;
            s.genannt = true;
            reihe.insert(reihe.begin() + platz(nummer), std::move(s));
        }
    }
    if (fehlendAufgehoben)
        for (Stelle& s : reihe)
            if (s.alt && !s.genannt) s.weg = true;
}

std::vector<Normabsatz> Fassung::ergebnis(const std::vector<Normabsatz>& alt, bool ki) const {
    std::vector<const Normabsatz*> vonHand;
    for (const Normabsatz& a : alt)
        if (a.alt.isEmpty()) vonHand.push_back(&a);
    std::vector<Normabsatz> aus;
    for (const Stelle& s : reihe) {
        Normabsatz n;
        if (s.alt) {
            const Normabsatz& vorher = alt[*s.alt];
            n.alt = vorher.alt;
            n.vorschlag = vorher.vorschlag;
            if (s.weg)
                n.entwurf = QString();
            else if (fassungWorte(s.text) != fassungWorte(nfc(vorher.alt)))
                n.entwurf = s.text;
        } else {
            n.entwurf = s.text;
            if (s.nummer)
                for (const Normabsatz* h : vonHand)
                    if (h->entwurf && fassungNummerVon(*h->entwurf) == s.nummer) {
                        n.vorschlag = h->vorschlag;
                        break;
                    }
        }
        n.ungeprueft = ki && n.entwurf.has_value();
        aus.push_back(std::move(n));
    }
    return aus;
}

}  // namespace LesewerftKern

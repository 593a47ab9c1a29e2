#include "LesewerftKern/Belege/Einschuebe.hpp"

#include "LesewerftKern/Belege/Abbildungszeilen.hpp"

namespace LesewerftKern {

namespace {

bool istEinschubLeerzeichen(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The lines of one sheet with what the numbering needs of each.
struct Lesung {
    const QString& text;
    Rechenkern::Blattbaum baum;
    std::vector<Spanne> ausgeschlossen;

    qsizetype anzahl() const { return static_cast<qsizetype>(baum.zeilen.size()); }
    qsizetype von(qsizetype i) const { return std::min<qsizetype>(baum.zeilen[i].von, text.size()); }
    qsizetype bis(qsizetype i) const {
        return std::max(von(i), std::min<qsizetype>(baum.zeilen[i].bis, text.size()));
    }
    QString zeile(qsizetype i) const { return text.mid(von(i), bis(i) - von(i)); }

    bool brauchbar(qsizetype i) const {
        if (baum.zeilen[i].art != Rechenkern::Absatzart::absatz) return false;
        const QString z = zeile(i);
        if (z.isEmpty()) return false;
        qsizetype stelle = von(i);
        qsizetype k = 0;
        while (k < z.size() && istEinschubLeerzeichen(z[k])) ++k;
        if (k < z.size()) stelle += k;
        for (const Spanne& s : ausgeschlossen)
            if (s.von <= stelle && stelle < s.bis) return false;
        return true;
    }

    bool leer(qsizetype i) const { return von(i) == bis(i) || zeile(i).trimmed().isEmpty(); }
};

struct Beschriftungsfund {
    QString beschriftung;
    std::optional<QString> kennung;
    qsizetype von = 0;
};

// The caption line of a table, searched from `start` one line at a time in
// direction `schritt`: blank lines are passed over, the first other line
// decides.
std::optional<Beschriftungsfund> suchBeschriftung(const Lesung& l, qsizetype start, qsizetype schritt) {
    for (qsizetype i = start; i >= 0 && i < l.anzahl(); i += schritt) {
        if (l.leer(i)) continue;
        if (!l.brauchbar(i)) return std::nullopt;
        const QString z = l.zeile(i);
        const auto spanne = tabellenbeschriftung(z);
        if (!spanne) return std::nullopt;
        return Beschriftungsfund{gereinigteBeschriftung(z.mid(spanne->von, spanne->bis - spanne->von)),
                                 tabellenkennung(z), l.von(i)};
    }
    return std::nullopt;
}

}  // namespace

QString gereinigteBeschriftung(const QString& text) {
    QString t = text;
    t.remove(QChar(0xFFFC));
    t.remove(QLatin1Char('*'));
    const QString ergebnis = t.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return ergebnis == beschriftungsvorgabe() ? QString() : ergebnis;
}

std::vector<Einschubzeile> einschuebe(const std::vector<Blatttext>& blaetter) {
    std::vector<Einschubzeile> ziele;
    int abbildungen = 0, tabellen = 0;
    for (const Blatttext& blatt : blaetter) {
        if (!blatt.text.contains(QLatin1String("![")) && !blatt.text.contains(QLatin1Char('|'))) continue;
        Lesung l{blatt.text, Rechenkern::liesBlatt(blatt.text.toStdString()), {}};
        for (const auto& b : l.baum.bereiche)
            if (b.art == Rechenkern::Bereichsart::kommentar || b.art == Rechenkern::Bereichsart::zeichen)
                l.ausgeschlossen.push_back({static_cast<qsizetype>(b.von), static_cast<qsizetype>(b.bis)});

        for (qsizetype i = 0; i < l.anzahl(); ++i) {
            if (!l.brauchbar(i)) continue;
            const QString z = l.zeile(i);
            if (const auto a = abbildungszeile(z)) {
                Einschubzeile e;
                e.nummer = ++abbildungen;
                e.beschriftung = gereinigteBeschriftung(z.mid(a->beschriftung.von, a->beschriftung.bis - a->beschriftung.von));
                e.blatt = blatt.id;
                e.von = l.von(i);
                e.kennung = a->kennung;
                e.kennzeile = l.von(i);
                ziele.push_back(std::move(e));
                continue;
            }
            if (!tabellenzellen(z)) continue;
            qsizetype ende = i;
            int zeilen = 0;
            while (ende < l.anzahl() && l.brauchbar(ende)) {
                const QString r = l.zeile(ende);
                const auto zellen = tabellenzellen(r);
                if (!zellen) break;
                const bool trenner = ende == i + 1 && istTrennzeile(r);
                if (!zellen->empty() && !trenner) ++zeilen;
                ++ende;
            }
            if (zeilen > 0) {
                auto fund = suchBeschriftung(l, i - 1, -1);
                if (!fund) fund = suchBeschriftung(l, ende, 1);
                Einschubzeile e;
                e.tabelle = true;
                e.nummer = ++tabellen;
                e.blatt = blatt.id;
                e.von = l.von(i);
                if (fund) {
                    e.beschriftung = fund->beschriftung;
                    e.kennung = fund->kennung;
                    e.kennzeile = fund->von;
                }
                ziele.push_back(std::move(e));
            }
            i = ende - 1;
        }
    }
    return ziele;
}

std::vector<Einschubzeile> kapitelziele(const std::vector<Rechenkern::Wegeintrag>& eintraege,
                                        const std::optional<QSet<QString>>& blaetter) {
    std::vector<Einschubzeile> ziele;
    for (const auto& w : eintraege) {
        if (!w.ueberschrift || w.material) continue;
        const QString blatt = QString::fromStdString(w.blatt);
        if (blaetter && !blaetter->contains(blatt)) continue;
        Einschubzeile e;
        e.beschriftung = QString::fromStdString(w.titel);
        e.blatt = blatt;
        e.von = w.von;
        if (!w.kennung.empty()) e.kennung = QString::fromStdString(w.kennung);
        e.kennzeile = static_cast<qsizetype>(w.von);
        e.kapitel = QString::fromStdString(w.nummer);
        ziele.push_back(std::move(e));
    }
    return ziele;
}

bool istVerweis(const QString& kennung) {
    return kennung.startsWith(QLatin1String("abb:")) || kennung.startsWith(QLatin1String("tab:")) ||
           kennung.startsWith(QLatin1String("kap:"));
}

std::optional<QString> verweisziel(const Rechenkern::Beleg& beleg) {
    if (beleg.teile.size() != 1) return std::nullopt;
    const QString kennung = QString::fromStdString(beleg.teile.front().kennung);
    if (!istVerweis(kennung)) return std::nullopt;
    return kennung;
}

Verweiswort verweiswort(const QString& kennung, const std::vector<Einschubzeile>& ziele, bool englisch) {
    if (kennung.startsWith(QLatin1String("kap:"))) {
        for (const Einschubzeile& z : ziele)
            if (z.kapitel && z.kennung == kennung) return {zielname(z, englisch), true};
        return {englisch ? QStringLiteral("Section ?") : QStringLiteral("Kapitel ?"), false};
    }
    const bool tabelle = kennung.startsWith(QLatin1String("tab:"));
    const QString wort = tabelle ? (englisch ? QStringLiteral("Table") : QStringLiteral("Tabelle"))
                                 : (englisch ? QStringLiteral("Figure") : QStringLiteral("Abbildung"));
    for (const Einschubzeile& z : ziele)
        if (z.kennung == kennung && z.tabelle == tabelle) return {wort + QLatin1Char(' ') + QString::number(z.nummer), true};
    return {wort + QStringLiteral(" ?"), false};
}

QString zielname(const Einschubzeile& ziel, bool englisch) {
    if (ziel.kapitel) {
        const QString wort = englisch ? QStringLiteral("Section") : QStringLiteral("Kapitel");
        if (!ziel.kapitel->isEmpty()) return wort + QLatin1Char(' ') + *ziel.kapitel;
        return englisch ? wort + QStringLiteral(" “") + ziel.beschriftung + QStringLiteral("”")
                        : wort + QStringLiteral(" „") + ziel.beschriftung + QStringLiteral("“");
    }
    const QString wort = ziel.tabelle ? (englisch ? QStringLiteral("Table") : QStringLiteral("Tabelle"))
                                      : (englisch ? QStringLiteral("Figure") : QStringLiteral("Abbildung"));
    return wort + QLatin1Char(' ') + QString::number(ziel.nummer);
}

}  // namespace LesewerftKern

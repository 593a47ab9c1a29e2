#include "LesewerftKern/Einfuhr/Einfuhrplan.hpp"

#include "Rechenkern.hpp"

namespace LesewerftKern {

namespace {

Rechenkern::Einsetzabsatz planAbsatz(Rechenkern::Absatzart art, int stufe, const QString& text) {
    return Rechenkern::Einsetzabsatz{art, std::uint8_t(stufe), {Rechenkern::Einsetzstueck{text.toStdString(), false, false}}};
}

// The records of one paragraph. The object replacement character U+FFFC is
// a citation placeholder in a sheet and can never come from a manuscript:
// it is dropped from the run texts.
std::vector<Rechenkern::Einsetzabsatz> einsetzabsaetze(const Rohabsatz& a, const Bildablage& bild) {
    using F = Rohabsatz::Art::Fall;
    std::vector<Rechenkern::Einsetzstueck> stuecke;
    bool mitMarke = false;
    for (const Stueck& s : a.stuecke) {
        QString t = s.text;
        t.remove(QChar(0xFFFC));
        if (t.contains(QChar(fussnotenmarke))) mitMarke = true;
        stuecke.push_back(Rechenkern::Einsetzstueck{t.toStdString(), s.kursiv, s.fett});
    }
    switch (a.art.fall) {
        case F::aufzaehlung:
        case F::nummeriert:
            return {Rechenkern::Einsetzabsatz{
                a.art.fall == F::aufzaehlung ? Rechenkern::Absatzart::aufzaehlung : Rechenkern::Absatzart::nummeriert,
                std::uint8_t(std::clamp(a.art.ebene, 0, 3)), stuecke}};
        case F::zitat: return {Rechenkern::Einsetzabsatz{Rechenkern::Absatzart::zitat, 0, stuecke}};
        case F::text:
            if (!ohneLeerraumAussen(a.text()).isEmpty() || mitMarke)
                return {Rechenkern::Einsetzabsatz{Rechenkern::Absatzart::absatz, 0, stuecke}};
            return {};
        case F::tabelle: {
            std::vector<Rechenkern::Einsetzabsatz> r;
            if (a.art.zeilen.empty()) {
                QString t = QStringLiteral("[Tabelle ") + QString::number(a.art.nummer) + QStringLiteral(": ");
                if (a.art.titel) t += *a.art.titel;
                t += QStringLiteral(" – als Text]");
                r.push_back(planAbsatz(Rechenkern::Absatzart::absatz, 0, t));
                return r;
            }
            if (a.art.titel)
                r.push_back(planAbsatz(Rechenkern::Absatzart::absatz, 0, QStringLiteral("Tabelle: ") + *a.art.titel));
            for (const QStringList& zeile : a.art.zeilen) {
                QStringList zellen;
                for (const QString& z : zeile) {
                    QString c = ohneLeerraumAussen(z);
                    c.replace(QLatin1Char('|'), QChar(0x00A6));
                    c.remove(QChar(0xFFFC));
                    zellen.push_back(c);
                }
                r.push_back(planAbsatz(Rechenkern::Absatzart::absatz, 0,
                                       QStringLiteral("| ") + zellen.join(QStringLiteral(" | ")) + QStringLiteral(" |")));
            }
            return r;
        }
        case F::abbildung: {
            if (a.bild && bild) {
                if (const auto name = bild(*a.bild, QStringLiteral("Abbildung ") + QString::number(a.art.nummer))) {
                    QString alt = a.art.titel.value_or(QStringLiteral("Beschriftung"));
                    alt.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
                    return {planAbsatz(Rechenkern::Absatzart::absatz, 0,
                                       QStringLiteral("![") + alt + QStringLiteral("](") + *name + QStringLiteral(")"))};
                }
            }
            QString t = QStringLiteral("[Abbildung ") + QString::number(a.art.nummer) + QStringLiteral(": ");
            if (a.art.titel) t += *a.art.titel;
            t += QStringLiteral(" – nicht übernommen]");
            return {planAbsatz(Rechenkern::Absatzart::absatz, 0, t)};
        }
    }
    return {};
}

Lage lageVon(Teilart art) {
    switch (art) {
        case Teilart::kapitel: return Lage::haupt;
        case Teilart::vorn: return Lage::vorn;
        case Teilart::anhang: return Lage::anhang;
        default: return Lage::ablage;
    }
}

}  // namespace

QString einfuhrfussnote(const QString& roh) {
    QString t = roh;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList teile;
    for (const QString& z : zeilenVon(t)) {
        const QString s = ohneLeerzeichenAussen(z);
        if (!s.isEmpty()) teile.push_back(s);
    }
    t = teile.join(QLatin1Char(' '));
    if (t.isEmpty()) return QString();
    int tiefe = 0;
    bool gut = true;
    for (QChar c : t) {
        if (c == u'[') ++tiefe;
        if (c == u']' && --tiefe < 0) gut = false;
    }
    if (!gut || tiefe != 0) t.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return QStringLiteral("^[") + t + QStringLiteral("]");
}

QString einfuhrmarkdown(const std::vector<const Arbeitsteil*>& teile, const Bildablage& bild) {
    std::vector<Rechenkern::Einsetzabsatz> records;
    QStringList noten;
    for (const Arbeitsteil* t : teile) {
        QString titel = t->titel;
        titel.remove(QChar(0xFFFC));
        records.push_back(planAbsatz(Rechenkern::Absatzart::ueberschrift, std::min(t->ebene, 4),
                                     titel.isEmpty() ? QStringLiteral("Ohne Titel") : titel));
        for (const Rohabsatz& a : t->absaetze) {
            noten += a.fussnoten;
            for (auto& r : einsetzabsaetze(a, bild)) records.push_back(std::move(r));
        }
    }
    const QString m = QString::fromStdString(Rechenkern::markdownAusAbsaetzen(records));
    if (noten.isEmpty()) return m;
    qsizetype platz = m.size();
    for (const QString& n : noten) platz += n.size() + 20;
    QString aus;
    aus.reserve(platz);
    qsizetype j = 0;
    for (QChar c : m) {
        if (c == QChar(fussnotenmarke)) {
            if (j < noten.size()) aus += einfuhrfussnote(noten[j]);
            ++j;
            continue;
        }
        aus += c;
    }
    return aus;
}

std::vector<Einfuhrblatt> einfuhrplan(const Aufteilung& auf, const Bildablage& bild) {
    struct Gruppe {
        Lage lage;
        std::vector<const Arbeitsteil*> teile;
    };
    std::vector<Gruppe> gruppen;
    for (qsizetype i = 0; i < qsizetype(auf.teile.size()); ++i) {
        const Arbeitsteil& t = auf.teile[i];
        if (!t.uebernehmen || t.art == Teilart::literatur) continue;
        if (auf.eigenesBlatt(i) || gruppen.empty()) gruppen.push_back(Gruppe{lageVon(t.art), {}});
        gruppen.back().teile.push_back(&t);
    }
    std::vector<Einfuhrblatt> plan;
    for (const Gruppe& g : gruppen) {
        Einfuhrblatt b;
        b.lage = g.lage;
        b.markdown = einfuhrmarkdown(g.teile, bild);
        for (const Arbeitsteil* t : g.teile) {
            b.teile.push_back(t->id);
            for (const Rohabsatz& a : t->absaetze) b.kommentare.insert(b.kommentare.end(), a.kommentare.begin(), a.kommentare.end());
        }
        plan.push_back(std::move(b));
    }
    return plan;
}

}  // namespace LesewerftKern

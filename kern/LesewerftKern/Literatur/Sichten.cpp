#include "LesewerftKern/Literatur/Sichten.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace LesewerftKern {

std::vector<Eintragung> sichtungsreihe(const std::vector<Eintragung>& eintraege) {
    std::vector<Eintragung> frei;
    std::vector<std::pair<std::pair<QDateTime, std::size_t>, const Eintragung*>> zurueck;
    std::size_t stelle = 0;
    for (const Eintragung& e : eintraege) {
        if (e.sichtung != Sichtung::offen) continue;
        if (e.zurueckgestellt)
            zurueck.push_back({{*e.zurueckgestellt, stelle}, &e});
        else
            frei.push_back(e);
        ++stelle;
    }
    std::sort(zurueck.begin(), zurueck.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [_, e] : zurueck) frei.push_back(*e);
    return frei;
}

Sichtungsschritt naechsteZuSichten(const std::vector<Eintragung>& vorher, const std::vector<Eintragung>& nachher,
                                   const std::optional<QString>& gezeigt, const std::optional<QDateTime>& seit) {
    if (nachher.empty()) return {Sichtungsschritt::AllesGesichtet{}};
    QHash<QString, const Eintragung*> jetzt;
    for (const Eintragung& e : nachher) jetzt.insert(e.id(), &e);
    QSet<QString> frueher;
    int i = -1;
    for (int k = 0; k < static_cast<int>(vorher.size()); ++k) {
        frueher.insert(vorher[k].id());
        if (i < 0 && gezeigt && vorher[k].id() == *gezeigt) i = k;
    }
    const auto taugt = [&](const Eintragung& e) {
        if (gezeigt && e.id() == *gezeigt) return false;
        if (!e.zurueckgestellt) return true;
        return seit && *e.zurueckgestellt < *seit;
    };
    const auto pruefe = [&](const Eintragung& alt) -> const Eintragung* {
        const auto it = jetzt.constFind(alt.id());
        if (it == jetzt.constEnd()) return nullptr;
        return taugt(**it) ? *it : nullptr;
    };
    for (int k = i + 1; k < static_cast<int>(vorher.size()); ++k)
        if (const Eintragung* e = pruefe(vorher[k])) return {Sichtungsschritt::Quelle{e->id()}};
    for (int k = 0; k < i; ++k)
        if (const Eintragung* e = pruefe(vorher[k])) return {Sichtungsschritt::Quelle{e->id()}};
    for (const Eintragung& e : nachher)
        if (!frueher.contains(e.id()) && taugt(e)) return {Sichtungsschritt::Quelle{e.id()}};
    int zurueck = 0;
    for (const Eintragung& e : nachher) zurueck += e.zurueckgestellt.has_value();
    return {Sichtungsschritt::NochZurueckgestellt{zurueck}};
}

Sichtungszaehler sichtungszaehler(const std::vector<Eintragung>& eintraege) {
    const int von = static_cast<int>(eintraege.size());
    if (von == 0) return {0, 0};
    int entschieden = 0;
    for (const Eintragung& e : eintraege)
        entschieden += e.sichtung == Sichtung::eingeschlossen || e.sichtung == Sichtung::ausgeschlossen;
    return {std::min(entschieden + 1, von), von};
}

std::optional<QString> schlusssatz(const Sichtungsschritt& schritt, const std::vector<Eintragung>& auswahl) {
    if (const auto* n = std::get_if<Sichtungsschritt::NochZurueckgestellt>(&schritt.fall))
        return QStringLiteral("Noch ") + QString::number(n->anzahl) + QStringLiteral(" zurückgestellt.");
    if (std::holds_alternative<Sichtungsschritt::AllesGesichtet>(schritt.fall)) {
        int ein = 0, aus = 0;
        for (const Eintragung& e : auswahl) {
            ein += e.sichtung == Sichtung::eingeschlossen;
            aus += e.sichtung == Sichtung::ausgeschlossen;
        }
        return QStringLiteral("Alles gesichtet. ") + QString::number(ein) + QStringLiteral(" eingeschlossen, ") +
               QString::number(aus) + QStringLiteral(" ausgeschlossen.");
    }
    return std::nullopt;
}

std::vector<Rechenkern::Baustein> pruefbausteine(const Rechenkern::Suchstrategie& strategie) {
    std::vector<Rechenkern::Baustein> bausteine;
    std::uint32_t stelle = 0;
    for (const Rechenkern::Suchblock& block : strategie.bloecke) {
        Rechenkern::Baustein b;
        for (const Rechenkern::Suchbegriff& begriff : block.begriffe)
            if (begriff.aktiv) b.begriffe.push_back(begriff.text);
        if (!b.begriffe.empty()) {
            b.name = Rechenkern::bausteinName(strategie.aufbau, stelle, block.titel);
            bausteine.push_back(std::move(b));
        }
        ++stelle;
    }
    return bausteine;
}

QString pruefzeileVorlesen(const std::vector<Rechenkern::Bausteinbefund>& befunde) {
    QStringList teile;
    for (const Rechenkern::Bausteinbefund& b : befunde) {
        QString name = QString::fromStdString(b.name);
        if (name.endsWith(QLatin1Char('?'))) name.chop(1);
        teile << name + QStringLiteral(": ") +
                     (b.kommtVor ? QStringLiteral("kommt vor") : QStringLiteral("kommt nicht vor")) +
                     QLatin1Char('.');
    }
    return teile.join(QLatin1Char(' '));
}

namespace {

// Letters and marks, space, "/", "&" and "-": the shape of a label.
bool etikettZeichen(char32_t c) {
    if (c == U' ' || c == U'/' || c == U'&' || c == U'-') return true;
    const QChar::Category k = QChar::category(c);
    return (k >= QChar::Mark_NonSpacing && k <= QChar::Mark_Enclosing) ||
           (k >= QChar::Letter_Uppercase && k <= QChar::Letter_Other);
}

bool istEtikett(const QString& k) {
    if (k.isEmpty() || zeichenzahl(k) > 40) return false;
    if (k.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() > 4) return false;
    for (char32_t c : k.toUcs4())
        if (!etikettZeichen(c)) return false;
    return true;
}

// White space and line breaks at both ends, in Unicode's sense.
QString getrimmt(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && (s.at(a).isSpace())) ++a;
    while (b > a && (s.at(b - 1).isSpace())) --b;
    return s.mid(a, b - a);
}

}  // namespace

std::vector<Absatz> absaetze(const QString& zusammenfassung) {
    std::vector<Absatz> aus;
    for (const QString& teil : zusammenfassung.split(QStringLiteral("\n\n"))) {
        const QString p = getrimmt(teil);
        if (p.isEmpty()) continue;
        const qsizetype stelle = p.indexOf(QStringLiteral(": "));
        if (stelle < 0) {
            aus.push_back({std::nullopt, p});
            continue;
        }
        const QString k = p.left(stelle);
        if (istEtikett(k))
            aus.push_back({k, p.mid(stelle + 2)});
        else
            aus.push_back({std::nullopt, p});
    }
    return aus;
}

std::vector<Rechenkern::Textstueck> sichtungsabstract(const QString& zusammenfassung) {
    std::vector<Rechenkern::Textstueck> stuecke;
    bool erster = true;
    for (const Absatz& a : absaetze(zusammenfassung)) {
        if (!erster) stuecke.push_back({"\n", false, false});
        erster = false;
        if (a.etikett) {
            stuecke.push_back({(*a.etikett + QLatin1Char('.')).toStdString(), false, true});
            stuecke.push_back({" ", false, false});
        }
        stuecke.push_back({a.text.toStdString(), false, false});
    }
    return stuecke;
}

}  // namespace LesewerftKern

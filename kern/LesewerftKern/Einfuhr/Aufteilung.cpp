#include "LesewerftKern/Einfuhr/Aufteilung.hpp"

#include "LesewerftKern/Einfuhr/Erkennung.hpp"
#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace LesewerftKern {

QString zielVon(Teilart art) {
    switch (art) {
        case Teilart::kapitel: return QStringLiteral("Blatt");
        case Teilart::vorn: return QStringLiteral("Vor dem Inhalt");
        case Teilart::anhang: return QStringLiteral("Anhang");
        case Teilart::material: return QStringLiteral("Material");
        case Teilart::inhaltsverzeichnis: return QStringLiteral("Fällt weg");
        case Teilart::literatur: return QStringLiteral("Literatur");
    }
    return QString();
}

std::optional<qsizetype> Aufteilung::vorigesBlatt(qsizetype i) const {
    for (qsizetype k = i - 1; k >= 0; --k)
        if (teile[k].uebernehmen && teile[k].art != Teilart::literatur) return k;
    return std::nullopt;
}

bool Aufteilung::eigenesBlatt(qsizetype i) const {
    if (i < 0 || i >= qsizetype(teile.size())) return false;
    const Arbeitsteil& t = teile[i];
    if (!t.uebernehmen) return false;
    if (t.art == Teilart::literatur) return false;
    if (i == 0) return true;
    if (!t.verbunden && t.ebene <= bisEbene) return true;
    const auto v = vorigesBlatt(i);
    if (!v) return true;
    return teile[*v].art != t.art;
}

Arbeitsteil* Aufteilung::teil(int id) {
    for (Arbeitsteil& t : teile)
        if (t.id == id) return &t;
    return nullptr;
}

void Aufteilung::benenne(int id, const QString& neu) {
    if (Arbeitsteil* t = teil(id)) t->titel = ohneLeerraumAussen(neu);
}

void Aufteilung::verbinde(int id, bool verbunden) {
    if (Arbeitsteil* t = teil(id)) t->verbunden = verbunden;
}

void Aufteilung::uebernimm(int id, bool uebernehmen) {
    if (Arbeitsteil* t = teil(id)) t->uebernehmen = uebernehmen;
}

void Aufteilung::setzeEbene(int id, bool tiefer) {
    if (Arbeitsteil* t = teil(id)) t->ebene = std::clamp(t->ebene + (tiefer ? 1 : -1), 1, 6);
}

std::vector<Verzeichniseintrag> Aufteilung::verzeichnis() const {
    std::vector<Rohabsatz> absaetze;
    for (const Arbeitsteil& t : teile)
        if (t.art == Teilart::literatur && t.uebernehmen)
            absaetze.insert(absaetze.end(), t.absaetze.begin(), t.absaetze.end());
    return zerlegeVerzeichnisNummeriert(absaetze);
}

QStringList Aufteilung::verweise() const {
    QStringList l;
    for (const Verzeichniseintrag& e : verzeichnis()) l.push_back(e.text);
    return l;
}

// ---- Reference-list entries

namespace {

const Muster& nummerierterAusdruck() {
    static const Muster m = Muster::fest(QString::fromUtf16(u"^\\s*(\\[\\d{1,3}\\]|\\d{1,3}\\.\\s|\\(\\d{1,3}\\))"));
    return m;
}

bool verzeichnisEndetMitAdresse(const QString& v) {
    const QStringList w = stueckeAnLeerzeichen(v);
    if (w.isEmpty()) return false;
    const QString& l = w.last();
    return l.contains(QLatin1String("://")) || l.startsWith(QLatin1String("www.")) ||
           l.contains(QLatin1String("doi.org"));
}

}  // namespace

bool zeilenanfang(const std::vector<Rohzeile>& zeilen, qsizetype i) {
    if (i < 1) return true;
    if (i >= qsizetype(zeilen.size())) return false;
    static const Muster autorJahr = Muster::fest(QString::fromUtf16(u"^\\s*\\p{Lu}[^()]{0,60}\\((?:19|20)\\d{2}[a-z]?\\)[.,:]"));
    static const Muster jahrOderStand = Muster::fest(QString::fromUtf16(u"\\b\\d{4}[a-z]$|\\(Stand:?$"));
    const QString v = ohneLeerzeichenAussen(zeilen[i - 1].text);
    const QString& t = zeilen[i].text;
    if (!eintragsanfang(t) && !autorJahr.findet(t)) return false;
    if (verzeichnisEndetMitAdresse(v)) return true;
    if (!v.isEmpty()) {
        const QChar l = v.back();
        if (l == u'.' || l == u')' || (l >= u'0' && l <= u'9')) return true;
    }
    return jahrOderStand.findet(v);
}

QStringList ausZeilen(const std::vector<Rohzeile>& zeilen) {
    const qsizetype n = zeilen.size();
    if (n == 0) return {};
    double m = std::numeric_limits<double>::infinity();
    for (const Rohzeile& z : zeilen) m = std::min(m, z.x);
    qsizetype nummeriert = 0;
    qsizetype eingerueckt = 0;
    std::vector<double> luecken;
    for (const Rohzeile& z : zeilen) {
        if (nummerierterAusdruck().findet(z.text)) ++nummeriert;
        if (z.x > m + 6) ++eingerueckt;
        if (z.abstand > 0) luecken.push_back(z.abstand);
    }
    std::sort(luecken.begin(), luecken.end());
    double g1 = std::numeric_limits<double>::infinity();
    double g2 = g1;
    if (luecken.size() >= 6) {
        const double q = luecken[luecken.size() / 4];
        g1 = q * 1.25;
        g2 = q * 1.7;
    }
    const auto ueber = [&](double g) {
        return std::count_if(luecken.begin(), luecken.end(), [&](double a) { return a > g; });
    };
    const qsizetype grosse = ueber(g1);

    std::function<bool(qsizetype)> beginnt;
    if (double(nummeriert) >= 0.3 * double(n)) {
        beginnt = [&](qsizetype k) { return nummerierterAusdruck().findet(zeilen[k].text); };
    } else if (double(eingerueckt) >= 0.2 * double(n)) {
        const auto amRand = [&](qsizetype k) { return zeilen[k].x <= m + 3; };
        qsizetype f = 0;
        qsizetype h = 0;
        for (qsizetype k = 1; k < n; ++k)
            if (amRand(k - 1)) {
                ++f;
                if (!amRand(k)) ++h;
            }
        const bool folgerichtig = 2 * h >= f;
        const bool vieleLuecken = double(ueber(g2)) >= 0.1 * double(n);
        beginnt = [&, folgerichtig, vieleLuecken, amRand, g2](qsizetype k) {
            if (folgerichtig) return amRand(k);
            if (!amRand(k)) return false;
            if (k == 0) return true;
            if (vieleLuecken && zeilen[k].abstand > 0) return zeilen[k].abstand > g2;
            if (!amRand(k - 1)) return true;
            return zeilenanfang(zeilen, k);
        };
    } else if (double(grosse) >= 0.15 * double(n)) {
        beginnt = [&, g1](qsizetype k) {
            if (zeilen[k].abstand > g1) return true;
            if (zeilen[k].abstand == 0) return zeilenanfang(zeilen, k);
            return false;
        };
    } else {
        beginnt = [&](qsizetype k) { return zeilenanfang(zeilen, k); };
    }

    std::vector<QStringList> eintraege;
    for (qsizetype k = 0; k < n; ++k) {
        if (eintraege.empty() || beginnt(k)) eintraege.emplace_back();
        eintraege.back().push_back(zeilen[k].text);
    }
    QStringList texte;
    for (const QStringList& e : eintraege) texte.push_back(zeilenZusammen(e));
    return texte;
}

Verzeichniseintrag bereinigterEintrag(const QString& roh) {
    static const Muster leer = Muster::fest(QString::fromUtf16(u"\\s+"));
    static const Muster nummer = Muster::fest(QString::fromUtf16(u"^[\\[(]?(\\d{1,3})[\\].)]\\s+"));
    QString t = roh;
    t.remove(QChar(u'\u00AD'));
    t.remove(QChar(fussnotenmarke));
    t = leer.ersetzt(t, QStringLiteral(" "));
    t = ohneLeerraumAussen(t);
    Verzeichniseintrag e;
    if (const auto f = nummer.erster(t)) {
        e.nummer = f->gruppe(t, 1).toInt();
        t = t.mid(f->bis);
    }
    e.text = t;
    return e;
}

std::vector<Verzeichniseintrag> zerlegeVerzeichnisNummeriert(const std::vector<Rohabsatz>& absaetze) {
    std::vector<Verzeichniseintrag> roh;
    std::vector<Rohzeile> z;
    int n = 0;
    for (const Rohabsatz& a : absaetze) {
        if (a.rolle == Rolle::verzeichnis) continue;
        if (!a.zeilen.empty()) {
            z.insert(z.end(), a.zeilen.begin(), a.zeilen.end());
            continue;
        }
        QStringList stuecke;
        for (const QString& s : zeilenVon(a.text())) {
            const QString t = ohneLeerzeichenAussen(s);
            if (!t.isEmpty()) stuecke.push_back(t);
        }
        if (stuecke.isEmpty()) continue;
        QStringList texte;
        const bool jedesEinEintrag = stuecke.size() > 1 && std::all_of(stuecke.begin(), stuecke.end(),
                                                                        [](const QString& s) { return eintragsanfang(s); });
        if (jedesEinEintrag) texte = stuecke;
        else texte.push_back(stuecke.join(QLatin1Char(' ')));
        for (const QString& t : texte) {
            Verzeichniseintrag e{std::nullopt, t};
            if (a.art.fall == Rohabsatz::Art::Fall::nummeriert) e.nummer = ++n;
            roh.push_back(std::move(e));
        }
    }
    if (!z.empty())
        for (const QString& t : ausZeilen(z)) roh.push_back(Verzeichniseintrag{std::nullopt, t});
    std::vector<Verzeichniseintrag> aus;
    for (const Verzeichniseintrag& r : roh) {
        Verzeichniseintrag b = bereinigterEintrag(r.text);
        if (!b.nummer) b.nummer = r.nummer;
        if (woerterVon(b.text).size() > 2) aus.push_back(std::move(b));
    }
    return aus;
}

QStringList zerlegeVerzeichnis(const std::vector<Rohabsatz>& absaetze) {
    QStringList l;
    for (const Verzeichniseintrag& e : zerlegeVerzeichnisNummeriert(absaetze)) l.push_back(e.text);
    return l;
}

}  // namespace LesewerftKern

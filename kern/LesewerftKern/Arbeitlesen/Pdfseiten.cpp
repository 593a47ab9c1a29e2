#include "LesewerftKern/Arbeitlesen/Pdfseiten.hpp"

#include "LesewerftKern/Einfuhr/Textregeln.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Grund/Muster.hpp"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <unicode/uchar.h>

namespace LesewerftKern {

QString Seitenzeile::text() const {
    QString t;
    for (const Stueck& s : stuecke) t += s.text;
    return t;
}

namespace {

double pdfseitenRunde(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

bool pdfseitenFett(const QString& schriftKlein) {
    for (const char* w : {"bold", "black", "heavy", "semibold", "demi"})
        if (schriftKlein.contains(QLatin1String(w))) return true;
    return false;
}

bool pdfseitenKursiv(const QString& schriftKlein) {
    return schriftKlein.contains(QLatin1String("italic")) || schriftKlein.contains(QLatin1String("oblique"));
}

bool pdfseitenNurLeer(const QString& t) {
    for (QChar c : t)
        if (!c.isSpace()) return false;
    return true;
}

void pdfseitenTrimme(std::vector<Stueck>& s) {
    while (!s.empty()) {
        QString& t = s.front().text;
        qsizetype i = 0;
        while (i < t.size() && t[i].isSpace()) ++i;
        t.remove(0, i);
        if (!t.isEmpty()) break;
        s.erase(s.begin());
    }
    while (!s.empty()) {
        QString& t = s.back().text;
        qsizetype i = t.size();
        while (i > 0 && t[i - 1].isSpace()) --i;
        t.truncate(i);
        if (!t.isEmpty()) break;
        s.pop_back();
    }
}

// Joins a line that is nothing but a list or heading number to the line at
// its right.
void pdfseitenNummernAnschliessen(std::vector<Seitenzeile>& zs) {
    static const Muster marke = Muster::fest(QStringLiteral("\\[?\\d{1,3}[.)\\]]|\\d{1,2}(?:\\.\\d{1,2}){1,5}\\.?"));
    for (qsizetype k = qsizetype(zs.size()) - 1; k >= 0; --k) {
        if (k >= qsizetype(zs.size())) continue;
        const Seitenzeile& l = zs[std::size_t(k)];
        if (!marke.ganz(l.text())) continue;
        for (qsizetype i = 0; i < qsizetype(zs.size()); ++i) {
            if (i == k) continue;
            Seitenzeile& z = zs[std::size_t(i)];
            if (z.x >= l.rechts && std::abs(z.oben - l.oben) < 0.5 * std::max(z.hoehe, l.hoehe) && !marke.ganz(z.text())) {
                z.stuecke.insert(z.stuecke.begin(), Stueck{l.text() + QLatin1Char(' '), false, false});
                z.x = l.x;
                zs.erase(zs.begin() + k);
                break;
            }
        }
    }
}

}  // namespace

std::vector<Seitenzeile> zeilenAusWoertern(const std::vector<Seitenwort>& woerter, int seite) {
    struct Roh {
        std::vector<const Seitenwort*> w;
        QRectF box;
    };
    std::vector<Roh> roh;
    for (const Seitenwort& w : woerter) {
        if (w.text.isEmpty()) continue;
        bool neu = roh.empty();
        if (!neu) {
            const Seitenwort* v = roh.back().w.back();
            if (v->drehung != w.drehung) {
                neu = true;
            } else if (w.drehung == 1 || w.drehung == 3) {
                // Text running down or up a turned page: its baseline is a
                // vertical edge, and it goes on downwards or upwards.
                const double dicke = std::max(v->box.width(), w.box.width());
                const bool ab = w.drehung == 1;
                neu = std::abs((ab ? v->box.left() : v->box.right()) - (ab ? w.box.left() : w.box.right())) > 0.5 * dicke ||
                      (ab ? w.box.top() < v->box.top() - 0.5 * dicke : w.box.bottom() > v->box.bottom() + 0.5 * dicke);
            } else {
                const double hoehe = std::max(v->box.height(), w.box.height());
                neu = std::abs(v->box.bottom() - w.box.bottom()) > 0.5 * hoehe ||
                      (w.drehung == 2 ? w.box.right() > v->box.right() + 0.5 * hoehe
                                      : w.box.left() < v->box.left() - 0.5 * hoehe);
            }
        }
        if (neu) roh.push_back({{&w}, w.box});
        else {
            roh.back().w.push_back(&w);
            roh.back().box = roh.back().box.united(w.box);
        }
    }
    std::vector<Seitenzeile> zs;
    for (const Roh& r : roh) {
        double groesse = 0;
        qsizetype gesamt = 0, fettlang = 0;
        std::vector<Stueck> stuecke;
        for (std::size_t i = 0; i < r.w.size(); ++i) {
            const Seitenwort& w = *r.w[i];
            const QString schrift = w.schrift.toLower();
            const bool fett = pdfseitenFett(schrift);
            const bool kursiv = pdfseitenKursiv(schrift);
            QString t;
            for (QChar c : w.text) {
                // A private-use U+E000 of the file would pass for a footnote mark.
                if (c == QChar(fussnotenmarke)) continue;
                t += QChar::category(c.unicode()) == QChar::Other_Control ? QChar(u' ') : c;
            }
            // Words the text layer sets apart (a number and its heading in
            // columns of their own) are parted by a space as well.
            if (i + 1 < r.w.size()) {
                const QRectF& a = w.box;
                const QRectF& b = r.w[i + 1]->box;
                const double luecke = w.drehung == 1   ? b.top() - a.bottom()
                                      : w.drehung == 3 ? a.top() - b.bottom()
                                      : w.drehung == 2 ? a.left() - b.right()
                                                       : b.left() - a.right();
                const double dicke = w.drehung % 2 ? a.width() : a.height();
                if (w.leerDanach || luecke > 0.15 * std::max(dicke, 1.0)) t += QLatin1Char(' ');
            }
            if (!pdfseitenNurLeer(t)) {
                groesse = std::max(groesse, w.groesse);
                gesamt += t.size();
                if (fett) fettlang += t.size();
            }
            if (!stuecke.empty() && stuecke.back().fett == fett && stuecke.back().kursiv == kursiv) stuecke.back().text += t;
            else stuecke.push_back(Stueck{t, kursiv, fett});
        }
        pdfseitenTrimme(stuecke);
        if (stuecke.empty()) continue;
        Seitenzeile z;
        z.seite = seite;
        z.stuecke = std::move(stuecke);
        z.x = r.box.left();
        z.rechts = r.box.right();
        z.oben = r.box.top();
        z.hoehe = std::max(1.0, r.box.height());
        z.groesse = groesse > 0 ? groesse : r.box.height();
        z.fett = gesamt > 0 && 10 * fettlang >= 9 * gesamt;
        zs.push_back(std::move(z));
    }
    pdfseitenNummernAnschliessen(zs);
    return zs;
}

std::vector<Seitenzeile> erkannteSeitenzeilen(const std::vector<Bildzeile>& zeilen, int seite, double breite,
                                             double hoehe, double skala) {
    std::vector<Seitenzeile> zs;
    if (breite <= 0 || hoehe <= 0 || skala <= 0) return zs;
    for (const Bildzeile& b : zeilen) {
        const QString t = ohneLeerzeichenAussen(QString(b.text).remove(QChar(fussnotenmarke)));
        if (t.isEmpty()) continue;
        const double w = b.box.width() / skala, h = b.box.height() / skala;
        const bool steil = zeichenzahl(t) >= 4 && h > 1.5 * w;
        Seitenzeile z;
        z.seite = seite;
        z.stuecke = {Stueck{t, false, false}};
        z.x = b.box.left() / skala;
        z.rechts = b.box.right() / skala;
        // Tesseract's boxes are pixels from the top left of the picture.
        z.oben = b.box.top() / skala;
        z.hoehe = h <= 1 ? 1 : h;
        z.groesse = steil ? 11 : 0;
        z.rolle = steil ? Rolle::zelle : Rolle::keine;
        z.erkannt = !steil;
        zs.push_back(std::move(z));
    }
    std::stable_sort(zs.begin(), zs.end(), [](const Seitenzeile& a, const Seitenzeile& b) {
        return std::abs(a.oben - b.oben) < 2 ? a.x < b.x : a.oben < b.oben;
    });
    return zs;
}

void passeErkannteAn(std::vector<std::vector<Seitenzeile>>& seiten) {
    std::vector<double> hoehen;
    for (const auto& s : seiten)
        for (const Seitenzeile& z : s)
            if (z.erkannt) hoehen.push_back(z.hoehe);
    if (hoehen.empty()) return;
    std::sort(hoehen.begin(), hoehen.end());
    const double m = hoehen[hoehen.size() / 2];
    for (auto& s : seiten)
        for (Seitenzeile& z : s) {
            if (!z.erkannt) continue;
            const double v = z.hoehe / m;
            z.groesse = (v >= 0.85 && v <= 1.2) ? 11 : pdfseitenRunde(v * 11);
        }
}

int zeichenVon(const std::vector<Seitenzeile>& zeilen) {
    int n = 0;
    for (const Seitenzeile& z : zeilen) n += zeichenzahl(z.text());
    return n;
}

int verstuemmelteVon(const std::vector<Seitenzeile>& zeilen) {
    static const Muster drei = Muster::fest(QStringLiteral("\\p{L}{3}"));
    int n = 0;
    for (const Seitenzeile& z : zeilen) {
        const QString t = z.text();
        if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }) && !drei.findet(t)) ++n;
    }
    return n;
}

std::size_t duenneSeiten(const std::vector<std::vector<Seitenzeile>>& seiten) {
    std::size_t duenn = 0;
    for (const auto& s : seiten)
        if (zeichenVon(s) < 200) ++duenn;
    return duenn;
}

Erkennungsgrund erkennungsgrund(const std::vector<std::vector<Seitenzeile>>& seiten, std::size_t i) {
    return erkennungsgrund(seiten, i, duenneSeiten(seiten));
}

Erkennungsgrund erkennungsgrund(const std::vector<std::vector<Seitenzeile>>& seiten, std::size_t i, std::size_t duenn) {
    const auto& s = seiten[i];
    if (s.empty() || (seiten.size() < 2 * duenn && zeichenVon(s) < 200)) return Erkennungsgrund::leer;
    const int g = verstuemmelteVon(s);
    if (g >= 4 && 5 * std::size_t(g) >= s.size()) return Erkennungsgrund::verstuemmelt;
    return Erkennungsgrund::keiner;
}

bool erkannteErsetzen(Erkennungsgrund grund, const std::vector<Seitenzeile>& alt, const std::vector<Seitenzeile>& neu) {
    if (grund == Erkennungsgrund::leer) return zeichenVon(neu) > zeichenVon(alt);
    if (grund == Erkennungsgrund::verstuemmelt)
        return 3 * verstuemmelteVon(neu) < verstuemmelteVon(alt) && 2 * zeichenVon(neu) >= zeichenVon(alt);
    return false;
}

// ---- Running heads, page numbers

QString randschluessel(const QString& text) {
    static const Muster ziffern = Muster::fest(QStringLiteral("\\d+"));
    static const Muster leer = Muster::fest(QStringLiteral("\\s+"));
    static const Muster kurz = Muster::fest(QStringLiteral("(?:\\s+\\S{1,3})+$"));
    QString k = ziffern.ersetzt(text.toLower(), QStringLiteral("#"));
    k = leer.ersetzt(k, QStringLiteral(" "));
    k = ohneLeerzeichenAussen(k);
    return kurz.ersetzt(k, QStringLiteral(" #"));
}

void entferneKopfUndFuss(std::vector<std::vector<Seitenzeile>>& seiten, const std::vector<double>& hoehen) {
    const std::size_t n = seiten.size();
    if (n == 0) return;
    const auto imRand = [&](const Seitenzeile& z) {
        const double h = z.seite >= 0 && std::size_t(z.seite) < hoehen.size() ? hoehen[std::size_t(z.seite)] : 0;
        return h > 0 && (z.oben < 0.1 * h || z.oben + z.hoehe > 0.9 * h);
    };
    QHash<QString, QSet<int>> seitenJe;
    for (const auto& s : seiten)
        for (const Seitenzeile& z : s)
            if (imRand(z)) seitenJe[randschluessel(z.text())].insert(z.seite);
    const std::size_t schwelle = n <= 11 ? 3 : n / 4;
    static const Muster seitenzahl = Muster::fest(QStringLiteral(
        "(?i)[-–—\\s]*(seite\\s+)?(\\d{1,4}|[ivxlcdm]{1,7})(\\s*(von|of|\\/)\\s*\\d{1,4})?[-–—\\s]*"));
    static const Muster vier = Muster::fest(QStringLiteral("\\p{L}{4}"));
    for (auto& s : seiten)
        for (Seitenzeile& z : s) {
            if (!imRand(z)) continue;
            const QString k = randschluessel(z.text());
            const QSet<int>& p = seitenJe[k];
            bool nah = false;
            if (vier.findet(k))
                for (int q : p)
                    if (q != z.seite && std::abs(q - z.seite) <= 2) nah = true;
            if (seitenzahl.ganz(ohneLeerzeichenAussen(z.text())) || nah || std::size_t(p.size()) >= schwelle) z.weg = true;
        }
}

double grundgroesse(const std::vector<Seitenzeile>& zeilen) {
    if (zeilen.empty()) return 11;
    std::map<double, qint64> summe;
    for (const Seitenzeile& z : zeilen) summe[pdfseitenRunde(z.groesse * 2) / 2] += zeichenzahl(z.text());
    return std::max_element(summe.begin(), summe.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

void markiereFussnoten(std::vector<Seitenzeile>& zeilen, const std::vector<double>& hoehen, double grund) {
    const double schwelle = grund - 0.8;
    static const Muster nummer = Muster::fest(QStringLiteral("^\\s*\\d{1,3}\\s*\\S"));
    const auto hoeheVon = [&](int seite) {
        return seite >= 0 && std::size_t(seite) < hoehen.size() ? hoehen[std::size_t(seite)] : 0.0;
    };
    std::size_t i = 0;
    while (i < zeilen.size()) {
        const Seitenzeile& z = zeilen[i];
        const double h = hoeheVon(z.seite);
        const bool beginnt = h > 0 && z.oben > 0.5 * h && z.groesse < schwelle && nummer.findet(z.text()) && i > 0 &&
                             zeilen[i - 1].seite == z.seite && zeilen[i - 1].groesse >= schwelle;
        if (!beginnt) {
            ++i;
            continue;
        }
        const int seite = z.seite;
        while (i < zeilen.size() && zeilen[i].seite == seite && zeilen[i].groesse < schwelle) zeilen[i++].fussnote = true;
    }
}

QString normal(const QString& text) {
    QString aus;
    const QString klein = text.toLower();
    for (qsizetype i = 0; i < klein.size(); ++i) {
        char32_t c = klein[i].unicode();
        if (klein[i].isHighSurrogate() && i + 1 < klein.size()) {
            c = QChar::surrogateToUcs4(klein[i], klein[i + 1]);
            ++i;
        }
        if (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) aus += QString::fromUcs4(&c, 1);
    }
    return aus;
}

bool markiereLesezeichen(const std::vector<Lesezeichen>& eintraege, std::vector<Seitenzeile>& zeilen) {
    if (eintraege.empty()) return false;
    std::size_t cursor = 0;
    int gefunden = 0;
    for (const Lesezeichen& e : eintraege) {
        const QString voll = normal(e.titel);
        const QString kurz = normal(nummerUndTitel(e.titel).titel);
        if (voll.isEmpty()) continue;
        for (std::size_t q = cursor; q < zeilen.size(); ++q) {
            Seitenzeile& z = zeilen[q];
            if (z.seite < e.seite || z.seite > e.seite + 1 || z.ebene || z.fussnote) continue;
            const QString zv = normal(z.text());
            if (zv.isEmpty()) continue;
            const bool passt = zv == voll || normal(nummerUndTitel(z.text()).titel) == kurz ||
                               (voll.startsWith(zv) && zv.size() > 3) || zv.startsWith(voll);
            if (!passt) continue;
            cursor = q + 1;
            z.ebene = e.ebene;
            ++gefunden;
            if (zv != voll && voll.startsWith(zv) && q + 1 < zeilen.size()) {
                Seitenzeile& naechste = zeilen[q + 1];
                z.stuecke.push_back(Stueck{QStringLiteral(" "), false, false});
                for (const Stueck& s : naechste.stuecke) z.stuecke.push_back(s);
                naechste.weg = true;
            }
            break;
        }
    }
    return gefunden > 0;
}

bool markiereInhaltsverzeichnis(std::vector<Seitenzeile>& zeilen) {
    std::optional<std::size_t> kopf;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].seite <= 19 && sonderart(zeilen[i].text()) == Teilart::inhaltsverzeichnis) {
            kopf = i;
            break;
        }
    if (!kopf) return false;
    static const Muster blosseZahl = Muster::fest(QStringLiteral("\\d{1,4}|[ivxlc]{1,6}|[IVXLC]{1,6}"));
    static const Muster seitenzahl =
        Muster::fest(QStringLiteral("(.+?)[\\s.·…_]{2,}(\\d{1,4}|[ivxlc]{1,6}|[IVXLC]{1,6})"));
    static const Muster luecke = Muster::fest(QStringLiteral("(.+?\\S)\\s+(\\d{1,4})"));
    static const Muster fuehrung = Muster::fest(QStringLiteral("(.+?)\\s*[.·…_]{5,}\\s*"));
    struct Eintrag {
        QString titel;
        int ebene = 1;
        bool nummeriert = false;
        double x = 0;
    };
    std::vector<Eintrag> eintraege;
    std::optional<QString> offen;
    std::size_t letzte = *kopf;
    const auto trimmePunkte = [](QString t) {
        const QString weg = QStringLiteral(" .·…_");
        qsizetype a = 0, b = t.size();
        while (a < b && weg.contains(t[a])) ++a;
        while (b > a && weg.contains(t[b - 1])) --b;
        return t.mid(a, b - a);
    };
    for (std::size_t v = *kopf + 1; v < zeilen.size(); ++v) {
        if (zeilen[v].seite > zeilen[*kopf].seite + 3) break;
        const QString t = ohneLeerzeichenAussen(zeilen[v].text());
        std::optional<QString> eintrag;
        if (offen && blosseZahl.ganz(t)) eintrag = QString();
        else if (const auto f = seitenzahl.ganz(t)) eintrag = f->gruppe(t, 1);
        else if (const auto f2 = luecke.ganz(t)) eintrag = f2->gruppe(t, 1);
        else if (const auto f3 = fuehrung.ganz(t)) eintrag = f3->gruppe(t, 1);
        if (!eintrag) {
            offen = nummerUndTitel(t).nummer ? std::optional<QString>(t) : std::nullopt;
            if (v > letzte + 3) break;
            continue;
        }
        QStringList teile;
        if (offen) teile.push_back(trimmePunkte(*offen));
        teile.push_back(trimmePunkte(*eintrag));
        teile.removeAll(QString());
        const NummerUndTitel nt = nummerUndTitel(teile.join(QLatin1Char(' ')));
        Eintrag e;
        e.titel = nt.titel;
        e.nummeriert = nt.nummer.has_value();
        e.ebene = nt.nummer ? int(nt.nummer->split(QLatin1Char('.'), Qt::SkipEmptyParts).size()) : 1;
        e.x = offen ? zeilen[v - 1].x : zeilen[v].x;
        eintraege.push_back(e);
        zeilen[v].rolle = Rolle::verzeichnis;
        if (offen) zeilen[v - 1].rolle = Rolle::verzeichnis;
        letzte = v;
        offen.reset();
    }
    if (eintraege.size() < 2) return false;
    if (std::none_of(eintraege.begin(), eintraege.end(), [](const Eintrag& e) { return e.nummeriert; })) {
        std::vector<double> xs;
        for (const Eintrag& e : eintraege) xs.push_back(e.x);
        std::sort(xs.begin(), xs.end());
        std::vector<double> stufen;
        for (double x : xs)
            if (stufen.empty() || x > stufen.back() + 3) stufen.push_back(x);
        for (Eintrag& e : eintraege) {
            int n = 0;
            for (double s : stufen)
                if (s <= e.x + 3) ++n;
            e.ebene = std::min(n, 3);
        }
    }
    std::vector<std::pair<std::size_t, int>> zuordnung;
    std::size_t cursor = letzte + 1;
    for (const Eintrag& e : eintraege) {
        const QString soll = normal(e.titel);
        for (std::size_t q = cursor; q < zeilen.size(); ++q) {
            const Seitenzeile& z = zeilen[q];
            if (z.ebene || z.fussnote) continue;
            if (normal(nummerUndTitel(z.text()).titel) == soll) {
                zuordnung.push_back({q, e.ebene});
                cursor = q + 1;
                break;
            }
        }
    }
    if (2 * zuordnung.size() < eintraege.size()) return false;
    zeilen[*kopf].ebene = 1;
    for (const auto& [q, e] : zuordnung) zeilen[q].ebene = e;
    return true;
}

// ---- Paragraphs

namespace {

bool pdfseitenSatzende(char32_t c) {
    switch (c) {
        case U'.': case U'!': case U'?': case U':': case U'"': case U'\u201C': case U'\u201D': case U')':
        case U'\u00BB': case U'\u00AB':
            return true;
        default:
            return false;
    }
}

std::optional<double> pdfseitenModus(const std::vector<double>& werte) {
    if (werte.empty()) return std::nullopt;
    std::map<double, int> zahl;
    for (double w : werte) ++zahl[pdfseitenRunde(w / 2) * 2];
    return std::max_element(zahl.begin(), zahl.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

bool pdfseitenKurzWieUeberschrift(const QString& text) {
    const QString t = ohneLeerzeichenAussen(text);
    return zeichenzahl(t) <= 89 && nummerUndTitel(t).nummer && !t.endsWith(QLatin1Char('.'));
}

void pdfseitenFuegeAn(std::vector<Stueck>& stuecke, std::vector<Stueck> neu) {
    if (stuecke.empty()) {
        stuecke = std::move(neu);
        return;
    }
    Stueck letzter = stuecke.back();
    stuecke.pop_back();
    while (letzter.text.endsWith(QLatin1Char(' '))) letzter.text.chop(1);
    QString naechst;
    for (const Stueck& s : neu) naechst += s.text;
    naechst = ohneLeerzeichenAussen(naechst);
    const QStringList woerter = naechst.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString wort = woerter.isEmpty() ? QString() : woerter.front().toLower();
    const QString& t = letzter.text;
    const bool strich = t.endsWith(QLatin1Char('-')) || t.endsWith(QChar(0x00AD));
    const bool davorBuchstabe = t.size() >= 2 && t[t.size() - 2].isLetter();
    const bool klein = !naechst.isEmpty() && naechst[0].isLower();
    if (strich && davorBuchstabe && klein && !istBindewort(wort)) letzter.text.chop(1);
    else letzter.text += QLatin1Char(' ');
    stuecke.push_back(letzter);
    if (!neu.empty()) {
        QString& erster = neu.front().text;
        qsizetype i = 0;
        while (i < erster.size() && erster[i] == QLatin1Char(' ')) ++i;
        erster.remove(0, i);
    }
    for (Stueck& s : neu) {
        if (s.text.isEmpty()) continue;
        if (stuecke.back().kursiv == s.kursiv && stuecke.back().fett == s.fett) stuecke.back().text += s.text;
        else stuecke.push_back(std::move(s));
    }
}

std::vector<Stueck> pdfseitenOhneAnfang(std::vector<Stueck> s, qsizetype k) {
    while (k >= 1 && !s.empty()) {
        const qsizetype m = std::min(k, s.front().text.size());
        s.front().text.remove(0, m);
        k -= m;
        if (s.front().text.isEmpty()) s.erase(s.begin());
    }
    return s;
}

}  // namespace

std::vector<Rohabsatz> pdfAbsaetze(const std::vector<Seitenzeile>& zeilen, double grund) {
    // Layout of the body text.
    std::vector<const Seitenzeile*> koerper;
    for (const Seitenzeile& z : zeilen)
        if (!z.weg && !z.fussnote && std::abs(z.groesse - grund) < 1) koerper.push_back(&z);
    std::vector<double> xs, rechte, abstaende;
    for (const Seitenzeile* z : koerper) {
        xs.push_back(z->x);
        rechte.push_back(z->rechts);
    }
    const double L = pdfseitenModus(xs).value_or(0);
    std::sort(rechte.begin(), rechte.end());
    rechte.resize(rechte.size() - rechte.size() / 10);
    const double R = rechte.empty() ? 0 : rechte.back();
    for (std::size_t i = 1; i < koerper.size(); ++i)
        if (koerper[i]->seite == koerper[i - 1]->seite && koerper[i]->oben > koerper[i - 1]->oben)
            abstaende.push_back(koerper[i]->oben - koerper[i - 1]->oben);
    std::sort(abstaende.begin(), abstaende.end());
    const double zeilenabstand = abstaende.empty() ? grund * 1.2 : abstaende[abstaende.size() / 2];
    const double breite = std::max(1.0, R - L);
    const double einzug = L + 8;
    const double S = R - 0.15 * breite;
    const double luecke = zeilenabstand * 1.45;
    const double listeneinzug = L + 20;

    static const Muster tabelle =
        Muster::fest(QStringLiteral("(?i)^(?:tabelle|tab\\.|table)\\s*(\\d+)\\s*[:.\\-–]\\s*(.+)$"));
    static const Muster abbildung =
        Muster::fest(QStringLiteral("(?i)^(?:abbildung|abb\\.|figure|fig\\.)\\s*(\\d+)\\s*[:.\\-–]\\s*(.+)$"));
    static const Muster punkt = Muster::fest(QStringLiteral("^\\s*[•▪◦‣∙·–\\-\\x{F0B7}]\\s+"));
    static const Muster notennummer = Muster::fest(QStringLiteral("^\\d{1,3}\\s*\\S"));
    static const Muster notennummerWeg = Muster::fest(QStringLiteral("^\\d{1,3}\\s*"));

    std::vector<Rohabsatz> ergebnis;
    std::optional<Rohabsatz> offen;
    const Seitenzeile* vorige = nullptr;
    struct Note {
        int seite;
        QString text;
    };
    std::vector<Note> noten;
    int tabellen = 0, bilder = 0;

    const auto schliesse = [&] {
        if (offen) ergebnis.push_back(std::move(*offen));
        offen.reset();
    };
    const auto notenAnhaengen = [&](int bis) {
        std::vector<Note> faellig, rest;
        for (Note& n : noten) (n.seite <= bis ? faellig : rest).push_back(std::move(n));
        noten = std::move(rest);
        if (faellig.empty()) return;
        Rohabsatz* ziel = offen ? &*offen : nullptr;
        if (!ziel)
            for (auto it = ergebnis.rbegin(); it != ergebnis.rend(); ++it)
                if (it->art.fall == Rohabsatz::Art::Fall::text) {
                    ziel = &*it;
                    break;
                }
        if (!ziel) return;
        for (const Note& n : faellig) {
            ziel->stuecke.push_back(Stueck{QString(QChar(fussnotenmarke)), false, false});
            ziel->fussnoten.push_back(n.text);
        }
    };

    for (const Seitenzeile& z : zeilen) {
        if (z.weg) continue;
        if (z.fussnote) {
            const QString t = ohneLeerzeichenAussen(z.text());
            if (notennummer.findet(t)) noten.push_back({z.seite, notennummerWeg.ersetzt(t, QString())});
            else if (!noten.empty()) noten.back().text = zeilenZusammen({noten.back().text, t});
            continue;
        }
        if (vorige && vorige->seite != z.seite) notenAnhaengen(vorige->seite);
        const QString t = ohneLeerzeichenAussen(z.text());
        if (!z.ebene && z.rolle == Rolle::keine && zeichenzahl(t) <= 199) {
            bool istTabelle = true;
            auto f = tabelle.erster(t);
            if (!f) {
                f = abbildung.erster(t);
                istTabelle = false;
            }
            if (f) {
                schliesse();
                int& zaehler = istTabelle ? tabellen : bilder;
                bool ok = false;
                const int nummer = f->gruppe(t, 1).toInt(&ok);
                zaehler = ok ? nummer : zaehler + 1;
                Rohabsatz r;
                r.art = istTabelle ? Rohabsatz::Art::tabelle(zaehler, f->gruppe(t, 2), {})
                                   : Rohabsatz::Art::abbildung(zaehler, f->gruppe(t, 2));
                ergebnis.push_back(std::move(r));
                vorige = &z;
                continue;
            }
        }
        const double abstand = vorige && vorige->seite == z.seite && z.oben > vorige->oben ? z.oben - vorige->oben : 0;
        const auto strich = punkt.erster(z.text());

        bool weiter = offen && !z.ebene && vorige && !vorige->ebene && vorige->rolle == z.rolle && !strich;
        if (weiter) {
            const bool groesse = std::abs(z.groesse - vorige->groesse) >= 1;
            const bool gewicht = z.fett != vorige->fett;
            const QString vt = ohneLeerzeichenAussen(vorige->text());
            if (vorige->seite != z.seite) {
                weiter = !groesse && !gewicht && vorige->rechts >= S;
            } else if (groesse || gewicht || (z.x > einzug && vorige->x <= einzug && !offen->haengend) ||
                       z.oben - vorige->oben > luecke) {
                weiter = false;
            } else if (vorige->rechts >= S) {
                weiter = true;
            } else {
                weiter = !((!vt.isEmpty() && pdfseitenSatzende(letzterCodepunkt(vt))) || pdfseitenKurzWieUeberschrift(vt));
            }
        }
        if (weiter) {
            pdfseitenFuegeAn(offen->stuecke, z.stuecke);
            offen->zeilen.push_back(Rohzeile{t, z.x - L, abstand});
            if (offen->zeilen.size() == 2 && z.x > vorige->x + 6) offen->haengend = true;
        } else {
            schliesse();
            Rohabsatz r;
            if (strich && !z.ebene) {
                r.art = Rohabsatz::Art::aufzaehlung(z.x > listeneinzug ? 1 : 0);
                r.stuecke = pdfseitenOhneAnfang(z.stuecke, strich->bis);
            } else {
                r.stuecke = z.stuecke;
            }
            r.ebene = z.ebene;
            r.rolle = z.rolle;
            r.groesse = z.groesse;
            r.zeilen = {Rohzeile{t, z.x - L, abstand}};
            offen = std::move(r);
        }
        vorige = &z;
    }
    schliesse();
    notenAnhaengen(std::numeric_limits<int>::max());
    return ergebnis;
}

}  // namespace LesewerftKern

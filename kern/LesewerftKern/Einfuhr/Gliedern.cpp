#include "LesewerftKern/Einfuhr/Gliedern.hpp"

#include "LesewerftKern/Einfuhr/Erkennung.hpp"
#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "Rechenkern.hpp"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace LesewerftKern {

namespace {

using Absaetze = std::vector<Rohabsatz>;

bool istUeberschrift(const Rohabsatz& a) { return a.ebene && a.rolle != Rolle::verzeichnis; }
QString gliedernSauber(const Rohabsatz& a) { return ohneLeerraumAussen(a.text()); }
bool hatInhalt(const Rohabsatz& a) { return a.art.fall != Rohabsatz::Art::Fall::text || !gliedernSauber(a).isEmpty(); }
double gliedernGerundet(double groesse) { return std::round(groesse * 2.0) / 2.0; }

bool folgtText(const Absaetze& a, qsizetype k) {
    for (qsizetype i = k + 1; i < qsizetype(a.size()); ++i)
        if (hatInhalt(a[i])) return true;
    return false;
}

void fuegeNummernAn(Absaetze& a) {
    static const Muster blosseNummer = Muster::fest(QString::fromUtf16(u"\\d{1,2}(\\.\\d{1,2}){1,4}\\.?|\\d{1,2}\\."));
    qsizetype k = 0;
    while (k + 1 < qsizetype(a.size())) {
        const QString t = gliedernSauber(a[k]);
        const QString n = gliedernSauber(a[k + 1]);
        const Rohabsatz& folge = a[k + 1];
        if (blosseNummer.ganz(t) && folge.art.fall == Rohabsatz::Art::Fall::text && folge.rolle != Rolle::verzeichnis &&
            a[k].groesse == folge.groesse && kurzWieUeberschrift(n) && !nummerUndTitel(n).nummer &&
            QChar::isUpper(ersterCodepunkt(n))) {
            a[k + 1].stuecke.insert(a[k + 1].stuecke.begin(), Stueck{t + QLatin1Char(' '), false, false});
            a.erase(a.begin() + k);
            continue;
        }
        ++k;
    }
}

void setzeEbenenNachMustern(Absaetze& a) {
    static const Muster dreiBuchstaben = Muster::fest(QString::fromUtf16(u"\\p{L}{3}"));
    // 1. and 2. The body size and the sizes of headings.
    std::map<double, qsizetype> zeichenJeGroesse;
    for (const Rohabsatz& p : a)
        if (p.groesse) zeichenJeGroesse[gliedernGerundet(*p.groesse)] += zeichenzahl(p.text());
    double koerper = 0;
    qsizetype meiste = -1;
    for (const auto& [g, n] : zeichenJeGroesse)
        if (n > meiste) {
            meiste = n;
            koerper = g;
        }
    std::vector<double> kopfgroessen;
    if (koerper > 0)
        for (const auto& [g, n] : zeichenJeGroesse)
            if (g >= koerper + 1.5) kopfgroessen.push_back(g);
    std::sort(kopfgroessen.rbegin(), kopfgroessen.rend());
    // 3. Numbered heading-like lines.
    qsizetype nummeriert = 0;
    for (const Rohabsatz& p : a) {
        const QString t = p.text();
        if (nummerUndTitel(t).nummer && kurzWieUeberschrift(t)) ++nummeriert;
    }
    // 4. and 5.
    for (qsizetype k = 0; k < qsizetype(a.size()); ++k) {
        Rohabsatz& p = a[k];
        if (p.rolle == Rolle::zelle) continue;
        if (p.rolle == Rolle::verzeichnis || p.art.fall != Rohabsatz::Art::Fall::text) {
            if (p.listenebene && kurzWieUeberschrift(p.text()) && folgtText(a, k) && !inListe(a, k)) {
                p.ebene = *p.listenebene + 1;
                p.art = Rohabsatz::Art::text();
            }
            continue;
        }
        const QString t = gliedernSauber(p);
        if (!kurzWieUeberschrift(t) || !folgtText(a, k)) continue;
        const NummerUndTitel nt = nummerUndTitel(t);
        QString s = nt.titel;
        s.erase(std::remove_if(s.begin(), s.end(), [](QChar c) { return c.isSpace(); }), s.end());
        if (!dreiBuchstaben.findet(nt.titel)) continue;
        const auto buchstaben = std::count_if(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
        if (2 * buchstaben < s.size()) continue;
        const char32_t erster = ersterCodepunkt(nt.titel);
        const bool gross = !nt.titel.isEmpty() && (QChar::isUpper(erster) || QChar::isNumber(erster));
        std::optional<qsizetype> klasse;
        if (p.groesse) {
            const auto it = std::find(kopfgroessen.begin(), kopfgroessen.end(), gliedernGerundet(*p.groesse));
            if (it != kopfgroessen.end()) klasse = it - kopfgroessen.begin();
        }
        if (nt.nummer && gross && nummeriert >= 2 &&
            std::any_of(nt.titel.begin(), nt.titel.end(), [](QChar c) { return c.isLetter(); }) &&
            nt.nummer->section(QLatin1Char('.'), 0, 0).toInt() <= 40) {
            p.ebene = int(nt.nummer->split(QLatin1Char('.')).size());
            continue;
        }
        if (istKapitelname(t)) {
            const bool literaturListe = [&] {
                if (sonderart(t) != Teilart::literatur) return false;
                Absaetze danach(a.begin() + k + 1, a.begin() + std::min<qsizetype>(k + 15, a.size()));
                return sichtWieVerzeichnis(danach);
            }();
            const bool keiner = p.groesse && !klasse && !p.ganzFett() && t != t.toUpper() && nummeriert >= 2 &&
                                !literaturListe;
            if (!keiner) p.ebene = 1;
            continue;
        }
        if (klasse) {
            p.ebene = int(std::min<qsizetype>(*klasse + 1, 3));
            continue;
        }
        if (p.ganzFett() && gross) p.ebene = 2;
    }
    // 6. A table of contents taken for headings.
    markiereVerzeichnisOhneKopf(a);
    // 7. Weak headings before the first numbered or named one.
    std::vector<qsizetype> koepfe;
    for (qsizetype i = 0; i < qsizetype(a.size()); ++i)
        if (istUeberschrift(a[i])) koepfe.push_back(i);
    qsizetype starker = -1;
    for (qsizetype h = 0; h < qsizetype(koepfe.size()); ++h) {
        const QString t = a[koepfe[h]].text();
        if (nummerUndTitel(t).nummer || istKapitelname(t)) {
            starker = h;
            break;
        }
    }
    for (qsizetype h = 0; h < starker; ++h) {
        bool lang = false;
        for (qsizetype i = koepfe[h] + 1; i < koepfe[h + 1]; ++i)
            if (zeichenzahl(a[i].text()) > 300) lang = true;
        if (!lang) a[koepfe[h]].ebene.reset();
    }
    // 8. Lift the levels when none is 1.
    if (std::none_of(a.begin(), a.end(), [](const Rohabsatz& p) { return p.ebene == 1; }))
        for (Rohabsatz& p : a)
            if (p.ebene) p.ebene = std::max(1, *p.ebene - 1);
}

void verdichteEbenen(Absaetze& a) {
    std::set<int> ebenen;
    for (const Rohabsatz& p : a)
        if (p.ebene && p.rolle != Rolle::verzeichnis) ebenen.insert(*p.ebene);
    const std::vector<int> reihe(ebenen.begin(), ebenen.end());
    for (Rohabsatz& p : a)
        if (p.ebene && p.rolle != Rolle::verzeichnis)
            p.ebene = int(std::lower_bound(reihe.begin(), reihe.end(), *p.ebene) - reihe.begin()) + 1;
}

void ordneArten(std::vector<Arbeitsteil>& teile) {
    qsizetype gesamt = 0;
    for (const Arbeitsteil& t : teile) gesamt += t.absaetze.size();
    std::optional<Teilart> vorige;
    int anker = 0;
    bool kapitelGesehen = false;
    bool anhangBegonnen = false;
    bool erster = true;
    qsizetype bisher = 0;
    for (qsizetype i = 0; i < qsizetype(teile.size()); ++i) {
        Arbeitsteil& t = teile[i];
        bisher += t.absaetze.size();
        if (t.ohneUeberschrift) continue;
        const int e = t.ebene;
        Teilart u = sonderart(t.titel).value_or(sichtWieVerzeichnis(t.absaetze) ? Teilart::literatur : Teilart::kapitel);
        if (u == Teilart::anhang && !anhangBegonnen && 10 * (gesamt - bisher) > 6 * gesamt)
            u = (i > 0 && teile[i - 1].art == Teilart::inhaltsverzeichnis) ? Teilart::inhaltsverzeichnis
                                                                            : Teilart::kapitel;
        if (u == Teilart::vorn && kapitelGesehen) u = Teilart::kapitel;
        Teilart v = (anker < e && vorige && *vorige != Teilart::kapitel) ? *vorige : u;
        if (v == Teilart::anhang || (v == Teilart::kapitel && anhangBegonnen)) {
            v = Teilart::anhang;
            if (erster || e == 1) anhangBegonnen = true;
        } else if (v == Teilart::kapitel) {
            kapitelGesehen = true;
        }
        t.art = v;
        t.uebernehmen = v != Teilart::inhaltsverzeichnis;
        if (!(anker < e && vorige == v)) anker = e;
        vorige = v;
        erster = false;
    }
}

void zaehleTeil(Arbeitsteil& t) {
    QStringList texte;
    for (const Rohabsatz& a : t.absaetze)
        if (a.rolle != Rolle::verzeichnis || t.art == Teilart::inhaltsverzeichnis) texte.push_back(a.text());
    const QString g = texte.join(QLatin1Char(' '));
    t.woerter = int(Rechenkern::zaehle(g.toStdString()).woerter);
    t.anfang = woerterVon(g).mid(0, 14).join(QLatin1Char(' '));
    t.tabellen = t.abbildungen = t.abbildungenOhneBild = t.fussnoten = 0;
    for (const Rohabsatz& a : t.absaetze) {
        if (a.art.fall == Rohabsatz::Art::Fall::tabelle) ++t.tabellen;
        if (a.art.fall == Rohabsatz::Art::Fall::abbildung) {
            ++t.abbildungen;
            if (!a.bild) ++t.abbildungenOhneBild;
        }
        t.fussnoten += int(a.fussnoten.size());
    }
}

}  // namespace

Aufteilung gliedere(const Arbeitsdokument& dokument) {
    Absaetze a = dokument.absaetze;
    if (dokument.format == Arbeitsformat::pdf) fuegeNummernAn(a);

    Gliederungsquelle quelle = dokument.quelle;
    const bool ohneKopf = std::none_of(a.begin(), a.end(), istUeberschrift);
    if (ohneKopf) {
        setzeEbenenNachMustern(a);
        quelle = Gliederungsquelle::muster;
    } else if (dokument.quelle != Gliederungsquelle::muster) {
        // Repairs of the reader's outline: unstyled special headings before
        // the first styled one, an appendix after the reference list.
        qsizetype i0 = 0;
        int kleinste = std::numeric_limits<int>::max();
        bool gefunden = false;
        for (qsizetype i = 0; i < qsizetype(a.size()); ++i)
            if (istUeberschrift(a[i])) {
                if (!gefunden) i0 = i;
                gefunden = true;
                kleinste = std::min(kleinste, *a[i].ebene);
            }
        for (qsizetype i = 0; i < i0; ++i) {
            Rohabsatz& p = a[i];
            if (p.rolle == Rolle::verzeichnis || p.art.fall != Rohabsatz::Art::Fall::text) continue;
            const QString t = gliedernSauber(p);
            if (sonderart(t) && woerterVon(t).size() <= 3 && kurzWieUeberschrift(t) && folgtText(a, i))
                p.ebene = kleinste;
        }
        qsizetype literatur = -1;
        for (qsizetype i = qsizetype(a.size()) - 1; i >= 0; --i)
            if (istUeberschrift(a[i]) && sonderart(a[i].text()) == Teilart::literatur) {
                literatur = i;
                break;
            }
        if (literatur >= 0 && literatur + 1 < qsizetype(a.size())) {
            for (qsizetype i = literatur + 1; i < qsizetype(a.size()) && !a[i].ebene; ++i) {
                if (a[i].art.fall != Rohabsatz::Art::Fall::text) continue;
                const QString t = gliedernSauber(a[i]);
                if (sonderart(t) == Teilart::anhang && kurzWieUeberschrift(t)) {
                    a[i].ebene = a[literatur].ebene;
                    break;
                }
            }
        }
    }
    verdichteEbenen(a);

    std::vector<Arbeitsteil> teile;
    Absaetze vorn;
    for (Rohabsatz& p : a) {
        if (!istUeberschrift(p)) {
            if (teile.empty()) vorn.push_back(p);
            else teile.back().absaetze.push_back(p);
            continue;
        }
        const NummerUndTitel nt = nummerUndTitel(p.text());
        const QString titel = (nt.nummer && !nt.titel.isEmpty()) ? nt.titel : gliedernSauber(p);
        if (!teile.empty() && teile.back().titel == titel && teile.back().ebene == *p.ebene) continue;
        Arbeitsteil t;
        t.id = int(teile.size()) + 1;
        t.ebene = *p.ebene;
        t.titel = titel;
        teile.push_back(std::move(t));
    }
    if (std::any_of(vorn.begin(), vorn.end(), hatInhalt)) {
        Arbeitsteil t;
        t.id = 0;
        t.ebene = 1;
        t.titel = QStringLiteral("Titelblatt");
        t.art = Teilart::material;
        t.absaetze = vorn;
        t.ohneUeberschrift = true;
        teile.insert(teile.begin(), std::move(t));
    }
    ordneArten(teile);
    for (Arbeitsteil& t : teile) zaehleTeil(t);

    Absaetze titelblatt = vorn;
    if (std::none_of(vorn.begin(), vorn.end(), [](const Rohabsatz&) { return true; }))
        titelblatt.assign(a.begin(), a.begin() + std::min<qsizetype>(12, a.size()));
    QString titel = arbeitstitel(dokument.titel, titelblatt).value_or(QFileInfo(dokument.name).completeBaseName());
    titel = ersteZeichen(ohneLeerraumAussen(titel), 200);

    Aufteilung auf;
    auf.teile = std::move(teile);
    auf.bisEbene = 2;
    auf.titel = titel;
    auf.quelle = quelle;
    auf.format = dokument.format;
    auf.datei = dokument.name;
    auf.ungelesen = dokument.ungelesen;
    return auf;
}

}  // namespace LesewerftKern

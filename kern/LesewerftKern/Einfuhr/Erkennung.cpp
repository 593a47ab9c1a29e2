#include "LesewerftKern/Einfuhr/Erkennung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Einfuhr/Textregeln.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QSet>

#include <algorithm>

namespace LesewerftKern {

namespace {

const QSet<QString>& titelrubriken() {
    static const QSet<QString> m = [] {
        QSet<QString> s;
        for (const char* w : {"review", "review article", "review paper", "original article", "original research",
                              "original paper", "research article", "research paper", "article", "artikel",
                              "short communication", "case report", "editorial", "table of contents", "contents",
                              "inhalt", "inhaltsverzeichnis", "abstract", "zusammenfassung", "supplementary file",
                              "supplementary material", "supplementary data", "preprint", "working paper",
                              "manuscript", "title page", "titelblatt", "deckblatt"})
            s.insert(QString::fromUtf8(w));
        return s;
    }();
    return m;
}

QString normalisiert(const QString& text) { return woerterVon(text).join(QLatin1Char(' ')); }

bool erkennungIstSatzzeichenOderLeer(QChar c) {
    return c.isPunct() || istLeerzeichen(c.unicode());
}

bool istTitelkandidat(const QString& zeile) {
    static const Muster einrichtung = Muster::fest(QString::fromUtf16(
        u"(?i)universit|hochschule|university|college|fakultät|faculty|department|institut|fachbereich|"
        u"studiengang|lehrstuhl|journal|zeitschrift|revista|issn|arbeit$|thesis$|dissertation$"));
    const qsizetype w = woerterVon(zeile).size();
    if (w < 3) return false;
    if (zeichenzahl(zeile) > 300) return false;
    if (zeile.endsWith(QLatin1Char('.'))) return false;
    if (istMetadatenzeile(zeile)) return false;
    return w > 7 || !einrichtung.findet(zeile);
}

bool erkennungNichtLeer(const Rohabsatz& a) { return !ohneLeerzeichenAussen(a.text()).isEmpty(); }

}  // namespace

bool istMetadatenzeile(const QString& zeile) {
    static const Muster etikett = Muster::fest(QString::fromUtf16(
        u"(?i)^(published|received|accepted|eingereicht|vorgelegt|verfasst|datum|date|e-?mail|doi|autor|author|"
        u"verfasser|betreu|gutachter|supervisor|matrikel|keywords|schlüsselwörter|by|von)\\b[^:]{0,24}:"
        u"|^(by|von)$|@|https?:|orcid|doi\\.org|www\\."));
    static const Muster angabe = Muster::fest(QString::fromUtf16(
        u"(?i)\\bissn\\b|^vol(ume)?\\.?\\s*\\d|^(table|tabelle|figure|fig\\.|abbildung|abb\\.)\\s*\\w{0,3}\\d"));
    QString r = zeile.toLower();
    r.replace(QLatin1Char('_'), QLatin1Char(' '));
    qsizetype a = 0;
    qsizetype e = r.size();
    while (a < e && erkennungIstSatzzeichenOderLeer(r.at(a))) ++a;
    while (e > a && erkennungIstSatzzeichenOderLeer(r.at(e - 1))) --e;
    if (titelrubriken().contains(r.mid(a, e - a))) return true;
    if (etikett.findet(zeile)) return true;
    if (angabe.findet(zeile)) return true;
    const qsizetype klammer = zeile.indexOf(QLatin1Char('('));
    return sonderart(klammer < 0 ? zeile : zeile.left(klammer)).has_value();
}

std::optional<QString> arbeitstitel(const std::optional<QString>& eigenschaft,
                                    const std::vector<Rohabsatz>& titelblatt) {
    std::vector<const Rohabsatz*> p;
    for (const Rohabsatz& a : titelblatt)
        if (!ohneLeerraumAussen(a.text()).isEmpty()) p.push_back(&a);

    // 1. A paragraph the reader took for the title.
    for (const Rohabsatz* a : p)
        if (a->rolle == Rolle::titel) return normalisiert(a->text());

    // 2. The declared title, unless it is a template's or a program's name.
    static const Muster vorlage = Muster::fest(QString::fromUtf16(
        u"(?i)vorlage|template|muster|untitled|unbenannt|^dokument\\s*\\d*$|^document\\s*\\d*$|microsoft word"));
    std::optional<QString> ersatz;
    if (eigenschaft) {
        const QString e = normalisiert(*eigenschaft);
        if (!e.isEmpty() && !istMetadatenzeile(e) && !vorlage.findet(e)) {
            for (const Rohabsatz* a : p)
                if (enthaeltOhneGross(normalisiert(a->text()), e)) return e;
            ersatz = e;
        }
    }

    // 3. The lines of the title page, large type over several paragraphs
    // joined again.
    std::optional<double> kleinste;
    for (const Rohabsatz* a : p)
        if (a->groesse) kleinste = kleinste ? std::min(*kleinste, *a->groesse) : *a->groesse;
    struct Zeile {
        QString text;
        std::optional<double> groesse;
    };
    std::vector<Zeile> zeilen;
    qsizetype letzter = -2;
    for (qsizetype i = 0; i < qsizetype(titelblatt.size()); ++i) {
        const Rohabsatz& a = titelblatt[i];
        const QString t = normalisiert(a.text());
        if (t.isEmpty()) continue;
        const std::optional<double> s = a.groesse;
        bool anhaengen = false;
        if (!zeilen.empty() && letzter == i - 1) {
            const Zeile& l = zeilen.back();
            anhaengen = s && l.groesse && *s == *l.groesse && kleinste && *s > *kleinste && !istMetadatenzeile(t) &&
                        !istMetadatenzeile(l.text) && !l.text.endsWith(QLatin1Char('.')) &&
                        !l.text.endsWith(QLatin1Char('!')) && !l.text.endsWith(QLatin1Char('?')) &&
                        zeichenzahl(l.text) + zeichenzahl(t) <= 299;
        }
        if (anhaengen) {
            zeilen.back().text += QLatin1Char(' ') + t;
        } else {
            zeilen.push_back(Zeile{t, s});
        }
        letzter = i;
    }

    // 4. The largest type, when it stands out.
    std::optional<double> groesste;
    for (const Zeile& z : zeilen)
        if (z.groesse && istTitelkandidat(z.text)) groesste = groesste ? std::max(*groesste, *z.groesse) : *z.groesse;
    if (groesste && kleinste && *kleinste < *groesste)
        for (const Zeile& z : zeilen)
            if (z.groesse && *z.groesse == *groesste && istTitelkandidat(z.text)) return z.text;

    // 5. to 7. The fallbacks.
    if (ersatz) return ersatz;
    for (const Zeile& z : zeilen)
        if (istTitelkandidat(z.text)) return z.text;
    for (const Zeile& z : zeilen)
        if (!istMetadatenzeile(z.text)) return z.text;
    return std::nullopt;
}

bool eintragsanfang(const QString& roh) {
    static const Muster m1 = Muster::fest(QString::fromUtf16(u"^(\\[\\d{1,3}\\]|\\d{1,3}\\.\\s|\\(\\d{1,3}\\))"));
    static const Muster m2 = Muster::fest(QString::fromUtf16(
        u"^[\\p{Lu}][\\p{L}'’\\-]+(?: [\\p{Lu}][\\p{L}'’\\-]+)?,? "
        u"(?:[\\p{Lu}]\\.|[\\p{Lu}]{1,3}[,.:;]|[\\p{Lu}][\\p{L}]+[,.:;\\/])"));
    static const Muster m3 = Muster::fest(QString::fromUtf16(u"^[\\p{Lu}][\\p{L}'’\\-]+ (?:et al\\.|u\\. a\\.)"));
    static const Muster m4 = Muster::fest(QString::fromUtf16(
        u"^\\p{Lu}{2,}[\\p{Lu}'’\\-]*, \\p{Lu}[\\p{L}\\-]+(?: \\p{Lu}[\\p{L}\\-]*\\.?)*"
        u"(?: [uU]\\. ?[aA]\\.| et al\\.)?(?: ?\\([^)]*\\))?\\s?[,:;]"));
    static const Muster m5 = Muster::fest(QString::fromUtf16(
        u"^(?!(?:URL|DOI|ISBN|ISSN|IN|PDF|HTTPS?|WWW)\\b)\\p{Lu}[\\p{Lu}.\\-]+(?:[ \\-\\/]+\\p{Lu}[\\p{Lu}.\\-]*)*"
        u"(?:\\s*\\([^)]*\\))?\\s*:"));
    static const Muster m6 = Muster::fest(QString::fromUtf16(u"^\\p{Lu}{4,}(?:[ \\-\\/]+\\p{Lu}[\\p{Lu}.\\-]*){3,}(?=\\s|$)"));
    const QString t = ohneLeerzeichenAussen(roh);
    for (const Muster* m : {&m1, &m2, &m3, &m4, &m5, &m6})
        if (m->findet(t)) return true;
    return false;
}

bool sichtWieVerzeichnis(const std::vector<Rohabsatz>& absaetze) {
    static const Muster jahr = Muster::fest(QString::fromUtf16(u"\\(\\d{4}[a-z]?\\)|, \\d{4}[a-z]?[.,;]|\\b(19|20)\\d{2}\\b"));
    std::vector<const Rohabsatz*> fenster;
    for (const Rohabsatz& a : absaetze) {
        if (!erkennungNichtLeer(a)) continue;
        if (fenster.size() == 12) break;
        fenster.push_back(&a);
    }
    if (fenster.size() < 3) return false;
    const bool kurzOderHaengend = std::any_of(fenster.begin(), fenster.end(), [](const Rohabsatz* a) {
        return a->haengend || a->rolle == Rolle::literatur || zeichenzahl(a->text()) < 400;
    });
    if (!kurzOderHaengend) return false;
    qsizetype eintraege = 0;
    for (const Rohabsatz* a : fenster) {
        const QString t = a->text();
        if (a->rolle == Rolle::literatur || (jahr.findet(t) && (a->haengend || eintragsanfang(t)))) ++eintraege;
    }
    return double(eintraege) >= 0.6 * double(fenster.size());
}

bool inListe(const std::vector<Rohabsatz>& absaetze, qsizetype i) {
    if (i < 0 || i >= qsizetype(absaetze.size())) return false;
    const auto ebene = absaetze[i].listenebene;
    if (!ebene) return false;
    for (qsizetype k = i - 1; k >= 0; --k)
        if (erkennungNichtLeer(absaetze[k])) {
            if (absaetze[k].listenebene == ebene) return true;
            break;
        }
    for (qsizetype k = i + 1; k < qsizetype(absaetze.size()); ++k)
        if (erkennungNichtLeer(absaetze[k])) return absaetze[k].listenebene == ebene;
    return false;
}

void markiereVerzeichnisOhneKopf(std::vector<Rohabsatz>& absaetze) {
    static const Muster fuehrung = Muster::fest(QString::fromUtf16(u"[\\s.·…_]+\\d{1,3}\\s*$"));
    static const Muster zeilenform = Muster::fest(QString::fromUtf16(u"\\s\\d{1,3}\\s*$|^\\s*\\d{1,2}(\\.\\d{1,2})*\\.?\\s"));
    const auto istKopf = [](const Rohabsatz& a) { return a.ebene && a.rolle != Rolle::verzeichnis; };
    std::vector<qsizetype> koepfe;
    for (qsizetype i = 0; i < qsizetype(absaetze.size()); ++i)
        if (istKopf(absaetze[i])) koepfe.push_back(i);
    std::vector<QString> schluesselListe;
    for (qsizetype k : koepfe)
        schluesselListe.push_back(
            normalisiert(fuehrung.ersetzt(nummerUndTitel(absaetze[k].text()).titel, QString()).toLower()));
    // For each heading, the position (in the heading list) of its twin.
    std::vector<qsizetype> zwilling(koepfe.size(), -1);
    for (qsizetype h = 0; h < qsizetype(koepfe.size()); ++h) {
        if (schluesselListe[h].isEmpty()) continue;
        for (qsizetype g = h + 1; g < qsizetype(koepfe.size()); ++g)
            if (schluesselListe[g] == schluesselListe[h]) {
                zwilling[h] = g;
                break;
            }
    }
    qsizetype fruehesterZwilling = -1;
    for (qsizetype z : zwilling)
        if (z >= 0 && (fruehesterZwilling < 0 || z < fruehesterZwilling)) fruehesterZwilling = z;
    if (fruehesterZwilling < 0) return;
    std::vector<qsizetype> frueh;
    for (qsizetype h = 0; h < fruehesterZwilling; ++h)
        if (zwilling[h] >= 0) frueh.push_back(koepfe[h]);
    if (frueh.size() < 3) return;
    qsizetype s = frueh.front();
    const qsizetype e = frueh.back();
    for (qsizetype i = s; i <= e; ++i) {
        const QString t = absaetze[i].text();
        if (zeichenzahl(t) > 150 && ohneLeerzeichenAussen(t).endsWith(QLatin1Char('.'))) return;
    }
    while (s > 0) {
        const QString t = absaetze[s - 1].text();
        if (!zeilenform.findet(t) || sonderart(t)) break;
        --s;
    }
    for (qsizetype i = s; i <= e; ++i) {
        absaetze[i].ebene.reset();
        absaetze[i].rolle = Rolle::verzeichnis;
    }
    for (qsizetype k = s - 1; k >= 0; --k)
        if (istKopf(absaetze[k])) {
            if (sonderart(absaetze[k].text()) == Teilart::inhaltsverzeichnis) return;
            break;
        }
    absaetze.insert(absaetze.begin() + s, Rohabsatz::einfach(QStringLiteral("Inhaltsverzeichnis"), 1));
}

}  // namespace LesewerftKern

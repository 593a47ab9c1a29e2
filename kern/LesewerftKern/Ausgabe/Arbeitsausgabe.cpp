#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"

#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include "LesewerftKern/Belege/Einschuebe.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace LesewerftKern {

namespace {

bool ausgabeLeerraum(QChar c) { return c.isSpace(); }

QString ausgabeGetrimmt(const QString& s) { return s.trimmed(); }

// Halves away from zero, as the page measures are rounded.
long long ausgabeRunde(double x) { return static_cast<long long>(std::llround(x)); }

// One sheet as the paragraph builder reads it.
struct Blattlesung {
    const Textblatt* blatt = nullptr;
    QString text;
    Rechenkern::Blattbaum baum;
    std::vector<std::uint8_t> maske;        // bit 0 hidden, bit 1 italic, bit 2 bold
    std::map<qsizetype, qsizetype> noten;   // footnote start → end
    std::unordered_map<qsizetype, int> belegAn;  // marker position → citation index
    struct Kommentar {
        int id;
        qsizetype von;
        qsizetype bis;
        const Randnotiz* notiz;
    };
    std::vector<Kommentar> kommentare;

    bool versteckt(qsizetype p) const { return p >= 0 && p < qsizetype(maske.size()) && (maske[p] & 1); }
};

QString lageName(Lage l) {
    switch (l) {
        case Lage::vorn: return QStringLiteral("vorn");
        case Lage::haupt: return QStringLiteral("haupt");
        case Lage::anhang: return QStringLiteral("anhang");
        case Lage::ablage: return QStringLiteral("ablage");
    }
    return QStringLiteral("haupt");
}

using Belegruf = std::function<std::pair<std::vector<Ausgabestueck>, std::optional<std::vector<Ausgabestueck>>>(
    int index, bool inFussnote)>;

void haenge(std::vector<Ausgabestueck>& liste, Ausgabestueck s) {
    if (s.art == Ausgabestueck::Art::text) {
        if (s.text.isEmpty()) return;
        if (!liste.empty() && liste.back().art == Ausgabestueck::Art::text && liste.back().kursiv == s.kursiv &&
            liste.back().fett == s.fett) {
            liste.back().text += s.text;
            return;
        }
    }
    liste.push_back(std::move(s));
}

// The pieces of [von, bis) of a sheet's text.
std::vector<Ausgabestueck> stuecke(const Blattlesung& l, qsizetype von, qsizetype bis, bool inFussnote,
                                   const Belegruf& beleg) {
    std::vector<Ausgabestueck> aus;
    struct Offen {
        int id;
        qsizetype bis;
        const Randnotiz* notiz;
    };
    std::vector<Blattlesung::Kommentar> wartend;
    std::vector<Offen> offen;
    if (!inFussnote) {
        for (const auto& k : l.kommentare)
            if (k.von >= von && k.von < bis) wartend.push_back(k);
        std::stable_sort(wartend.begin(), wartend.end(), [](const auto& a, const auto& b) { return a.von < b.von; });
    }
    std::size_t naechsterWartend = 0;
    auto grenzen = [&](qsizetype p) {
        while (naechsterWartend < wartend.size() && wartend[naechsterWartend].von <= p) {
            const auto& k = wartend[naechsterWartend++];
            aus.push_back(Ausgabestueck::kommentarAnfang(k.id));
            offen.push_back({k.id, std::min(k.bis, bis), k.notiz});
        }
        for (auto it = offen.begin(); it != offen.end();) {
            if (it->bis <= p) {
                aus.push_back(Ausgabestueck::kommentarEnde(it->id, it->notiz->text, it->notiz->erstellt));
                it = offen.erase(it);
            } else {
                ++it;
            }
        }
    };
    const QString& t = l.text;
    qsizetype p = von;
    while (p < bis) {
        grenzen(p);
        if (!inFussnote) {
            if (auto n = l.noten.find(p); n != l.noten.end() && n->second <= bis) {
                aus.push_back(Ausgabestueck::fussnote(stuecke(l, p, n->second, true, beleg)));
                p = std::max(n->second, p + 1);
                continue;
            }
        }
        if (l.versteckt(p)) {
            ++p;
            continue;
        }
        if (t[p] == QChar(0xFFFC)) {
            const auto b = l.belegAn.find(p);
            if (b == l.belegAn.end()) {
                ++p;
                continue;
            }
            auto [text, note] = beleg(b->second, inFussnote);
            if (!note) {
                for (auto& s : text) haenge(aus, std::move(s));
                ++p;
                continue;
            }
            if (text.empty() && !aus.empty() && aus.back().art == Ausgabestueck::Art::text) {
                QString& letzter = aus.back().text;
                qsizetype e = letzter.size();
                while (e > 0 && ausgabeLeerraum(letzter[e - 1])) --e;
                letzter.truncate(e);
                if (letzter.isEmpty()) aus.pop_back();
            }
            for (auto& s : text) haenge(aus, std::move(s));
            qsizetype weiter = p + 1;
            if (weiter < bis && !l.versteckt(weiter) && !t[weiter].isSurrogate() &&
                QStringLiteral(".,;:!?").contains(t[weiter])) {
                const bool punktDoppelt = t[weiter] == QLatin1Char('.') && !aus.empty() &&
                                          aus.back().art == Ausgabestueck::Art::text &&
                                          aus.back().text.endsWith(QLatin1Char('.'));
                if (!punktDoppelt) {
                    const std::uint8_t m = l.maske[weiter];
                    haenge(aus, Ausgabestueck::lauf(QString(t[weiter]), m & 2, m & 4));
                }
                ++weiter;
            }
            aus.push_back(Ausgabestueck::fussnote(std::move(*note)));
            p = weiter;
            continue;
        }
        // A run of one formatting.
        const std::uint8_t m = l.maske[p];
        qsizetype grenze = bis;
        if (naechsterWartend < wartend.size()) grenze = std::min(grenze, wartend[naechsterWartend].von);
        for (const auto& o : offen) grenze = std::min(grenze, o.bis);
        qsizetype q = p + 1;
        while (q < grenze && l.maske[q] == m && t[q] != QChar(0xFFFC) && (inFussnote || !l.noten.count(q))) ++q;
        haenge(aus, Ausgabestueck::lauf(t.mid(p, q - p), m & 2, m & 4));
        p = q;
    }
    grenzen(bis);
    return aus;
}

// Leading and trailing white space of the content trimmed, empty runs gone.
void trimme(std::vector<Ausgabestueck>& s) {
    for (auto& x : s) {
        if (x.art == Ausgabestueck::Art::fussnote) break;
        if (x.art != Ausgabestueck::Art::text) continue;
        qsizetype a = 0;
        while (a < x.text.size() && ausgabeLeerraum(x.text[a])) ++a;
        x.text.remove(0, a);
        break;
    }
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (it->art == Ausgabestueck::Art::fussnote) break;
        if (it->art != Ausgabestueck::Art::text) continue;
        qsizetype e = it->text.size();
        while (e > 0 && ausgabeLeerraum(it->text[e - 1])) --e;
        it->text.truncate(e);
        break;
    }
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](const Ausgabestueck& x) { return x.art == Ausgabestueck::Art::text && x.text.isEmpty(); }),
            s.end());
}

bool nurKommentarmarken(const std::vector<Ausgabestueck>& s) {
    return std::all_of(s.begin(), s.end(), [](const Ausgabestueck& x) {
        return x.art == Ausgabestueck::Art::kommentarAnfang || x.art == Ausgabestueck::Art::kommentarEnde;
    });
}

// A caption that is still the placeholder counts as none.
void ohneVorgabe(std::vector<Ausgabestueck>& s) {
    if (s.size() == 1 && s[0].art == Ausgabestueck::Art::text && !s[0].kursiv && !s[0].fett &&
        s[0].text == beschriftungsvorgabe())
        s.clear();
}

std::vector<Ausgabestueck> ausKern(const std::vector<Rechenkern::Textstueck>& t) {
    std::vector<Ausgabestueck> aus;
    for (const auto& x : t) aus.push_back(Ausgabestueck::lauf(QString::fromStdString(x.text), x.kursiv, x.fett));
    return aus;
}

}  // namespace

// ------------------------------------------------------------ records

bool Deckblatt::leer() const {
    for (const QString* f : {&hochschule, &studiengang, &art, &verfasser, &matrikel, &betreuung, &datum})
        if (!ausgabeGetrimmt(*f).isEmpty()) return false;
    return true;
}

int Seitenbild::textbreite() const {
    const long long b = 11906 - ausgabeRunde(links * 1440 / 25.4) - ausgabeRunde(rechts * 1440 / 25.4);
    return int(std::max<long long>(b, 2880));
}

Erklaerung Erklaerung::vorgabe() {
    return {QStringLiteral("Eidesstattliche Erklärung"),
            QStringLiteral("Ich versichere, dass ich die vorliegende Arbeit selbstständig verfasst und keine anderen "
                           "als die angegebenen Quellen und Hilfsmittel benutzt habe. Alle Stellen, die wörtlich oder "
                           "sinngemäß aus anderen Werken übernommen wurden, sind als solche kenntlich gemacht.\n\n"
                           "Die Arbeit hat in gleicher oder ähnlicher Form noch keiner Prüfungsbehörde vorgelegen.")};
}

Arbeitsausgabe::Arbeitsausgabe(QString t, std::vector<Textblatt> b, QString q, QString s, QString sp, bool f,
                               QHash<QString, QString> k)
    : titel(std::move(t)),
      blaetter(std::move(b)),
      quellenCslJson(std::move(q)),
      stilCsl(std::move(s)),
      sprache(std::move(sp)),
      inFussnoten(f),
      kennungen(std::move(k)) {}

Ausgabestueck Ausgabestueck::lauf(QString text, bool kursiv, bool fett) {
    Ausgabestueck s;
    s.text = std::move(text);
    s.kursiv = kursiv;
    s.fett = fett;
    return s;
}
Ausgabestueck Ausgabestueck::fussnote(std::vector<Ausgabestueck> stuecke) {
    Ausgabestueck s;
    s.art = Art::fussnote;
    s.stuecke = std::move(stuecke);
    return s;
}
Ausgabestueck Ausgabestueck::kommentarAnfang(int id) {
    Ausgabestueck s;
    s.art = Art::kommentarAnfang;
    s.id = id;
    return s;
}
Ausgabestueck Ausgabestueck::kommentarEnde(int id, QString text, QDateTime datum) {
    Ausgabestueck s;
    s.art = Art::kommentarEnde;
    s.id = id;
    s.text = std::move(text);
    s.datum = std::move(datum);
    return s;
}
Ausgabestueck Ausgabestueck::verweis(QString text, QString ziel) {
    Ausgabestueck s;
    s.art = Art::verweis;
    s.text = std::move(text);
    s.ziel = std::move(ziel);
    return s;
}

// ------------------------------------------------------------ text

QString xml(QStringView text) {
    QString aus;
    aus.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                aus += text[i];
                aus += text[i + 1];
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c)) continue;
        if ((c < 0x20 && c != 0x09) || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF) continue;
        switch (c) {
            case u'"': aus += QLatin1String("&quot;"); break;
            case u'&': aus += QLatin1String("&amp;"); break;
            case u'<': aus += QLatin1String("&lt;"); break;
            case u'>': aus += QLatin1String("&gt;"); break;
            case 0x2010: aus += QLatin1Char('-'); break;
            default: aus += QChar(c);
        }
    }
    return aus;
}

QString lauf(const QString& text, bool kursiv, bool fett) {
    QString aus = QStringLiteral("<w:r>");
    if (fett || kursiv) {
        aus += QLatin1String("<w:rPr>");
        if (fett) aus += QLatin1String("<w:b/>");
        if (kursiv) aus += QLatin1String("<w:i/>");
        aus += QLatin1String("</w:rPr>");
    }
    const QStringList teile = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) aus += QLatin1String("<w:tab/>");
        aus += QLatin1String("<w:t xml:space=\"preserve\">") + xml(teile[i]) + QLatin1String("</w:t>");
    }
    return aus + QLatin1String("</w:r>");
}

QString schlicht(const std::vector<Ausgabestueck>& stuecke) {
    QString aus;
    for (const auto& s : stuecke)
        if (s.art == Ausgabestueck::Art::text) aus += s.text;
    return aus;
}

// ------------------------------------------------------------ paragraphs

Ausgabeabsaetze ausgabeabsaetze(const Arbeitsausgabe& arbeit) {
    // 1. Output sheets, grouped front, main, appendix.
    std::vector<const Textblatt*> blaetter;
    for (Lage lage : {Lage::vorn, Lage::haupt, Lage::anhang})
        for (const Textblatt& t : arbeit.blaetter)
            if (!t.geloescht && !t.material && t.lage == lage) blaetter.push_back(&t);

    // 2. Readings, and the document's citation list.
    std::vector<Blattlesung> lesungen;
    std::vector<Rechenkern::Beleg> belege;
    lesungen.reserve(blaetter.size());
    for (const Textblatt* t : blaetter) {
        Blattlesung l;
        l.blatt = t;
        Rechenkern::Belegtext bt = Rechenkern::liesBelege(t->markdown.toStdString());
        l.text = QString::fromStdString(bt.text);
        l.baum = Rechenkern::liesBlatt(bt.text);
        const qsizetype n = l.text.size();
        l.maske.assign(std::size_t(n), 0);
        for (const auto& b : l.baum.bereiche) {
            const qsizetype von = std::min<qsizetype>(b.von, n), bis = std::min<qsizetype>(b.bis, n);
            std::uint8_t bit = 0;
            switch (b.art) {
                case Rechenkern::Bereichsart::zeichen:
                case Rechenkern::Bereichsart::kommentar: bit = 1; break;
                case Rechenkern::Bereichsart::kursiv: bit = 2; break;
                case Rechenkern::Bereichsart::fett: bit = 4; break;
                case Rechenkern::Bereichsart::fussnote: l.noten[von] = bis; break;
                case Rechenkern::Bereichsart::marke: break;
            }
            for (qsizetype i = von; bit && i < bis; ++i) l.maske[i] |= bit;
        }
        std::size_t nte = 0;
        for (qsizetype p = 0; p < n; ++p) {
            if (l.text[p] != QChar(0xFFFC)) continue;
            const std::size_t i = nte++;
            if (l.versteckt(p) || i >= bt.belege.size()) continue;
            l.belegAn[p] = int(belege.size());
            Rechenkern::Beleg b = bt.belege[i];
            for (auto& teil : b.teile) {
                const auto q = arbeit.kennungen.constFind(QString::fromStdString(teil.kennung));
                if (q != arbeit.kennungen.constEnd()) teil.kennung = q->toStdString();
            }
            belege.push_back(std::move(b));
        }
        lesungen.push_back(std::move(l));
    }

    // 3. Comments from the margin notes.
    int kommentarId = 0;
    for (Blattlesung& l : lesungen) {
        const auto notizen = arbeit.notizen.constFind(l.blatt->id);
        if (notizen == arbeit.notizen.constEnd()) continue;
        for (const Randnotiz& r : *notizen) {
            if (r.ersatz || r.zitat.isEmpty()) continue;
            const qsizetype laenge = r.zitat.size();
            qsizetype anfang = -1;
            if (r.stelle >= 0 && r.stelle + laenge <= l.text.size() &&
                QStringView(l.text).mid(r.stelle, laenge) == r.zitat) {
                anfang = r.stelle;
            } else {
                long long bester = -1;
                for (qsizetype f = l.text.indexOf(r.zitat); f >= 0; f = l.text.indexOf(r.zitat, f + 1)) {
                    const long long abstand = std::llabs(static_cast<long long>(f) - r.stelle);
                    if (bester < 0 || abstand < bester) {
                        bester = abstand;
                        anfang = f;
                    }
                }
            }
            if (anfang < 0) continue;
            l.kommentare.push_back({kommentarId++, anfang, anfang + laenge, &r});
        }
    }

    // 4. Citations formatted in one run (and once more as footnotes).
    const std::string quellen = arbeit.quellenCslJson.toStdString();
    const std::string stil = arbeit.stilCsl.toStdString();
    const std::string sprache = arbeit.sprache.toStdString();
    const Rechenkern::Belegweise weise = Rechenkern::belegweise(stil);
    const Rechenkern::Dokumentsatz satz = Rechenkern::setzeDokument(quellen, belege, stil, sprache);
    std::optional<Rechenkern::Fussnotensatz> fussnoten;
    if (weise == Rechenkern::Belegweise::fussnote ||
        (weise == Rechenkern::Belegweise::autorJahr && arbeit.inFussnoten))
        fussnoten = Rechenkern::setzeDokumentInFussnoten(quellen, belege, stil, sprache);

    // 5. Outline: heading numbers and chapter targets.
    std::vector<Rechenkern::Blattkopf> koepfe;
    for (const Blattlesung& l : lesungen) {
        Rechenkern::Blattkopf k;
        k.id = l.blatt->id.toStdString();
        k.bereich = l.blatt->bereichId.value_or(QString()).toStdString();
        k.lage = lageName(l.blatt->lage).toStdString();
        k.material = false;
        k.ohneNummer = l.blatt->ohneNummer;
        k.stufe = l.baum.stufe;
        k.ueberschriften = l.baum.ueberschriften;
        k.anfang = l.baum.anfang;
        k.ausschnitt = l.baum.ausschnitt;
        k.woerter = l.baum.woerter;
        koepfe.push_back(std::move(k));
    }
    const std::vector<Rechenkern::Wegeintrag> weg = Rechenkern::gliederung(koepfe);
    QHash<QString, QHash<qsizetype, QString>> nummern;
    for (const auto& w : weg)
        if (!w.nummer.empty()) nummern[QString::fromStdString(w.blatt)][w.von] = QString::fromStdString(w.nummer);

    // 6. Figure, table and chapter targets; bookmark names.
    std::vector<Blatttext> texte;
    for (const Blattlesung& l : lesungen) texte.push_back({l.blatt->id, l.text});
    std::vector<Einschubzeile> ziele = einschuebe(texte);
    for (auto& k : kapitelziele(weg)) ziele.push_back(std::move(k));
    QHash<QString, QHash<qsizetype, QString>> kennungAn;
    QHash<QString, QString> markenname;
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        const auto& z = ziele[i];
        if (!z.kennung) continue;
        kennungAn[z.blatt][z.von] = *z.kennung;
        if (!markenname.contains(*z.kennung))
            markenname.insert(*z.kennung, QStringLiteral("_Ref") + QString::number(100000001LL + qint64(i)));
    }
    QSet<QString> gesetzt;
    auto textmarke = [&](const std::optional<QString>& kennung) -> std::optional<QString> {
        if (!kennung || gesetzt.contains(*kennung)) return std::nullopt;
        const auto it = markenname.constFind(*kennung);
        if (it == markenname.constEnd()) return std::nullopt;
        gesetzt.insert(*kennung);
        return *it;
    };

    // 7. Language of the words of cross-references.
    const bool englisch = !arbeit.sprache.toLower().startsWith(QLatin1String("de"));

    const Belegruf beleg = [&](int i, bool inFussnote)
        -> std::pair<std::vector<Ausgabestueck>, std::optional<std::vector<Ausgabestueck>>> {
        const Rechenkern::Beleg& b = belege[std::size_t(i)];
        if (const std::optional<QString> ziel = verweisziel(b)) {
            const Verweiswort wort = verweiswort(*ziel, ziele, englisch);
            const auto name = markenname.constFind(*ziel);
            if (wort.ziel && name != markenname.constEnd()) {
                const auto z = std::find_if(ziele.begin(), ziele.end(),
                                            [&](const Einschubzeile& e) { return e.kennung == *ziel; });
                if (z != ziele.end() && z->kapitel) {
                    if (!z->kapitel->isEmpty())
                        return {{Ausgabestueck::lauf(englisch ? QStringLiteral("Section ") : QStringLiteral("Kapitel ")),
                                 Ausgabestueck::verweis(*z->kapitel, *name)},
                                std::nullopt};
                    return {{Ausgabestueck::lauf(englisch ? QStringLiteral("Section \u201C")
                                                          : QStringLiteral("Kapitel \u201E")),
                             Ausgabestueck::verweis(z->beschriftung, *name),
                             Ausgabestueck::lauf(englisch ? QStringLiteral("\u201D") : QStringLiteral("\u201C"))},
                            std::nullopt};
                }
                return {{Ausgabestueck::verweis(wort.text, *name)}, std::nullopt};
            }
            return {{Ausgabestueck::lauf(wort.text)}, std::nullopt};
        }
        if (fussnoten && !inFussnote && std::size_t(i) < fussnoten->belege.size()) {
            const auto& f = fussnoten->belege[std::size_t(i)];
            std::vector<Ausgabestueck> note = ausKern(f.fussnote);
            if (!schlicht(note).isEmpty()) return {ausKern(f.imText), std::move(note)};
        }
        if (std::size_t(i) < satz.belege.size() && !satz.belege[std::size_t(i)].stuecke.empty())
            return {ausKern(satz.belege[std::size_t(i)].stuecke), std::nullopt};
        return {{Ausgabestueck::lauf(QStringLiteral("(Quelle fehlt)"))}, std::nullopt};
    };

    // 8. The line walk.
    Ausgabeabsaetze ergebnis;
    std::vector<Ausgabeabsatz>& absaetze = ergebnis.absaetze;
    std::optional<int> anhangAb, hauptAb;
    int abbildungen = 0, tabellen = 0;
    for (const Blattlesung& l : lesungen) {
        const Textblatt& blatt = *l.blatt;
        if (blatt.lage == Lage::anhang && !anhangAb) anhangAb = int(absaetze.size());
        if (blatt.lage != Lage::vorn && !hauptAb) hauptAb = int(absaetze.size());
        const std::size_t erster = absaetze.size();
        struct Wartend {
            std::size_t index;
            Spanne spanne;
            std::optional<QString> kennung;
        };
        std::optional<Wartend> beschriftung;
        qsizetype tabelleWartet = -1;  // index of the table waiting for a caption
        bool nachEinschub = false;

        const qsizetype n = l.text.size();
        const auto& zeilen = l.baum.zeilen;
        auto vonZ = [&](std::size_t i) { return std::min<qsizetype>(zeilen[i].von, n); };
        auto bisZ = [&](std::size_t i) { return std::max(vonZ(i), std::min<qsizetype>(zeilen[i].bis, n)); };
        auto zeileText = [&](std::size_t i) { return l.text.mid(vonZ(i), bisZ(i) - vonZ(i)); };
        auto schlichtZeile = [&](std::size_t i) {
            if (zeilen[i].art != Rechenkern::Absatzart::absatz) return false;
            const qsizetype a = vonZ(i), e = bisZ(i);
            if (a >= e) return false;
            qsizetype k = a;
            while (k < e && (l.text[k] == QLatin1Char(' ') || l.text[k] == QLatin1Char('\t'))) ++k;
            if (k >= e) k = a;
            return !l.versteckt(k);
        };
        auto inhalt = [&](qsizetype von, qsizetype bis) {
            std::vector<Ausgabestueck> s = stuecke(l, von, bis, false, beleg);
            trimme(s);
            return s;
        };

        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const qsizetype a = vonZ(i), e = bisZ(i);
            if (schlichtZeile(i)) {
                const QString z = zeileText(i);
                if (const auto abb = abbildungszeile(z)) {
                    Ausgabeabsatz p;
                    p.nummer = QString::number(++abbildungen);
                    p.stuecke = inhalt(a + abb->beschriftung.von, a + abb->beschriftung.bis);
                    ohneVorgabe(p.stuecke);
                    Einschub ein;
                    ein.art = Einschub::Art::abbildung;
                    ein.datei = abb->datei;
                    ein.breite = abb->breite;
                    p.einschub = std::move(ein);
                    p.marke = textmarke(abb->kennung);
                    absaetze.push_back(std::move(p));
                    beschriftung.reset();
                    tabelleWartet = -1;
                    nachEinschub = true;
                    continue;
                }
                if (tabellenzellen(z)) {
                    Einschub ein;
                    ein.art = Einschub::Art::tabelle;
                    std::size_t j = i;
                    for (; j < zeilen.size() && schlichtZeile(j); ++j) {
                        const QString zj = zeileText(j);
                        const auto zellen = tabellenzellen(zj);
                        if (!zellen) break;
                        if (j == i + 1 && istTrennzeile(zj)) continue;
                        std::vector<std::vector<Ausgabestueck>> reihe;
                        for (const Spanne& s : *zellen) reihe.push_back(inhalt(vonZ(j) + s.von, vonZ(j) + s.bis));
                        ein.zeilen.push_back(std::move(reihe));
                    }
                    i = j - 1;
                    Ausgabeabsatz p;
                    p.nummer = QString::number(++tabellen);
                    p.einschub = std::move(ein);
                    if (beschriftung) {
                        absaetze.erase(absaetze.begin() + std::ptrdiff_t(beschriftung->index));
                        p.stuecke = inhalt(beschriftung->spanne.von, beschriftung->spanne.bis);
                        ohneVorgabe(p.stuecke);
                        p.marke = textmarke(beschriftung->kennung);
                        beschriftung.reset();
                        absaetze.push_back(std::move(p));
                        tabelleWartet = -1;
                    } else {
                        absaetze.push_back(std::move(p));
                        tabelleWartet = qsizetype(absaetze.size()) - 1;
                    }
                    nachEinschub = true;
                    continue;
                }
                if (const auto spanne = tabellenbeschriftung(z)) {
                    if (tabelleWartet >= 0) {
                        Ausgabeabsatz& t = absaetze[std::size_t(tabelleWartet)];
                        t.stuecke = inhalt(a + spanne->von, a + spanne->bis);
                        ohneVorgabe(t.stuecke);
                        t.marke = textmarke(tabellenkennung(z));
                        tabelleWartet = -1;
                        continue;
                    }
                    Ausgabeabsatz p;
                    p.stuecke = inhalt(a, a + spanne->bis);
                    absaetze.push_back(std::move(p));
                    beschriftung = Wartend{absaetze.size() - 1, {a + spanne->von, a + spanne->bis}, tabellenkennung(z)};
                    nachEinschub = false;
                    continue;
                }
                if (nachEinschub) {
                    if (const auto quelle = quellenzeile(z)) {
                        if (!quelle->isEmpty()) {
                            Ausgabeabsatz p;
                            p.stuecke = inhalt(a, e);
                            p.darunter = true;
                            absaetze.push_back(std::move(p));
                        }
                        beschriftung.reset();
                        tabelleWartet = -1;
                        continue;
                    }
                }
            }
            // The ordinary rule.
            std::vector<Ausgabestueck> s = inhalt(a, e);
            if (s.empty() || nurKommentarmarken(s)) continue;
            Ausgabeabsatz p;
            p.art = zeilen[i].art;
            p.stufe = zeilen[i].stufe;
            p.stuecke = std::move(s);
            if (p.art == Rechenkern::Absatzart::ueberschrift) {
                p.nummer = nummern.value(blatt.id).value(zeilen[i].von);
                const QHash<qsizetype, QString> kennungen = kennungAn.value(blatt.id);
                if (const auto k = kennungen.constFind(zeilen[i].von); k != kennungen.constEnd())
                    p.marke = textmarke(*k);
            }
            absaetze.push_back(std::move(p));
            beschriftung.reset();
            tabelleWartet = -1;
            nachEinschub = false;
        }
        // 9. The sheet's mark on its first paragraph.
        if (absaetze.size() > erster) absaetze[erster].blatt = blatt.id;
    }
    // 10. Where front matter and appendix end.
    const int anzahl = int(absaetze.size());
    ergebnis.anhangAb = lesungen.empty() ? 0 : anhangAb.value_or(anzahl);
    ergebnis.hauptAb = lesungen.empty() ? 0 : hauptAb.value_or(anzahl);
    ergebnis.verzeichnis = satz.verzeichnis;
    return ergebnis;
}

}  // namespace LesewerftKern

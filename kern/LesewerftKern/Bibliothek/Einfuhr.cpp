// Carrying out and undoing a manuscript import, and the margin notes made of
// its Word comments.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Bibliothek/Blattwiederherstellung.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QUuid>

#include <map>
#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace LesewerftKern {

namespace {

struct Einfuhrzahlen {
    std::int64_t woerter = 0;
    std::int64_t zeichen = 0;
    std::int64_t ohne = 0;
};

Einfuhrzahlen einfuhrzahlen(const QString& markdown) {
    const std::string text = Rechenkern::liesBelege(markdown.toStdString()).text;
    const Rechenkern::Zaehlung z = Rechenkern::zaehle(text);
    return {std::int64_t(z.woerter), std::int64_t(z.zeichen), std::int64_t(z.zeichenOhneLeerzeichen)};
}

// The rank group of a sheet: every set-aside sheet shares one; the others by
// group and section.
using Ranggruppe = std::pair<Lage, std::optional<QString>>;
Ranggruppe ranggruppe(Lage lage, const std::optional<QString>& bereich) {
    if (lage == Lage::ablage) return {Lage::ablage, std::nullopt};
    return {lage, bereich};
}

// A text in NFC with, for every unit of it, the offset in the original text
// where its normalisation chunk began; one more entry for the end.
struct Normalform {
    QString text;
    std::vector<qsizetype> herkunft;
};

Normalform normalform(const QString& text) {
    UErrorCode s = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(s);
    Normalform n;
    if (U_FAILURE(s) || !nfc) {
        n.text = text;
        for (qsizetype i = 0; i <= text.size(); ++i) n.herkunft.push_back(i);
        return n;
    }
    qsizetype ab = 0;
    const auto chunk = [&](qsizetype bis) {
        if (bis <= ab) return;
        const icu::UnicodeString stueck(reinterpret_cast<const UChar*>(text.utf16()) + ab, int32_t(bis - ab));
        UErrorCode fs = U_ZERO_ERROR;
        const icu::UnicodeString aus = nfc->normalize(stueck, fs);
        const QString t = U_FAILURE(fs) ? text.mid(ab, bis - ab)
                                        : QString(reinterpret_cast<const QChar*>(aus.getBuffer()), aus.length());
        n.text += t;
        for (qsizetype i = 0; i < t.size(); ++i) n.herkunft.push_back(ab);
        ab = bis;
    };
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate()) continue;
        const char32_t c = (text.at(i).isHighSurrogate() && i + 1 < text.size())
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        if (nfc->hasBoundaryBefore(UChar32(c))) chunk(i);
    }
    chunk(text.size());
    n.herkunft.push_back(text.size());
    return n;
}

// Where the comment's passage stands in the sheet's citation text: after its
// lead-in where lead-in and passage stand together (canonically equivalent
// forms match), else at the passage's first occurrence, else at 0.
std::int64_t kommentarstelle(const QString& leitung, const QString& anker, const QString& text,
                             const Normalform& textNfc) {
    if (!leitung.isEmpty()) {
        const QString l = normalform(leitung).text;
        const QString gesucht = normalform(leitung + anker).text;
        const qsizetype f = textNfc.text.indexOf(gesucht);
        if (f >= 0) {
            const qsizetype nach = std::min<qsizetype>(f + l.size(), textNfc.text.size());
            return textNfc.herkunft[std::size_t(nach)];
        }
    }
    if (const auto fund = verankere(anker, 0, text)) return fund->stelle;
    return 0;
}

void legeKommentare(Verbindung& v, const std::vector<Wordkommentar>& kommentare, const QString& blatt,
                    const QString& markdown, const QDateTime& jetzt) {
    if (kommentare.empty()) return;
    const QString text = QString::fromStdString(Rechenkern::liesBelege(markdown.toStdString()).text);
    const Normalform textNfc = normalform(text);
    for (const Wordkommentar& k : kommentare) {
        QString anker = k.zitat;
        QString leitung;
        if (!anker.isEmpty()) {
            leitung = letzteZeichen(k.kontext, 40);
        } else {
            // A point comment: the last word of its context is the anchor,
            // and what stands before that word leads in.
            const QStringList woerter = stueckeAnLeerzeichen(k.kontext);
            if (woerter.isEmpty()) continue;
            anker = woerter.last();
            const qsizetype ende = k.kontext.lastIndexOf(anker);
            leitung = letzteZeichen(k.kontext.left(ende), 40);
        }
        Randnotiz n;
        n.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        n.blatt = blatt;
        n.text = k.text;
        n.stelle = kommentarstelle(leitung, anker, text, textNfc);
        n.zitat = anker;
        n.erstellt = k.datum.value_or(jetzt);
        n.person = Bibliothek::kommentarperson(v, k.autor);
        if (k.erledigt) n.erledigt = jetzt;
        n.fuegeEin(v);
        for (const Wordkommentar::Antwort& a : k.antworten) {
            if (ohneLeerraumAussen(a.text).isEmpty()) continue;
            Notizantwort r;
            r.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            r.notiz = n.id;
            r.person = Bibliothek::kommentarperson(v, a.autor);
            r.text = a.text;
            r.erstellt = a.datum.value_or(jetzt);
            r.fuegeEin(v);
        }
    }
}

}  // namespace

std::optional<QString> Bibliothek::kommentarperson(Verbindung& v, const QString& autor) {
    const QString name = ohneLeerraumAussen(autor);
    const QString ich = ichKennung(v);
    std::optional<QString> meiner;
    if (!ich.isEmpty()) {
        auto a = v.anweisung("SELECT name FROM person WHERE id = ?");
        a.mit(ich);
        if (a.schritt() && !a.istNull(0)) meiner = a.text(0);
    }
    if (name.isEmpty() || name == QLatin1String("Randnotiz") || (meiner && gleichOhneGross(name, *meiner))) {
        if (ich.isEmpty()) return std::nullopt;
        return ich;
    }
    if (const auto p = person(v, name)) return p->id;
    return std::nullopt;
}

void verschiebeTagesanfaenge(Verbindung& v, const QString& projekt, const QString& tag,
                             const Einfuhrwechsel::Verschiebung& um) {
    if (um.woerter == 0 && um.zeichen == 0 && um.ohneLeerzeichen == 0) return;
    const QString arbeit = arbeitsbereich(projekt);
    v.fuehreAus("UPDATE tagesanfang SET woerter = max(0, woerter + ?) WHERE bereich_id = ? AND tag = ?", um.woerter,
                arbeit, tag);
    if (v.ganzzahl("SELECT 1 FROM schreibtag WHERE projekt_id = ? AND tag = ?", projekt, tag)) {
        v.fuehreAus("UPDATE schreibtag SET anfang = max(0, anfang + ?), stand = max(0, stand + ?) "
                    "WHERE projekt_id = ? AND tag = ?",
                    um.woerter, um.woerter, projekt, tag);
    } else {
        std::optional<std::int64_t> frueher;
        {
            auto a = v.anweisung(
                "SELECT stand FROM schreibtag WHERE projekt_id = ? AND tag < ? ORDER BY tag DESC LIMIT 1");
            a.mit(projekt, tag);
            if (a.schritt()) frueher = a.istNull(0) ? 0 : a.ganzzahl(0);
        }
        if (frueher) {
            const std::int64_t n = std::max<std::int64_t>(0, *frueher + um.woerter);
            v.fuehreAus("INSERT INTO schreibtag (projekt_id, tag, anfang, stand, ziel) SELECT ?, ?, ?, ?, tagesziel "
                        "FROM projekt WHERE id = ?",
                        projekt, tag, n, n, projekt);
        }
    }
    v.fuehreAus("UPDATE bereich SET ziel_tagesanfang = max(0, ziel_tagesanfang + CASE ziel_mass WHEN ? THEN ? "
                "WHEN ? THEN ? ELSE ? END)\nWHERE id = ? AND ziel_tag = ? AND ziel_tagesanfang IS NOT NULL",
                "zeichen", um.zeichen, "zeichen_ohne", um.ohneLeerzeichen, um.woerter, arbeit, tag);
}

std::optional<FruehereEinfuhr> Bibliothek::fruehereEinfuhr(const QString& projekt, const QString& datei) {
    return lies([&](Verbindung& v) -> std::optional<FruehereEinfuhr> {
        auto a = v.anweisung("SELECT e.zeit FROM blatteinfuhr e JOIN textblatt t ON t.id = e.blatt_id\n"
                             "WHERE t.projekt_id = ? AND e.datei = ? AND t.geloescht IS NULL ORDER BY e.zeit DESC");
        a.mit(projekt, datei);
        std::optional<QDateTime> zeit;
        std::int64_t n = 0;
        while (a.schritt()) {
            if (n == 0) zeit = a.optZeit("zeit");
            ++n;
        }
        if (n == 0 || !zeit) return std::nullopt;
        return FruehereEinfuhr{*zeit, n};
    });
}

Einfuhrwechsel Bibliothek::fuehreEinfuhrAus(const QString& projekt, const QString& datei,
                                            const std::vector<Einfuhrblatt>& blaetter, bool ersetzen,
                                            const QDateTime& jetzt) {
    for (const Einfuhrblatt& b : blaetter) pruefeText(b.markdown);
    return schreibe([&](Verbindung& v) {
        const QString arbeit = arbeitsbereich(projekt);
        if (!v.ganzzahl("SELECT 1 FROM bereich WHERE id = ?", arbeit)) throw BlattFehlt();

        QStringList weg;
        if (ersetzen) {
            auto a = v.anweisung("SELECT t.id FROM blatteinfuhr e JOIN textblatt t ON t.id = e.blatt_id\n"
                                 "WHERE t.projekt_id = ? AND e.datei = ? AND t.geloescht IS NULL");
            a.mit(projekt, datei);
            while (a.schritt()) weg.push_back(a.text(0));
        }
        std::vector<Textblatt> vorher;
        {
            auto a = v.anweisung("SELECT * FROM textblatt WHERE projekt_id = ? AND geloescht IS NULL ORDER BY rang, rowid");
            a.mit(projekt);
            while (a.schritt()) vorher.push_back(Textblatt::ausZeile(a));
        }
        const QSet<QString> wegMenge(weg.begin(), weg.end());

        std::set<Ranggruppe> beruehrt;
        for (const Einfuhrblatt& b : blaetter)
            beruehrt.insert(ranggruppe(b.lage, b.lage == Lage::ablage ? std::nullopt : std::optional<QString>(arbeit)));
        Einfuhrzahlen entfernt;
        for (const Textblatt& t : vorher) {
            if (!wegMenge.contains(t.id)) continue;
            beruehrt.insert(ranggruppe(t.lage, t.bereichId));
            if (t.bereichId == arbeit && t.lage == Lage::haupt && !t.material) {
                const Einfuhrzahlen z = einfuhrzahlen(t.markdown);
                entfernt.woerter += z.woerter;
                entfernt.zeichen += z.zeichen;
                entfernt.ohne += z.ohne;
            }
        }
        std::vector<Textblatt> vorherListe;
        for (const Textblatt& t : vorher)
            if (beruehrt.count(ranggruppe(t.lage, t.bereichId))) vorherListe.push_back(t);

        for (const QString& id : weg) v.fuehreAus("UPDATE textblatt SET geloescht = ? WHERE id = ?", jetzt, id);

        std::map<Ranggruppe, std::int64_t> zahl;
        for (const Textblatt& t : vorher) {
            if (wegMenge.contains(t.id)) continue;
            const Ranggruppe g = ranggruppe(t.lage, t.bereichId);
            if (!beruehrt.count(g)) continue;
            const std::int64_t rang = zahl[g]++;
            if (t.rang != rang) v.fuehreAus("UPDATE textblatt SET rang = ? WHERE id = ?", rang, t.id);
        }

        Einfuhrwechsel e;
        e.projekt = projekt;
        e.ersetzt = weg;
        Einfuhrzahlen hinzu;
        for (std::size_t i = 0; i < blaetter.size(); ++i) {
            const Einfuhrblatt& b = blaetter[i];
            Textblatt t;
            t.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            t.projektId = projekt;
            if (b.lage != Lage::ablage) t.bereichId = arbeit;
            t.lage = b.lage;
            t.rang = zahl[ranggruppe(t.lage, t.bereichId)]++;
            t.markdown = b.markdown;
            t.erstellt = jetzt.addMSecs(qint64(i));
            t.geaendert = t.erstellt;
            t.fuegeEin(v);
            v.fuehreAus("INSERT INTO blatteinfuhr (blatt_id, datei, zeit) VALUES (?, ?, ?)", t.id, datei, jetzt);
            legeKommentare(v, b.kommentare, t.id, b.markdown, jetzt);
            e.neue.push_back(t.id);
            if (b.lage == Lage::haupt) {
                const Einfuhrzahlen z = einfuhrzahlen(b.markdown);
                hinzu.woerter += z.woerter;
                hinzu.zeichen += z.zeichen;
                hinzu.ohne += z.ohne;
            }
        }
        e.verschoben = {hinzu.woerter - entfernt.woerter, hinzu.zeichen - entfernt.zeichen, hinzu.ohne - entfernt.ohne};
        verschiebeTagesanfaenge(v, projekt, tag(jetzt, Kalender::aktuell()), e.verschoben);

        QStringList nachherIds = kennungen(vorherListe);
        nachherIds += e.neue;
        e.wechsel.vorher = vorherListe;
        e.wechsel.nachher = zeilen(v, nachherIds);
        return e;
    });
}

bool Bibliothek::widerrufe(const Einfuhrwechsel& einfuhr, const std::vector<Blattwechsel>& mit,
                           const QDateTime& jetzt) {
    return schreibe([&](Verbindung& v) {
        if (seitherGeaendert(v, einfuhr.wechsel)) return false;
        for (const Blattwechsel& w : mit)
            if (seitherGeaendert(v, w)) return false;
        for (auto it = mit.rbegin(); it != mit.rend(); ++it) stelleWiederHer(v, *it);
        if (!stelleWiederHer(v, einfuhr.wechsel)) return false;
        verschiebeTagesanfaenge(v, einfuhr.projekt, tag(jetzt, Kalender::aktuell()), -einfuhr.verschoben);
        return true;
    });
}

}  // namespace LesewerftKern

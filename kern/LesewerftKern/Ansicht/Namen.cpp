#include "LesewerftKern/Ansicht/Namen.hpp"

#include "LesewerftKern/Ansicht/Wortarten.hpp"

#include <QFile>
#include <QHash>
#include <QSet>

#include <hunspell/hunspell.hxx>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace LesewerftKern {

namespace {

// The dictionaries as the name rules read them: Hunspell for whether a word
// is known in any form, and the capitalised stems of each .dic file with
// their affix flags.
struct Namenswissen {
    std::unique_ptr<Hunspell> de, en;
    QHash<QString, QString> deGross;  // capitalised German stem → its flags
    QSet<QString> enGross;            // capitalised English stems: proper nouns
    std::mutex sperre;                // Hunspell is not safe for two threads

    Namenswissen() {
        const QString ordner = QStringLiteral("/usr/share/hunspell/");
        const auto lade = [&](const char* name, std::unique_ptr<Hunspell>& h,
                              const std::function<void(const QString&, const QString&)>& stamm) {
            const QString aff = ordner + QLatin1String(name) + QStringLiteral(".aff");
            const QString dic = ordner + QLatin1String(name) + QStringLiteral(".dic");
            if (!QFile::exists(aff) || !QFile::exists(dic)) return;
            h = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
            QFile f(dic);
            if (!f.open(QIODevice::ReadOnly)) return;
            f.readLine();  // the count
            while (!f.atEnd()) {
                const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
                if (zeile.isEmpty() || !zeile[0].isUpper()) continue;
                const qsizetype strich = zeile.indexOf(QLatin1Char('/'));
                stamm(strich < 0 ? zeile : zeile.left(strich), strich < 0 ? QString() : zeile.mid(strich + 1));
            }
        };
        lade("de_DE", de, [&](const QString& w, const QString& fl) { deGross[w] += fl.isEmpty() ? QStringLiteral("-") : fl; });
        lade("en_US", en, [&](const QString& w, const QString&) { enGross.insert(w); });
    }

    bool kennt(Hunspell* h, const QString& w) { return h && h->spell(w.toStdString()); }

    // A German stem inflected like a first name or surname: genitive s only.
    bool wieEinName(const QString& w) {
        const auto it = deGross.constFind(w);
        return it != deGross.cend() && (*it == QLatin1String("S") || *it == QLatin1String("SM"));
    }

    bool deutschKlein(const QString& w) {
        std::lock_guard<std::mutex> g(sperre);
        return kennt(de.get(), w.toLower());
    }

    bool kenntKlein(const QString& w) {
        std::lock_guard<std::mutex> g(sperre);
        const QString klein = w.toLower();
        return kennt(de.get(), klein) || kennt(en.get(), klein);
    }

    bool unbekannt(const QString& w) {
        std::lock_guard<std::mutex> g(sperre);
        return !kennt(de.get(), w) && !kennt(en.get(), w);
    }
};

Namenswissen& namenswissen() {
    static Namenswissen w;
    return w;
}

const QSet<QString>& namensorte() {
    static const QSet<QString> orte = [] {
        QSet<QString> s;
        for (const char* o :
             {"Deutschland", "Österreich", "Schweiz", "Berlin", "Hamburg", "München", "Köln", "Frankfurt", "Stuttgart",
              "Düsseldorf", "Leipzig", "Dortmund", "Essen", "Bremen", "Dresden", "Hannover", "Nürnberg", "Duisburg",
              "Bochum", "Wuppertal", "Bielefeld", "Bonn", "Münster", "Mannheim", "Karlsruhe", "Augsburg", "Wiesbaden",
              "Mönchengladbach", "Gelsenkirchen", "Aachen", "Braunschweig", "Kiel", "Chemnitz", "Halle", "Magdeburg",
              "Freiburg", "Krefeld", "Mainz", "Lübeck", "Erfurt", "Oberhausen", "Rostock", "Kassel", "Hagen",
              "Potsdam", "Saarbrücken", "Hamm", "Ludwigshafen", "Oldenburg", "Osnabrück", "Leverkusen", "Heidelberg",
              "Darmstadt", "Solingen", "Regensburg", "Herne", "Paderborn", "Neuss", "Ingolstadt", "Offenbach",
              "Würzburg", "Fürth", "Ulm", "Heilbronn", "Pforzheim", "Wolfsburg", "Göttingen", "Bottrop", "Reutlingen",
              "Koblenz", "Bremerhaven", "Recklinghausen", "Erlangen", "Bergisch Gladbach", "Trier", "Jena", "Remscheid",
              "Moers", "Salzgitter", "Siegen", "Hildesheim", "Cottbus", "Gütersloh", "Kaiserslautern", "Witten",
              "Schwerin", "Gera", "Iserlohn", "Zwickau", "Flensburg", "Greifswald", "Marburg", "Gießen", "Tübingen",
              "Wien", "Graz", "Linz", "Salzburg", "Innsbruck", "Zürich", "Bern", "Basel", "Genf", "Luzern",
              "Bayern", "Sachsen", "Thüringen", "Hessen", "Brandenburg", "Niedersachsen", "Nordrhein-Westfalen",
              "Rheinland-Pfalz", "Saarland", "Schleswig-Holstein", "Mecklenburg-Vorpommern", "Sachsen-Anhalt",
              "Baden-Württemberg", "Ruhrgebiet", "Allgäu", "Schwarzwald", "Polen", "Rumänien", "Türkei", "Syrien",
              "Ukraine", "Russland", "Italien", "Kroatien", "Bosnien", "Kosovo", "Serbien", "Griechenland",
              "Frankreich", "Spanien", "Portugal", "Philippinen", "Indien", "Vietnam"})
            s.insert(QString::fromUtf8(o));
        return s;
    }();
    return orte;
}

const QStringList& einrichtungshinweise() {
    static const QStringList w{QStringLiteral("Klinikum"), QStringLiteral("Klinik"), QStringLiteral("Krankenhaus"),
                               QStringLiteral("Station"),  QStringLiteral("Heim"),  QStringLiteral("Praxis"),
                               QStringLiteral("Hospiz"),   QStringLiteral("GmbH")};
    return w;
}

bool istEinrichtungshinweis(const QString& w) {
    for (const QString& h : einrichtungshinweise()) {
        if (w == h) return true;
        // Compounds such as "Pflegeheim" or "Kreisklinikum".
        if (h != QLatin1String("GmbH") && w.size() > h.size() + 2 && w.endsWith(h.toLower())) return true;
    }
    return false;
}

bool istPersonenhinweis(const QString& w) {
    static const QSet<QString> t{QStringLiteral("Frau"),      QStringLiteral("Herr"),      QStringLiteral("Herrn"),
                                 QStringLiteral("Dr"),        QStringLiteral("Doktor"),    QStringLiteral("Schwester"),
                                 QStringLiteral("Pfleger"),   QStringLiteral("Pflegerin"), QStringLiteral("Kollegin"),
                                 QStringLiteral("Kollege"),   QStringLiteral("Oberarzt"),  QStringLiteral("Oberärztin"),
                                 QStringLiteral("Professor"), QStringLiteral("Professorin"), QStringLiteral("Prof")};
    return t.contains(w);
}

struct Namenswort {
    qsizetype von = 0, bis = 0;
    QString text;
    bool satzanfang = false;
};

std::vector<Namenswort> namenswoerter(const QString& text) {
    std::vector<Namenswort> woerter;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createWordInstance(icu::Locale::getGerman(), status));
    if (U_FAILURE(status)) return woerter;
    const icu::UnicodeString u(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    it->setText(u);
    int32_t anfang = it->first();
    for (int32_t ende = it->next(); ende != icu::BreakIterator::DONE; anfang = ende, ende = it->next()) {
        const int32_t art = it->getRuleStatus();
        if (art >= UBRK_WORD_LETTER && art < UBRK_WORD_IDEO_LIMIT)
            woerter.push_back({anfang, ende, text.mid(anfang, ende - anfang), false});
    }
    std::size_t w = 0;
    for (const Satzstelle& s : Wortarten::saetze(text, 0, text.size())) {
        while (w < woerter.size() && woerter[w].von < s.stelle) ++w;
        if (w < woerter.size() && woerter[w].von < s.stelle + s.laenge) woerter[w].satzanfang = true;
    }
    return woerter;
}

}  // namespace

QString Namensvorschlag::roh(Art art) {
    switch (art) {
    case Art::person: return QStringLiteral("Person");
    case Art::ort: return QStringLiteral("Ort");
    case Art::einrichtung: return QStringLiteral("Einrichtung");
    }
    return {};
}

std::optional<Namensvorschlag::Art> Namensvorschlag::aus(const QString& roh) {
    for (Art a : {Art::person, Art::ort, Art::einrichtung})
        if (Namensvorschlag::roh(a) == roh) return a;
    return std::nullopt;
}

std::vector<Namensvorschlag> namensvorschlaege(const QStringList& texte) {
    Namenswissen& wissen = namenswissen();
    // At a sentence start a place of the list must be a proper noun to the
    // dictionaries as well: "Essen" begins sentences as a noun.
    const auto istNameAm = [&](const QString& w, bool satzanfang) {
        if (!satzanfang && namensorte().contains(w)) return true;
        // An English proper noun, unless German knows the word in lower case
        // ("Am", "In").
        if (wissen.enGross.contains(w) && !istPersonenhinweis(w) && !wissen.deutschKlein(w)) return true;
        if (wissen.wieEinName(w)) return true;
        return wissen.unbekannt(w);
    };
    std::vector<Namensvorschlag> liste;
    QHash<QString, std::size_t> stelle;
    for (const QString& text : texte) {
        const std::vector<Namenswort> woerter = namenswoerter(text);
        std::size_t i = 0;
        while (i < woerter.size()) {
            // A run: capitalised words separated only by one blank or a hyphen.
            const auto gross = [&](std::size_t n) { return woerter[n].text.size() >= 2 && woerter[n].text[0].isUpper(); };
            const auto haengt = [&](std::size_t n) {
                const QStringView zwischen = QStringView(text).mid(woerter[n - 1].bis, woerter[n].von - woerter[n - 1].bis);
                return zwischen == QLatin1String(" ") || zwischen == QLatin1String("-");
            };
            if (!gross(i)) {
                ++i;
                continue;
            }
            std::size_t ende = i + 1;
            while (ende < woerter.size() && gross(ende) && haengt(ende)) ++ende;
            const auto zaehle = [&](const QString& name, Namensvorschlag::Art art) {
                if (!stelle.contains(name)) {
                    stelle.insert(name, liste.size());
                    liste.push_back({name, art, 0});
                }
                ++liste[stelle.value(name)].anzahl;
            };
            const auto name = [&](std::size_t n) { return istNameAm(woerter[n].text, woerter[n].satzanfang); };
            // A word that may stand in an institution's name: a name, or a
            // noun (its lower-case form is no word); "Die" or "Am" is not.
            const auto nennbar = [&](std::size_t n) {
                return !istPersonenhinweis(woerter[n].text) && (name(n) || !wissen.kenntKlein(woerter[n].text));
            };
            std::vector<char> verbraucht(ende - i, 0);
            // Institutions first: a cue word with the nameable words around it.
            static const QString ev = QStringLiteral(" e. V.");
            const bool mitEv = QStringView(text).mid(woerter[ende - 1].bis).startsWith(ev);
            for (std::size_t j = i; j < ende; ++j) {
                const bool letzteMitEv = mitEv && j + 1 == ende;
                if (!istEinrichtungshinweis(woerter[j].text) && !letzteMitEv) continue;
                std::size_t l = j, r = j + 1;
                while (l > i && !verbraucht[l - 1 - i] && nennbar(l - 1)) --l;
                while (r < ende && nennbar(r)) ++r;
                if (r - l < 2 && !letzteMitEv) continue;
                qsizetype schluss = woerter[r - 1].bis;
                if (r == ende && mitEv) schluss += ev.size();
                zaehle(text.mid(woerter[l].von, schluss - woerter[l].von), Namensvorschlag::Art::einrichtung);
                for (std::size_t m = l; m < r; ++m) verbraucht[m - i] = 1;
                j = r - 1;
            }
            std::size_t n = i;
            while (n < ende) {
                if (verbraucht[n - i]) {
                    ++n;
                    continue;
                }
                if (istPersonenhinweis(woerter[n].text)) {
                    // "Frau Müller": the word after a title is a name even
                    // when the dictionary knows it as a noun.
                    ++n;
                    if (n >= ende || verbraucht[n - i]) continue;
                    std::size_t bis = n + 1;
                    while (bis < ende && !verbraucht[bis - i] && name(bis)) ++bis;
                    zaehle(text.mid(woerter[n].von, woerter[bis - 1].bis - woerter[n].von), Namensvorschlag::Art::person);
                    n = bis;
                    continue;
                }
                if (!name(n)) {
                    ++n;
                    continue;
                }
                std::size_t bis = n;
                while (bis < ende && !verbraucht[bis - i] && !istPersonenhinweis(woerter[bis].text) && name(bis)) ++bis;
                const QString gefunden = text.mid(woerter[n].von, woerter[bis - 1].bis - woerter[n].von);
                const QString davor = n > 0 ? woerter[n - 1].text.toLower() : QString();
                const bool ort = davor == QLatin1String("in") || davor == QLatin1String("aus") ||
                                 davor == QLatin1String("nach") || davor == QLatin1String("bei") ||
                                 namensorte().contains(gefunden);
                zaehle(gefunden, ort ? Namensvorschlag::Art::ort : Namensvorschlag::Art::person);
                n = bis;
            }
            i = ende;
        }
    }
    const auto codepunkte = [](const QString& s) { return s.normalized(QString::NormalizationForm_C).toUcs4(); };
    std::stable_sort(liste.begin(), liste.end(), [&](const Namensvorschlag& a, const Namensvorschlag& b) {
        if (a.anzahl != b.anzahl) return a.anzahl > b.anzahl;
        return codepunkte(a.name) < codepunkte(b.name);
    });
    return liste;
}

}  // namespace LesewerftKern

#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace LesewerftKern {

namespace {

// German digit grouping: "." between groups of three.
QString tausender(qint64 zahl) {
    QString ziffern = QString::number(zahl < 0 ? -zahl : zahl);
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3) ziffern.insert(i, QLatin1Char('.'));
    return zahl < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

std::vector<const Textblatt*> arbeitsblaetter(const std::vector<Textblatt>& blaetter,
                                              const std::optional<QString>& arbeit) {
    std::vector<const Textblatt*> aus;
    if (!arbeit) return aus;
    for (const Textblatt& t : blaetter)
        if (t.bereichId == arbeit && !t.material && t.lage != Lage::ablage) aus.push_back(&t);
    return aus;
}

QString ausStd(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::optional<Belegzeichen> belegzeichen(const std::vector<Belegquelle>& quellen) {
    auto irgendeine = [&](auto&& bedingung) { return std::any_of(quellen.begin(), quellen.end(), bedingung); };
    if (irgendeine([](const Belegquelle& q) { return q.zustand.art == Belegzustand::unbekannt; }))
        return Belegzeichen::fehlt;
    if (irgendeine([](const Belegquelle& q) { return q.zurueckgezogen; })) return Belegzeichen::zurueckgezogen;
    if (irgendeine([](const Belegquelle& q) {
            return q.zustand.art == Belegzustand::papierkorb || q.zustand.art == Belegzustand::kopie;
        }))
        return Belegzeichen::geloescht;
    if (irgendeine([](const Belegquelle& q) {
            return q.zustand.art == Belegzustand::ausserhalb ||
                   (q.zustand.art == Belegzustand::imProjekt && q.zustand.sichtung == Sichtung::ausgeschlossen);
        }))
        return Belegzeichen::ausgeschlossen;
    return std::nullopt;
}

Laufstand laufstand(const std::vector<Belegdokument>& dokumente,
                    const std::vector<std::optional<Rechenkern::Dokumentsatz>>& saetze,
                    const QHash<QString, Belegquelle>& quellen, const std::optional<QString>& arbeit,
                    const Laufstand& vorher, const Kurzname& kurzname, const std::vector<Einschubzeile>& einschuebe,
                    bool englisch) {
    Laufstand stand;
    for (auto it = quellen.constBegin(); it != quellen.constEnd(); ++it)
        if (it->quelle) stand.aufgeloest.insert(it.key(), *it->quelle);

    const std::size_t paare = std::min(dokumente.size(), saetze.size());
    for (std::size_t d = 0; d < paare; ++d) {
        const Belegdokument& dok = dokumente[d];
        const bool istArbeit = dok.bereich && arbeit && *dok.bereich == *arbeit;
        if (!saetze[d]) {
            QSet<QString> gesehen;
            for (const Belegstelle& st : dok.stellen) {
                if (gesehen.contains(st.blatt)) continue;
                gesehen.insert(st.blatt);
                if (auto m = vorher.markensatz.constFind(st.blatt); m != vorher.markensatz.constEnd())
                    stand.markensatz.insert(st.blatt, *m);
                if (auto f = vorher.markenfolge.constFind(st.blatt); f != vorher.markenfolge.constEnd())
                    stand.markenfolge.insert(st.blatt, *f);
            }
            if (istArbeit) stand.verzeichnis = vorher.verzeichnis;
            continue;
        }
        const Rechenkern::Dokumentsatz& satz = *saetze[d];
        const std::size_t n = std::min({dok.stellen.size(), dok.belege.size(), satz.belege.size()});
        for (std::size_t i = 0; i < n; ++i) {
            const QString& blatt = dok.stellen[i].blatt;
            const Rechenkern::Beleg& b = dok.belege[i];
            if (const std::optional<QString> ziel = verweisziel(b)) {
                const Verweiswort wort = verweiswort(*ziel, einschuebe, englisch);
                stand.markensatz[blatt].push_back(
                    Markensatz{{Rechenkern::Textstueck{wort.text.toStdString(), false, false}},
                               wort.ziel ? std::nullopt : std::optional<Belegzeichen>(Belegzeichen::ohneZiel),
                               std::nullopt, true});
            } else {
                std::vector<Belegquelle> q;
                for (const Rechenkern::Belegteil& teil : b.teile)
                    if (auto it = quellen.constFind(ausStd(teil.kennung)); it != quellen.constEnd()) q.push_back(*it);
                std::optional<QString> kurz;
                for (const Belegquelle& x : q)
                    if (x.quelle)
                        if ((kurz = kurzname ? kurzname(*x.quelle) : std::nullopt)) break;
                stand.markensatz[blatt].push_back(Markensatz{satz.belege[i].stuecke, belegzeichen(q), kurz, false});
                QSet<QString> gezaehlt;
                for (const Belegquelle& x : q)
                    if (x.quelle && !gezaehlt.contains(*x.quelle)) {
                        gezaehlt.insert(*x.quelle);
                        stand.belegt[*x.quelle][blatt] += 1;
                    }
            }
            stand.markenfolge[blatt].push_back(b);
        }
        if (istArbeit) stand.verzeichnis = satz.verzeichnis;
    }
    return stand;
}

QHash<QString, std::vector<Markensatz>> anzuwenden(const Laufstand& stand,
                                                   const QHash<QString, std::vector<Rechenkern::Beleg>>& felder) {
    QHash<QString, std::vector<Markensatz>> marken;
    for (auto it = stand.markensatz.constBegin(); it != stand.markensatz.constEnd(); ++it) {
        const auto feld = felder.constFind(it.key());
        const auto folge = stand.markenfolge.constFind(it.key());
        if (feld == felder.constEnd() || folge == stand.markenfolge.constEnd()) continue;
        if (*feld == *folge) marken.insert(it.key(), *it);
    }
    return marken;
}

std::vector<Belegzeichen> zeichenDerArbeit(const QHash<QString, std::vector<Markensatz>>& markensatz,
                                           const std::vector<Textblatt>& blaetter, const std::optional<QString>& arbeit) {
    std::vector<Belegzeichen> zeichen;
    for (const Textblatt* t : arbeitsblaetter(blaetter, arbeit))
        if (auto it = markensatz.constFind(t->id); it != markensatz.constEnd())
            for (const Markensatz& m : *it)
                if (m.zeichen) zeichen.push_back(*m.zeichen);
    return zeichen;
}

std::vector<std::pair<Belegzeichen, QString>> belegzeilen(const std::vector<Belegzeichen>& zeichen) {
    struct Wort {
        Belegzeichen art;
        const char* einzahl;
        const char* mehrzahl;
    };
    static const Wort worte[] = {
        {Belegzeichen::ausgeschlossen, "eine ausgeschlossene Quelle", "ausgeschlossene Quellen"},
        {Belegzeichen::geloescht, "eine gelöschte Quelle", "gelöschte Quellen"},
        {Belegzeichen::zurueckgezogen, "eine zurückgezogene Quelle", "zurückgezogene Quellen"},
        {Belegzeichen::fehlt, "eine Quelle, die es nicht mehr gibt", "Quellen, die es nicht mehr gibt"},
    };
    std::vector<std::pair<Belegzeichen, QString>> zeilen;
    for (const Wort& w : worte) {
        const auto n = std::count(zeichen.begin(), zeichen.end(), w.art);
        if (n == 0) continue;
        zeilen.emplace_back(w.art, n == 1 ? QString::fromUtf8("1 Beleg zeigt auf ") + QString::fromUtf8(w.einzahl) + QLatin1Char('.')
                                          : tausender(n) + QString::fromUtf8(" Belege zeigen auf ") + QString::fromUtf8(w.mehrzahl) +
                                                QLatin1Char('.'));
    }
    return zeilen;
}

QStringList belegsaetze(const std::vector<Belegzeichen>& zeichen) {
    QStringList saetze;
    for (auto& [art, satz] : belegzeilen(zeichen)) saetze << satz;
    return saetze;
}

int nichtBelegtZahl(const QStringList& quellen, const QHash<QString, QHash<QString, int>>& belegt,
                    const std::vector<Textblatt>& blaetter, const std::optional<QString>& arbeit) {
    QSet<QString> werk;
    for (const Textblatt* t : arbeitsblaetter(blaetter, arbeit)) werk.insert(t->id);
    int anzahl = 0;
    for (const QString& q : quellen) {
        bool zitiert = false;
        if (auto it = belegt.constFind(q); it != belegt.constEnd())
            for (auto b = it->constBegin(); b != it->constEnd() && !zitiert; ++b) zitiert = werk.contains(b.key());
        if (!zitiert) ++anzahl;
    }
    return anzahl;
}

std::optional<QString> nichtBelegtSatz(int anzahl) {
    if (anzahl <= 0) return std::nullopt;
    if (anzahl == 1) return QString::fromUtf8("1 eingeschlossene Quelle ist nicht belegt.");
    return tausender(anzahl) + QString::fromUtf8(" eingeschlossene Quellen sind nicht belegt.");
}

std::optional<QString> bleibtInBelegen(const std::vector<int>& zahlen) {
    const auto k = std::count_if(zahlen.begin(), zahlen.end(), [](int z) { return z > 0; });
    if (k == 0) return std::nullopt;
    qint64 t = 0;
    for (int z : zahlen) t += z;
    QString vorn;
    if (zahlen.size() == 1)
        vorn = QString::fromUtf8("Sie bleibt ");
    else if (k == 1)
        vorn = QString::fromUtf8("Eine davon bleibt ");
    else if (static_cast<std::size_t>(k) == zahlen.size())
        vorn = QString::fromUtf8("Sie bleiben ");
    else
        vorn = QString::number(k) + QString::fromUtf8(" davon bleiben ");
    return vorn + QString::fromUtf8("in ") + tausender(t) + (t == 1 ? QString::fromUtf8(" Beleg") : QString::fromUtf8(" Belegen")) + QString::fromUtf8(", mit Zeichen.");
}

bool markierungBelegt(const PdfMarkierung& markierung, const std::vector<Rechenkern::Beleg>& belege,
                      const QHash<QString, QString>& aufgeloest) {
    const QString seite = markierung.seitenzahl.trimmed();
    if (seite.isEmpty()) return false;
    for (const Rechenkern::Beleg& b : belege)
        for (const Rechenkern::Belegteil& teil : b.teile) {
            const QString key = ausStd(teil.kennung);
            if (aufgeloest.value(key, key) == markierung.quelleId && ausStd(teil.fundstelle).trimmed() == seite)
                return true;
        }
    return false;
}

Rechenkern::Beleg ausDerAblage(const Rechenkern::Beleg& beleg) {
    if (!beleg.roh.empty()) {
        const Rechenkern::Belegtext gelesen = Rechenkern::liesBelege(beleg.roh);
        if (gelesen.belege.size() == 1 && gelesen.belege.front() == beleg) return beleg;
    }
    Rechenkern::Beleg ohneRoh = beleg;
    ohneRoh.roh.clear();
    return ohneRoh;
}

QHash<QString, std::vector<Rechenkern::Beleg>> belegeDerBlaetter(const std::vector<Textblatt>& blaetter) {
    QHash<QString, std::vector<Rechenkern::Beleg>> belege;
    for (const Textblatt& t : blaetter) {
        std::vector<Rechenkern::Beleg> b = Rechenkern::liesBelege(t.markdown.toStdString()).belege;
        if (!b.empty()) belege.insert(t.id, std::move(b));
    }
    return belege;
}

QStringList zuLoesendeKennungen(const std::vector<Belegdokument>& dokumente) {
    QStringList keys;
    QSet<QString> gesehen;
    for (const Belegdokument& d : dokumente)
        for (const Rechenkern::Beleg& b : d.belege)
            for (const Rechenkern::Belegteil& teil : b.teile) {
                const QString key = ausStd(teil.kennung);
                if (istVerweis(key) || gesehen.contains(key)) continue;
                gesehen.insert(key);
                keys << key;
            }
    return keys;
}

std::vector<std::optional<Rechenkern::Dokumentsatz>> setzeDokumente(const std::vector<Belegdokument>& dokumente,
                                                                    const QHash<QString, Belegquelle>& quellen,
                                                                    const QString& stilCsl, const QString& sprache,
                                                                    std::optional<QString>* ersterFehler) {
    // Each item once, under the id the citations are set with: the resolved
    // source, or the key for a kept copy. An item that is no JSON object is
    // left out, so that one damaged record does not fail the whole run; its
    // citations are set as unknown.
    nlohmann::json liste = nlohmann::json::array();
    QSet<QString> drin;
    // In order of first citation, so that the same project always gives the
    // kernel the same list.
    for (const QString& key : zuLoesendeKennungen(dokumente)) {
        const auto it = quellen.constFind(key);
        if (it == quellen.constEnd() || !it->cslJson) continue;
        const QString id = it->quelle.value_or(key);
        if (drin.contains(id)) continue;
        drin.insert(id);
        nlohmann::json item = nlohmann::json::parse(it->cslJson->toStdString(), nullptr, false);
        if (!item.is_object()) continue;
        item["id"] = id.toStdString();
        liste.push_back(std::move(item));
    }
    const std::string text = liste.dump();
    const std::string stil = stilCsl.toStdString();
    const std::string zitiersprache = Rechenkern::zitiersprache(sprache.toStdString());

    std::vector<std::optional<Rechenkern::Dokumentsatz>> saetze;
    saetze.reserve(dokumente.size());
    for (const Belegdokument& d : dokumente) {
        std::vector<Rechenkern::Beleg> belege = d.belege;
        for (Rechenkern::Beleg& b : belege)
            for (Rechenkern::Belegteil& teil : b.teile)
                if (auto it = quellen.constFind(ausStd(teil.kennung)); it != quellen.constEnd() && it->quelle)
                    teil.kennung = it->quelle->toStdString();
        try {
            saetze.push_back(Rechenkern::setzeDokument(text, belege, stil, zitiersprache));
        } catch (const std::exception& f) {
            // The document keeps the previous run's marks.
            if (ersterFehler && !*ersterFehler) *ersterFehler = meldung(f);
            saetze.push_back(std::nullopt);
        }
    }
    return saetze;
}

bool englischeWorte(const std::optional<QString>& sprache) {
    return sprache && !sprache->toLower().startsWith(QLatin1String("de"));
}

}  // namespace LesewerftKern

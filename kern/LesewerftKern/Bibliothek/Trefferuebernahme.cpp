// Taking the hits of a search run over into a project, and judging them
// before. One procedure decides both: run on the writer it writes the version,
// the run rows and the sources; run on a read snapshot it only tells what each
// hit would become, keeping the adds decided so far in memory.
//
// The kernel work on the hits is done before either starts (`bereiteVor`), and
// the judging never holds the writer at all. A take-over in a transaction of
// its own decides on a read snapshot too, keeping what it decided, and then
// holds the writer only to write that down: the library's change count
// (`Datenbank::stand`) taken before the read tells, once the writer is held,
// whether anything the decisions read has changed since; when it has, the
// take-over decides again inside the write transaction. Both ways give the
// same rows as deciding and writing hit by hit in one transaction.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"
#include "LesewerftKern/Quellen/Werkabgleich.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QTimeZone>

#include <unordered_map>

namespace LesewerftKern {

namespace {

// The deselected hits' duplicate keys, looked up by each of their fields:
// the duplicate rule can only find two keys the same work when one field is
// equal, so only those candidates are put to the kernel.
class Abgewaehlte {
  public:
    void merke(const Rechenkern::Dublettenschluessel& k) {
        const std::size_t i = alle_.size();
        alle_.push_back(k);
        for (int f = 0; f < 4; ++f)
            if (const auto& w = feld(alle_.back(), f)) nach_[f][*w].push_back(i);
    }
    bool enthaelt(const Rechenkern::Dublettenschluessel& k) const {
        for (int f = 0; f < 4; ++f) {
            const auto& w = feld(k, f);
            if (!w) continue;
            auto it = nach_[f].find(*w);
            if (it == nach_[f].end()) continue;
            for (std::size_t i : it->second)
                if (Rechenkern::gleichesWerk(k, alle_[i])) return true;
        }
        return false;
    }

  private:
    static const std::optional<std::string>& feld(const Rechenkern::Dublettenschluessel& k, int f) {
        switch (f) {
            case 0: return k.doi;
            case 1: return k.pmid;
            case 2: return k.openalex;
            default: return k.titel;
        }
    }
    std::vector<Rechenkern::Dublettenschluessel> alle_;
    std::unordered_map<std::string, std::vector<std::size_t>> nach_[4];
};

// One service's run as the procedure counts it.
struct Laufzaehlung {
    QString id;
    std::int64_t neu = 0, schonDa = 0, dubletten = 0, ausPapierkorb = 0, abgewaehlt = 0;
    // The sources that came newly into the project through this run.
    std::vector<QString> neueQuellen;
};

// One add that the judging decided, to be written as it stands.
struct Schreibschritt {
    std::size_t lauf;
    Werkentscheid entscheid;
    bool neuImProjekt;
};

struct Ablauf {
    std::vector<Laufzaehlung> laeufe;
    Trefferbefunde befunde;
    bool gehoert = false;
    // With `planen`, the adds in the order they were decided.
    std::vector<Schreibschritt> plan;
};

bool gehoert(Verbindung& v, const QString& suche, const QString& projekt) {
    return v.ganzzahl("SELECT EXISTS (SELECT 1 FROM suche WHERE id = ? AND projekt_id = ? AND geloescht IS NULL)",
                      suche, projekt)
               .value_or(0) != 0;
}

// The version the runs refer to: the newest when its text is the same,
// else a new one.
QString fassung(Verbindung& v, const Uebernahmevorlage& vorlage, const QDateTime& jetzt) {
    std::int64_t nummer = 0;
    {
        auto a = v.anweisung("SELECT id, nummer, strategie FROM suchfassung WHERE suche_id = ? ORDER BY nummer DESC LIMIT 1");
        a.mit(vorlage.suche);
        if (a.schritt()) {
            if (!a.istNull(2) && a.text(2) == vorlage.strategieJson) return a.text(0);
            nummer = a.istNull(1) ? 0 : a.ganzzahl(1);
        }
    }
    const QString id = neueKennung();
    v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) VALUES (?, ?, ?, ?, ?)", id,
                vorlage.suche, nummer + 1, vorlage.strategieJson, jetzt);
    return id;
}

// The procedure. With `schatten` it judges on the read connection `v` and
// writes nothing (with `planen` it keeps every add it decided, for
// `schreibePlan`); without, `v` is the writer inside a transaction.
Ablauf fuehreAus(Verbindung& v, Schattenbestand* schatten, const Uebernahmevorlage& vorlage, const QString& projekt,
                 const Trefferkennungen& ohne, const QDateTime& jetzt, bool planen = false) {
    Ablauf ablauf;
    if (vorlage.dienste.empty()) return ablauf;
    if (!gehoert(v, vorlage.suche, projekt)) return ablauf;
    ablauf.gehoert = true;

    const QString fassungsId = schatten ? QString() : fassung(v, vorlage, jetzt);
    Abgewaehlte abgewaehlt;
    QHash<QString, Trefferkennung> erster;
    Datenbestand db(v);

    for (const Dienstvorlage& d : vorlage.dienste) {
        Laufzaehlung lauf;
        lauf.id = neueKennung();
        if (!schatten)
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "eingrenzung, weggefallen, treffer, neu, schon_da, dubletten) "
                        "VALUES (?, ?, ?, 'suche', ?, ?, ?, ?, ?, ?, 0, 0, 0)",
                        lauf.id, projekt, fassungsId, d.dienst.rawValue, jetzt, d.gesendet, vorlage.eingrenzung,
                        d.weggefallen, d.treffer);
        const Weg weg{QStringLiteral("suche"), lauf.id, std::nullopt};

        for (std::size_t stelle = 0; stelle < d.eintraege.size(); ++stelle) {
            const Treffervorlage& t = d.eintraege[stelle];
            const Trefferkennung kennung{d.dienst, static_cast<std::int64_t>(stelle)};
            if (t.schluesselFehler) std::rethrow_exception(t.schluesselFehler);
            if (ohne.contains(kennung)) {
                ++lauf.abgewaehlt;
                abgewaehlt.merke(t.schluessel);
                continue;
            }
            if (abgewaehlt.enthaelt(t.schluessel)) {
                ++lauf.dubletten;
                continue;
            }
            if (t.lizenzFehler) std::rethrow_exception(t.lizenzFehler);

            Werkentscheid w = schatten ? entscheide(*schatten, t.eintrag, true) : entscheide(db, t.eintrag, true);
            const bool zurueckgelegt = w.art == Werkentscheid::Art::zurueckgelegt;
            const QString quelle = w.quelle.id;
            const std::optional<QString> herkunft = w.quelle.herkunft;
            bool neuImProjekt;
            if (schatten) {
                schatten->merke(w.quelle, w.art == Werkentscheid::Art::neu);
                neuImProjekt = schatten->verknuepfe(quelle, projekt);
                if (planen) ablauf.plan.push_back({ablauf.laeufe.size(), std::move(w), neuImProjekt});
            } else {
                neuImProjekt = schreibeEntscheid(v, std::move(w), projekt, weg).second;
            }

            const auto frueher = erster.constFind(quelle);
            const bool dublette = frueher != erster.cend();
            if (neuImProjekt) {
                ++lauf.neu;
                lauf.neueQuellen.push_back(quelle);
            } else if (dublette) {
                ++lauf.dubletten;
            } else {
                ++lauf.schonDa;
            }
            if (!neuImProjekt && zurueckgelegt) ++lauf.ausPapierkorb;

            Trefferstand stand = dublette        ? Trefferstand::dublette(*frueher)
                                : zurueckgelegt  ? Trefferstand::warImPapierkorb()
                                : neuImProjekt   ? Trefferstand::neu()
                                                 : Trefferstand::schonDa();
            ablauf.befunde.insert(kennung, Trefferbefund{std::move(stand), t.zurueckgezogen, herkunft});
            if (!dublette) erster.insert(quelle, kennung);
        }

        if (!schatten)
            v.fuehreAus("UPDATE suchlauf SET neu = ?, schon_da = ?, dubletten = ?, ohne_titel = ?, aus_papierkorb = ?, "
                        "abgewaehlt = ? WHERE id = ?",
                        lauf.neu, lauf.schonDa, lauf.dubletten, d.ohneTitel, lauf.ausPapierkorb, lauf.abgewaehlt,
                        lauf.id);
        ablauf.laeufe.push_back(std::move(lauf));
    }
    if (!schatten) v.fuehreAus("UPDATE suche SET geaendert = ? WHERE id = ?", jetzt, vorlage.suche);
    return ablauf;
}

// Writes what the judging decided, on the writer inside a transaction: the
// version, the run rows with their counts, the new sources, the changes to
// stored ones and the new links, each in the order decided, and the search's
// time. Valid only while the library is as the judging saw it. New sources
// and links go in blocks of rows per statement, which is most of what keeps
// the writer's hold short. Sources come before the links that name them, and
// a source the same take-over created and then changed is inserted before
// its change.
void schreibePlan(Verbindung& v, const Uebernahmevorlage& vorlage, const QString& projekt, const QDateTime& jetzt,
                  const Ablauf& ablauf) {
    const QString fassungsId = fassung(v, vorlage, jetzt);
    for (std::size_t i = 0; i < ablauf.laeufe.size(); ++i) {
        const Laufzaehlung& l = ablauf.laeufe[i];
        const Dienstvorlage& d = vorlage.dienste[i];
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                    "eingrenzung, weggefallen, treffer, neu, schon_da, dubletten, ohne_titel, aus_papierkorb, "
                    "abgewaehlt) VALUES (?, ?, ?, 'suche', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    l.id, projekt, fassungsId, d.dienst.rawValue, jetzt, d.gesendet, vorlage.eingrenzung,
                    d.weggefallen, d.treffer, l.neu, l.schonDa, l.dubletten, d.ohneTitel, l.ausPapierkorb,
                    l.abgewaehlt);
    }
    std::vector<const Quelle*> neu;
    std::vector<const Quelle*> geaendert;
    std::vector<const Schreibschritt*> links;
    for (const Schreibschritt& s : ablauf.plan) {
        const Werkentscheid& w = s.entscheid;
        if (w.art == Werkentscheid::Art::neu)
            neu.push_back(&w.quelle);
        else if (w.geaendert)
            geaendert.push_back(&w.quelle);
        // A link that was there already stays as it is, so only new links are written.
        if (s.neuImProjekt) links.push_back(&s);
    }
    Quelle::fuegeAlleEin(v, neu);
    for (const Quelle* q : geaendert) q->aktualisiere(v);
    const QString weg = QStringLiteral("suche");
    v.fuegeZeilenEin("INSERT INTO zuordnung (projekt_id, quelle_id, weg, weg_lauf)", 4, links.size(),
                     [&](Anweisung& a, int stelle, std::size_t i) {
                         a.binde(stelle, projekt)
                             .binde(stelle + 1, links[i]->entscheid.quelle.id)
                             .binde(stelle + 2, weg)
                             .binde(stelle + 3, ablauf.laeufe[links[i]->lauf].id);
                     });
    v.fuehreAus("UPDATE suche SET geaendert = ? WHERE id = ?", jetzt, vorlage.suche);
}

std::vector<Suchlauf> liesLaeufe(Verbindung& v, const std::vector<Laufzaehlung>& laeufe) {
    std::vector<Suchlauf> ergebnis;
    ergebnis.reserve(laeufe.size());
    for (const Laufzaehlung& l : laeufe) {
        auto a = v.anweisung("SELECT * FROM suchlauf WHERE id = ?");
        a.mit(l.id);
        if (a.schritt()) ergebnis.push_back(Suchlauf::ausZeile(a));
    }
    return ergebnis;
}

Probeurteil urteileProbe(Verbindung& v, const Uebernahmevorlage& vorlage, const QString& projekt) {
    Schattenbestand schatten(v);
    Ablauf ablauf = fuehreAus(v, &schatten, vorlage, projekt, {}, QDateTime::currentDateTimeUtc());
    Probeurteil urteil;
    urteil.befunde = std::move(ablauf.befunde);
    for (std::size_t i = 0; i < ablauf.laeufe.size(); ++i) {
        const Laufzaehlung& l = ablauf.laeufe[i];
        const Dienstvorlage& d = vorlage.dienste[i];
        if (!Suchdienst::aus(d.dienst.rawValue)) continue;
        Dienstzahlen z;
        z.dienst = d.dienst;
        z.treffer = d.treffer;
        z.neu = l.neu;
        z.schonDa = l.schonDa;
        z.dubletten = l.dubletten;
        z.ohneTitel = d.ohneTitel;
        z.ausPapierkorb = l.ausPapierkorb;
        for (const QString& id : l.neueQuellen) {
            const std::optional<Quelle> q = schatten.mitId(id);
            const std::string art = q ? Rechenkern::trefferart(q->cslJson.toStdString()) : std::string();
            if (art == "uebersicht") ++z.arten.uebersicht;
            else if (art == "leitlinie") ++z.arten.leitlinie;
            else if (art == "studie") ++z.arten.studie;
            else ++z.arten.sonstiges;
        }
        urteil.zahlen.push_back(std::move(z));
    }
    return urteil;
}

}  // namespace

Uebernahme Bibliothek::uebernimm(const Uebernahmevorlage& vorlage, const QString& projekt,
                                 const Trefferkennungen& ohne, const QDateTime& jetzt, Verbindung& in) {
    Ablauf ablauf = fuehreAus(in, nullptr, vorlage, projekt, ohne, jetzt);
    return Uebernahme{liesLaeufe(in, ablauf.laeufe), std::move(ablauf.befunde)};
}

Uebernahme Bibliothek::uebernimm(const Trefferliste& liste, const QString& projekt, const Trefferkennungen& ohne,
                                 const QDateTime& jetzt, Verbindung& in) {
    return uebernimm(bereiteVor(liste), projekt, ohne, jetzt, in);
}

std::vector<Suchlauf> Bibliothek::uebernimm(const Uebernahmevorlage& vorlage, const QString& projekt,
                                            const Trefferkennungen& ohne, const QDateTime& jetzt) {
    if (offen() || vorlage.dienste.empty())
        return schreibe([&](Verbindung& v) { return uebernimm(vorlage, projekt, ohne, jetzt, v).laeufe; });
    // Decided on a read snapshot, so that the writer is held only for the
    // writing. The count is taken before the read begins: when it is the same
    // once the writer is held, nothing the decisions read has changed since.
    const std::uint64_t stand = db_->stand();
    Ablauf geplant = lies([&](Verbindung& v) {
        Schattenbestand schatten(v);
        return fuehreAus(v, &schatten, vorlage, projekt, ohne, jetzt, true);
    });
    return schreibe([&](Verbindung& v) {
        if (db_->stand() != stand) return uebernimm(vorlage, projekt, ohne, jetzt, v).laeufe;
        if (!geplant.gehoert) return std::vector<Suchlauf>{};
        schreibePlan(v, vorlage, projekt, jetzt, geplant);
        return liesLaeufe(v, geplant.laeufe);
    });
}

std::vector<Suchlauf> Bibliothek::uebernimm(const Trefferliste& liste, const QString& projekt,
                                            const Trefferkennungen& ohne, const QDateTime& jetzt) {
    return uebernimm(bereiteVor(liste), projekt, ohne, jetzt);
}

Probeurteil Bibliothek::beurteile(const Uebernahmevorlage& vorlage, const QString& projekt) {
    return lies([&](Verbindung& v) { return urteileProbe(v, vorlage, projekt); });
}

Trefferbefunde Bibliothek::trefferbefunde(const Trefferliste& liste, const QString& projekt) {
    return beurteile(bereiteVor(liste), projekt).befunde;
}

std::vector<Dienstzahlen> Bibliothek::vorschau(const Trefferliste& liste, const QString& projekt) {
    return beurteile(bereiteVor(liste), projekt).zahlen;
}

std::vector<Suchlauf> Bibliothek::suchlaeufe(const QString& projekt) {
    return lies([&](Verbindung& v) {
        std::vector<Suchlauf> laeufe;
        auto a = v.anweisung("SELECT * FROM suchlauf WHERE projekt_id = ? ORDER BY zeitpunkt, rowid");
        a.mit(projekt);
        while (a.schritt()) laeufe.push_back(Suchlauf::ausZeile(a));
        return laeufe;
    });
}

QHash<QString, QString> Bibliothek::wege(const QString& projekt) {
    return lies([&](Verbindung& v) {
        QHash<QString, QString> saetze;
        auto a = v.anweisung(
            "SELECT zuordnung.quelle_id, zuordnung.weg, zuordnung.weg_grund, "
            "coalesce(suche.titel, suchlauf.gesendet), suchlauf.zeitpunkt FROM zuordnung "
            "LEFT JOIN suchlauf ON suchlauf.id = zuordnung.weg_lauf "
            "LEFT JOIN suchfassung ON suchfassung.id = suchlauf.suchfassung_id "
            "LEFT JOIN suche ON suche.id = suchfassung.suche_id "
            "WHERE zuordnung.projekt_id = ? AND zuordnung.weg IS NOT NULL");
        a.mit(projekt);
        const QTimeZone zone = QTimeZone::systemTimeZone();
        while (a.schritt()) {
            QString tag;
            if (!a.istNull(4))
                if (const std::optional<QDateTime> zeit = zeitAusText(a.text(4))) tag = ortstag(*zeit, zone);
            const std::string satz = Rechenkern::wegtext(a.text(1).toStdString(), a.istNull(3) ? std::string() : a.text(3).toStdString(),
                                                         tag.toStdString(), a.istNull(2) ? std::string() : a.text(2).toStdString());
            if (!satz.empty()) saetze.insert(a.text(0), QString::fromStdString(satz));
        }
        return saetze;
    });
}

}  // namespace LesewerftKern

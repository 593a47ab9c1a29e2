// The citation-formatting run: requests are collected for 0.3 s; one run
// works at a time; a request made while it works voids its result, which
// is dropped and the run started again. The run reads what the library
// holds (the citations of stored sheets not read yet, what each key stands
// for) on the library thread and formats each document on the kernel pool;
// the interface thread only gathers and applies.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Probehaken.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"

#include <QElapsedTimer>
#include <QThread>

using namespace LesewerftKern;

struct Schreibtisch::Laufergebnis {
    quint64 stempel = 0;
    QString projekt;
    // stage 1 (library)
    QHash<QString, std::vector<Rechenkern::Beleg>> folge;
    std::vector<std::pair<QString, QString>> zuLesen;  // sheet id, Markdown
    std::vector<Textblatt> blaetter;
    std::vector<Belegdokument> dokumente;
    QHash<QString, Belegquelle> quellen;
    std::optional<QString> fehler;
    // stage 2 (kernel)
    QString stilCsl;
    QString sprache;
    std::optional<QString> arbeit;
    bool englisch = false;
    Laufstand vorher;
    std::vector<Einschubzeile> einschuebe;
    QHash<QString, std::optional<QString>> kurznamen;
    std::vector<std::optional<Rechenkern::Dokumentsatz>> saetze;
    std::optional<QString> dokumentfehler;
    std::optional<QString> stufenfehler;
    Laufstand neu;
    qint64 anfangNs = 0;
    qint64 endeNs = 0;
    int pauseMs = 0;
};

void Schreibtisch::setzeBelegeNeu() {
    ++gewuenscht_;
    laufuhr_.start();
    meldeLaufstand();
}

void Schreibtisch::meldeLaufstand() {
    const bool jetzt = laeuft_ || laufuhr_.isActive();
    if (jetzt == laufGemeldet_) return;
    laufGemeldet_ = jetzt;
    if (rueckrufe_.laufBeschaeftigt) rueckrufe_.laufBeschaeftigt(jetzt);
}

void Schreibtisch::laufe() {
    laufuhr_.stop();
    struct Melder {
        Schreibtisch* t;
        ~Melder() { t->meldeLaufstand(); }
    } melder{this};
    if (laeuft_ || !projekt_) return;
    for (const Textblatt& b : blaetter_)
        if (b.projektId != projekt_->id) return;
    laeuft_ = true;
    ++gestartet_;
    auto e = std::make_shared<Laufergebnis>();
    e->stempel = gewuenscht_;
    e->projekt = projekt_->id;
    e->blaetter = blaetter_;
    for (const Textblatt& b : blaetter_) {
        if (Feldzugang* f = steuerung_->vorhandenes(b.id)) {
            e->folge.insert(b.id, f->belege());
        } else if (const auto o = offen_.constFind(b.id); o != offen_.constEnd()) {
            e->folge.insert(b.id, o->belege);
        } else if (const auto g = gelesen_.constFind(b.id); g != gelesen_.constEnd() && g->first == b.markdown) {
            e->folge.insert(b.id, g->second);
        } else {
            e->zuLesen.emplace_back(b.id, b.markdown);
        }
    }
    Bibliothek* bib = &bibliothek_;
    imBibliotheksfaden(
        [bib, e] {
            try {
                for (const auto& [id, markdown] : e->zuLesen)
                    e->folge.insert(id, Rechenkern::liesBelege(markdown.toStdString()).belege);
                e->dokumente = belegdokumente(e->blaetter, e->folge);
                if (e->dokumente.empty()) return;
                QStringList kennungen;
                for (const QString& k : zuLoesendeKennungen(e->dokumente))
                    if (!istVerweis(k)) kennungen << k;
                e->quellen = bib->belegquellen(kennungen, e->projekt);
            } catch (const std::exception& f) {
                e->fehler = meldung(f);
                // nothing half-read is applied
                e->dokumente.clear();
                e->dokumente.push_back(Belegdokument{});
            }
        },
        [this, e] {
            struct Melder {
                Schreibtisch* t;
                ~Melder() { t->meldeLaufstand(); }
            } melder{this};
            if (projektId() != e->projekt) {
                laeuft_ = false;
                return;
            }
            if (!e->fehler)
                for (const auto& [id, markdown] : e->zuLesen) gelesen_.insert(id, {markdown, e->folge.value(id)});
            // the citations as they stand now: edits reported while the
            // library read went on are newer than what the run began with
            QHash<QString, std::vector<Rechenkern::Beleg>> jetzt;
            for (const Textblatt& b : blaetter_) {
                if (Feldzugang* f = steuerung_->vorhandenes(b.id))
                    jetzt.insert(b.id, f->belege());
                else if (const auto o = offen_.constFind(b.id); o != offen_.constEnd())
                    jetzt.insert(b.id, o->belege);
                else if (const auto l = e->folge.constFind(b.id); l != e->folge.constEnd())
                    jetzt.insert(b.id, *l);
            }
            // the numbering's cross-reference review reads these citations:
            // a desk just loaded learns them here
            if (folge_ != jetzt) {
                folge_ = std::move(jetzt);
                rechneEinschuebe();
            }
            if (e->dokumente.empty()) {
                laeuft_ = false;
                if (gewuenscht_ == e->stempel) {
                    e->neu = laufstand({}, {}, {}, std::nullopt, lauf_, rueckrufe_.kurzname, einschuebe_, englisch());
                    wendeLauf(e);
                } else if (!laufuhr_.isActive()) {
                    laufe();
                }
                return;
            }
            if (!e->fehler) {
                try {
                    e->stilCsl = rueckrufe_.stilCsl ? rueckrufe_.stilCsl() : QString();
                } catch (const std::exception& f) {
                    e->fehler = meldung(f);
                }
            }
            if (e->fehler) {
                laeuft_ = false;
                laufFehler(QStringLiteral("Die Belege ließen sich nicht setzen. ") + *e->fehler);
                nachDemLauf();
                return;
            }
            e->sprache = sprache();
            e->englisch = englisch();
            for (const Bereich& b : bereiche_)
                if (b.arbeit) {
                    e->arbeit = b.id;
                    break;
                }
            e->vorher = lauf_;
            e->einschuebe = einschuebe_;
            // the short names the workspace keeps, asked here on its thread
            for (const Belegquelle& q : std::as_const(e->quellen))
                if (q.quelle && !e->kurznamen.contains(*q.quelle))
                    e->kurznamen.insert(*q.quelle, rueckrufe_.kurzname ? rueckrufe_.kurzname(*q.quelle) : std::nullopt);
            if (Probehaken::aktiv())
                if (const auto p = Probehaken::ganzzahl(QStringLiteral("laufpause"))) e->pauseMs = int(*p);
            imRechenfaden(
                [e] {
                    QElapsedTimer t;
                    t.start();
                    if (e->pauseMs >= 1) QThread::msleep(std::uint64_t(e->pauseMs));
                    try {
                        e->saetze = setzeDokumente(e->dokumente, e->quellen, e->stilCsl, e->sprache, &e->dokumentfehler);
                        const auto namen = e->kurznamen;
                        e->neu = laufstand(e->dokumente, e->saetze, e->quellen, e->arbeit, e->vorher,
                                           [namen](const QString& q) { return namen.value(q); }, e->einschuebe,
                                           e->englisch);
                    } catch (const std::exception& f) {
                        e->stufenfehler = meldung(f);
                    }
                    e->endeNs = t.nsecsElapsed();
                },
                [this, e] {
                    struct Melder {
                        Schreibtisch* t;
                        ~Melder() { t->meldeLaufstand(); }
                    } melder{this};
                    laeuft_ = false;
                    if (gewuenscht_ != e->stempel) {
                        // overtaken: dropped, and run again
                        if (!laufuhr_.isActive()) laufe();
                        return;
                    }
                    if (e->stufenfehler) {
                        // the marks and counts of the last run stay
                        laufFehler(QStringLiteral("Die Belege ließen sich nicht setzen. ") + *e->stufenfehler);
                        nachDemLauf();
                        return;
                    }
                    dokumentlaufMs_ = double(e->endeNs - e->anfangNs) / 1e6;
                    wendeLauf(e);
                });
        });
}

void Schreibtisch::wendeLauf(const std::shared_ptr<Laufergebnis>& e) {
    const Laufstand& neu = e->neu;
    QHash<QString, std::vector<Rechenkern::Beleg>> felder;
    for (auto it = neu.markensatz.cbegin(); it != neu.markensatz.cend(); ++it)
        if (Feldzugang* f = steuerung_->vorhandenes(it.key())) felder.insert(it.key(), f->belege());
    const auto passend = anzuwenden(neu, felder);
    for (auto it = passend.cbegin(); it != passend.cend(); ++it)
        if (Feldzugang* f = steuerung_->vorhandenes(it.key())) f->setzeMarken(*it);
    lauf_ = neu;
    bool anders = false;
    if (neu.markensatz != markensatz_) {
        markensatz_ = neu.markensatz;
        belegzahl_.clear();
        for (auto it = markensatz_.cbegin(); it != markensatz_.cend(); ++it) {
            Rechenkern::Zaehlung z{};
            for (const Markensatz& m : *it) z = z + Rechenkern::zaehleStuecke(m.gesetzt);
            belegzahl_.insert(it.key(), z);
        }
        for (auto it = koepfe_.cbegin(); it != koepfe_.cend(); ++it) setzeStand(it.key(), it->kopf);
        anders = true;
    }
    if (neu.belegt != belegt_) {
        belegt_ = neu.belegt;
        anders = true;
    }
    if (neu.markenfolge != laufFolge_ || neu.aufgeloest != aufgeloest_) {
        laufFolge_ = neu.markenfolge;
        aufgeloest_ = neu.aufgeloest;
        anders = true;
    }
    if (neu.verzeichnis != verzeichnis_) {
        verzeichnis_ = neu.verzeichnis;
        anders = true;
    }
    ++laeufe_;
    const bool ersterLauf = !gelaufen_;
    nachDemLauf();
    if (anders || ersterLauf) emit belegeGesetzt();
    if (e->dokumentfehler) {
        laufFehler(QStringLiteral("Die Belege ließen sich nicht setzen. ") + *e->dokumentfehler);
        return;
    }
    lauffehler_.reset();
}

void Schreibtisch::laufFehler(const QString& satz) {
    if (lauffehler_ == satz) return;
    lauffehler_ = satz;
    fehler(satz);
}

void Schreibtisch::nachDemLauf() {
    if (gelaufen_) {
        rechneSummen();
        return;
    }
    gelaufen_ = true;
    rechneSummen();
    if (const auto o = ort(gewaehlt_); o && !o->isEmpty() && *o != QLatin1String("material")) merkeAnfang({*o});
    merkeSchreibtag();
}

std::optional<int> Schreibtisch::belegzahl(const QString& quelle) const {
    if (!gelaufen_) return std::nullopt;
    int n = 0;
    for (int x : belegt_.value(quelle)) n += x;
    return n;
}

QVariantMap Schreibtisch::belegtFuerAnsicht() const {
    QVariantMap m;
    for (auto it = belegt_.cbegin(); it != belegt_.cend(); ++it) {
        QVariantMap je;
        for (auto b = it->cbegin(); b != it->cend(); ++b) je.insert(b.key(), *b);
        m.insert(it.key(), je);
    }
    return m;
}

// The desk: project switch, loading, the writing fields and the taking in of
// edits, selecting and showing a sheet.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Probehaken.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Blaetter/Wiedereinstieg.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

using namespace LesewerftKern;

namespace {

std::string utf8(const QString& t) { return t.toStdString(); }
QString qtext(const std::string& t) { return QString::fromStdString(t); }

const QString ladeSatz = QStringLiteral(
    "Die Blätter ließen sich nicht neu lesen. Wähl ein Blatt, dann versucht Lesewerft es noch einmal.");

}  // namespace

// ---- Small types

void Blattstand::setze(int woerter, const QString& ausschnitt, bool leer) {
    if (woerter == woerter_ && ausschnitt == ausschnitt_ && leer == leer_) return;
    woerter_ = woerter;
    ausschnitt_ = ausschnitt;
    leer_ = leer;
    emit geaendert();
}

void PdfDaneben::setzeFensterOffen(bool offen) {
    if (fensterOffen_ == offen) return;
    fensterOffen_ = offen;
    emit geaendert();
}

void PdfDaneben::leere() {
    const bool war = ding || zuletzt || beiblattZurueck_ || fensterOffen_;
    ding.reset();
    zuletzt.reset();
    beiblattZurueck_ = false;
    if (fensterOffen_) {
        fensterOffen_ = false;
        emit fensterSchliessen();
    }
    if (war) emit geaendert();
}

// ---- Construction and threads

Schreibtisch::Schreibtisch(Bibliothek& bibliothek, Rueckrufe rueckrufe, QObject* eltern)
    : QObject(eltern),
      bibliothek_(bibliothek),
      rueckrufe_(std::move(rueckrufe)),
      steuerung_(new Schreibsteuerung(this)),
      daneben_(new PdfDaneben(this)) {
    eigenerFaden_.setMaxThreadCount(1);
    eigenesRechnen_.setMaxThreadCount(1);
    // the monotonic clock since boot, which does not jump with the wall clock
    uhr_ = [] {
        QElapsedTimer t;
        t.start();
        return std::uint64_t(t.msecsSinceReference());
    };
    wanduhr_ = [] { return QDateTime::currentDateTime(); };
    QPointer<Schreibtisch> selbst(this);
    steuerung_->vorlaeufig = [selbst](const Rechenkern::Beleg& b) {
        return selbst ? selbst->vorlaeufig(b) : Markensatz{};
    };
    // figures go into the library; what fails shows in the error line
    steuerung_->bibliothek = &bibliothek_;
    steuerung_->fehler = [selbst](const QString& satz) {
        if (selbst) selbst->fehler(satz);
    };
    steuerung_->hinweis = [selbst](const QString& text) {
        if (selbst && selbst->rueckrufe_.zeige) selbst->rueckrufe_.zeige(text);
    };
    uhr25_.setInterval(250);
    uhr25_.setTimerType(Qt::PreciseTimer);
    connect(&uhr25_, &QTimer::timeout, this, &Schreibtisch::takt);
    nachzugsuhr_.setSingleShot(true);
    nachzugsuhr_.setTimerType(Qt::PreciseTimer);
    connect(&nachzugsuhr_, &QTimer::timeout, this, &Schreibtisch::ziehNach);
    laufuhr_.setSingleShot(true);
    laufuhr_.setInterval(300);
    connect(&laufuhr_, &QTimer::timeout, this, &Schreibtisch::laufe);
}

Schreibtisch::~Schreibtisch() {
    // tasks of the desk's own threads hold the library: they end first
    eigenerFaden_.waitForDone();
    eigenesRechnen_.waitForDone();
}

void Schreibtisch::imBibliotheksfaden(std::function<void()> arbeit, std::function<void()> dann) {
    imFaden(rueckrufe_.imHintergrund, eigenerFaden_, std::move(arbeit), std::move(dann));
}

void Schreibtisch::imRechenfaden(std::function<void()> arbeit, std::function<void()> dann) {
    imFaden(rueckrufe_.rechne, eigenesRechnen_, std::move(arbeit), std::move(dann));
}

// A task on the workspace's thread of that kind, else on the desk's own
// pool; `dann` follows on the interface thread while the desk lives.
void Schreibtisch::imFaden(const Rueckrufe::Auftrag& ausfuehren, QThreadPool& eigener, std::function<void()> arbeit,
                           std::function<void()> dann) {
    ++laufendeAuftraege_;
    QPointer<Schreibtisch> selbst(this);
    auto fertig = [selbst, dann = std::move(dann)] {
        if (!selbst) return;
        --selbst->laufendeAuftraege_;
        if (dann) dann();
    };
    if (ausfuehren) {
        ausfuehren(std::move(arbeit), std::move(fertig));
        return;
    }
    eigener.start([arbeit = std::move(arbeit), fertig = std::move(fertig)]() mutable {
        // a task's own failures are its result; nothing may end the thread
        try {
            arbeit();
        } catch (...) {
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fertig), Qt::QueuedConnection);
    });
}

void Schreibtisch::fehler(const QString& satz) {
    if (rueckrufe_.fehler) rueckrufe_.fehler(satz);
}

const Textblatt* Schreibtisch::finde(const QString& blatt) const {
    for (const Textblatt& b : blaetter_)
        if (b.id == blatt) return &b;
    return nullptr;
}

bool Schreibtisch::englisch() const {
    return !(projekt_ ? projekt_->sprache.toLower() : QStringLiteral("de")).startsWith(QLatin1String("de"));
}

// ---- Project switch

void Schreibtisch::wechsle(const std::optional<Projekt>& neu, const std::optional<Stelle>& wieder) {
    const std::optional<QString> neueId = neu ? std::optional<QString>(neu->id) : std::nullopt;
    const std::optional<QString> alteId = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    if (neueId == alteId) {
        const bool summenNeu = !projekt_ || !neu || projekt_->abgabe != neu->abgabe || projekt_->tagesziel != neu->tagesziel;
        const bool anders = projekt_ != neu;
        projekt_ = neu;
        if (anders) emit projektGeaendert();
        if (summenNeu && neu) rechneSummen();
        return;
    }
    // leaving the old project
    sichereAlles();
    merkeGesehen();
    steuerung_->vergissAlle();
    daneben_->leere();

    projekt_ = neu;
    emit projektGeaendert();
    zeigeImDock();

    // the old project's sheets and figures go at once: none of them may
    // stand under the new project while its sheets are read
    blaetter_.clear();
    blattIds_.clear();
    bereiche_.clear();
    if (!schlagwoerter_.isEmpty()) {
        schlagwoerter_.clear();
        emit schlagwoerterGeaendert();
    }
    koepfe_.clear();
    for (Blattstand* s : std::as_const(staende_)) s->deleteLater();
    staende_.clear();
    nachzug_.clear();
    gliederung_.clear();
    if (!zeilen_.empty()) {
        zeilen_.clear();
        emit zeilenGeaendert();
    }
    einschuebe_.clear();
    verweisluecken_.clear();
    randnummern_.clear();
    zaehlungen_.clear();
    summen_.clear();
    ziele_.clear();
    aufbauAus_.clear();
    folge_.clear();
    gewaehlt_.reset();
    auswahl_.clear();
    emit blaetterGeaendert();
    emit gliederungGeaendert();
    emit einschuebeGeaendert();
    emit summenGeaendert();
    emit gewaehltGeaendert();
    emit auswahlGeaendert();

    lauf_ = Laufstand{};
    belegt_.clear();
    laufFolge_.clear();
    aufgeloest_.clear();
    verzeichnis_.reset();
    gelaufen_ = false;
    emit belegeGesetzt();
    ++gewuenscht_;
    setzeVerzeichnis(false, false);
    // the writing day, the filter and the find start afresh with each project
    schreibtag_.reset();
    if (tagesstand_) {
        tagesstand_.reset();
        emit tagesstandGeaendert();
    }
    tageszielGesagt_.clear();
    setzeBlattfilter(LesewerftKern::Blattfilter{});
    suche(QString());

    QPointer<Schreibtisch> selbst(this);
    lade([selbst, neu, wieder](bool) {
        if (!selbst) return;
        Schreibtisch& t = *selbst;
        if (t.projektId() != (neu ? neu->id : QString())) return;
        t.zu_.clear();
        for (const Bereich& b : t.bereiche_)
            if (!b.arbeit) t.zu_.insert(b.id);
        t.zu_.insert(QStringLiteral("material"));
        std::optional<QString> wahl;
        if (neu) {
            const auto it = t.gemerkt_.constFind(neu->id);
            if (it != t.gemerkt_.constEnd()) wahl = *it;
        }
        std::optional<Wiederlage> gefunden;
        if (wieder && neu) {
            Wiedereinstieg w;
            w.projektId = neu->id;
            w.werkstatt = QStringLiteral("schreiben");
            w.textblattId = wieder->textblattId;
            w.stelle = wieder->stelle.value_or(0);
            w.rollstand = wieder->rollstand.value_or(0);
            gefunden = w.aufgeloest(*neu, t.blattIds_, {});
            if (gefunden) wahl = gefunden->textblattId;
        }
        if (!t.startblattGenommen_ && Probehaken::aktiv()) {
            t.startblattGenommen_ = true;
            if (const auto n = Probehaken::starttextblatt(); n && *n >= 1 && *n <= qint64(t.blaetter_.size()))
                wahl = t.blaetter_[std::size_t(*n - 1)].id;
        }
        t.waehleGueltig(wahl);
        if (const auto o = t.ort(t.gewaehlt_); o && t.zu_.remove(*o)) t.bereinigeAuswahl();
        if (gefunden && wieder->textblattId && t.gewaehlt_ == wieder->textblattId &&
            !t.ungeladen_.contains(*wieder->textblattId)) {
            if (const Textblatt* b = t.finde(*wieder->textblattId))
                if (Feldzugang* f = t.feld(*b)) f->setzeWiederlage(Feldzugang::Feldlage{gefunden->stelle, gefunden->rollstand});
        }
    });
}

void Schreibtisch::setzeNurLesen(bool nurLesen) {
    if (nurLesen == nurLesen_) return;
    nurLesen_ = nurLesen;
    for (Feldzugang* f : steuerung_->alle()) f->setzeBearbeitbar(!nurLesen_);
    emit nurLesenGeaendert();
}

void Schreibtisch::ich(std::function<void(std::optional<Teammitglied>)> dann) {
    // the system user's full name: the GECOS field up to its first comma
    QString name;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_gecos)
        name = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    if (Probehaken::aktiv()) name = QStringLiteral("Alex Beispiel");
    if (name.isEmpty()) name = QStringLiteral("Ich");
    Bibliothek* bib = &bibliothek_;
    auto ergebnis = std::make_shared<std::optional<Teammitglied>>();
    auto satz = std::make_shared<std::optional<QString>>();
    imBibliotheksfaden(
        [bib, name, ergebnis, satz] {
            try {
                *ergebnis = bib->ich();
                if (!*ergebnis) *ergebnis = bib->setzeIch(name);
            } catch (const Kernfehler& f) {
                *satz = f.meldung();
            } catch (const std::exception&) {
                *satz = QStringLiteral("Die Bibliothek ließ sich nicht lesen.");
            }
        },
        [this, ergebnis, satz, dann] {
            if (*satz) fehler(**satz);
            if (dann) dann(*satz ? std::nullopt : *ergebnis);
        });
}

QString Schreibtisch::titel(const QString& blatt) const {
    for (const auto& z : gliederung_)
        if (qtext(z.blatt) == blatt) return qtext(z.titel);
    return QStringLiteral("Blatt");
}

Rechenkern::Blattkopf Schreibtisch::kopf(const Textblatt& blatt, const Rechenkern::Blattbaum& baum) {
    Rechenkern::Blattkopf k;
    k.id = utf8(blatt.id);
    k.bereich = utf8(blatt.bereichId.value_or(QString()));
    k.lage = utf8(Lagen::rawValue(blatt.lage));
    k.material = blatt.material;
    k.ohneNummer = blatt.ohneNummer;
    k.stufe = baum.stufe;
    k.ueberschriften = baum.ueberschriften;
    k.anfang = baum.anfang;
    k.ausschnitt = baum.ausschnitt;
    k.woerter = baum.woerter;
    return k;
}

// ---- Loading

struct Schreibtisch::Ladeergebnis {
    bool ok = false;
    std::vector<Textblatt> blaetter;
    std::vector<Bereich> bereiche;
    QHash<QString, QStringList> schlagwoerter;
    QHash<QString, Schlagwortfarbe> farben;
    std::optional<QString> farbfehler;
    // heads of the sheets whose Markdown the desk had not read yet
    QHash<QString, Kopf> koepfe;
    QHash<QString, std::vector<Rechenkern::Beleg>> belege;
    QString tag;
    QHash<QString, qint64> anfang;
};

void Schreibtisch::lade(std::function<void(bool)> dann) {
    ziehNach();
    const quint64 nummer = ++ladung_;
    // what the library thread needs, copied
    QHash<QString, QString> bekannt;
    for (auto it = koepfe_.cbegin(); it != koepfe_.cend(); ++it) bekannt.insert(it.key(), it->aus);
    const std::optional<QString> projekt = projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt;
    const QString tag = heute();
    QSet<QString> schonAnfang;
    if (tag == anfangTag_)
        for (auto it = anfang_.cbegin(); it != anfang_.cend(); ++it) schonAnfang.insert(it.key());
    Bibliothek* bib = &bibliothek_;
    auto e = std::make_shared<Ladeergebnis>();
    e->tag = tag;
    imBibliotheksfaden(
        [bib, projekt, bekannt, schonAnfang, e] {
            try {
                if (projekt) {
                    e->blaetter = bib->blaetter(*projekt);
                    e->bereiche = bib->bereiche(*projekt);
                    e->schlagwoerter = bib->blattschlagwoerter(*projekt);
                    e->farben = bib->farben();
                } else {
                    try {
                        e->farben = bib->farben();
                    } catch (const Kernfehler& f) {
                        e->farbfehler = f.meldung();
                    }
                }
            } catch (...) {
                return;
            }
            e->ok = true;
            for (const Textblatt& b : e->blaetter) {
                const auto it = bekannt.constFind(b.id);
                if (it != bekannt.constEnd() && *it == b.markdown) continue;
                const Rechenkern::Belegtext bt = Rechenkern::liesBelege(utf8(b.markdown));
                const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(bt.text);
                e->koepfe.insert(b.id, Kopf{b.markdown, kopf(b, baum), Rechenkern::zaehle(bt.text)});
                e->belege.insert(b.id, bt.belege);
            }
            for (const Bereich& b : e->bereiche) {
                if (schonAnfang.contains(b.id)) continue;
                try {
                    if (const auto n = bib->tagesanfang(b.id, e->tag)) e->anfang.insert(b.id, *n);
                } catch (...) {
                    // asked again at the next load
                }
            }
        },
        [this, e, nummer, projekt, dann] {
            if (projektId() != projekt.value_or(QString()) && (projekt || projekt_)) return;
            wendeLadung(e, nummer, dann);
        });
}

void Schreibtisch::wendeLadung(const std::shared_ptr<Ladeergebnis>& e, quint64, std::function<void(bool)> dann) {
    if (!e->ok) {
        ladenGescheitert_ = true;
        fehler(ladeSatz);
        emit geladen(false);
        if (dann) dann(false);
        return;
    }
    if (e->farbfehler) fehler(*e->farbfehler);
    ladenGescheitert_ = false;
    if (!ungeladen_.isEmpty()) {
        ungeladen_.clear();
        emit ungeladenGeaendert();
    }
    QHash<QString, Kopf> neu;
    for (const Textblatt& b : e->blaetter) {
        const auto alt = koepfe_.constFind(b.id);
        if (alt != koepfe_.constEnd() && (offen_.contains(b.id) || alt->aus == b.markdown)) {
            Kopf k = *alt;
            k.kopf.bereich = utf8(b.bereichId.value_or(QString()));
            k.kopf.lage = utf8(Lagen::rawValue(b.lage));
            k.kopf.material = b.material;
            k.kopf.ohneNummer = b.ohneNummer;
            neu.insert(b.id, k);
            continue;
        }
        const auto gelesen = e->koepfe.constFind(b.id);
        if (gelesen != e->koepfe.constEnd() && gelesen->aus == b.markdown) {
            Kopf k = *gelesen;
            k.kopf = kopf(b, Rechenkern::Blattbaum{});
            const Rechenkern::Blattkopf& g = gelesen->kopf;
            k.kopf.stufe = g.stufe;
            k.kopf.ueberschriften = g.ueberschriften;
            k.kopf.anfang = g.anfang;
            k.kopf.ausschnitt = g.ausschnitt;
            k.kopf.woerter = g.woerter;
            neu.insert(b.id, k);
            gelesen_.insert(b.id, {b.markdown, e->belege.value(b.id)});
            continue;
        }
        // the cache moved on between the request and now: read it here
        const Rechenkern::Belegtext bt = Rechenkern::liesBelege(utf8(b.markdown));
        neu.insert(b.id, Kopf{b.markdown, kopf(b, Rechenkern::liesBlatt(bt.text)), Rechenkern::zaehle(bt.text)});
    }
    koepfe_ = std::move(neu);
    for (auto it = staende_.begin(); it != staende_.end();) {
        if (koepfe_.contains(it.key())) {
            ++it;
        } else {
            it.value()->deleteLater();
            it = staende_.erase(it);
        }
    }
    if (e->blaetter != blaetter_) {
        blaetter_ = e->blaetter;
        blattIds_.clear();
        for (const Textblatt& b : blaetter_) blattIds_ << b.id;
        emit blaetterGeaendert();
    }
    if (e->bereiche != bereiche_) {
        bereiche_ = e->bereiche;
        emit blaetterGeaendert();
    }
    if (e->schlagwoerter != schlagwoerter_) {
        schlagwoerter_ = e->schlagwoerter;
        emit blaetterGeaendert();
        emit schlagwoerterGeaendert();
    }
    if (e->farben != farben_) {
        farben_ = e->farben;
        emit blaetterGeaendert();
    }
    bereinigeAuswahl();
    if (e->tag != anfangTag_) {
        anfang_.clear();
        anfangTag_ = e->tag;
    }
    for (auto it = e->anfang.cbegin(); it != e->anfang.cend(); ++it)
        if (!anfang_.contains(it.key())) anfang_.insert(it.key(), *it);
    rechneGliederung();
    rechneAufbau();
    rechneSummen();
    merkeSchreibtag();
    setzeBelegeNeu();
    // reloaded texts (a merge, an undo, a sync) count their hits anew
    if (suchwort_) zaehleTreffer();
    emit geladen(true);
    // what follows a load (selecting, making and showing a field) takes a
    // turn of its own, so that no single turn holds both
    if (dann) {
        QPointer<Schreibtisch> selbst(this);
        ++laufendeAuftraege_;
        QMetaObject::invokeMethod(
            this,
            [selbst, dann] {
                if (!selbst) return;
                --selbst->laufendeAuftraege_;
                dann(true);
            },
            Qt::QueuedConnection);
    }
}

Blattstand* Schreibtisch::stand(const QString& blatt) {
    auto it = staende_.find(blatt);
    if (it == staende_.end()) it = staende_.insert(blatt, new Blattstand(this));
    return *it;
}

void Schreibtisch::setzeStand(const QString& blatt, const Rechenkern::Blattkopf& k) {
    Blattstand* s = stand(blatt);
    bool leer = false;
    if (!k.ausschnitt.empty())
        leer = false;
    else if (k.stufe != 0 && !k.ueberschriften.empty())
        leer = true;
    else
        leer = qtext(k.anfang).trimmed().isEmpty();
    const int woerter = int(k.woerter) + int(belegzahl_.value(blatt).woerter);
    s->setze(woerter, qtext(k.ausschnitt), leer);
}

std::optional<Textblatt> Schreibtisch::gezeigtesBlatt() const {
    if (zeigtVerzeichnis_ || !gewaehlt_ || ungeladen_.contains(*gewaehlt_)) return std::nullopt;
    if (const Textblatt* b = finde(*gewaehlt_)) return *b;
    return std::nullopt;
}

LesewerftKern::Markensatz Schreibtisch::vorlaeufig(const Rechenkern::Beleg& beleg) const {
    Markensatz m;
    if (const auto ziel = verweisziel(beleg)) {
        const Verweiswort w = verweiswort(*ziel, einschuebe_, englisch());
        m.gesetzt = {Rechenkern::Textstueck{utf8(w.text), false, false}};
        m.verweis = true;
        if (!w.ziel) m.zeichen = Belegzeichen::ohneZiel;
        return m;
    }
    QStringList namen;
    bool einer = false;
    for (const auto& teil : beleg.teile) {
        const std::optional<QString> k = rueckrufe_.kurzname ? rueckrufe_.kurzname(qtext(teil.kennung)) : std::nullopt;
        if (k) {
            if (!m.kurzname) m.kurzname = *k;
            einer = true;
        }
        namen << k.value_or(QStringLiteral("…"));
    }
    if (!einer) return Markensatz{};
    m.gesetzt = {Rechenkern::Textstueck{utf8(QLatin1Char('(') + namen.join(QStringLiteral("; ")) + QLatin1Char(')')),
                                        false, false}};
    return m;
}

// ---- Fields and edits

std::vector<Rechenkern::Beleg> Schreibtisch::gelesenBelege(const Textblatt& b) {
    const auto it = gelesen_.constFind(b.id);
    if (it != gelesen_.constEnd() && it->first == b.markdown) return it->second;
    auto belege = Rechenkern::liesBelege(utf8(b.markdown)).belege;
    gelesen_.insert(b.id, {b.markdown, belege});
    return belege;
}

std::optional<std::vector<Markensatz>> Schreibtisch::passenderSatz(const QString& blatt,
                                                                  const std::vector<Rechenkern::Beleg>& belege) const {
    const auto folge = lauf_.markenfolge.constFind(blatt);
    const auto satz = lauf_.markensatz.constFind(blatt);
    if (folge == lauf_.markenfolge.constEnd() || satz == lauf_.markensatz.constEnd() || *folge != belege)
        return std::nullopt;
    return *satz;
}

Feldzugang* Schreibtisch::feld(const Textblatt& blatt) {
    Feldzugang::Anfang a;
    a.blatt = blatt.id;
    a.sprache = sprache();
    a.name = QStringLiteral("Blatt „") + titel(blatt.id) + QStringLiteral("“");
    const bool neu = !steuerung_->vorhandenes(blatt.id);
    if (neu) {
        // unsaved text goes in as it is, without a trip through Markdown
        if (const auto o = offen_.constFind(blatt.id); o != offen_.constEnd()) {
            a.text = o->text;
            a.belege = o->belege;
            a.markensatz = passenderSatz(blatt.id, o->belege);
        } else {
            a.markdown = blatt.markdown;
            a.markensatz = passenderSatz(blatt.id, gelesenBelege(blatt));
        }
    }
    Feldzugang* f = steuerung_->feld(std::move(a));
    if (!f) return nullptr;
    f->setzeBearbeitbar(!nurLesen_);
    QPointer<Schreibtisch> selbst(this);
    if (!f->beiAenderung)
        f->beiAenderung = [selbst](const QString& b, const QString& t, const Rechenkern::Blattbaum& baum,
                                   const std::vector<Rechenkern::Beleg>& belege) {
            if (selbst) selbst->geaendert(b, t, baum, belege);
        };
    if (!f->randnummer) {
        const QString id = blatt.id;
        f->randnummer = [selbst, id](const QString& zeile, int stelle) -> std::optional<QString> {
            if (!selbst) return std::nullopt;
            const auto it = selbst->randnummern_.constFind(id);
            if (it == selbst->randnummern_.constEnd()) return std::nullopt;
            return it->nummer(zeile, stelle);
        };
    }
    return f;
}

void Schreibtisch::geaendert(const QString& blatt, const QString& text, const Rechenkern::Blattbaum& baum,
                             const std::vector<Rechenkern::Beleg>& belege) {
    const Textblatt* b = finde(blatt);
    if (!b) return;
    if (b->bereichId) merkeAnfang({*b->bereichId});
    const std::uint64_t jetzt = jetztMs();
    auto it = offen_.find(blatt);
    if (it == offen_.end()) {
        offen_.insert(blatt, Offen{text, belege, jetzt, jetzt, 0, std::nullopt});
    } else {
        it->text = text;
        it->belege = belege;
        it->letzte = jetzt;
        // a save under way took an older text: this edit starts what is
        // unsaved after it
        if (it->imFlug > 0 && !it->ersteNach) it->ersteNach = jetzt;
    }
    zaehleTrefferIm(blatt);
    starteUhr();
    nachzug_.insert(blatt, Nachzug{text, baum, belege});
    if (nachzugsuhr_.isActive()) return;
    if (nachzugJe_ && jetzt < nachzugZuletzt_ + 100) {
        const int warte = int(nachzugZuletzt_ + 100 - jetzt);
        nachzugIn_ = warte;
        nachzugsuhr_.start(warte);
    } else {
        ziehNach();
    }
}

void Schreibtisch::ziehNach() {
    nachzugsuhr_.stop();
    nachzugIn_.reset();
    if (nachzug_.isEmpty()) return;
    nachzugZuletzt_ = jetztMs();
    nachzugJe_ = true;
    ++getippt_;
    emit getipptGeaendert();
    bool gliederungNeu = false;
    bool belegeNeu = false;
    for (auto it = nachzug_.cbegin(); it != nachzug_.cend(); ++it) {
        const Textblatt* b = finde(it.key());
        if (!b) continue;
        const Rechenkern::Blattkopf k = kopf(*b, it->baum);
        const auto alt = koepfe_.constFind(it.key());
        if (alt == koepfe_.constEnd() || !gleicheGliederung(alt->kopf, k)) gliederungNeu = true;
        koepfe_.insert(it.key(), Kopf{it->text, k, Rechenkern::zaehle(utf8(it->text))});
        setzeStand(it.key(), k);
        auto f = folge_.find(it.key());
        const std::vector<Rechenkern::Beleg> leer;
        if ((f == folge_.end() ? leer : *f) != it->belege) {
            folge_.insert(it.key(), it->belege);
            belegeNeu = true;
        }
    }
    if (belegeNeu) setzeBelegeNeu();
    nachzug_.clear();
    if (gliederungNeu) {
        rechneGliederung();
        rechneAufbau();
    } else {
        rechneEinschuebe();
    }
    rechneSummen();
}

void Schreibtisch::merkeAnfang(const QStringList& bereiche) {
    if (!gelaufen_) return;
    const QString heute = this->heute();
    if (heute != anfangTag_) {
        anfang_.clear();
        anfangTag_ = heute;
    }
    Bibliothek* bib = &bibliothek_;
    for (const QString& bereich : bereiche) {
        if (bereich.isEmpty() || anfang_.contains(bereich)) continue;
        const qint64 woerter = summen_.value(bereich).woerter;
        // taken at once so that the next edit asks nothing; the stored
        // first count of the day replaces it when it comes back
        anfang_.insert(bereich, woerter);
        auto gelesen = std::make_shared<std::optional<qint64>>();
        imBibliotheksfaden(
            [bib, bereich, heute, woerter, gelesen] {
                try {
                    bib->merkeTagesanfang(bereich, heute, woerter);
                } catch (...) {
                }
                try {
                    *gelesen = bib->tagesanfang(bereich, heute);
                } catch (...) {
                }
            },
            [this, bereich, heute, gelesen] {
                if (*gelesen && anfangTag_ == heute && anfang_.value(bereich) != **gelesen) {
                    anfang_.insert(bereich, **gelesen);
                    rechneSummen();
                }
            });
    }
}

void Schreibtisch::nachTextwechsel(const Blattwechsel& wechsel, std::function<void(bool)> dann) {
    QHash<QString, const Textblatt*> vorher, nachher;
    for (const Textblatt& b : wechsel.vorher) vorher.insert(b.id, &b);
    for (const Textblatt& b : wechsel.nachher) nachher.insert(b.id, &b);
    QSet<QString> geaenderte;
    auto pruefe = [&](const QString& id) {
        const Textblatt* a = vorher.value(id);
        const Textblatt* n = nachher.value(id);
        if (!a || !n || a->markdown != n->markdown || a->geloescht.has_value() != n->geloescht.has_value())
            geaenderte.insert(id);
    };
    for (const QString& id : vorher.keys()) pruefe(id);
    for (const QString& id : nachher.keys()) pruefe(id);
    for (const QString& id : std::as_const(geaenderte)) {
        steuerung_->vergiss(id);
        // the replaced text is the stored one now
        offen_.remove(id);
        koepfe_.remove(id);
    }
    QPointer<Schreibtisch> selbst(this);
    lade([selbst, geaenderte, dann](bool ok) {
        if (!selbst) return;
        if (ok) {
            for (const QString& id : geaenderte)
                if (const Textblatt* b = selbst->finde(id)) selbst->feld(*b);
        } else {
            selbst->ungeladen_.unite(geaenderte);
            emit selbst->ungeladenGeaendert();
        }
        if (dann) dann(ok);
    });
}

// ---- Selecting and showing

void Schreibtisch::setzeGewaehlt(const std::optional<QString>& blatt) {
    if (blatt == gewaehlt_) return;
    sichereAlles();
    merkeGesehen();
    gewaehlt_ = blatt;
    emit gewaehltGeaendert();
    emit pfadGeaendert();
    if (projekt_) {
        if (blatt)
            gemerkt_.insert(projekt_->id, *blatt);
        else
            gemerkt_.remove(projekt_->id);
    }
    if (const auto o = ort(blatt); o && zu_.remove(*o)) bereinigeAuswahl();
    if (!zeigtVerzeichnis_) {
        if (!blatt) {
            if (!auswahl_.isEmpty()) {
                auswahl_.clear();
                emit auswahlGeaendert();
            }
        } else if (!auswahl_.contains(*blatt)) {
            auswahl_ = {*blatt};
            emit auswahlGeaendert();
        }
    }
    bereinigeAuswahl();
    zeigeGewaehltesFeld();
}

void Schreibtisch::waehleGueltig(const std::optional<QString>& wunsch) {
    std::optional<QString> wahl;
    if (wunsch && finde(*wunsch))
        wahl = wunsch;
    else if (gewaehlt_ && finde(*gewaehlt_))
        wahl = gewaehlt_;
    else if (!blaetter_.empty())
        wahl = blaetter_.front().id;
    setzeGewaehlt(wahl);
}

void Schreibtisch::zeigeGewaehltesFeld() {
    if (!ladenGescheitert_) {
        zeigeFeldOhneLaden();
        return;
    }
    QPointer<Schreibtisch> selbst(this);
    lade([selbst](bool ok) {
        if (!selbst) return;
        if (ok && (!selbst->gewaehlt_ || !selbst->finde(*selbst->gewaehlt_))) {
            selbst->waehleGueltig(std::nullopt);
            return;
        }
        selbst->zeigeFeldOhneLaden();
    });
}

void Schreibtisch::zeigeFeldOhneLaden() {
    if (zeigtVerzeichnis_ || !gewaehlt_ || ungeladen_.contains(*gewaehlt_)) return;
    if (Feldzugang* g = steuerung_->gezeigt(); g && g->blatt() == *gewaehlt_) return;
    const Textblatt* b = finde(*gewaehlt_);
    if (!b) return;
    if (Feldzugang* f = feld(*b)) steuerung_->zeige(f, false);
}

std::optional<QString> Schreibtisch::ort(const std::optional<QString>& blatt) const {
    if (!blatt) return std::nullopt;
    const Textblatt* b = finde(*blatt);
    if (!b) return std::nullopt;
    if (b->lage == Lage::ablage) return QStringLiteral("material");
    return b->bereichId.value_or(QString());
}

bool Schreibtisch::angezeigt(const QString& blatt) const {
    if (!finde(blatt)) return false;
    if (const auto o = ort(blatt); o && zu_.contains(*o)) return false;
    if (!zeigtVerzeichnis_ && gewaehlt_ == blatt) return true;
    return passtZumFilter(blatt);
}

void Schreibtisch::oeffne(const QString& blatt) {
    if (!finde(blatt)) return;
    setzeVerzeichnis(false, false);
    if (gewaehlt_ == blatt) {
        sichereAlles();
        zeigeGewaehltesFeld();
    } else {
        setzeGewaehlt(blatt);
    }
}

void Schreibtisch::merkeGesehen() {
    if (!gewaehlt_) return;
    const QString blatt = *gewaehlt_;
    Bibliothek* bib = &bibliothek_;
    imBibliotheksfaden(
        [bib, blatt] {
            try {
                bib->merkeGesehen(blatt);
            } catch (...) {
                // a seen mark that could not be kept is asked again next time
            }
        },
        {});
    // removing the sheet from the set of sheets with new text of others
    // belongs to the authorship marks, which are not kept by this desk yet
}

void Schreibtisch::zeigeImDock() {
    if (!rueckrufe_.zeigeImDock) return;
    if (!projekt_) {
        rueckrufe_.zeigeImDock(std::nullopt);
        return;
    }
    const QString projekt = projekt_->id;
    Bibliothek* bib = &bibliothek_;
    auto anzahl = std::make_shared<std::optional<int>>();
    imBibliotheksfaden(
        [bib, projekt, anzahl] {
            try {
                *anzahl = int(bib->offeneFuerMich(projekt).size());
            } catch (...) {
            }
        },
        [this, projekt, anzahl] {
            if (projektId() != projekt) return;
            rueckrufe_.zeigeImDock(*anzahl && **anzahl > 0 ? *anzahl : std::nullopt);
        });
}

Schreibtisch::Stelle Schreibtisch::wiedereinstieg(bool genau) const {
    if (!gewaehlt_) return Stelle{};
    Feldzugang* f = steuerung_->vorhandenes(*gewaehlt_);
    if (!f) return Stelle{gewaehlt_, 0, 0.0};
    if (const auto w = f->wiederlage()) return Stelle{gewaehlt_, w->stelle, w->rollstand};
    return Stelle{gewaehlt_, f->auswahl().first, genau ? f->genauerRollstand() : f->rollstand()};
}

void Schreibtisch::zeigeZahlImStarter(std::optional<int> anzahl) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    const QString app = Probehaken::aktiv() ? QStringLiteral("application://app.lesewerftProbe.desktop")
                                            : QStringLiteral("application://app.lesewerft.desktop");
    QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/app/lesewerft/starter"),
                                                QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                QStringLiteral("Update"));
    QVariantMap werte;
    werte.insert(QStringLiteral("count"), qint64(anzahl.value_or(0)));
    werte.insert(QStringLiteral("count-visible"), anzahl.has_value() && *anzahl > 0);
    m << app << werte;
    bus.send(m);
}

namespace {
QVariant schreibtischJaNein(const std::optional<bool>& wert) { return wert ? QVariant(*wert) : QVariant(); }
std::optional<bool> schreibtischJaNein(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull()) return std::nullopt;
    return wert.toBool();
}
}  // namespace

QVariantMap Schreibtisch::blattfilterFuerAnsicht() const {
    QStringList woerter(blattfilter_.schlagwoerter.begin(), blattfilter_.schlagwoerter.end());
    return {{QStringLiteral("schlagwoerter"), woerter},
            {QStringLiteral("belege"), schreibtischJaNein(blattfilter_.belege)},
            {QStringLiteral("ziel"), schreibtischJaNein(blattfilter_.ziel)},
            {QStringLiteral("material"), schreibtischJaNein(blattfilter_.material)},
            {QStringLiteral("leer"), blattfilter_.leer},
            {QStringLiteral("facetten"), blattfilter_.facetten()}};
}

void Schreibtisch::setzeBlattfilterAusAnsicht(const QVariantMap& m) {
    LesewerftKern::Blattfilter f;
    for (const QString& w : m.value(QStringLiteral("schlagwoerter")).toStringList()) f.schlagwoerter.insert(w);
    f.belege = schreibtischJaNein(m.value(QStringLiteral("belege")));
    f.ziel = schreibtischJaNein(m.value(QStringLiteral("ziel")));
    f.material = schreibtischJaNein(m.value(QStringLiteral("material")));
    f.leer = m.value(QStringLiteral("leer")).toBool();
    setzeBlattfilter(f);
}

QVariantMap Schreibtisch::schlagwoerterFuerAnsicht() const {
    QVariantMap m;
    for (auto it = schlagwoerter_.cbegin(); it != schlagwoerter_.cend(); ++it) m.insert(it.key(), it.value());
    return m;
}

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/Blattbilder.hpp"

#include "Arbeitsplatz/Gesetzestisch.hpp"
#include "Arbeitsplatz/Leinwandtisch.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Arbeitsplatz/Studientisch.hpp"
#include "Arbeitsplatz/Uebersichtsdaten.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/Kurzlabel.hpp"

#include <QCoreApplication>
#include <QDate>

using namespace LesewerftKern;

Arbeitsplatz::Arbeitsplatz(std::shared_ptr<Bibliothek> bibliothek, QObject* eltern)
    : QObject(eltern), bibliothek_(std::move(bibliothek)), stile_(Stil::mitgeliefert()) {
    // the writing field finds the figures of figure lines here
    if (bibliothek_) Blattbilder::setzeOrdner(bibliothek_->abbildungen());
    faden_.setMaxThreadCount(1);
    faden_.setExpiryTimeout(-1);
    struct Anfang {
        std::vector<Stil> stile;
        std::optional<std::exception_ptr> stilfehler;
        std::optional<std::vector<Projekt>> projekte;
        std::optional<std::exception_ptr> projektfehler;
    };
    auto bib = bibliothek_;
    imHintergrund(
        [bib] {
            Anfang a;
            a.stile = Stil::mitgeliefert();
            try {
                for (Stil& s : bib->eigeneStile()) a.stile.push_back(std::move(s));
            } catch (...) {
                a.stile = Stil::mitgeliefert();
                a.stilfehler = std::current_exception();
            }
            try {
                a.projekte = bib->projekte();
            } catch (...) {
                a.projektfehler = std::current_exception();
            }
            return a;
        },
        [this](std::variant<Anfang, std::exception_ptr> e) {
            Anfang a = std::holds_alternative<Anfang>(e) ? std::get<Anfang>(std::move(e)) : Anfang{};
            baueAuf(a.stile, a.stilfehler, a.projekte, a.projektfehler);
        });
    // The appraisal forms: the built-in ones and those in the library folder.
    liesBoegen();
}

Arbeitsplatz::Zeiten& Arbeitsplatz::zeiten() {
    static Zeiten z;
    return z;
}

Arbeitsplatz::~Arbeitsplatz() {
    // Work that already runs finishes; its result is dropped with this object.
    faden_.clear();
    faden_.waitForDone();
    rechnen_.clear();
    rechnen_.waitForDone();
    // A recognition that runs stops at its next check; its result is dropped.
    erkennungAbbruch_->store(true);
    erkennen_.waitForDone();
}

void Arbeitsplatz::baueAuf(const std::vector<Stil>& stile, std::optional<std::exception_ptr> stilfehler,
                           std::optional<std::vector<Projekt>> projekte, std::optional<std::exception_ptr> fehler) {
    setzeStile(stile);
    if (stilfehler) meldeFehler(*stilfehler);
    std::optional<QString> start;
    if (projekte) {
        setzeProjekte(*projekte);
        const QString art = Vorgaben::text(QStringLiteral("startProjekt"), QStringLiteral("letztes"));
        std::optional<QString> gewollt;
        if (art != QLatin1String("neuestes")) {
            const QString letztes = Vorgaben::text(QStringLiteral("letztesProjekt"), QString());
            if (!letztes.isEmpty()) gewollt = letztes;
        }
        for (const Projekt& p : projekte_)
            if (gewollt && p.id == *gewollt) start = p.id;
        if (!start && !projekte_.empty()) start = projekte_.front().id;
    } else if (fehler) {
        meldeFehler(*fehler);
    }
    if (start) {
        setzeGewaehltesProjekt(start);
    } else {
        // Nothing to select: the switch is done here, once.
        neuLaden(
            [this] {
                nachDemWechsel();
                aufgebaut_ = true;
                emit aufgebaut();
            },
            true);
    }
}

void Arbeitsplatz::nachDemWechsel() {
    std::optional<Schreibtisch::Stelle> stelle;
    if (wiedereinstieg_)
        stelle = Schreibtisch::Stelle{wiedereinstieg_->textblattId, wiedereinstieg_->stelle, wiedereinstieg_->rollstand};
    schreibtisch()->wechsle(projekt(), stelle);
    leinwandtisch()->wechsle(gewaehltesProjekt_);
    studientisch()->wechsle(gewaehltesProjekt_);
    gesetzestisch()->wechsle(gewaehltesProjekt_);
    uebersicht()->rechneJetzt();
}

void Arbeitsplatz::meldeFehler(std::exception_ptr fehler) {
    if (fehler) setzeFehler(meldung(fehler));
}

void Arbeitsplatz::beginne() {
    if (laufend_++ == 0) emit beschaeftigtGeaendert();
}

void Arbeitsplatz::ende() {
    if (--laufend_ == 0) emit beschaeftigtGeaendert();
}

void Arbeitsplatz::mitBibliothek(std::function<void(Bibliothek&)> arbeit, std::function<void()> dann) {
    auto bib = bibliothek_;
    imHintergrund([bib, arbeit] { arbeit(*bib); },
                  [this, dann](std::exception_ptr fehler) {
                      if (fehler) {
                          meldeFehler(fehler);
                          return;
                      }
                      if (dann) dann();
                  });
}

std::optional<Projekt> Arbeitsplatz::projekt() const {
    if (!gewaehltesProjekt_) return std::nullopt;
    for (const Projekt& p : projekte_)
        if (p.id == *gewaehltesProjekt_) return p;
    return std::nullopt;
}

void Arbeitsplatz::setzeProjekte(std::vector<Projekt> projekte) {
    if (projekte == projekte_) return;
    const auto vorher = projekt();
    projekte_ = std::move(projekte);
    emit projekteGeaendert();
    if (projekt() != vorher) {
        emit projektGeaendert();
        emit stilGeaendert();
    }
}

// ---- Desks

Schreibtisch* Arbeitsplatz::schreibtisch() {
    if (!schreibtisch_) {
        QPointer<Arbeitsplatz> selbst(this);
        Schreibtisch::Rueckrufe r;
        r.zeige = [selbst](const QString& text) {
            if (selbst) selbst->zeige(Hinweis{text, {}, {}, {}, {}, {}}, false);
        };
        // a desk notice with "Widerrufen" goes on the undo stack like any other
        r.hinweis = [selbst](const Schreibhinweis& h) {
            if (!selbst) return;
            Hinweis neu{h.text, {}, {}, h.projekt, h.aktion, {}};
            if (h.knopf) neu.handlung = Hinweis::Handlung{*h.knopf, h.tun};
            selbst->zeige(std::move(neu), false);
        };
        r.aufNummernstil = [selbst]() -> std::optional<QString> {
            if (!selbst) return std::nullopt;
            std::optional<LesewerftKern::Projekt> p = selbst->projekt();
            if (!p || selbst->stil().nummeriert) return std::nullopt;
            for (const Stil& s : Stil::mitgeliefert()) {
                if (!s.nummeriert) continue;
                if (p->zitierstil != s.kennung) {
                    p->zitierstil = s.kennung;
                    selbst->speichere(*p);
                }
                return s.titel;
            }
            return std::nullopt;
        };
        r.fehler = [selbst](const QString& satz) {
            if (selbst) selbst->setzeFehler(satz);
        };
        r.schlagwoerterGeaendert = [selbst] {
            if (!selbst) return;
            auto bib = selbst->bibliothek_;
            selbst->imHintergrund([bib] { return bib->alleSchlagwoerter(); },
                                  [selbst](std::variant<QStringList, std::exception_ptr> e) {
                                      if (!selbst) return;
                                      if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                                          selbst->meldeFehler(*f);
                                          return;
                                      }
                                      auto liste = std::get<QStringList>(std::move(e));
                                      if (liste == selbst->alleSchlagwoerter_) return;
                                      selbst->alleSchlagwoerter_ = liste;
                                      emit selbst->alleSchlagwoerterGeaendert();
                                  });
        };
        r.stilCsl = [selbst]() -> QString {
            if (!selbst) throw Dateifehler(Dateifehler::fileNoSuchFile);
            return selbst->stilCsl(selbst->stil());
        };
        r.kurzname = [selbst](const QString& quelle) -> std::optional<QString> {
            if (!selbst) return std::nullopt;
            return selbst->kurzname(quelle);
        };
        // the desk's library work joins the ordered library thread, so
        // that a task given after "save everything" runs after the saves
        r.imHintergrund = [selbst](std::function<void()> arbeit, std::function<void()> dann) {
            if (!selbst) return;
            selbst->imHintergrund(std::move(arbeit), [dann = std::move(dann)](std::exception_ptr) {
                if (dann) dann();
            });
        };
        r.rechne = [selbst](std::function<void()> arbeit, std::function<void()> dann) {
            if (!selbst) return;
            QPointer<Arbeitsplatz> ziel = selbst;
            selbst->rechnen_.start([arbeit = std::move(arbeit), dann = std::move(dann), ziel]() mutable {
                try {
                    arbeit();
                } catch (...) {
                }
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [dann = std::move(dann), ziel] {
                        if (ziel && dann) dann();
                    },
                    Qt::QueuedConnection);
            });
        };
        r.zeigeImDock = [](std::optional<int> anzahl) { Schreibtisch::zeigeZahlImStarter(anzahl); };
        // the workspace is busy while the citations of the work are set
        r.laufBeschaeftigt = [selbst](bool an) {
            if (!selbst) return;
            if (an)
                selbst->beginne();
            else
                selbst->ende();
        };
        schreibtisch_ = new Schreibtisch(*bibliothek_, std::move(r), this);
    }
    return schreibtisch_;
}

std::optional<QString> Arbeitsplatz::kurzname(const QString& quelle) const {
    const auto it = anzeigen_.constFind(quelle);
    if (it == anzeigen_.constEnd()) return std::nullopt;
    return LesewerftKern::kurz(*it);
}

Suchtisch* Arbeitsplatz::suchtisch() {
    if (!suchtisch_) {
        suchtisch_ = new Suchtisch(this);
        connect(suchtisch_, &Suchtisch::suchenGeaendert, this, &Arbeitsplatz::suchenGeaendert);
        suchtisch_->lade();
    }
    return suchtisch_;
}

Leinwandtisch* Arbeitsplatz::leinwandtisch() {
    if (!leinwandtisch_) leinwandtisch_ = new Leinwandtisch(this);
    return leinwandtisch_;
}

Studientisch* Arbeitsplatz::studientisch() {
    if (!studientisch_) studientisch_ = new Studientisch(this);
    return studientisch_;
}

Gesetzestisch* Arbeitsplatz::gesetzestisch() {
    if (!gesetzestisch_) gesetzestisch_ = new Gesetzestisch(this);
    return gesetzestisch_;
}

Uebersichtsdaten* Arbeitsplatz::uebersicht() {
    if (!uebersicht_) uebersicht_ = new Uebersichtsdaten(this);
    return uebersicht_;
}

// ---- For the views

QVariantMap Arbeitsplatz::projektKarte(const Projekt& p) {
    auto opt = [](const auto& o) -> QVariant { return o ? QVariant::fromValue(*o) : QVariant(); };
    const QDate heute = QDate::currentDate();
    QVariantMap m{{QStringLiteral("id"), p.id},
                  {QStringLiteral("titel"), p.titel},
                  {QStringLiteral("typ"), p.typ},
                  {QStringLiteral("frage"), p.frage},
                  {QStringLiteral("hochschule"), opt(p.hochschule)},
                  {QStringLiteral("zitierstil"), p.zitierstil},
                  {QStringLiteral("abgabe"), opt(p.abgabe)},
                  {QStringLiteral("kiRegel"), p.kiRegel},
                  {QStringLiteral("erstellt"), p.erstellt},
                  {QStringLiteral("werkstaetten"), opt(p.werkstaetten)},
                  {QStringLiteral("hinweise"), p.hinweise},
                  {QStringLiteral("sprache"), p.sprache},
                  {QStringLiteral("tagesziel"), p.tagesziel ? QVariant(qlonglong(*p.tagesziel)) : QVariant()},
                  {QStringLiteral("fach"), p.fach},
                  {QStringLiteral("datenbanken"), p.datenbanken},
                  {QStringLiteral("unabhaengig"), p.unabhaengig},
                  {QStringLiteral("istThemenfeld"), p.istThemenfeld()}};
    m.insert(QStringLiteral("fristzeile"), opt(fristzeile(p, heute)));
    m.insert(QStringLiteral("tageBisAbgabe"), opt(tageBisAbgabe(p, heute)));
    return m;
}

QVariantList Arbeitsplatz::projekteFuerAnsicht() const {
    QVariantList liste;
    liste.reserve(qsizetype(projekte_.size()));
    for (const Projekt& p : projekte_) liste << projektKarte(p);
    return liste;
}

QVariantMap Arbeitsplatz::projektFuerAnsicht() const {
    const auto p = projekt();
    return p ? projektKarte(*p) : QVariantMap();
}

void Arbeitsplatz::setzeGewaehltesProjektText(const QString& id) {
    setzeGewaehltesProjekt(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void Arbeitsplatz::setzeFehlerText(const QString& satz) {
    setzeFehler(satz.isEmpty() ? std::nullopt : std::optional<QString>(satz));
}

static QVariantMap eintragKarte(const Eintragung& e, const QHash<QString, Rechenkern::Anzeige>& anzeigen) {
    QVariantMap m{{QStringLiteral("id"), e.quelle.id},
                  {QStringLiteral("sichtung"), e.sichtung ? Sichtungen::rawValue(*e.sichtung) : QString()},
                  {QStringLiteral("grund"), e.grund.value_or(QString())},
                  {QStringLiteral("notiz"), e.quelle.notiz},
                  {QStringLiteral("hinzugefuegt"), e.quelle.hinzugefuegt}};
    const auto it = anzeigen.constFind(e.quelle.id);
    if (it != anzeigen.constEnd()) {
        m.insert(QStringLiteral("titel"), QString::fromStdString(it->titel));
        m.insert(QStringLiteral("autoren"), QString::fromStdString(it->autoren));
        m.insert(QStringLiteral("jahr"), QString::fromStdString(it->jahr));
        m.insert(QStringLiteral("erschienenIn"), QString::fromStdString(it->erschienenIn));
    }
    return m;
}

QVariantList Arbeitsplatz::eintraegeFuerAnsicht() const {
    QVariantList liste;
    liste.reserve(qsizetype(eintraege_.size()));
    for (const Eintragung& e : eintraege_) liste << eintragKarte(e, anzeigen_);
    return liste;
}

QVariantList Arbeitsplatz::papierkorbFuerAnsicht() const {
    QVariantList liste;
    for (const Eintragung& e : papierkorb_) liste << eintragKarte(e, anzeigen_);
    return liste;
}

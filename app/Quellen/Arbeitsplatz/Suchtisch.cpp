#include "Arbeitsplatz/Suchtisch.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Netzumfeld.hpp"
#include "Dienste/Probehaken.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <limits>

using namespace LesewerftKern;

namespace {

std::uint32_t suchtischU32(std::int64_t n) {
    if (n < 0) return 0;
    if (n > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(n);
}

std::optional<std::string> suchtischTag(const std::optional<QDateTime>& t, const QTimeZone& zone) {
    if (!t || !t->isValid()) return std::nullopt;
    return ortstag(*t, zone).toStdString();
}

// The live desks, told on the interface thread that the counts changed.
QList<QPointer<Suchtisch>>& suchtischListe() {
    static QList<QPointer<Suchtisch>> liste;
    return liste;
}

}  // namespace

// ---- Status lines

Suchstand Suchstand::neu() {
    static const Suchstand s{QString::fromStdString(Rechenkern::suchstand(0, std::nullopt, std::nullopt, 0)), QString()};
    return s;
}

Suchstand Suchstand::fuer(const Suche& suche, const std::optional<Nachsehauftrag>& auftrag, const QTimeZone& zone) {
    Suchstand s;
    s.zeile = QString::fromStdString(Rechenkern::suchstand(suchtischU32(suche.fassungen),
                                                           suchtischTag(suche.zuletztUebernommen, zone),
                                                           suchtischTag(suche.nachgesehen, zone),
                                                           suchtischU32(suche.neueTreffer)));
    if (!suche.zuletztUebernommen) return s;
    std::vector<std::string> dienste;
    std::int64_t fassung = suche.fassungen;
    if (auftrag) {
        fassung = auftrag->fassung.nummer;
        for (const auto& d : auftrag->dienste) dienste.push_back(d.rawValue.toStdString());
    }
    s.hilfe = QString::fromStdString(Rechenkern::sucheNachsehenHilfe(suchtischU32(fassung), dienste));
    return s;
}

QHash<QString, Suchstand> Suchstand::je(const std::vector<Suche>& suchen, Bibliothek& bibliothek,
                                        const QTimeZone& zone) {
    QHash<QString, Suchstand> je;
    for (const auto& s : suchen) {
        std::optional<Nachsehauftrag> auftrag;
        if (s.zuletztUebernommen) {
            try {
                auftrag = bibliothek.nachsehauftrag(s.id);
            } catch (...) {
                auftrag.reset();
            }
        }
        je.insert(s.id, fuer(s, auftrag, zone));
    }
    return je;
}

QString handsuchsatz(const Handsuche& h, const QTimeZone& zone) {
    const std::string tag = h.am.isValid() ? ortstag(h.am, zone).toStdString() : std::string();
    return QString::fromStdString(Rechenkern::handsuchezeile(tag, suchtischU32(h.quellen)));
}

// ---- The desk

struct Suchtisch::Ladung {
    std::optional<QString> projekt;
    std::vector<Suche> suchen;
    std::optional<QHash<QString, Suchstand>> staende;
    std::vector<Handsuche> handsuchen;
    QHash<QString, QString> saetze;
};

Suchtisch::Suchtisch(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz), ap_(arbeitsplatz) {
    suchtischListe().append(QPointer<Suchtisch>(this));
    if (!ap_) return;
    connect(ap_, &Arbeitsplatz::geladen, this, [this] { lade(); });
    connect(ap_, &Arbeitsplatz::gewaehltesProjektGeaendert, this, [this] {
        if (ap_->gewaehltesProjekt() == projekt_) return;
        // Another project: nothing of the old one stays on screen meanwhile.
        projekt_ = ap_->gewaehltesProjekt();
        setzeSuchen({});
        suchstaende_.clear();
        staendeVon_.clear();
        handsuchen_.clear();
        handsuchsaetze_.clear();
        geladen_ = false;
        emit handsuchenGeaendert();
        lade();
    });
}

Suchtisch::~Suchtisch() {
    suchtischListe().removeAll(QPointer<Suchtisch>(this));
    suchtischListe().removeAll(QPointer<Suchtisch>());
}

QThreadPool& Suchtisch::netzfaden() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}

Suchzahlen& Suchtisch::suchzahlen() {
    // The store calls back on the worker that changed it; the desks hear it
    // on the interface thread.
    static Suchzahlen zahlen([] {
        if (!qApp) return;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                for (const auto& t : suchtischListe())
                    if (t) emit t->zahlenGeaendert();
            },
            Qt::QueuedConnection);
    });
    return zahlen;
}

const Suche* Suchtisch::suche(const QString& id) const {
    for (const auto& s : suchen_)
        if (s.id == id) return &s;
    return nullptr;
}

bool Suchtisch::prueftVonSelbst(const QString& suche) const {
    if (!ap_ || !ap_->gewaehltesProjekt()) return false;
    const auto it = vonSelbstPrueft_.constFind(*ap_->gewaehltesProjekt());
    return it != vonSelbstPrueft_.constEnd() && *it == suche;
}

void Suchtisch::setzeVonSelbstPrueft(const QString& projekt, const std::optional<QString>& suche) {
    const bool geaendert = suche ? vonSelbstPrueft_.value(projekt) != *suche : vonSelbstPrueft_.contains(projekt);
    if (!geaendert) return;
    if (suche) vonSelbstPrueft_.insert(projekt, *suche);
    else vonSelbstPrueft_.remove(projekt);
    emit vonSelbstGeaendert();
}

void Suchtisch::setzeSuchen(std::vector<Suche> neu) {
    if (neu == suchen_) return;
    suchen_ = std::move(neu);
    emit suchenGeaendert();
}

void Suchtisch::lade(std::function<void()> dann) {
    if (!ap_) return;
    const std::optional<QString> projekt = ap_->gewaehltesProjekt();
    projekt_ = projekt;
    const std::uint64_t stand = aenderungen_;
    const std::vector<Suche> vorher = staendeVon_;
    Bibliothek* b = &ap_->bibliothek();
    QPointer<Suchtisch> selbst(this);
    ap_->imHintergrund(
        [b, projekt, vorher]() -> Ladung {
            Ladung l;
            l.projekt = projekt;
            if (!projekt) return l;
            const QTimeZone zone = QTimeZone::systemTimeZone();
            l.suchen = b->suchen(*projekt);
            // The status lines are built again only for another list.
            if (l.suchen != vorher) l.staende = Suchstand::je(l.suchen, *b, zone);
            l.handsuchen = b->handsuchen(*projekt);
            for (const auto& h : l.handsuchen) l.saetze.insert(h.id, handsuchsatz(h, zone));
            return l;
        },
        [selbst, stand, dann](std::variant<Ladung, std::exception_ptr> e) {
            if (!selbst) return;
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                if (selbst->ap_) selbst->ap_->setzeFehler(meldung(*f));
                return;
            }
            selbst->wendeAn(std::get<Ladung>(std::move(e)), stand);
            if (dann) dann();
        });
}

void Suchtisch::wendeAn(Ladung&& l, std::uint64_t stand) {
    if (!ap_ || l.projekt != ap_->gewaehltesProjekt()) return;
    std::vector<Suche> neu = std::move(l.suchen);
    if (l.staende) {
        staendeVon_ = neu;
        suchstaende_ = std::move(*l.staende);
    }
    // A search edited after this read was queued keeps its value in memory:
    // its write is still on the way.
    if (stand != aenderungen_) {
        for (auto& s : neu) {
            const auto it = zuletztGeaendert_.constFind(s.id);
            if (it == zuletztGeaendert_.constEnd() || *it <= stand) continue;
            if (const Suche* jetzt = suche(s.id)) s = *jetzt;
        }
    }
    geladen_ = true;
    const bool warLeer = suchen_.empty() && neu.empty();
    setzeSuchen(std::move(neu));
    if (warLeer) emit suchenGeaendert();
    if (l.handsuchen != handsuchen_ || l.saetze != handsuchsaetze_) {
        handsuchen_ = std::move(l.handsuchen);
        handsuchsaetze_ = std::move(l.saetze);
        emit handsuchenGeaendert();
    }
}

bool Suchtisch::aendere(const QString& id, const std::function<void(Suche&)>& aenderung) {
    if (!ap_) return false;
    auto it = std::find_if(suchen_.begin(), suchen_.end(), [&](const Suche& s) { return s.id == id; });
    if (it == suchen_.end()) return false;
    Suche kopie = *it;
    aenderung(kopie);
    if (kopie.titel.trimmed().isEmpty()) kopie.titel = it->titel;
    if (kopie == *it) return false;
    if (!ap_->darfAendern()) return false;
    kopie.geaendert = QDateTime::currentDateTimeUtc();
    suchen_.erase(it);
    suchen_.insert(suchen_.begin(), kopie);
    zuletztGeaendert_.insert(id, ++aenderungen_);
    emit suchenGeaendert();

    Bibliothek* b = &ap_->bibliothek();
    QPointer<Suchtisch> selbst(this);
    const auto strategie = kopie.strategie;
    const auto titel = kopie.titel;
    const auto dienste = kopie.dienste;
    ap_->imHintergrund([b, strategie, titel, dienste, id] { b->sichere(strategie, titel, dienste, id); },
                       [selbst, id](std::exception_ptr f) {
                           if (!selbst || !f) return;
                           if (selbst->ap_) selbst->ap_->setzeFehler(meldung(f));
                           // The stored value wins: later edits start from it.
                           selbst->zuletztGeaendert_.remove(id);
                           selbst->lade([selbst, id] {
                               if (selbst) emit selbst->sucheNeuGeladen(id);
                           });
                       });
    return true;
}

void Suchtisch::entferne(const Begriffsort& ort, const QString& id, std::function<void()> widerrufen) {
    const Suche* s = suche(id);
    if (!s || !ap_) return;
    const Blockort blockort(s->strategie, ort.block);
    std::optional<Rechenkern::Suchbegriff> weg;
    aendere(id, [&](Suche& k) { weg = LesewerftKern::entferne(k.strategie, ort); });
    if (!weg) return;
    const QString name = anzeigename(*weg);
    Arbeitsplatz::Hinweis h;
    h.text = QStringLiteral("„") + name + QStringLiteral("“ entfernt.");
    h.projekt = ap_->gewaehltesProjekt();
    h.aktion = QStringLiteral("Begriff entfernen");
    QPointer<Suchtisch> selbst(this);
    const Rechenkern::Suchbegriff begriff = *weg;
    const std::int64_t stelle = ort.begriff;
    h.handlung = Arbeitsplatz::Hinweis::Handlung{
        QStringLiteral("Widerrufen"), [selbst, id, blockort, begriff, stelle, name, widerrufen] {
            if (!selbst) return;
            const Suche* jetzt = selbst->suche(id);
            if (jetzt && istNoch(jetzt->strategie, blockort)) {
                selbst->aendere(id, [&](Suche& k) { fuegeEin(k.strategie, begriff, blockort, stelle); });
            } else if (selbst->ap_) {
                Arbeitsplatz::Hinweis nein;
                nein.text = QStringLiteral("Der Block ist nicht mehr da. „") + name + QStringLiteral("“ bleibt entfernt.");
                nein.projekt = selbst->ap_->gewaehltesProjekt();
                selbst->ap_->zeige(std::move(nein), false);
            }
            if (widerrufen) widerrufen();
        }};
    ap_->zeige(std::move(h), false);
}

void Suchtisch::legeSucheAn(std::function<void(std::optional<QString>)> dann) {
    if (!ap_ || !ap_->gewaehltesProjekt()) {
        if (dann) dann(std::nullopt);
        return;
    }
    const QString projekt = *ap_->gewaehltesProjekt();
    Bibliothek* b = &ap_->bibliothek();
    QPointer<Suchtisch> selbst(this);
    ap_->imHintergrund(
        [b, projekt] { return b->legeSucheAn(QStringLiteral("Neue Suche"), QStringLiteral("pico"), projekt); },
        [selbst, projekt, dann](std::variant<Suche, std::exception_ptr> e) {
            if (!selbst) return;
            if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                if (selbst->ap_) selbst->ap_->setzeFehler(meldung(*f));
                if (dann) dann(std::nullopt);
                return;
            }
            Suche neu = std::get<Suche>(std::move(e));
            if (!selbst->ap_ || selbst->ap_->gewaehltesProjekt() != projekt) {
                if (dann) dann(std::nullopt);
                return;
            }
            const QString id = neu.id;
            selbst->suchen_.insert(selbst->suchen_.begin(), std::move(neu));
            emit selbst->suchenGeaendert();
            if (dann) dann(id);
        });
}

void Suchtisch::legeSucheAnUndOeffne(QObject* stand) {
    QPointer<QObject> ziel(stand);
    legeSucheAn([ziel](std::optional<QString> id) {
        if (id && ziel)
            QMetaObject::invokeMethod(ziel, "oeffneSuchort", Q_ARG(QString, QStringLiteral("suche")), Q_ARG(QString, *id));
    });
}

void Suchtisch::loesche(const QString& id) {
    const Suche* s = suche(id);
    if (!s || !ap_) return;
    const QString titel = s->titel;
    Bibliothek* b = &ap_->bibliothek();
    QPointer<Suchtisch> selbst(this);
    ap_->imHintergrund([b, id] { b->loescheSuche(id); }, [selbst, b, id, titel](std::exception_ptr f) {
        if (!selbst || !selbst->ap_) return;
        if (f) {
            selbst->ap_->setzeFehler(meldung(f));
            return;
        }
        auto& liste = selbst->suchen_;
        const auto vorher = liste.size();
        liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const Suche& s) { return s.id == id; }), liste.end());
        if (liste.size() != vorher) emit selbst->suchenGeaendert();
        Arbeitsplatz::Hinweis h;
        h.text = QStringLiteral("Suche „") + titel + QStringLiteral("“ gelöscht.");
        h.projekt = selbst->ap_->gewaehltesProjekt();
        h.aktion = QStringLiteral("Suche löschen");
        QPointer<Arbeitsplatz> ap = selbst->ap_;
        h.handlung = Arbeitsplatz::Hinweis::Handlung{QStringLiteral("Widerrufen"), [ap, b, id] {
                                                         if (!ap) return;
                                                         ap->imHintergrund([b, id] { b->stelleSucheWiederHer(id); },
                                                                           [ap](std::exception_ptr f) {
                                                                               if (!ap) return;
                                                                               if (f) ap->setzeFehler(meldung(f));
                                                                               ap->neuLaden();
                                                                           });
                                                     }};
        selbst->ap_->zeige(std::move(h), false);
    });
}

void Suchtisch::entferneEintrag(const QString& eintrag, const QString& etikett, const QString& beschreibung) {
    if (!ap_ || !ap_->darfAendern()) return;
    Bibliothek* b = &ap_->bibliothek();
    QPointer<Arbeitsplatz> ap = ap_;
    ap_->imHintergrund([b, eintrag] { return b->entferneEintrag(eintrag); },
                       [ap, b, etikett, beschreibung](std::variant<std::optional<Suchlauf>, std::exception_ptr> e) {
                           if (!ap) return;
                           if (auto* f = std::get_if<std::exception_ptr>(&e)) {
                               ap->setzeFehler(meldung(*f));
                               return;
                           }
                           const auto lauf = std::get<std::optional<Suchlauf>>(std::move(e));
                           ap->neuLaden();
                           if (!lauf) return;
                           Arbeitsplatz::Hinweis h;
                           h.text = QString::fromStdString(Rechenkern::protokollEntferntSatz(
                               lauf->art.toStdString(), etikett.toStdString(), beschreibung.toStdString(),
                               ortstag(lauf->zeitpunkt, QTimeZone::systemTimeZone()).toStdString()));
                           h.projekt = ap->gewaehltesProjekt();
                           h.aktion = QStringLiteral("Eintrag entfernen");
                           const Suchlauf wieder = *lauf;
                           h.handlung = Arbeitsplatz::Hinweis::Handlung{
                               QStringLiteral("Widerrufen"), [ap, b, wieder] {
                                   if (!ap) return;
                                   ap->imHintergrund([b, wieder] { b->stelleWiederHer(wieder); },
                                                     [ap](std::exception_ptr f) {
                                                         if (!ap) return;
                                                         if (f) ap->setzeFehler(meldung(f));
                                                         ap->neuLaden();
                                                     });
                               }};
                           ap->zeige(std::move(h), false);
                       });
}

// ---- The automatic re-check

void Suchtisch::loeseVonSelbstAus(const QString& projekt) {
    if (projekt.isEmpty() || gesperrt_.contains(projekt)) return;
    if (Probehaken::aktiv() && Netzumfeld::probenetz().art != Probenetz::Art::aufgezeichnet) return;
    sieheVonSelbstNach(projekt);
}

void Suchtisch::sieheVonSelbstNach(const QString& projekt) {
    if (!ap_) return;
    const Netz netz = Netzumfeld::netz();
    const std::shared_ptr<Bibliothek> b = ap_->geteilteBibliothek();
    QPointer<Suchtisch> selbst(this);
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The re-check waits on paced requests for seconds: the network pool,
    // never the library thread.
    netzfaden().start([selbst, b, netz, projekt, jetzt, zone] {
        auto pruefe = [selbst, projekt](const std::optional<QString>& suche) {
            QMetaObject::invokeMethod(
                qApp,
                [selbst, projekt, suche] {
                    if (selbst) selbst->setzeVonSelbstPrueft(projekt, suche);
                },
                Qt::QueuedConnection);
        };
        std::optional<Faelligkeit> ausgang;
        try {
            ausgang = b->sieheVonSelbstNach(projekt, netz, jetzt, zone, pruefe, {});
        } catch (...) {
            ausgang.reset();
        }
        QMetaObject::invokeMethod(
            qApp,
            [selbst, projekt, ausgang] {
                if (!selbst || !selbst->ap_) return;
                const bool noch = selbst->ap_->gewaehltesProjekt() == projekt;
                if (noch && (!ausgang || !ausgang->suchen.isEmpty() || ausgang->vorschlaege)) selbst->ap_->neuLaden();
                selbst->vonSelbstEnde_.insert(projekt, QDateTime::currentDateTime());
                emit selbst->vonSelbstGeaendert();
            },
            Qt::QueuedConnection);
    });
}

// ---- For the views

QVariantList Suchtisch::suchenFuerAnsicht() const {
    QVariantList l;
    l.reserve(qsizetype(suchen_.size()));
    for (const auto& s : suchen_) {
        const Suchstand st = stand(s.id);
        l.append(QVariantMap{{QStringLiteral("id"), s.id},
                             {QStringLiteral("titel"), s.titel},
                             {QStringLiteral("zeile"), st.zeile},
                             {QStringLiteral("hilfe"), st.hilfe},
                             {QStringLiteral("uebernommen"), s.zuletztUebernommen.has_value()}});
    }
    return l;
}

QVariantList Suchtisch::handsuchenFuerAnsicht() const {
    QVariantList l;
    for (const auto& h : handsuchen_)
        l.append(QVariantMap{{QStringLiteral("id"), h.id},
                             {QStringLiteral("wo"), h.wo},
                             {QStringLiteral("quellen"), qint64(h.quellen)},
                             {QStringLiteral("zeile"), handsuchsaetze_.value(h.id)}});
    return l;
}

QVariantMap Suchtisch::vonSelbstPrueftFuerAnsicht() const {
    QVariantMap m;
    for (auto it = vonSelbstPrueft_.constBegin(); it != vonSelbstPrueft_.constEnd(); ++it) m.insert(it.key(), it.value());
    return m;
}

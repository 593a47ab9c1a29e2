// Opening the library at start: finding the database file, finishing a
// scheduled restore, refusing to start on a half-finished restore or a
// missing library that could be restored, opening the library, the daily
// copy and the emptying of old trash, then building the workspace. Only four
// things stop the start; everything else becomes a sentence in the error
// line. The file and database work runs off the interface thread.
#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include "Dienste/Bibliotheksort.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThreadPool>

using namespace LesewerftKern;

// ---- The two reasons of their own

QString BibliothekFehlt::meldung() const {
    return QStringLiteral("Die Bibliothek fehlt; daneben liegen Kopien, aus denen sie sich zurückholen lässt.");
}

QString EinsetzenHaengt::meldung() const {
    return QStringLiteral("Lesewerft hat angefangen, eine Sicherung einzusetzen, und konnte es nicht abschließen.");
}

QString Startfehler::art() const {
    if (!grund) return QString();
    try {
        std::rethrow_exception(grund);
    } catch (const EinsetzenHaengt&) {
        return QStringLiteral("EinsetzenHaengt");
    } catch (const BibliothekFehlt&) {
        return QStringLiteral("BibliothekFehlt");
    } catch (const NeuereBibliothek&) {
        return QStringLiteral("NeuereBibliothek");
    } catch (const KeineKopieVorDemUmbau&) {
        return QStringLiteral("KeineKopieVorDemUmbau");
    } catch (const OrdnerFehlt&) {
        return QStringLiteral("Ordner");
    } catch (...) {
        return QStringLiteral("Oeffnen");
    }
}

QString Startfehler::satz() const { return grund ? LesewerftKern::meldung(grund) : QString(); }

QString Startfehler::ursache() const {
    if (!grund) return QString();
    try {
        std::rethrow_exception(grund);
    } catch (const EinsetzenHaengt& e) {
        return e.ursache ? LesewerftKern::meldung(e.ursache) : QString();
    } catch (const OrdnerFehlt& e) {
        return e.fehler.ursache().value_or(QString());
    } catch (const std::exception& e) {
        return LesewerftKern::ursache(e).value_or(QString());
    } catch (...) {
        return QString();
    }
}

QString OrdnerFehlt::meldung() const { return fehler.meldung(); }

// ---- The place of the library

QString Arbeitsplatz::datenbankpfad() {
    try {
        return Bibliotheksort::datenbankpfad();
    } catch (const Dateifehler& f) {
        throw OrdnerFehlt(f);
    }
}

std::optional<QString> Arbeitsplatz::merkeZurueckholen(const QString& ordner) {
    try {
        Sicherung::merkeVor(ordner, datenbankpfad());
        return std::nullopt;
    } catch (const KeineSicherung& e) {
        return e.meldung();
    } catch (const SicherungIstBibliothek& e) {
        return e.meldung();
    } catch (...) {
        return QStringLiteral("Die Sicherung ließ sich nicht vormerken. ") + LesewerftKern::meldung(std::current_exception());
    }
}

// ---- Opening

namespace {

struct Vorbereitet {
    std::shared_ptr<Bibliothek> bibliothek;
    QStringList saetze;
    bool eingesetzt = false;
};

struct Startwerte {
    QString pfad;
    int behalte = 7;
    int tage = 30;
};

// Read on the interface thread, where the settings live.
std::variant<Startwerte, Startfehler> liesStartwerte() {
    Startwerte w;
    try {
        w.pfad = Arbeitsplatz::datenbankpfad();
    } catch (...) {
        return Startfehler{std::current_exception(), {}};
    }
    w.behalte = std::clamp(Vorgaben::zahl(QStringLiteral("sicherungenBehalten"), 7), 1, 30);
    w.tage = Vorgaben::zahl(QStringLiteral("papierkorbTage"), 30);
    return w;
}

// Everything up to the open library, on any thread.
std::variant<Vorbereitet, Startfehler> bereiteVor(const Startwerte& w) {
    Vorbereitet v;
    std::exception_ptr einsetzfehler;
    try {
        v.eingesetzt = Sicherung::setzeVorgemerktesEin(w.pfad);
    } catch (const KeineSicherung&) {
        v.saetze << QStringLiteral(
            "Die vorgemerkte Sicherung ist nicht mehr da oder lässt sich nicht öffnen; nichts wurde verändert.");
    } catch (...) {
        einsetzfehler = std::current_exception();
        v.saetze << QStringLiteral("Die Sicherung ließ sich nicht zurückholen. ") + meldung(einsetzfehler);
    }
    if (Sicherung::angefangenesEinsetzen(w.pfad)) {
        EinsetzenHaengt haengt;
        haengt.ursache = einsetzfehler;
        return Startfehler{std::make_exception_ptr(haengt), {}};
    }
    if (!QFileInfo::exists(w.pfad) &&
        (!Sicherung::beiseitegelegte(w.pfad).empty() || Sicherung::juengsteTageskopie(w.pfad)))
        return Startfehler{std::make_exception_ptr(BibliothekFehlt()), v.saetze};
    try {
        v.bibliothek = std::make_shared<Bibliothek>(w.pfad, true);
    } catch (...) {
        return Startfehler{std::current_exception(), v.saetze};
    }
    const QDateTime jetzt = QDateTime::currentDateTime();
    try {
        v.bibliothek->tagessicherung(jetzt, w.behalte);
    } catch (...) {
        v.saetze << QStringLiteral("Die Tageskopie der Bibliothek ließ sich nicht anlegen. ") +
                        meldung(std::current_exception());
    }
    if (!v.eingesetzt && w.tage > 0) {
        const QDateTime grenze = jetzt.addDays(-w.tage);
        if (grenze.isValid()) {
            try {
                v.bibliothek->leerePapierkorb(grenze);
            } catch (...) {
                v.saetze << QStringLiteral("Der Papierkorb ließ sich nicht leeren. ") +
                                meldung(std::current_exception());
            }
            try {
                v.bibliothek->raeumeGeloeschteBewertungen(w.tage, jetzt);
            } catch (...) {
                v.saetze << QStringLiteral("Gelöschte Bewertungen ließen sich nicht endgültig löschen. ") +
                                meldung(std::current_exception());
            }
        }
    }
    return v;
}

// Builds the workspace; `fertig` runs once its first reload is applied and
// the start sentences and the restore notice are in place.
Arbeitsplatz* baue(Vorbereitet v, QObject* eltern, std::function<void(Arbeitsplatz*)> fertig) {
    auto* ap = new Arbeitsplatz(v.bibliothek, eltern);
    auto nachbereiten = [ap, saetze = v.saetze, eingesetzt = v.eingesetzt, fertig] {
        if (!saetze.isEmpty()) {
            QStringList teile;
            if (ap->fehler()) teile << *ap->fehler();
            teile << saetze;
            ap->setzeFehler(teile.join(QLatin1Char(' ')));
        }
        if (eingesetzt) {
            Arbeitsplatz::Hinweis h;
            h.text = QStringLiteral("Die Sicherung ist eingesetzt. Die bisherige Bibliothek liegt beiseite, nicht gelöscht.");
            ap->zeige(std::move(h), false);
        }
        fertig(ap);
    };
    if (ap->istAufgebaut())
        nachbereiten();
    else
        QObject::connect(ap, &Arbeitsplatz::aufgebaut, ap, nachbereiten, Qt::SingleShotConnection);
    return ap;
}

}  // namespace

Oeffnung* Arbeitsplatz::oeffne(QObject* eltern) {
    auto* oeffnung = new Oeffnung(eltern);
    QPointer<Oeffnung> ziel(oeffnung);
    auto scheitere = [ziel](Startfehler f) {
        if (!ziel) return;
        ziel->fertig_ = true;
        ziel->startfehler_ = f;
        emit ziel->fertigGeworden();
        emit ziel->gescheitert(f);
    };
    auto werte = liesStartwerte();
    if (auto* f = std::get_if<Startfehler>(&werte)) {
        // Reported from the event loop, so that the caller can connect first.
        QMetaObject::invokeMethod(oeffnung, [scheitere, f = *f] { scheitere(f); }, Qt::QueuedConnection);
        return oeffnung;
    }
    const Startwerte w = std::get<Startwerte>(werte);
    QThreadPool::globalInstance()->start([ziel, w, scheitere, eltern] {
        QElapsedTimer uhr;
        uhr.start();
        auto ergebnis = std::make_shared<std::variant<Vorbereitet, Startfehler>>(bereiteVor(w));
        Arbeitsplatz::zeiten().imHintergrund += uhr.nsecsElapsed();
        if (!ziel) return;
        QMetaObject::invokeMethod(
            ziel.data(),
            [ziel, ergebnis, scheitere, eltern] {
                QElapsedTimer uhr;
                uhr.start();
                struct Zaehle {
                    QElapsedTimer& uhr;
                    ~Zaehle() { Arbeitsplatz::zeiten().imHauptfaden += uhr.nsecsElapsed(); }
                } zaehle{uhr};
                if (auto* f = std::get_if<Startfehler>(ergebnis.get())) {
                    scheitere(*f);
                    return;
                }
                baue(std::get<Vorbereitet>(*ergebnis), eltern ? eltern : ziel.data(), [ziel](Arbeitsplatz* ap) {
                    if (!ziel) return;
                    ziel->fertig_ = true;
                    ziel->arbeitsplatz_ = ap;
                    emit ziel->fertigGeworden();
                    emit ziel->geoeffnet(ap);
                });
            },
            Qt::QueuedConnection);
    });
    return oeffnung;
}

Arbeitsplatz::Startergebnis Arbeitsplatz::oeffneJetzt() {
    auto werte = liesStartwerte();
    if (auto* f = std::get_if<Startfehler>(&werte)) return *f;
    auto vorbereitet = bereiteVor(std::get<Startwerte>(werte));
    if (auto* f = std::get_if<Startfehler>(&vorbereitet)) return *f;
    QEventLoop schleife;
    bool fertig = false;
    Arbeitsplatz* ap = baue(std::get<Vorbereitet>(std::move(vorbereitet)), nullptr, [&](Arbeitsplatz*) {
        fertig = true;
        schleife.quit();
    });
    if (!fertig) schleife.exec();
    return std::unique_ptr<Arbeitsplatz>(ap);
}

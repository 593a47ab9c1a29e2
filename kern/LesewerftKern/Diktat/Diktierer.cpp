#include "LesewerftKern/Diktat/Diktierer.hpp"

#include "LesewerftKern/Diktat/Modellort.hpp"

#include <QPointer>
#include <QSettings>
#include <QThreadPool>

#include <atomic>

namespace LesewerftKern {

// Shared by the controller and its loading workers: a worker that finishes
// after the controller was released or destroyed releases its engine itself.
struct Diktierer::Lage {
    std::mutex m;
    Diktat diktat;
    bool laedt = false;
    bool beendet = false;
    std::vector<Fertig> wartende;
};

const QString Diktierer::nichtVerfuegbar =
    QStringLiteral("Spracherkennung ist in dieser Fassung von Lesewerft nicht verfügbar.");

namespace {

std::mutex diktiererEinrichtung;
Diktierer::Ortsgeber diktiererOrt;

}  // namespace

Diktierer::Diktierer(Ortsgeber ort, Oeffner oeffner, QObject* eltern)
    : QObject(eltern), ort_(std::move(ort)), oeffner_(std::move(oeffner)), lage_(std::make_shared<Lage>()) {}

Diktierer::~Diktierer() { freigeben(); }

namespace {
std::atomic<Diktierer*> geteilterDiktierer{nullptr};
}  // namespace

Diktierer& Diktierer::geteilt() {
    static Diktierer* einer = [] {
        Ortsgeber ort;
        {
            std::lock_guard<std::mutex> g(diktiererEinrichtung);
            ort = diktiererOrt;
        }
        if (!ort) ort = [] { return Sprachmodell::ort(QSettings().value(QStringLiteral("diktatmodell")).toString(), {}); };
        // Lives as long as the process; the model itself is released at quit.
        auto* d = new Diktierer(std::move(ort), kernOeffner());
        geteilterDiktierer = d;
        return d;
    }();
    return *einer;
}

void Diktierer::gibFrei() {
    if (Diktierer* d = geteilterDiktierer.load()) d->freigeben();
}

void Diktierer::richteEin(Ortsgeber ort) {
    std::lock_guard<std::mutex> g(diktiererEinrichtung);
    diktiererOrt = std::move(ort);
}

Diktierer::Oeffner Diktierer::kernOeffner() {
    return [](const QString& pfad) { return Rechenkern::Diktat::neu(pfad.toStdString()); };
}

void Diktierer::setzeSchreibtAb(bool wert) {
    if (schreibtAb_ == wert) return;
    schreibtAb_ = wert;
    for (const auto& b : beobachter_) b();
}

void Diktierer::modell(Fertig fertig) {
    std::shared_ptr<Lage> lage = lage_;
    {
        std::lock_guard<std::mutex> g(lage->m);
        if (lage->diktat) {
            Diktat d = lage->diktat;
            QMetaObject::invokeMethod(this, [fertig, d] { fertig(d, nullptr); }, Qt::QueuedConnection);
            return;
        }
        lage->wartende.push_back(std::move(fertig));
        if (lage->laedt) return;
        lage->laedt = true;
        lage->beendet = false;
    }
    const QString pfad = ort_();
    Oeffner oeffner = oeffner_;
    QPointer<Diktierer> selbst(this);
    QThreadPool::globalInstance()->start([lage, pfad, oeffner, selbst] {
        Diktat d;
        std::exception_ptr fehler;
        try {
            d = oeffner(pfad);
        } catch (...) {
            fehler = std::current_exception();
        }
        std::vector<Fertig> wartende;
        bool freigeben = false;
        {
            std::lock_guard<std::mutex> g(lage->m);
            lage->laedt = false;
            wartende = std::exchange(lage->wartende, {});
            if (lage->beendet) freigeben = true;
            else if (d) lage->diktat = d;
        }
        if (freigeben && d) {
            d->freigeben();
            d.reset();
            fehler = std::make_exception_ptr(std::runtime_error("das Sprachmodell wurde schon wieder freigegeben"));
        }
        if (!selbst) return;
        QMetaObject::invokeMethod(
            selbst.data(),
            [wartende, d, fehler] {
                for (const Fertig& f : wartende) f(d, fehler);
            },
            Qt::QueuedConnection);
    });
}

void Diktierer::freigeben() {
    Diktat d;
    {
        std::lock_guard<std::mutex> g(lage_->m);
        d = std::exchange(lage_->diktat, nullptr);
        if (lage_->laedt) lage_->beendet = true;
    }
    if (d) d->freigeben();
}

QString Diktierer::satz(std::exception_ptr fehler) {
    try {
        if (fehler) std::rethrow_exception(fehler);
    } catch (const Rechenkern::DiktatFehler& f) {
        const std::string& grund = std::get<Rechenkern::DiktatFehler::Modell>(f.fall).wert;
        if (QString::fromStdString(grund) == nichtVerfuegbar) return nichtVerfuegbar;
        return QStringLiteral("Das Diktat ließ sich nicht starten (Modell: %1).").arg(QString::fromStdString(grund));
    } catch (const std::exception& f) {
        return QStringLiteral("Das Diktat ließ sich nicht starten (%1).").arg(QString::fromUtf8(f.what()));
    } catch (...) {
    }
    return QStringLiteral("Das Diktat ließ sich nicht starten.");
}

}  // namespace LesewerftKern

#include "Dienste/KIKontingent.hpp"

#include "Dienste/Netzumfeld.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

KIKontingent& KIKontingent::geteilt() {
    static KIKontingent* k = [] {
        auto* neu = new KIKontingent;
        if (QCoreApplication::instance()) neu->moveToThread(QCoreApplication::instance()->thread());
        return neu;
    }();
    return *k;
}

std::optional<QString> KIKontingent::zeile() const {
    if (codeGiltNicht_) return QStringLiteral("Dieser Einladungscode gilt nicht. Entfern ihn und trag ihn noch einmal ein.");
    if (stand_) return stand_->satz();
    return std::nullopt;
}

void KIKontingent::hole(std::function<void()> fertig) { hole(Netzumfeld::kiZugang(), std::move(fertig)); }

void KIKontingent::hole(LesewerftKern::KIZugang zugang, std::function<void()> fertig) {
    QPointer<KIKontingent> selbst(this);
    QThreadPool::globalInstance()->start([selbst, zugang = std::move(zugang), fertig = std::move(fertig)] {
        std::optional<LesewerftKern::Kontingentstand> stand;
        bool codeFalsch = false;
        try {
            stand = LesewerftKern::holeKontingentstand(zugang);
        } catch (const Rechenkern::KiFehler& f) {
            codeFalsch = std::holds_alternative<Rechenkern::KiFehler::CodeFalsch>(f.fall);
        } catch (...) {
        }
        if (!selbst) return;
        QMetaObject::invokeMethod(
            selbst.data(),
            [selbst, stand, codeFalsch, fertig] {
                if (!selbst) return;
                selbst->uebernimm(stand, codeFalsch);
                if (fertig) fertig();
            },
            Qt::QueuedConnection);
    });
}

void KIKontingent::uebernimm(const std::optional<LesewerftKern::Kontingentstand>& stand, bool codeFalsch) {
    if (stand_ == stand && codeGiltNicht_ == codeFalsch) return;
    stand_ = stand;
    codeGiltNicht_ = codeFalsch;
    emit geaendert();
}

void KIKontingent::meldeVerbleibend(std::int64_t verbleibend) {
    QMetaObject::invokeMethod(
        this,
        [this, verbleibend] {
            if (!stand_ || stand_->verbleibend == verbleibend) return;
            stand_->verbleibend = verbleibend;
            emit geaendert();
        },
        Qt::QueuedConnection);
}

void KIKontingent::vergiss() { uebernimm(std::nullopt, false); }

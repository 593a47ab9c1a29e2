#include "Huelle/Blattfenster.hpp"

#include "Dienste/Probehaken.hpp"

#include <QGuiApplication>
#include <QTimer>

Blattfenster::Blattfenster(QObject* eltern) : QObject(eltern), haltenBis_(QDateTime::fromMSecsSinceEpoch(0)) {}

void Blattfenster::setzeStand(QObject* stand) {
    if (stand_ == stand) return;
    QObject::disconnect(modusVerbindung_);
    stand_ = stand;
    if (stand_ && stand_->metaObject()->indexOfSignal("nurBlattModus(bool,bool)") >= 0)
        modusVerbindung_ = connect(stand_, SIGNAL(nurBlattModus(bool,bool)), this, SLOT(modus(bool,bool)));
    reicheBreiteWeiter();
    emit standGeaendert();
}

void Blattfenster::setze(QWindow* fenster) {
    if (fenster_ == fenster) return;
    for (const auto& v : beobachter_) QObject::disconnect(v);
    beobachter_.clear();
    fenster_ = fenster;
    if (fenster_) {
        beobachter_ << connect(fenster_, &QWindow::widthChanged, this, &Blattfenster::breiteGeaendert);
        beobachter_ << connect(fenster_, &QWindow::heightChanged, this, &Blattfenster::halteRahmen);
        beobachter_ << connect(fenster_, &QWindow::xChanged, this, &Blattfenster::halteRahmen);
        beobachter_ << connect(fenster_, &QWindow::yChanged, this, &Blattfenster::halteRahmen);
        if (!Probehaken::aktiv())
            beobachter_ << connect(fenster_, &QWindow::windowStateChanged, this, &Blattfenster::zustandGeaendert);
    }
    reicheBreiteWeiter();
    emit fensterGeaendert();
}

bool Blattfenster::haeltRahmen() const {
    return rahmen_.has_value() && QDateTime::currentDateTimeUtc() < haltenBis_;
}

// The window state fits its panels to the window: side panel first, then
// the navigator, both with their current widths.
void Blattfenster::reicheBreiteWeiter() {
    if (!stand_) return;
    stand_->setProperty("fensterbreite", fenster_ ? double(fenster_->width()) : 0.0);
    if (!fenster_) return;
    QMetaObject::invokeMethod(stand_, "zieheBeiblatt", Q_ARG(QVariant, QVariant()));
    QMetaObject::invokeMethod(stand_, "zieheWegweiser", Q_ARG(QVariant, QVariant()));
}

void Blattfenster::breiteGeaendert() {
    halteRahmen();
    reicheBreiteWeiter();
}

bool Blattfenster::istVollbild() const {
    return fenster_ && (fenster_->windowStates() & Qt::WindowFullScreen);
}

void Blattfenster::schalteVollbild() {
    if (!fenster_) return;
    if (istVollbild())
        fenster_->showNormal();
    else
        fenster_->showFullScreen();
    emit vollbildGeaendert();
}

void Blattfenster::modus(bool an, bool still) {
    if (!fenster_) return;
    if (!Probehaken::aktiv() && vollbild_.modus(an, istVollbild()) == Huelle::Blattvollbild::Tun::umschalten) {
        schalteVollbild();
        return;
    }
    if (still || vollbild_.wechselt || istVollbild()) return;
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    if (!rahmen_ || jetzt >= haltenBis_) rahmen_ = fenster_->geometry();
    haltenBis_ = jetzt.addMSecs(halteMs);
    emit rahmenGeaendert();
    QPointer<Blattfenster> selbst(this);
    QTimer::singleShot(halteMs, this, [selbst] {
        if (selbst) {
            emit selbst->rahmenGeaendert();
            emit selbst->schreibzeileRuecken();
        }
    });
}

// While a hold runs, a resize or move that the program caused is undone; a
// pressed mouse button means the user moves the window, and the hold ends.
void Blattfenster::halteRahmen() {
    if (!fenster_ || !rahmen_) return;
    if (QDateTime::currentDateTimeUtc() >= haltenBis_) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        haltenBis_ = QDateTime::fromMSecsSinceEpoch(0);
        emit rahmenGeaendert();
        return;
    }
    if (!vollbild_.wechselt && !istVollbild() && fenster_->geometry() != *rahmen_) fenster_->setGeometry(*rahmen_);
}

// Linux window managers switch full screen without a will/did pair: the
// change of the window state is the end of the switch.
void Blattfenster::zustandGeaendert(Qt::WindowState) {
    if (vollbild_.wechselt || vollbild_.selbst) wechselEndet();
}

void Blattfenster::wechselEndet() {
    if (!fenster_ || !stand_) return;
    const bool an = stand_->property("nurBlatt").toBool();
    if (vollbild_.wechselEndet(istVollbild(), an)) {
        // The user left the full screen the application had taken.
        stand_->setProperty("nurBlatt", false);
    }
    const bool nochAn = stand_->property("nurBlatt").toBool();
    if (vollbild_.modus(nochAn, istVollbild()) == Huelle::Blattvollbild::Tun::umschalten) schalteVollbild();
    emit vollbildGeaendert();
    emit schreibzeileRuecken();
}

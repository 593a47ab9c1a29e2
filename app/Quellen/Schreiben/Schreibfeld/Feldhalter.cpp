#include "Schreiben/Schreibfeld/Feldhalter.hpp"

#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Dienste/Probehaken.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QTimer>

namespace {

const char* const halterFlaechenname = "schreibflaeche";

}  // namespace

Feldhalter::Feldhalter(QObject* eltern) : QObject(eltern) {}

QObject* Feldhalter::steuerungObjekt() const { return steuerung_.data(); }

void Feldhalter::setzeSteuerung(QObject* s) {
    auto* neu = qobject_cast<Schreibsteuerung*>(s);
    if (neu == steuerung_) return;
    steuerung_ = neu;
    emit geaendert();
}

Schreibfeld* Feldhalter::feld() const { return qobject_cast<Schreibfeld*>(feld_.data()); }

void Feldhalter::haenge() {
    if (!steuerung_ || blatt_.isEmpty() || !ziel_) return;
    QQmlEngine* engine = qmlEngine(ziel_);
    if (!engine) engine = qmlEngine(this);
    if (!engine) return;

    // The field: the desk's when the controller is a desk's, else the
    // controller's own without mark data.
    Feldzugang* zugang = nullptr;
    if (auto* tisch = qobject_cast<Schreibtisch*>(steuerung_->parent())) {
        for (const LesewerftKern::Textblatt& b : tisch->textblaetter())
            if (b.id == blatt_) zugang = tisch->feld(b);
    }
    if (!zugang) {
        Feldzugang::Anfang a;
        a.blatt = blatt_;
        a.markdown = text_;
        a.sprache = sprache_;
        a.name = name_;
        zugang = steuerung_->feld(a);
    } else {
        zugang->setzeSprache(sprache_);
        if (!name_.isEmpty() && zugang->name() != name_) zugang->setzeName(name_);
    }
    auto* feld = zugang ? qobject_cast<Schreibfeld*>(zugang->qobjekt()) : nullptr;
    if (!feld) return;
    QPointer<Feldhalter> selbst(this);
    feld->beiEscape = mitEscape_ ? std::function<void()>([selbst] {
        if (selbst) emit selbst->escapeGedrueckt();
    })
                                 : std::function<void()>();

    // Its surface, made once and kept with the field.
    auto* flaeche = feld->findChild<QQuickItem*>(QLatin1String(halterFlaechenname), Qt::FindDirectChildrenOnly);
    if (!flaeche) {
        QQmlComponent bauplan(engine, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Schreibflaeche.qml")));
        // (an initial property, so the surface never binds a field of its own)
        QObject* gebaut =
            bauplan.createWithInitialProperties({{QStringLiteral("feld"), QVariant::fromValue(feld)}}, engine->rootContext());
        flaeche = qobject_cast<QQuickItem*>(gebaut);
        if (!flaeche) {
            delete gebaut;
            qWarning("Schreibflaeche: %s", qPrintable(bauplan.errorString()));
            return;
        }
        flaeche->setObjectName(QLatin1String(halterFlaechenname));
        flaeche->setParent(feld);
        auto* text = flaeche->property("textbereich").value<QQuickItem*>();
        if (text) feld->haenge(text->property("textDocument").value<QQuickTextDocument*>());
    }

    const bool neuGehaengt = flaeche_ != flaeche || flaeche->parentItem() != ziel_;
    feld_ = feld;
    if (!neuGehaengt) {
        emit gehaengt();
        return;
    }
    Feldzugang* vorher = steuerung_->gezeigt();
    // the field of another sheet was on screen: fade in
    if (vorher && vorher != zugang && vorher->blatt() != blatt_) emit einblenden();
    // the surface shown before leaves the host (it lives on with its field)
    for (QQuickItem* kind : ziel_->childItems())
        if (kind != flaeche && kind->objectName() == QLatin1String(halterFlaechenname)) kind->setParentItem(nullptr);
    flaeche->setParentItem(ziel_);
    flaeche_ = flaeche;
    emit gehaengt();
    zeigeSpaeter(QPointer<QObject>(feld), QPointer<QObject>(vorher ? vorher->qobjekt() : nullptr), 10);
}

// On the next turn: the controller shows the field unless another host
// showed another sheet meanwhile; in a window the field takes the focus.
// Without a window yet, the show waits for one.
void Feldhalter::zeigeSpaeter(QPointer<QObject> feld, QPointer<QObject> vorher, int versuche) {
    QPointer<Feldhalter> selbst(this);
    QTimer::singleShot(0, this, [selbst, feld, vorher, versuche] {
        if (!selbst || !feld || !selbst->steuerung_ || !selbst->flaeche_ || selbst->feld_ != feld) return;
        if (selbst->flaeche_->parentItem() != selbst->ziel_) return;
        auto* f = qobject_cast<Schreibfeld*>(feld.data());
        Feldzugang* gezeigt = selbst->steuerung_->gezeigt();
        const bool frei = gezeigt == f || (gezeigt ? gezeigt->qobjekt() == vorher.data() : vorher.isNull());
        if (!frei) return;
        if (!selbst->ziel_->window()) {
            // once the host arrives in a window, the show runs again
            auto verbindung = std::make_shared<QMetaObject::Connection>();
            *verbindung = QObject::connect(selbst->ziel_, &QQuickItem::windowChanged, selbst,
                                           [selbst, feld, vorher, versuche, verbindung](QQuickWindow* w) {
                                               if (!w) return;
                                               QObject::disconnect(*verbindung);
                                               if (selbst) selbst->zeigeSpaeter(feld, vorher, versuche);
                                           });
            return;
        }
        // Qt Quick builds the text's scene for the lines in view only when
        // the items above the text area watch their moves; that is set up
        // along the parents the text area has when it asks, so it asks
        // again now that it hangs in the window
        if (auto* text = selbst->flaeche_->property("textbereich").value<QQuickItem*>()) {
            text->setFlag(QQuickItem::ItemObservesViewport, false);
            text->setFlag(QQuickItem::ItemObservesViewport, true);
        }
        selbst->steuerung_->zeige(f, true);
        if (selbst->steuerung_->gezeigt() == f && !Probehaken::imHintergrund()) f->nimmFokus();
        if (selbst->flaeche_) QMetaObject::invokeMethod(selbst->flaeche_, "stelleWieder");
    });
}

void Feldhalter::gerollt(bool ja) {
    if (steuerung_ && feld()) steuerung_->rollt(feld(), ja);
}

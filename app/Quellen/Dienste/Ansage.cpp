#include "Dienste/Ansage.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

Ansage& Ansage::gemeinsam() {
    static Ansage* instanz = new Ansage();
    return *instanz;
}

Ansage* Ansage::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&gemeinsam(), QJSEngine::CppOwnership);
    return &gemeinsam();
}

void Ansage::sage(const QString& satz) {
    letzte_ = satz;
    // The alert is raised on the window the user works in.
    QObject* quelle = this;
    if (auto* fenster = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
        quelle = fenster->contentItem();
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent ereignis(quelle, QAccessible::Alert);
        QAccessible::updateAccessibility(&ereignis);
    }
    emit angesagt(satz);
}

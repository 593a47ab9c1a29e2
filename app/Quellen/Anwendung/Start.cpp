#include "Start.hpp"

#include "LesewerftKern/Ansicht/Schriftwahl.hpp"

#include "Schrift.hpp"
#include "Vorgaben.hpp"
#include "Zeichenquelle.hpp"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

namespace Start {

void richteAnwendungEin(bool probe) {
    QCoreApplication::setOrganizationName(QStringLiteral("Lesewerft"));
    QCoreApplication::setApplicationName(probe ? QStringLiteral("LesewerftProbe") : QStringLiteral("Lesewerft"));
    QGuiApplication::setDesktopFileName(probe ? QStringLiteral("app.lesewerftProbe") : QStringLiteral("app.lesewerft"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lesewerft"));
    Vorgaben::einrichten();
    // An older line-width setting becomes the current one before any view
    // reads the writing typography.
    LesewerftKern::Schriftwahl::ueberfuehre();
    Gestaltung::Schreibsatz::meldeSchriftenAn();
    QGuiApplication::setFont(Gestaltung::systemschrift(14, QFont::Normal));
    // Controls draw themselves in the application's colours; the Basic style
    // takes them without a platform look in between.
    if (QQuickStyle::name() != QLatin1String("Basic")) QQuickStyle::setStyle(QStringLiteral("Basic"));
}

void richteEngineEin(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    engine.addImageProvider(QStringLiteral("zeichen"), new Gestaltung::Zeichenquelle());
}

}  // namespace Start

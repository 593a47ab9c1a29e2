#include "Anwendung/Start.hpp"

#include "LesewerftKern/Ansicht/Schriftwahl.hpp"

#include "Dienste/Probehaken.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Schrift.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Gestaltung/Zeichenquelle.hpp"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

namespace Start {

namespace {

// The design system reads theme, accent and the probe's forced appearance
// from the settings and follows their changes.
void verbindeFarbwahl() {
    static bool verbunden = false;
    if (verbunden) return;
    verbunden = true;
    Farbwahl::setzeVorgabenquelle({
        [](const QString& schluessel) { return Vorgaben::text(schluessel, QString()); },
        [] { return Probehaken::aktiv(); },
    });
    QObject::connect(&Vorgaben::gemeinsam(), &Vorgaben::geaendert, [](const QString& schluessel) {
        if (schluessel == QLatin1String("thema") || schluessel == QLatin1String("akzent"))
            Farbwahl::vorgabenGeaendert();
    });
}

}  // namespace

void richteAnwendungEin(bool probe) {
    QCoreApplication::setOrganizationName(QStringLiteral("Lesewerft"));
    QCoreApplication::setApplicationName(probe ? QStringLiteral("LesewerftProbe") : QStringLiteral("Lesewerft"));
    QGuiApplication::setDesktopFileName(probe ? QStringLiteral("app.lesewerftProbe") : QStringLiteral("app.lesewerft"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lesewerft"));
    Vorgaben::einrichten();
    verbindeFarbwahl();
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

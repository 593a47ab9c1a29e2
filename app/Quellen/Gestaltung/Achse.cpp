#include "Gestaltung/Achse.hpp"

#include <QJSEngine>
#include <QQmlEngine>

#include <cmath>

Achse* Achse::create(QQmlEngine*, QJSEngine*) {
    static Achse* instanz = new Achse();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

double Achse::seite(double flaeche, std::optional<double> breite, double rand) {
    if (!breite) return rand;
    const double m = std::floor((flaeche - *breite) * 0.5);
    return m >= rand ? m : rand;  // false for NaN as well
}

double Achse::seite(double flaeche, const QVariant& breite, double rand) const {
    if (!breite.isValid() || breite.isNull()) return seite(flaeche, std::nullopt, rand);
    bool zahl = false;
    const double b = breite.toDouble(&zahl);
    return seite(flaeche, zahl ? std::optional<double>(b) : std::nullopt, rand);
}

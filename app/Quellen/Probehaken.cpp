#include "Probehaken.hpp"

#include "Vorgaben.hpp"

#include <QGuiApplication>
#include <QQmlEngine>

Probehaken* Probehaken::create(QQmlEngine*, QJSEngine*) {
    static Probehaken* instanz = new Probehaken();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

bool Probehaken::aktiv() { return QGuiApplication::desktopFileName() == QLatin1String("app.lesewerftProbe"); }

std::optional<double> Probehaken::auftritt() {
    if (!aktiv()) return std::nullopt;
    const auto wert = Vorgaben::roh(QStringLiteral("auftritt"));
    if (!wert) return 1.0;
    if (wert->typeId() == QMetaType::QString) {
        if (wert->toString().startsWith(QLatin1String("lauf"))) return std::nullopt;
        bool ok = false;
        const double d = wert->toString().toDouble(&ok);
        return ok ? d : 1.0;
    }
    return wert->toDouble();
}

std::optional<double> Probehaken::auftrittDauer() {
    if (!aktiv()) return std::nullopt;
    const QString text = Vorgaben::text(QStringLiteral("auftritt"), QString());
    if (!text.startsWith(QLatin1String("lauf:"))) return std::nullopt;
    bool ok = false;
    const double d = text.mid(5).toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

bool Probehaken::zeichenprobe() {
    static const bool wert = aktiv() && Vorgaben::wahrheit(QStringLiteral("zeichenprobe"), false);
    return wert;
}

QVariant Probehaken::auftrittWert() const {
    const auto w = auftritt();
    return w ? QVariant(*w) : QVariant();
}

QVariant Probehaken::auftrittDauerWert() const {
    const auto w = auftrittDauer();
    return w ? QVariant(*w) : QVariant();
}

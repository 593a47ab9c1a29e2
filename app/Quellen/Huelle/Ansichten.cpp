#include "Huelle/Ansichten.hpp"
#include "Huelle/Pfad.hpp"

#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Projekte/Werkstatt.hpp"

#include <QFile>
#include <QQmlEngine>
#include <QRegularExpression>

namespace {
const QString modulordner = QStringLiteral(":/qt/qml/Lesewerft/");

// Only plain type names reach the resource lookup.
bool istTypname(const QString& typ) {
    static const QRegularExpression muster(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    return muster.match(typ).hasMatch();
}
}  // namespace

Ansichten* Ansichten::create(QQmlEngine*, QJSEngine*) {
    auto* a = new Ansichten;
    QQmlEngine::setObjectOwnership(a, QQmlEngine::CppOwnership);
    return a;
}

bool Ansichten::gibtEs(const QString& typ) {
    return istTypname(typ) && QFile::exists(modulordner + typ + QStringLiteral(".qml"));
}

QUrl Ansichten::adresse(const QString& typ) const {
    if (!gibtEs(typ)) return {};
    return QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/") + typ + QStringLiteral(".qml"));
}

QString Ansichten::werkstattTitel(const QString& werkstatt) const {
    const auto w = LesewerftKern::Werkstaetten::ausRawValue(werkstatt);
    return w ? LesewerftKern::Werkstaetten::titel(*w) : QString();
}

namespace {
std::optional<QString> liste(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull()) return std::nullopt;
    return wert.toString();
}
}  // namespace

QStringList Ansichten::aktiveWerkstaetten(const QVariantMap& projekt) const {
    QStringList namen;
    for (auto w : LesewerftKern::Werkstaetten::aktive(liste(projekt.value(QStringLiteral("werkstaetten")))))
        namen << LesewerftKern::Werkstaetten::rawValue(w);
    return namen;
}

bool Ansichten::istThemenfeld(const QVariantMap& projekt) const {
    return projekt.value(QStringLiteral("typ")).toString() == LesewerftKern::Projekt::themenfeld;
}

QString Ansichten::landet(const QVariantMap& projekt, const QString& werkstatt) const {
    const auto w = LesewerftKern::Werkstaetten::ausRawValue(werkstatt);
    const auto ziel = LesewerftKern::Werkstaetten::landet(liste(projekt.value(QStringLiteral("werkstaetten"))),
                                                          w.value_or(LesewerftKern::Werkstatt::uebersicht));
    return LesewerftKern::Werkstaetten::rawValue(ziel);
}

QString Ansichten::gesetzt(const QVariant& werkstaetten, const QString& werkstatt, bool an) const {
    const auto w = LesewerftKern::Werkstaetten::ausRawValue(werkstatt);
    if (!w) return werkstaetten.toString();
    return LesewerftKern::Werkstaetten::gesetzt(liste(werkstaetten), *w, an);
}

QStringList Ansichten::werkstaetten() const {
    QStringList namen;
    for (auto w : LesewerftKern::Werkstaetten::allCases) namen << LesewerftKern::Werkstaetten::rawValue(w);
    return namen;
}

QJSValue Ansichten::ohneWerkstatt(const QJSValue& pfad) const {
    if (!pfad.isArray() || pfad.property(QStringLiteral("length")).toInt() == 0) return pfad;
    const QJSValue erster = pfad.property(0);
    const QJSValue menue = erster.property(QStringLiteral("menue"));
    if (!Pfad::ohneErsten(erster.property(QStringLiteral("titel")).toString(),
                          erster.property(QStringLiteral("aktion")).isCallable(),
                          !menue.isUndefined() && !menue.isNull()))
        return pfad;
    return pfad.property(QStringLiteral("slice")).callWithInstance(pfad, {QJSValue(1)});
}

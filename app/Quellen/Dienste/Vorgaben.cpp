#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Quellen/Suchdienste.hpp"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QQmlEngine>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// The settings file is a JSON object of key → value. JSON keeps numbers,
// truth values and texts apart, which the typed readers rely on.
bool liesJson(QIODevice& geraet, QSettings::SettingsMap& werte) {
    const QByteArray inhalt = geraet.readAll();
    if (inhalt.trimmed().isEmpty()) return true;
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(inhalt, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject()) return false;
    const QJsonObject objekt = dokument.object();
    for (auto it = objekt.begin(); it != objekt.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isDouble()) {
            const double d = v.toDouble();
            if (std::floor(d) == d && std::fabs(d) < 9.0e15)
                werte.insert(it.key(), QVariant::fromValue(qlonglong(d)));
            else
                werte.insert(it.key(), d);
        } else {
            werte.insert(it.key(), v.toVariant());
        }
    }
    return true;
}

bool schreibJson(QIODevice& geraet, const QSettings::SettingsMap& werte) {
    QJsonObject objekt;
    for (auto it = werte.begin(); it != werte.end(); ++it) objekt.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return geraet.write(QJsonDocument(objekt).toJson(QJsonDocument::Indented)) >= 0;
}

std::optional<qlonglong> alsGanzzahl(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return qlonglong(d);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> alsZahl(const QVariant& v) {
    if (auto g = alsGanzzahl(v)) return double(*g);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d)) return d;
    }
    return std::nullopt;
}

QVariant argumentwert(const QString& text) {
    if (text == QLatin1String("YES") || text == QLatin1String("true")) return true;
    if (text == QLatin1String("NO") || text == QLatin1String("false")) return false;
    static const QRegularExpression ganz(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression bruch(QStringLiteral("^-?[0-9]*\\.[0-9]+$"));
    if (ganz.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong z = text.toLongLong(&ok);
        if (ok) return QVariant::fromValue(z);
    }
    if (bruch.match(text).hasMatch()) return text.toDouble();
    return text;
}

}  // namespace

Vorgaben& Vorgaben::gemeinsam() {
    static Vorgaben* instanz = new Vorgaben();
    return *instanz;
}

Vorgaben* Vorgaben::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&gemeinsam(), QJSEngine::CppOwnership);
    return &gemeinsam();
}

QSettings::Format Vorgaben::format() {
    static const QSettings::Format f = QSettings::registerFormat(QStringLiteral("json"), liesJson, schreibJson);
    return f;
}

void Vorgaben::einrichten() {
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Lesewerft"));
    QSettings::setDefaultFormat(format());
}

std::optional<QVariant> Vorgaben::roh(const QString& schluessel) {
    const Vorgaben& v = gemeinsam();
    if (auto it = v.startargumente_.constFind(schluessel); it != v.startargumente_.constEnd()) return *it;
    QSettings einstellungen(format(), QSettings::UserScope, QCoreApplication::organizationName(),
                            QCoreApplication::applicationName());
    const QVariant wert = einstellungen.value(schluessel);
    if (!wert.isValid()) return std::nullopt;
    return wert;
}

int Vorgaben::zahl(const QString& schluessel, int vorgabe) {
    const auto wert = roh(schluessel);
    if (!wert) return vorgabe;
    const auto g = alsGanzzahl(*wert);
    if (!g || *g < std::numeric_limits<int>::min() || *g > std::numeric_limits<int>::max()) return vorgabe;
    return int(*g);
}

bool Vorgaben::wahrheit(const QString& schluessel, bool vorgabe) {
    const auto wert = roh(schluessel);
    if (!wert || wert->typeId() != QMetaType::Bool) return vorgabe;
    return wert->toBool();
}

double Vorgaben::leistenbreite(const QString& schluessel, double bis) {
    double gespeichert = 300;
    if (const auto wert = roh(schluessel))
        if (const auto z = alsZahl(*wert)) gespeichert = *z;
    return std::min(bis, std::max(300.0, gespeichert));
}

QString Vorgaben::neuFach() {
    const QString gespeichert = text(QStringLiteral("neuProjektFach"), QStringLiteral("pflege"));
    for (const auto& fach : LesewerftKern::Fachgebiete::alle())
        if (QString::fromStdString(fach.kennung) == gespeichert) return gespeichert;
    return QStringLiteral("pflege");
}

QString Vorgaben::text(const QString& schluessel, const QString& vorgabe) {
    const auto wert = roh(schluessel);
    if (!wert || wert->typeId() != QMetaType::QString) return vorgabe;
    return wert->toString();
}

void Vorgaben::setze(const QString& schluessel, const QVariant& wert) {
    {
        QSettings einstellungen(format(), QSettings::UserScope, QCoreApplication::organizationName(),
                                QCoreApplication::applicationName());
        const QVariant alt = einstellungen.value(schluessel);
        if (alt.isValid() && alt.typeId() == wert.typeId() && alt == wert) return;
        einstellungen.setValue(schluessel, wert);
        einstellungen.sync();
    }
    emit gemeinsam().geaendert(schluessel);
}

void Vorgaben::entferne(const QString& schluessel) {
    {
        QSettings einstellungen(format(), QSettings::UserScope, QCoreApplication::organizationName(),
                                QCoreApplication::applicationName());
        if (!einstellungen.contains(schluessel)) return;
        einstellungen.remove(schluessel);
        einstellungen.sync();
    }
    emit gemeinsam().geaendert(schluessel);
}

void Vorgaben::setzeStartargumente(const QStringList& argumente) {
    Vorgaben& v = gemeinsam();
    for (qsizetype i = 0; i + 1 < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) continue;
        const QString schluessel = a.mid(1);
        v.startargumente_.insert(schluessel, argumentwert(argumente[i + 1]));
        ++i;
        emit v.geaendert(schluessel);
    }
}

void Vorgaben::vergissStartargumente() {
    Vorgaben& v = gemeinsam();
    const QStringList schluessel = v.startargumente_.keys();
    v.startargumente_.clear();
    for (const QString& s : schluessel) emit v.geaendert(s);
}

QVariant Vorgaben::lies(const QString& schluessel, const QVariant& vorgabe) const {
    const auto wert = roh(schluessel);
    if (!wert) return vorgabe;
    if (vorgabe.isValid() && !vorgabe.isNull()) {
        // The view's default also gives the kind of value it expects.
        if (vorgabe.typeId() == QMetaType::Bool && wert->typeId() != QMetaType::Bool) return vorgabe;
        if (vorgabe.typeId() == QMetaType::QString && wert->typeId() != QMetaType::QString) return vorgabe;
    }
    return *wert;
}

void Vorgaben::schreibe(const QString& schluessel, const QVariant& wert) { setze(schluessel, wert); }

#include "LesewerftKern/Netz/Probeantworten.hpp"

#include "LesewerftKern/Netz/Probenetz.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <mutex>

namespace LesewerftKern {

namespace {
// One lock for the whole process: requests of several sessions and of the
// full-text loader log at the same time.
std::mutex& protokollschloss() {
    static std::mutex m;
    return m;
}
}  // namespace

Probeantworten::Probeantworten(QString ordner, std::optional<QString> anfragenDatei)
    : ordner_(std::move(ordner)), anfragenDatei_(std::move(anfragenDatei)) {
    QFile datei(QDir(ordner_).filePath(QStringLiteral("zuordnung.json")));
    if (!datei.open(QIODevice::ReadOnly)) return;
    const QJsonDocument dok = QJsonDocument::fromJson(datei.readAll());
    if (!dok.isObject()) return;
    const QJsonObject objekt = dok.object();
    QHash<QString, QString> genau;
    QList<std::pair<QString, QString>> muster;
    for (auto it = objekt.begin(); it != objekt.end(); ++it) {
        if (!it.value().isString()) return;  // not an object of texts: empty
        const QString name = it.key();
        const QString wert = it.value().toString();
        if (name.endsWith(QLatin1Char('*'))) muster.append({name.chopped(1), wert});
        genau.insert(name, wert);
    }
    std::stable_sort(muster.begin(), muster.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    genau_ = std::move(genau);
    muster_ = std::move(muster);
}

std::optional<QString> Probeantworten::angabe(const QString& adresse) const {
    if (auto it = genau_.constFind(adresse); it != genau_.constEnd()) return *it;
    for (const auto& [anfang, wert] : muster_)
        if (adresse.startsWith(anfang)) return wert;
    return std::nullopt;
}

std::pair<int, QString> Probeantworten::zerlege(const QString& angabe) {
    qsizetype i = 0;
    while (i < angabe.size() && angabe[i] == QLatin1Char(' ')) ++i;
    const qsizetype leer = angabe.indexOf(QLatin1Char(' '), i);
    if (leer >= 0) {
        const QString erstes = angabe.mid(i, leer - i);
        const QString zweites = angabe.mid(leer + 1);
        if (!zweites.isEmpty() && erstes.size() == 3) {
            bool zahl = false;
            const int status = erstes.toInt(&zahl, 10);
            if (zahl && status >= 100 && status <= 599) return {status, zweites};
        }
    }
    return {200, angabe};
}

std::optional<std::pair<int, QByteArray>> Probeantworten::antworte(const QString& adresse) const {
    const auto [status, name] = zerlege(angabe(adresse).value_or(QString()));
    if (!name.isEmpty()) {
        QFile datei(QDir(ordner_).filePath(name));
        if (QFileInfo(datei).isFile() && datei.open(QIODevice::ReadOnly)) return std::pair{status, datei.readAll()};
    }
    notiere(adresse);
    return std::nullopt;
}

void Probeantworten::notiere(const QString& adresse) const {
    if (!anfragenDatei_) return;
    std::lock_guard<std::mutex> g(protokollschloss());
    QFile datei(*anfragenDatei_);
    if (datei.open(QIODevice::WriteOnly | QIODevice::Append))
        datei.write((ohneSchluessel(adresse) + QLatin1Char('\n')).toUtf8());
}

QString Probeantworten::anfragenDateiBei(const QString& datenbank) {
    return QFileInfo(datenbank).absoluteDir().filePath(QStringLiteral("anfragen.txt"));
}

}  // namespace LesewerftKern

#include "Huelle/Filter/Filter.hpp"

#include "Dienste/Ansage.hpp"

#include "LesewerftKern/Blaetter/Blattfilter.hpp"
#include "LesewerftKern/Literatur/Zeilen.hpp"

#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <map>

Filter* Filter::create(QQmlEngine*, QJSEngine*) {
    static Filter* instanz = new Filter();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

QString Filter::satz(const std::optional<QString>& zeile) {
    if (!zeile || zeile->isEmpty()) return QStringLiteral("Kein Filter.");
    return *zeile + QLatin1Char('.');
}

void Filter::sage(const std::optional<QString>& zeile) { Ansage::gemeinsam().sage(satz(zeile)); }

QStringList Filter::blattschlagwoerter(const QHash<QString, QStringList>& schlagwoerter, const QStringList& gewaehlt) {
    std::map<QString, int> zahlen;
    for (const QStringList& woerter : schlagwoerter)
        for (const QString& w : woerter) ++zahlen[w];
    QStringList wahl;
    for (const QString& w : LesewerftKern::haeufigste(zahlen, 12)) wahl << w;
    LesewerftKern::Blattfilter gewaehlte;
    for (const QString& w : gewaehlt) gewaehlte.schlagwoerter.insert(w);
    for (const QString& w : gewaehlte.woerter())
        if (!wahl.contains(w)) wahl << w;
    return wahl;
}

void Filter::sage(const QVariant& zeile) const {
    const QString text = zeile.isValid() && !zeile.isNull() ? zeile.toString() : QString();
    sage(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

QStringList Filter::blattschlagwoerter(const QVariantMap& schlagwoerter, const QStringList& gewaehlt) const {
    QHash<QString, QStringList> je;
    for (auto it = schlagwoerter.cbegin(); it != schlagwoerter.cend(); ++it) je.insert(it.key(), it->toStringList());
    return blattschlagwoerter(je, gewaehlt);
}

#include "Suche/Selbstsuchen.hpp"

#include "Dienste/Probehaken.hpp"
#include "Gestaltung/Schrift.hpp"

#include "Rechenkern.hpp"

namespace {

QUrl selbstsuchAdresse(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString schema = url.scheme().toLower();
    if (schema != QLatin1String("http") && schema != QLatin1String("https")) return {};
    if (url.host().isEmpty()) return {};
    return url;
}

}  // namespace

Selbstsuchen* Selbstsuchen::create(QQmlEngine*, QJSEngine*) { return new Selbstsuchen(); }

QVariantList Selbstsuchen::stellen() {
    static const QVariantList l = [] {
        QVariantList l;
        for (const auto& s : Rechenkern::stellenZumSelbstsuchen()) {
            const QString text = QString::fromStdString(s.adresse);
            const QUrl url = selbstsuchAdresse(text);
            if (url.isEmpty()) continue;
            const QString host = url.host(QUrl::FullyEncoded);
            l.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(s.name)},
                                 {QStringLiteral("was"), QString::fromStdString(s.was)},
                                 {QStringLiteral("adresse"), url.toString(QUrl::FullyEncoded)},
                                 {QStringLiteral("hilfe"), QStringLiteral("Öffnet ") + (host.isEmpty() ? text : host) +
                                                               QStringLiteral(" im Browser.")}});
        }
        return l;
    }();
    return l;
}

bool Selbstsuchen::oeffne(const QString& adresse) {
    const QUrl url = selbstsuchAdresse(adresse);
    if (url.isEmpty()) return false;
    Probehaken::oeffneAdresse(url);
    return true;
}

void Selbstsuchen::drueckeStartstelle() {
    static bool gedrueckt = false;
    if (gedrueckt || !Probehaken::aktiv()) return;
    gedrueckt = true;
    const auto n = Probehaken::ganzzahl(QStringLiteral("oeffne-stelle"));
    const QVariantList l = stellen();
    if (!n || *n < 1 || *n > l.size()) return;
    oeffne(l.at(int(*n - 1)).toMap().value(QStringLiteral("adresse")).toString());
}

QFont Selbstsuchen::zahlschrift(bool stark) {
    QFont f = Gestaltung::systemschrift(14, stark ? QFont::DemiBold : QFont::Normal);
    f.setFamily(Gestaltung::ziffernfamilie());
    return f;
}

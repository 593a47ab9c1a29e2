#include "LesewerftKern/Netz/Probenetz.hpp"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace LesewerftKern {

Probenetz probenetz(const QStringList& argumente, const std::optional<QString>& datenbank) {
    bool aus = false;
    bool echt = false;
    std::optional<QString> ordner;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        const bool hatNaechstes = i + 1 < argumente.size();
        if (a == QLatin1String("-netz")) {
            if (hatNaechstes && argumente[i + 1] == QLatin1String("echt"))
                echt = true;
            else
                aus = true;
        } else if (a == QLatin1String("-antworten")) {
            if (!hatNaechstes || argumente[i + 1].startsWith(QLatin1Char('-')))
                aus = true;
            else
                ordner = argumente[i + 1];
        } else if (a.startsWith(QLatin1String("-netz")) || a.startsWith(QLatin1String("-antworten"))) {
            aus = true;
        }
    }
    if (aus) return Probenetz::aus();
    if (ordner) return Probenetz::aufgezeichnet(*ordner);
    if (echt) return Probenetz::echt();
    if (!datenbank) return Probenetz::aus();
    QFileInfo info(*datenbank);
    QString pfad = info.canonicalFilePath();
    if (pfad.isEmpty()) pfad = QDir::cleanPath(info.absoluteFilePath());
    const QStringList teile = pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < teile.size(); ++i)
        if (teile[i] == QLatin1String("bau") && teile[i + 1] == QLatin1String("sicht")) return Probenetz::echt();
    return Probenetz::aus();
}

bool darfLaden(const QUrl& adresse, bool ohneNetz) {
    if (!ohneNetz) return true;
    const QString schema = adresse.scheme().toLower();
    if (schema.isEmpty()) return false;
    if (schema == QLatin1String("file") || schema == QLatin1String("about") || schema == QLatin1String("data") ||
        schema == QLatin1String("blob"))
        return true;
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        return adresse.host(QUrl::FullyEncoded) == QLatin1String("127.0.0.1");
    return false;
}

QString ohneSchluessel(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("([?&]api_key=)[^&]*"));
    QString t = text;
    return t.replace(muster, QStringLiteral("\\1…"));
}

std::optional<QUrl> ueberBibliothek(const QUrl& adresse, const QString& vorsatz) {
    const QString v = vorsatz.trimmed();
    QString ohnePlatz = v;
    ohnePlatz.remove(QStringLiteral("{url}"));
    const QUrl basis(ohnePlatz, QUrl::StrictMode);
    if (!basis.isValid() || basis.scheme().toLower() != QLatin1String("https") || basis.host().isEmpty())
        return std::nullopt;
    const QString ziel = QString::fromLatin1(adresse.toEncoded());
    const QString kodiert = QString::fromLatin1(QUrl::toPercentEncoding(ziel));
    QString ergebnis;
    if (v.contains(QStringLiteral("{url}"))) {
        ergebnis = v;
        ergebnis.replace(QStringLiteral("{url}"), kodiert);
    } else if (v.endsWith(QStringLiteral("qurl="))) {
        ergebnis = v + kodiert;
    } else if (basis.host().toLower().endsWith(QStringLiteral("openathens.net"))) {
        ergebnis = v + kodiert;
    } else {
        ergebnis = v + ziel;
    }
    const QUrl neu(ergebnis, QUrl::StrictMode);
    if (!neu.isValid()) return std::nullopt;
    return neu;
}

}  // namespace LesewerftKern

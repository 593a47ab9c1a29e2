#include "Speicherform.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QUuid>

namespace LesewerftKern {

namespace {
const QString kZeitform = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
}

QString neueKennung() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString zeitText(const QDateTime& zeit) { return zeit.toUTC().toString(kZeitform); }

std::optional<QDateTime> zeitAusText(QStringView text) {
    // Exactly the stored form: 23 characters, nothing shorter or longer.
    if (text.size() != 23) return std::nullopt;
    QDateTime zeit = QDateTime::fromString(text.toString(), kZeitform);
    if (!zeit.isValid()) return std::nullopt;
    zeit.setTimeZone(QTimeZone::utc());
    return zeit;
}

QString jsonListe(const QStringList& texte) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texte)).toJson(QJsonDocument::Compact));
}

QString spaltenname(QStringView feld) {
    QString spalte;
    spalte.reserve(feld.size() + 4);
    for (QChar c : feld) {
        if (c.isUpper()) {
            spalte += QLatin1Char('_');
            spalte += c.toLower();
        } else {
            spalte += c;
        }
    }
    return spalte;
}

QString feldname(QStringView spalte) {
    QString feld;
    feld.reserve(spalte.size());
    bool gross = false;
    for (QChar c : spalte) {
        if (c == QLatin1Char('_')) {
            gross = true;
        } else {
            feld += gross ? c.toUpper() : c;
            gross = false;
        }
    }
    return feld;
}

}  // namespace LesewerftKern

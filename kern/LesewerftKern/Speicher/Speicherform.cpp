#include "LesewerftKern/Speicher/Speicherform.hpp"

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
    // Exactly the stored form: 23 characters, nothing shorter or longer. Read
    // by position, since every listing reads several times per row.
    if (text.size() != 23) return std::nullopt;
    auto zahl = [&](int von, int laenge) -> int {
        int n = 0;
        for (int i = von; i < von + laenge; ++i) {
            const QChar c = text[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    static constexpr std::pair<int, char> trenner[] = {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}, {19, '.'}};
    for (const auto& [stelle, zeichen] : trenner)
        if (text[stelle] != QLatin1Char(zeichen)) return std::nullopt;
    const int j = zahl(0, 4), mo = zahl(5, 2), t = zahl(8, 2), h = zahl(11, 2), mi = zahl(14, 2), s = zahl(17, 2),
              ms = zahl(20, 3);
    if (j < 0 || mo < 0 || t < 0 || h < 0 || mi < 0 || s < 0 || ms < 0) return std::nullopt;
    const QDate datum(j, mo, t);
    const QTime zeit(h, mi, s, ms);
    if (!datum.isValid() || !zeit.isValid()) return std::nullopt;
    return QDateTime(datum, zeit, QTimeZone::utc());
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

#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QDate>
#include <QTime>

namespace LesewerftKern {

namespace {

// Digits written by hand: QDate's own formats follow no locale either, but
// years outside 0..9999 would not keep four digits.
QString zweistellig(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString tagText(const QDate& d) {
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + zweistellig(d.month()) +
           QLatin1Char('-') + zweistellig(d.day());
}

bool ziffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString ortstag(const QDateTime& zeitpunkt, const QTimeZone& zeitzone) {
    return tagText(zeitpunkt.toTimeZone(zeitzone).date());
}

QString ortsminute(const QDateTime& zeitpunkt, const QTimeZone& zeitzone) {
    const QDateTime ort = zeitpunkt.toTimeZone(zeitzone);
    const QTime t = ort.time();
    return tagText(ort.date()) + QLatin1Char('T') + zweistellig(t.hour()) + QLatin1Char(':') + zweistellig(t.minute());
}

std::optional<QDateTime> tagAusOrtstag(const QString& text, const QTimeZone& zeitzone) {
    // Only the form `ortstag` writes: four digits, two, two, joined by "-".
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!ziffer(text[i])) return std::nullopt;
    const QDate tag(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!tag.isValid()) return std::nullopt;
    const QDateTime beginn = tag.startOfDay(zeitzone);
    if (!beginn.isValid()) return std::nullopt;
    return beginn;
}

QDateTime mittag(const QDateTime& zeitpunkt, const QTimeZone& zeitzone) {
    const QDate tag = zeitpunkt.toTimeZone(zeitzone).date();
    const QDateTime noon(tag, QTime(12, 0, 0), zeitzone);
    if (!noon.isValid()) return zeitpunkt;
    return noon;
}

QString fristtext(long long tage) {
    if (tage >= 2) return QStringLiteral("noch %1 Tage").arg(tage);
    if (tage == 1) return QStringLiteral("noch 1 Tag");
    if (tage == 0) return QStringLiteral("heute");
    if (tage == -1) return QStringLiteral("seit 1 Tag überfällig");
    // The absolute value as unsigned, so that the smallest number has one too.
    const unsigned long long ueber = 0ULL - static_cast<unsigned long long>(tage);
    return QStringLiteral("seit %1 Tagen überfällig").arg(ueber);
}

}  // namespace LesewerftKern

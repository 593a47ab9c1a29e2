#include "Dienste/Aktualisierung.hpp"

#include "Dienste/Vorgaben.hpp"

#include <QTextDocument>
#include <QUrl>
#include <QVariantMap>

namespace Aktualisierung {

QString fassung() { return QStringLiteral(LESEWERFT_FASSUNG); }
QString bau() { return QStringLiteral(LESEWERFT_BAU); }
QString feedadresse() { return QStringLiteral(LESEWERFT_FEED); }

bool hatRegler() { return false; }

void merkeGefunden(const QString& build, const QString& notiz) {
    Vorgaben::setze(QStringLiteral("neueFassung"),
                    QVariantMap{{QStringLiteral("build"), build}, {QStringLiteral("notiz"), notiz}});
}

std::optional<QString> satzNachDemUpdate() { return satzNachDemUpdate(bau(), fassung()); }

std::optional<QString> satzNachDemUpdate(const QString& laufenderBau, const QString& kurzfassung) {
    const auto roh = Vorgaben::roh(QStringLiteral("neueFassung"));
    if (!roh || roh->typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap eintrag = roh->toMap();
    for (auto it = eintrag.cbegin(); it != eintrag.cend(); ++it)
        if (it.value().typeId() != QMetaType::QString) return std::nullopt;
    // Two missing build numbers count as equal.
    const QString build = eintrag.value(QStringLiteral("build")).toString();
    if (build != laufenderBau) return std::nullopt;
    Vorgaben::entferne(QStringLiteral("neueFassung"));

    QString notizen;
    if (eintrag.contains(QStringLiteral("notiz"))) {
        QTextDocument dokument;
        dokument.setMarkdown(eintrag.value(QStringLiteral("notiz")).toString());
        notizen = dokument.toPlainText().trimmed();
    }
    const QString erster = QStringLiteral("Lesewerft ist auf ") + kurzfassung + QStringLiteral(" aktualisiert.");
    return notizen.isEmpty() ? erster : erster + QLatin1Char(' ') + notizen;
}

std::optional<QString> ladeadresse() { return ladeadresse(feedadresse()); }

std::optional<QString> ladeadresse(const QString& feed) {
    if (feed.isEmpty()) return std::nullopt;
    const QUrl url(feed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    return url.resolved(QUrl(QStringLiteral("Lesewerft.dmg"))).toString();
}

}  // namespace Aktualisierung

#include "LesewerftKern/Studie/Datentabelle.hpp"

namespace LesewerftKern {

namespace {

QString datentabelleZeile(const QStringList& zellen) {
    QStringList teile;
    for (QString z : zellen) {
        z.replace(QLatin1Char('|'), QStringLiteral("\\|"));
        z.replace(QLatin1Char('\n'), QLatin1Char(' '));
        teile << z;
    }
    return QStringLiteral("| ") + teile.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

}  // namespace

QString tabellenMarkdown(const QString& titel, const std::optional<QStringList>& kopf,
                         const std::vector<QStringList>& zeilen) {
    QString text = QStringLiteral("Tabelle: ") + titel + QLatin1Char('\n');
    if (!kopf) return text;
    text += QLatin1Char('\n') + datentabelleZeile(*kopf) + QLatin1Char('\n');
    QStringList trenner;
    for (qsizetype i = 0; i < kopf->size(); ++i) trenner << QStringLiteral("---");
    text += datentabelleZeile(trenner) + QLatin1Char('\n');
    for (const QStringList& z : zeilen) text += datentabelleZeile(z) + QLatin1Char('\n');
    return text;
}

QString Datentabelle::markdown() const {
    if (zellen.empty()) return tabellenMarkdown(name, std::nullopt, {});
    return tabellenMarkdown(name, zellen.front(), std::vector<QStringList>(zellen.begin() + 1, zellen.end()));
}

}  // namespace LesewerftKern

#include "LesewerftKern/KI/KIGespraech.hpp"

#include "LesewerftKern/KI/KIErklaerung.hpp"

namespace LesewerftKern {

KIAufbewahrung KIAufbewahrung::lies(const std::optional<QString>& text) {
    for (Fall f : allCases)
        if (text && KIAufbewahrung(f).rawValue() == *text) return f;
    return immer;
}

QString KIAufbewahrung::rawValue() const {
    switch (fall) {
        case immer: return QStringLiteral("immer");
        case tage30: return QStringLiteral("tage30");
        case nie: return QStringLiteral("nie");
    }
    return {};
}

QString KIAufbewahrung::titel() const {
    switch (fall) {
        case immer: return QStringLiteral("Immer");
        case tage30: return QStringLiteral("30 Tage");
        case nie: return QStringLiteral("Nicht speichern");
    }
    return {};
}

std::int64_t kiVerlaufAb(const std::vector<KIAuskunft>& verlauf) {
    std::vector<Rechenkern::KiWechsel> w;
    w.reserve(verlauf.size());
    for (const KIAuskunft& a : verlauf) w.push_back({a.frage.toStdString(), a.text.toStdString()});
    return Rechenkern::kiVerlaufAb(w);
}

QString kiGespraechText(const KIGespraech& g, const QString& ueber, KIExportformat format, const QTimeZone& zone) {
    QStringList modelle;
    for (const KIAuskunft& a : g.wechsel) {
        const QString m = kiModellangabe(a);
        if (!modelle.contains(m)) modelle << m;
    }
    const QString modell = modelle.isEmpty() ? QStringLiteral("–") : modelle.join(QStringLiteral(", "));
    const bool md = format == KIExportformat::markdown;
    QStringList absaetze;
    absaetze << (md ? QStringLiteral("# Gespräch mit der KI\n\n") : QStringLiteral("Gespräch mit der KI\n")) + ueber +
                    QStringLiteral("\nDatum: ") + kopfzeit(g.begonnen, zone, QLocale(QStringLiteral("de_DE"))) +
                    QStringLiteral("\nModell: ") + modell;
    for (const KIAuskunft& a : g.wechsel) {
        absaetze << (md ? QStringLiteral("**Frage:** ") : QStringLiteral("Frage: ")) + a.frage;
        absaetze << (md ? QStringLiteral("**KI:** ") : QStringLiteral("KI: ")) + a.text;
    }
    if (md) absaetze << QStringLiteral("---");
    absaetze << QStringLiteral("Mit KI erzeugt (") + modell + QStringLiteral("). Vor der Verwendung prüfen.");
    return absaetze.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QString kiGespraechMaterial(const KIGespraech& g, const QString& ueber, const QTimeZone& zone) {
    return kiOhneBelege(kiGespraechText(g, ueber, KIExportformat::markdown, zone));
}

}  // namespace LesewerftKern

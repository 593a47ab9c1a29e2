#include "LesewerftKern/KI/KIErklaerung.hpp"

#include "LesewerftKern/Netz/Zahlsaetze.hpp"

#include <QRegularExpression>

#include <limits>

namespace LesewerftKern {

namespace {

QString kiErklaerungNominativ(const KIHerkunft& h) {
    switch (h.art) {
        case KIHerkunft::konto:
        case KIHerkunft::lokal:
            return h.name;
        case KIHerkunft::kontingent:
            return QStringLiteral("Der Dienst der Stationswarte");
        case KIHerkunft::apple:
            return QStringLiteral("Das eingebaute Modell");
    }
    return {};
}

QString kiErklaerungDativ(const KIHerkunft& h) {
    switch (h.art) {
        case KIHerkunft::konto:
        case KIHerkunft::lokal:
            return h.name;
        case KIHerkunft::kontingent:
            return QStringLiteral("dem Dienst der Stationswarte");
        case KIHerkunft::apple:
            return QStringLiteral("dem eingebauten Modell");
    }
    return {};
}

QString kiErklaerungKosten(std::optional<std::uint64_t> mikro) {
    return QString::fromStdString(Rechenkern::kostenText(mikro));
}

}  // namespace

QString kopfzeit(const QDateTime& zeit, const QTimeZone& zone, const QLocale& ort) {
    const QDateTime dort = zeit.toTimeZone(zone);
    if (ort.name() == QLatin1String("de_DE")) return dort.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
    // Other locales: their short date with two-digit day and month, and a
    // 24-hour time.
    QString datum = ort.dateFormat(QLocale::ShortFormat);
    datum.replace(QRegularExpression(QStringLiteral("\\bd\\b")), QStringLiteral("dd"));
    datum.replace(QRegularExpression(QStringLiteral("\\bM\\b")), QStringLiteral("MM"));
    return ort.toString(dort, datum + QStringLiteral(", HH:mm"));
}

KIErklaerung kiErklaerung(const KIEintrag& e, const QTimeZone& zone) {
    KIErklaerung k;
    const QString hilfe = e.hilfe == QLatin1String("begriffeVorschlagen") ? QStringLiteral("Begriffe aus der Frage")
                          : e.hilfe == QLatin1String("frage")             ? QStringLiteral("Frage an die KI")
                                                                          : e.hilfe;
    k.kopf = kopfzeit(e.zeitpunkt, zone, QLocale(QStringLiteral("de_DE"))) + QStringLiteral(" · ") + hilfe;
    k.modell = QStringLiteral("Modell: ") +
               (e.modell.isEmpty() ? QStringLiteral("keine Antwort")
                                   : QString::fromStdString(Rechenkern::kiModellname(e.modell.toStdString()))) +
               QStringLiteral(" · Anweisung Fassung ") + QString::number(e.fassung);
    k.hinaus = e.gesendet.split(QLatin1Char('\n'));

    const KIHerkunft weg = KIHerkunft::gesendet(e.gesendet);
    const QString uebernahme = QStringLiteral(" Übernommen: ") +
                               (e.uebernommen.isEmpty() ? QStringLiteral("nichts") : e.uebernommen.join(QStringLiteral(", "))) +
                               QLatin1Char('.');
    switch (e.ausgang.fall) {
        case KIAusgang::vorschlag:
            if (e.hilfe == QLatin1String("frage"))
                k.ergebnis = QStringLiteral("Antwort gezeigt.") + uebernahme;
            else
                k.ergebnis = (e.vorschlaege == 1 ? QStringLiteral("1 Begriff vorgeschlagen.")
                                                 : tausender(e.vorschlaege) + QStringLiteral(" Begriffe vorgeschlagen.")) +
                             uebernahme;
            break;
        case KIAusgang::ablehnung:
            k.ergebnis = QStringLiteral("Die KI hat abgelehnt.");
            break;
        case KIAusgang::abgeschnitten:
            k.ergebnis = QStringLiteral("Antwort abgebrochen, nichts gezeigt.");
            break;
        case KIAusgang::unlesbar:
            k.ergebnis = QStringLiteral("Antwort nicht lesbar, nichts gezeigt.");
            break;
        case KIAusgang::dienst:
            k.ergebnis = kiErklaerungNominativ(weg) + QStringLiteral(" hat die Anfrage abgewiesen (") +
                         (e.status ? QString::number(*e.status) : QStringLiteral("ohne Status")) + QStringLiteral(").");
            break;
        case KIAusgang::netz:
            k.ergebnis = e.kostenMikro ? QStringLiteral("Keine Verbindung zu ") + kiErklaerungDativ(weg) + QLatin1Char('.')
                                       : QStringLiteral("Die Verbindung brach ab. Ob die Anfrage bei ") +
                                             kiErklaerungDativ(weg) + QStringLiteral(" ankam, ist unbekannt.");
            break;
        case KIAusgang::zeit:
            k.ergebnis = weg.art == KIHerkunft::lokal || weg.art == KIHerkunft::apple
                             ? QStringLiteral("Keine Antwort nach 10 Minuten.")
                             : QStringLiteral("Keine Antwort nach 2 Minuten.");
            break;
        case KIAusgang::unterwegs:
            k.ergebnis = QStringLiteral("Ohne Antwort: Die App wurde vorher beendet.");
            break;
    }

    if (e.woerterHinein == 0 && e.woerterHeraus == 0 && !e.kostenMikro) {
        k.verbrauch = QStringLiteral("Verbrauch unbekannt.");
    } else if (e.woerterHinein == 0 && e.woerterHeraus == 0 && e.kostenMikro == 0u) {
        k.verbrauch = QStringLiteral("Nichts berechnet.");
    } else {
        QString kosten;
        switch (weg.art) {
            case KIHerkunft::konto:
                kosten = weg.name == QLatin1String("Anthropic") ? kiErklaerungKosten(e.kostenMikro)
                                                                : QStringLiteral("ohne Preis");
                break;
            case KIHerkunft::lokal:
            case KIHerkunft::apple:
                kosten = QStringLiteral("auf diesem Rechner");
                break;
            case KIHerkunft::kontingent:
                kosten = QStringLiteral("Kontingent der Stationswarte");
                break;
        }
        k.verbrauch = tausender(e.woerterHinein) + QStringLiteral(" Wörterstücke hinein, ") + tausender(e.woerterHeraus) +
                      QStringLiteral(" heraus · ") + kosten;
    }
    return k;
}

QString kiSumme(const std::vector<KIEintrag>& eintraege) {
    const std::size_t n = eintraege.size();
    if (n == 0) return QStringLiteral("In diesem Projekt hat die App noch keine KI gefragt.");
    const QString anzahl =
        n == 1 ? QStringLiteral("1 Anfrage") : tausender(static_cast<std::int64_t>(n)) + QStringLiteral(" Anfragen");
    bool bepreist = false, luecke = false;
    std::uint64_t summe = 0;
    for (const KIEintrag& e : eintraege) {
        if (KIHerkunft::gesendet(e.gesendet) != KIHerkunft::anthropic()) continue;
        bepreist = true;
        if (!e.kostenMikro) {
            luecke = true;
            continue;
        }
        const std::uint64_t grenze = std::numeric_limits<std::uint64_t>::max();
        summe = *e.kostenMikro > grenze - summe ? grenze : summe + *e.kostenMikro;
    }
    if (!bepreist) return anzahl + QStringLiteral(" an eine KI in diesem Projekt.");
    return anzahl + QStringLiteral(" an eine KI in diesem Projekt, zusammen ") +
           (luecke ? QStringLiteral("mindestens ") : QString()) + kiErklaerungKosten(summe) + QLatin1Char('.');
}

}  // namespace LesewerftKern

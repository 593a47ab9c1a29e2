#include "LesewerftKern/KI/KIVerbindung.hpp"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace LesewerftKern {

const QString schluesselbundGibtNichtHeraus = QStringLiteral(
    "Der Schlüsselbund gibt den Schlüssel nicht heraus. Erlaub Lesewerft den Zugriff und versuch es noch einmal.");
const QString schluesselbundGibtCodeNichtHeraus = QStringLiteral(
    "Der Schlüsselbund gibt den Einladungscode nicht heraus. Erlaub Lesewerft den Zugriff und versuch es noch einmal.");

namespace {

std::optional<std::int64_t> kiVerbindungGanz(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (std::trunc(d) != d || std::abs(d) > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::optional<QString> Kontingentstand::monatsname() const {
    const QStringList teile = monat.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (teile.size() != 2 || teile[0].size() != 4) return std::nullopt;
    bool ok = false;
    teile[0].toInt(&ok, 10);
    if (!ok) return std::nullopt;
    const int m = teile[1].toInt(&ok, 10);
    if (!ok || m < 1 || m > 12) return std::nullopt;
    static const char* namen[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return QString::fromUtf8(namen[m - 1]);
}

QString Kontingentstand::satz() const {
    return QStringLiteral("Noch %1 von %2 Fragen im ").arg(verbleibend).arg(gesamt) + monatsname().value_or(monat) +
           QLatin1Char('.');
}

Rechenkern::KiAntwort pruefeVerbindung(const KIZugang& zugang) {
    if (zugang.art == KIZugangsart::aus || zugang.art == KIZugangsart::kontingent) wirfKI(Rechenkern::KiFehler::OhneKi{});
    const KIWeg weg = zugang.freigegebenerWeg();
    const Rechenkern::KiAnfrage a = Rechenkern::kiAnfrageVerbindungAn(weg.anschluss());
    if (weg.art == KIWeg::offen) {
        QString modell = QString::fromStdString(weg.anschluss().modell);
        while (!modell.isEmpty() && (modell.front() == QLatin1Char(' ') || modell.front() == QLatin1Char('\t'))) modell.remove(0, 1);
        while (!modell.isEmpty() && (modell.back() == QLatin1Char(' ') || modell.back() == QLatin1Char('\t'))) modell.chop(1);
        if (modell.isEmpty()) wirfKI(Rechenkern::KiFehler::KeinModell{});
    }
    std::optional<KIHttpAnfrage> http;
    if (weg.art != KIWeg::eingebaut) http = anfrage(a, weg);
    const Versuch v = versuche(a, http, weg, zugang);
    if (v.antwort) return *v.antwort;
    throw *v.fehler;
}

QStringList ladeKIModelle(const KIZugang& zugang) {
    const KIWeg weg = zugang.freigegebenerWeg();
    if (weg.art != KIWeg::anthropic && weg.art != KIWeg::offen) wirfKI(Rechenkern::KiFehler::OhneKi{});
    const KIHttpAnfrage http = anfrage(Rechenkern::kiAnfrageModelle(weg.anschluss()), weg);
    KIHttpAntwort antwort;
    try {
        antwort = zugang.versand(http);
    } catch (...) {
        const Versuch v = versandfehler(std::current_exception(), weg);
        if (v.fehler) throw *v.fehler;
        wirfKI(Rechenkern::KiFehler::KeinNetz{});
    }
    if (!antwort.status) wirfKI(Rechenkern::KiFehler::Unlesbar{});
    try {
        QStringList liste;
        for (const std::string& m : Rechenkern::liesModelle(weg.anschluss(), kiStatus(*antwort.status),
                                                            QString::fromUtf8(antwort.koerper).toStdString()))
            liste << QString::fromStdString(m);
        return liste;
    } catch (const Rechenkern::KiFehler&) {
        throw;
    } catch (...) {
        wirfKI(Rechenkern::KiFehler::Unlesbar{});
    }
}

Kontingentstand holeKontingentstand(const KIZugang& zugang) {
    const KIWeg weg = zugang.freigegebenerWeg();
    if (weg.art != KIWeg::kontingent) wirfKI(Rechenkern::KiFehler::OhneKi{});
    QUrl adresse = weg.dienst;
    QString pfad = adresse.path();
    pfad = pfad.left(pfad.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("stand");
    adresse.setPath(pfad);
    if (!KIDienst::taugt(adresse)) wirfKI(Rechenkern::KiFehler::Unlesbar{});

    KIHttpAnfrage http;
    http.adresse = adresse;
    http.methode = "GET";
    http.zeitlimit = std::chrono::milliseconds(20000);
    http.kopfzeilen.emplace_back("x-werft-code", weg.code.toUtf8());
    KIHttpAntwort antwort;
    try {
        antwort = zugang.versand(http);
    } catch (...) {
        wirfKI(Rechenkern::KiFehler::KeinNetz{});
    }
    if (!antwort.status) wirfKI(Rechenkern::KiFehler::Unlesbar{});
    if (*antwort.status == 200) {
        if (antwort.koerper.size() > 4096) wirfKI(Rechenkern::KiFehler::Unlesbar{});
        QJsonParseError fehler;
        const QJsonDocument doc = QJsonDocument::fromJson(antwort.koerper, &fehler);
        if (fehler.error != QJsonParseError::NoError || !doc.isObject()) wirfKI(Rechenkern::KiFehler::Unlesbar{});
        const QJsonObject o = doc.object();
        const auto gesamt = kiVerbindungGanz(o.value(QLatin1String("gesamt")));
        const auto verbleibend = kiVerbindungGanz(o.value(QLatin1String("verbleibend")));
        if (!o.value(QLatin1String("monat")).isString() || !gesamt || !verbleibend)
            wirfKI(Rechenkern::KiFehler::Unlesbar{});
        const Kontingentstand stand{o.value(QLatin1String("monat")).toString(), *gesamt, *verbleibend};
        if (!stand.monatsname() || stand.gesamt < 0 || stand.verbleibend < 0) wirfKI(Rechenkern::KiFehler::Unlesbar{});
        return stand;
    }
    const std::string text = QString::fromUtf8(antwort.koerper.left(4096)).toStdString();
    try {
        Rechenkern::liesKontingentAntwort(kiStatus(*antwort.status), std::nullopt, text);
    } catch (const Rechenkern::KiFehler&) {
        throw;
    } catch (...) {
    }
    wirfKI(Rechenkern::KiFehler::Unlesbar{});
}

QString verbindungssatz(const Rechenkern::KiAntwort& antwort, const KIHerkunft& herkunft) {
    const QString name = QString::fromStdString(Rechenkern::kiModellname(antwort.modell));
    switch (herkunft.art) {
        case KIHerkunft::konto:
            if (herkunft.name == QLatin1String("Anthropic")) {
                if (antwort.kostenMikro)
                    return QStringLiteral("Es geht: ") + name + QStringLiteral(" hat geantwortet, die Probe kostete ") +
                           QString::fromStdString(Rechenkern::kostenText(antwort.kostenMikro)) + QLatin1Char('.');
                return QStringLiteral("Es geht: ") + name + QStringLiteral(" hat geantwortet.");
            }
            return QStringLiteral("Es geht: ") + name + QStringLiteral(" bei ") + herkunft.name +
                   QStringLiteral(" hat geantwortet.");
        case KIHerkunft::lokal:
            return QStringLiteral("Es geht: ") + name + QStringLiteral(" in ") + herkunft.name +
                   QStringLiteral(" hat auf diesem Rechner geantwortet.");
        case KIHerkunft::kontingent:
            return QStringLiteral("Es geht: ") + name + QStringLiteral(" hat geantwortet.");
        case KIHerkunft::apple:
            return QStringLiteral("Es geht: Das eingebaute Modell von Apple hat geantwortet.");
    }
    return {};
}

QString verbindungsfehlersatz(const Rechenkern::KiFehler& f) {
    using F = Rechenkern::KiFehler;
    if (std::holds_alternative<F::KeinSchluessel>(f.fall)) return QStringLiteral("Trag hier deinen Schlüssel ein.");
    if (std::holds_alternative<F::SchluesselFalsch>(f.fall) || std::holds_alternative<F::SchluesselStimmtNicht>(f.fall))
        return QStringLiteral("Der Schlüssel stimmt nicht.");
    if (std::holds_alternative<F::ModellFehlt>(f.fall) || std::holds_alternative<F::ModellNichtDa>(f.fall))
        return QStringLiteral("Dieses Modell gibt es bei dir nicht. Wähl ein anderes.");
    if (std::holds_alternative<F::KeinModell>(f.fall)) return QStringLiteral("Lade zuerst die Modelle und wähl eines.");
    return kiSatz(f);
}

}  // namespace LesewerftKern

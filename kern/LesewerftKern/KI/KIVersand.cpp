#include "LesewerftKern/KI/KIVersand.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace LesewerftKern {

std::optional<KIAusgang> KIAusgang::ausRawValue(const QString& text) {
    for (Fall f : allCases) {
        if (KIAusgang(f).rawValue() == text) return KIAusgang(f);
    }
    return std::nullopt;
}

QString KIAusgang::rawValue() const {
    switch (fall) {
        case unterwegs: return QStringLiteral("unterwegs");
        case vorschlag: return QStringLiteral("vorschlag");
        case ablehnung: return QStringLiteral("ablehnung");
        case abgeschnitten: return QStringLiteral("abgeschnitten");
        case unlesbar: return QStringLiteral("unlesbar");
        case dienst: return QStringLiteral("dienst");
        case netz: return QStringLiteral("netz");
        case zeit: return QStringLiteral("zeit");
    }
    return {};
}

Versuch Versuch::mitAntwort(Rechenkern::KiAntwort a) {
    Versuch v;
    v.antwort = std::move(a);
    return v;
}

Versuch Versuch::mitFehler(Rechenkern::KiFehler f, KIAusgang ausgang, std::optional<int> status,
                           bool kostenUnbekannt) {
    Versuch v;
    v.fehler = std::move(f);
    v.ausgang = ausgang;
    v.status = status;
    v.kostenUnbekannt = kostenUnbekannt;
    return v;
}

std::uint16_t kiStatus(int status) {
    if (status < 1) return 0;
    if (status > 65535) return 65535;
    return static_cast<std::uint16_t>(status);
}

namespace {

QString kiVersandAnthropicHost() { return KIAnbieter(KIAnbieter::anthropic).host().value_or(QString()); }

Versuch kiVersandUnlesbar(std::optional<int> status = std::nullopt) {
    return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::Unlesbar{}), KIAusgang::unlesbar, status,
                              false);
}

}  // namespace

KIHttpAnfrage anfrage(const Rechenkern::KiAnfrage& a, const KIWeg& weg) {
    std::optional<QUrl> adresse;
    std::optional<std::pair<QByteArray, QByteArray>> beglaubigung;
    const QUrl url(QString::fromStdString(a.adresse), QUrl::StrictMode);
    switch (weg.art) {
        case KIWeg::anthropic:
            if (url.isValid() && url.scheme() == QLatin1String("https") &&
                url.host(QUrl::FullyEncoded) == kiVersandAnthropicHost())
                adresse = url;
            beglaubigung = std::make_pair(QByteArray("x-api-key"), weg.schluessel.value_or(QString()).toUtf8());
            break;
        case KIWeg::offen:
            if (url.isValid() && KIAdresse::taugt(QString::fromStdString(a.adresse), false) &&
                url.host(QUrl::FullyDecoded) == weg.host && url.host(QUrl::FullyEncoded) != kiVersandAnthropicHost())
                adresse = url;
            if (weg.schluessel)
                beglaubigung = std::make_pair(QByteArray("Authorization"), "Bearer " + weg.schluessel->toUtf8());
            break;
        case KIWeg::kontingent:
            if (KIDienst::taugt(weg.dienst)) adresse = weg.dienst;
            beglaubigung = std::make_pair(QByteArray("x-werft-code"), weg.code.toUtf8());
            break;
        case KIWeg::eingebaut:
            break;
    }
    if (!adresse) wirfKI(Rechenkern::KiFehler::Unlesbar{});

    KIHttpAnfrage http;
    http.adresse = *adresse;
    http.zeitlimit = weg.art == KIWeg::offen && weg.verbindung.lokal ? std::chrono::milliseconds(600000)
                                                                     : std::chrono::milliseconds(120000);
    const bool holen = a.auftrag == "modelleLaden";
    http.methode = holen ? QByteArray("GET") : QByteArray("POST");
    const auto setze = [&](const QByteArray& name, const QByteArray& wert) {
        std::erase_if(http.kopfzeilen,
                      [&](const auto& k) { return k.first.compare(name, Qt::CaseInsensitive) == 0; });
        http.kopfzeilen.emplace_back(name, wert);
    };
    for (const auto& k : a.kopfzeilen) setze(QByteArray::fromStdString(k.name), QByteArray::fromStdString(k.wert));
    // Last, so that it replaces any header of the same name from the kernel.
    if (beglaubigung) setze(beglaubigung->first, beglaubigung->second);
    if (!holen) http.koerper = QByteArray::fromStdString(a.koerper);
    return http;
}

Versuch versandfehler(std::exception_ptr fehler, const KIWeg& weg) {
    std::optional<KIVersandfehler::Art> art;
    try {
        std::rethrow_exception(fehler);
    } catch (const KIVersandfehler& f) {
        art = f.art();
    } catch (...) {
    }
    const std::optional<Rechenkern::KiAnschluss> verbindung =
        weg.art == KIWeg::offen ? std::optional(weg.verbindung) : std::nullopt;
    if (art == KIVersandfehler::Art::zeitUm) {
        if (verbindung)
            return Versuch::mitFehler(
                Rechenkern::KiFehler(Rechenkern::KiFehler::Anbieter{
                    verbindung->name + " hat nicht rechtzeitig geantwortet. Versuch es noch einmal.", std::nullopt}),
                KIAusgang::zeit, std::nullopt, false);
        return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::ZeitUm{}), KIAusgang::zeit,
                                  std::nullopt, false);
    }
    if (art != KIVersandfehler::Art::nichtsHinaus)
        return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::KeinNetz{}), KIAusgang::netz,
                                  std::nullopt, true);
    // Nothing of the request left the computer.
    if (verbindung && verbindung->lokal)
        return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::LaeuftNicht{verbindung->name}),
                                  KIAusgang::netz, std::nullopt, false);
    if (verbindung && verbindung->name == KIAnbieter(KIAnbieter::eigene).name().toStdString())
        return Versuch::mitFehler(
            Rechenkern::KiFehler(Rechenkern::KiFehler::Anbieter{
                "Unter der eingetragenen Adresse antwortet niemand. Prüf die Adresse und dein Netz.", std::nullopt}),
            KIAusgang::netz, std::nullopt, false);
    return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::KeinNetz{}), KIAusgang::netz, std::nullopt,
                              false);
}

Versuch versuche(const Rechenkern::KiAnfrage& a, const std::optional<KIHttpAnfrage>& http, const KIWeg& weg,
                 const KIZugang& zugang) {
    if (weg.art == KIWeg::eingebaut) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(a.koerper));
        if (!doc.isObject()) return kiVersandUnlesbar();
        const QJsonObject obj = doc.object();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!it->isString()) return kiVersandUnlesbar();
        }
        if (!obj.contains(QLatin1String("anweisung")) || !obj.contains(QLatin1String("prompt")) || !weg.modell)
            return kiVersandUnlesbar();
        try {
            const QString text = weg.modell->antworte(obj.value(QLatin1String("anweisung")).toString(),
                                                      obj.value(QLatin1String("prompt")).toString());
            return Versuch::mitAntwort(Rechenkern::KiAntwort{appleModellname.toStdString(), Rechenkern::KiStop::ende,
                                                             text.toStdString(), 0, 0, std::uint64_t{0}, false});
        } catch (const Rechenkern::KiFehler& e) {
            const bool abgelehnt = std::holds_alternative<Rechenkern::KiFehler::Ablehnung>(e.fall);
            return Versuch::mitFehler(e, abgelehnt ? KIAusgang::ablehnung : KIAusgang::dienst, std::nullopt, false);
        } catch (...) {
            return Versuch::mitFehler(
                Rechenkern::KiFehler(Rechenkern::KiFehler::Anbieter{
                    "Das eingebaute Modell konnte nicht antworten. Versuch es noch einmal.", std::nullopt}),
                KIAusgang::dienst, std::nullopt, false);
        }
    }

    if (!http || !zugang.versand) return kiVersandUnlesbar();
    KIHttpAntwort antwort;
    try {
        antwort = zugang.versand(*http);
    } catch (...) {
        return versandfehler(std::current_exception(), weg);
    }
    if (!antwort.status) return kiVersandUnlesbar();
    const int status = *antwort.status;

    if (weg.art == KIWeg::kontingent) {
        // Before the status: a refusal for an empty quota still reports it.
        if (const auto wert = antwort.kopf("x-werft-verbleibend")) {
            QByteArray t = *wert;
            while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t')) t.remove(0, 1);
            while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t')) t.chop(1);
            bool ok = false;
            const qlonglong zahl = t.toLongLong(&ok);
            if (ok && zahl >= 0 && zugang.verbleibend) zugang.verbleibend(zahl);
        }
    }

    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(antwort.koerper);
    const bool gueltig = !decoder.hasError();
    if (!gueltig && status == 200) return kiVersandUnlesbar(200);
    if (!gueltig) text.clear();

    std::optional<std::string> retryAfter;
    if (const auto r = antwort.kopf("retry-after")) retryAfter = r->toStdString();
    const std::string koerper = text.toStdString();
    try {
        Rechenkern::KiAntwort gelesen;
        switch (weg.art) {
            case KIWeg::kontingent:
                gelesen = Rechenkern::liesKontingentAntwort(kiStatus(status), retryAfter, koerper);
                break;
            case KIWeg::offen:
                gelesen = Rechenkern::liesAntwortAn(weg.verbindung, kiStatus(status), retryAfter, koerper);
                break;
            default:
                gelesen = Rechenkern::liesKiAntwort(kiStatus(status), retryAfter, koerper);
                break;
        }
        return Versuch::mitAntwort(std::move(gelesen));
    } catch (const Rechenkern::KiFehler& e) {
        return Versuch::mitFehler(e, status == 200 ? KIAusgang::unlesbar : KIAusgang::dienst, status, false);
    } catch (...) {
        return Versuch::mitFehler(Rechenkern::KiFehler(Rechenkern::KiFehler::Unlesbar{}),
                                  status == 200 ? KIAusgang::unlesbar : KIAusgang::dienst, status, false);
    }
}

}  // namespace LesewerftKern

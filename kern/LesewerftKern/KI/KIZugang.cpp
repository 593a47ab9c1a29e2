#include "LesewerftKern/KI/KIZugang.hpp"

#include <QDir>

#include <condition_variable>
#include <mutex>

#ifndef LESEWERFT_KIDIENST_HOST
#define LESEWERFT_KIDIENST_HOST ""
#endif

namespace LesewerftKern {

const QString appleModellname = QStringLiteral("Eingebautes Modell von Apple");
const QString appleNichtBereit = QStringLiteral(
    "Das eingebaute Modell von Apple ist auf diesem Rechner gerade nicht bereit. Wähl unter Einstellungen › KI "
    "einen anderen Zugang.");
const QString anthropicSchluesselVorsatz = QStringLiteral("sk-ant-");

namespace {

const QString kiZugangKeinKontingent = QStringLiteral(
    "Das Kontingent der Stationswarte ist in dieser Fassung nicht eingerichtet. Wähl unter Einstellungen › KI "
    "einen anderen Zugang.");

std::optional<QByteArray> kiZugangKopf(const std::vector<std::pair<QByteArray, QByteArray>>& kopfzeilen,
                                       const QByteArray& name) {
    for (const auto& [n, w] : kopfzeilen) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return w;
    }
    return std::nullopt;
}

Rechenkern::KiAnschluss kiZugangAppleAnschluss() {
    return Rechenkern::KiAnschluss{Rechenkern::KiProtokoll::apple, "", appleModellname.toStdString(), "Apple", true};
}

Rechenkern::KiAnschluss kiZugangVorgabeAnschluss() {
    return Rechenkern::kiAnschlussAnthropic(Rechenkern::kiModellVorgabe());
}

// Trimmed of white space and line breaks; none when nothing is left.
std::optional<QString> kiZugangWert(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

}  // namespace

std::optional<QByteArray> KIHttpAnfrage::kopf(const QByteArray& name) const { return kiZugangKopf(kopfzeilen, name); }
std::optional<QByteArray> KIHttpAntwort::kopf(const QByteArray& name) const { return kiZugangKopf(kopfzeilen, name); }

QString AppleModell::antworte(const QString&, const QString&) const {
    // There is no on-device model on this platform.
    wirfKI(Rechenkern::KiFehler::Anbieter{appleNichtBereit.toStdString(), std::nullopt});
}

void wirfKI(Rechenkern::KiFehler::Fall fall) { throw Rechenkern::KiFehler(std::move(fall)); }

QString kiSatz(const Rechenkern::KiFehler& fehler) { return QString::fromStdString(Rechenkern::kiFehlersatz(fehler)); }

// ---- the quota service -----------------------------------------------------------

namespace KIDienst {

QUrl adresse() {
    const QString host = QStringLiteral(LESEWERFT_KIDIENST_HOST).trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/werft-api/v1/messages"));
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty()) return QUrl::fromLocalFile(QDir::rootPath());
    return url;
}

bool taugt(const QUrl& adresse) {
    if (!adresse.isValid()) return false;
    if (adresse.scheme() == QLatin1String("https")) return !adresse.host().isEmpty();
    return adresse.scheme() == QLatin1String("http") &&
           adresse.host(QUrl::FullyEncoded) == QLatin1String("127.0.0.1");
}

std::optional<QUrl> probe(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http")) return std::nullopt;
    if (url.host(QUrl::FullyEncoded) != QLatin1String("127.0.0.1")) return std::nullopt;
    const int port = url.port();
    if (port < 1 || port > 65535) return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/")) return std::nullopt;
    if (url.hasQuery() || url.hasFragment() || !url.userName().isEmpty() || !url.password().isEmpty() ||
        text->contains(QLatin1Char('@')))
        return std::nullopt;
    QUrl ziel;
    ziel.setScheme(QStringLiteral("http"));
    ziel.setHost(QStringLiteral("127.0.0.1"));
    ziel.setPort(port);
    ziel.setPath(QStringLiteral("/v1/messages"));
    return ziel;
}

}  // namespace KIDienst

// ---- shape checks --------------------------------------------------------------------

bool taugtAlsKISchluessel(const std::optional<QString>& text) {
    const auto w = kiZugangWert(text);
    if (!w) return false;
    for (const QChar c : *w) {
        if (c.category() == QChar::Other_Control) return false;
        if (c == QChar(0x2028) || c == QChar(0x2029)) return false;
    }
    return true;
}

bool taugtAlsCode(const std::optional<QString>& text) {
    return taugtAlsKISchluessel(text) && !echterKISchluessel(text);
}

bool echterKISchluessel(const std::optional<QString>& text) {
    return text && text->contains(anthropicSchluesselVorsatz);
}

// ---- the way ----------------------------------------------------------------------------

Rechenkern::KiAnschluss KIWeg::anschluss() const {
    switch (art) {
        case anthropic:
        case offen:
            return verbindung;
        case kontingent:
            return kiZugangVorgabeAnschluss();
        case eingebaut:
            return kiZugangAppleAnschluss();
    }
    return verbindung;
}

// ---- the access ---------------------------------------------------------------------------

KIZugang::KIZugang(KIStellung stellung_, std::optional<QString> schluessel_, std::optional<QString> code_,
                   QUrl dienst_, std::optional<KIZugangsart> art_, KIAnbieter anbieter_,
                   std::optional<QString> adresse_, std::optional<QString> modell_,
                   Rechenkern::KiOptionen optionen_, std::shared_ptr<const KIEingebautesModell> eingebaut_,
                   Versand versand_, Warte warte_, Verbleibend verbleibend_)
    : stellung(stellung_),
      schluessel(std::move(schluessel_)),
      code(std::move(code_)),
      dienst(std::move(dienst_)),
      anbieter(anbieter_),
      optionen(std::move(optionen_)),
      eingebaut(std::move(eingebaut_)),
      versand(std::move(versand_)),
      warte(std::move(warte_)),
      verbleibend(std::move(verbleibend_)) {
    switch (stellung.fall) {
        case KIStellung::aus:
            art = KIZugangsart::aus;
            break;
        case KIStellung::kontingent:
            art = KIZugangsart::kontingent;
            break;
        case KIStellung::eigenerZugang:
            if (art_ && (*art_ == KIZugangsart::konto || *art_ == KIZugangsart::lokal ||
                         *art_ == KIZugangsart::apple))
                art = *art_;
            else
                art = anbieter.lokal() ? KIZugangsart::lokal : KIZugangsart::konto;
            break;
    }
    adresse = adresse_ ? *adresse_ : anbieter.vorgabe().value_or(QString());
    if (modell_) modell = *modell_;
    else if (anbieter == KIAnbieter::anthropic) modell = QString::fromStdString(Rechenkern::kiModellVorgabe());
    if (!warte) warte = &KIZugang::schlafe;
    if (!verbleibend) verbleibend = [](std::int64_t) {};
}

void KIZugang::schlafe(std::chrono::milliseconds dauer, std::stop_token halt) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock<std::mutex> sperre(m);
    cv.wait_for(sperre, halt, dauer, [] { return false; });
}

Rechenkern::KiAnschluss KIZugang::anschluss() const {
    switch (art.fall) {
        case KIZugangsart::aus:
        case KIZugangsart::kontingent:
            return kiZugangVorgabeAnschluss();
        case KIZugangsart::apple:
            return kiZugangAppleAnschluss();
        case KIZugangsart::konto:
        case KIZugangsart::lokal:
            break;
    }
    return Rechenkern::KiAnschluss{anbieter.protokoll(), adresse.toStdString(), modell.toStdString(),
                                   anbieter.name().toStdString(), anbieter.lokal()};
}

KIHerkunft KIZugang::herkunft() const {
    switch (art.fall) {
        case KIZugangsart::konto:
            return KIHerkunft::ueberKonto(anbieter.name());
        case KIZugangsart::lokal:
            return KIHerkunft::ueberLokal(anbieter.name());
        case KIZugangsart::apple:
            return KIHerkunft::ueberApple();
        default:
            return KIHerkunft::ueberKontingent();
    }
}

QString KIZugang::beschreibung() const {
    return QStringLiteral("KIZugang(") + art.rawValue() + QStringLiteral(", ") + anbieter.name() +
           QStringLiteral(", Schlüssel ") + (schluessel ? QStringLiteral("verborgen") : QStringLiteral("fehlt")) +
           QStringLiteral(", Code ") + (code ? QStringLiteral("verborgen") : QStringLiteral("fehlt")) +
           QLatin1Char(')');
}

KIWeg KIZugang::freigegebenerWeg() const {
    KIWeg weg;
    switch (art.fall) {
        case KIZugangsart::aus:
            wirfKI(Rechenkern::KiFehler::OhneKi{});
        case KIZugangsart::kontingent: {
            if (!taugtAlsCode(code)) wirfKI(Rechenkern::KiFehler::KeinCode{});
            // Without a configured service (the build setting) nothing could
            // ever reach it: say so instead of an unreadable answer later.
            if (dienst.isEmpty() || dienst.isLocalFile())
                wirfKI(Rechenkern::KiFehler::Anbieter{kiZugangKeinKontingent.toStdString(), std::nullopt});
            weg.art = KIWeg::kontingent;
            weg.code = code->trimmed();
            weg.dienst = dienst;
            return weg;
        }
        case KIZugangsart::apple:
            if (!eingebaut || !eingebaut->bereit())
                wirfKI(Rechenkern::KiFehler::Anbieter{appleNichtBereit.toStdString(), std::nullopt});
            weg.art = KIWeg::eingebaut;
            weg.modell = eingebaut;
            return weg;
        case KIZugangsart::konto:
        case KIZugangsart::lokal:
            break;
    }
    // The address: acceptable for the provider, and the provider's own host
    // for the four public ones.
    const auto adressfehler = [&] {
        wirfKI(Rechenkern::KiFehler::Anbieter{
            (anbieter.lokal()
                 ? QStringLiteral("Die Adresse stimmt nicht. Ein Programm auf diesem Rechner hat eine Adresse mit "
                                  "localhost.")
                 : QStringLiteral("Die Adresse stimmt nicht. Trag unter Einstellungen › KI eine mit https ein."))
                .toStdString(),
            std::nullopt});
    };
    if (!KIAdresse::taugt(adresse, anbieter.lokal())) adressfehler();
    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) adressfehler();
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) adressfehler();
    if (const auto eigenerHost = anbieter.host(); eigenerHost && url.host(QUrl::FullyEncoded) != *eigenerHost)
        adressfehler();

    std::optional<QString> schl;
    if (taugtAlsKISchluessel(schluessel)) schl = kiZugangWert(schluessel);
    if (anbieter == KIAnbieter::anthropic) {
        if (!schl) wirfKI(Rechenkern::KiFehler::KeinSchluessel{});
        weg.art = KIWeg::anthropic;
        weg.schluessel = schl;
        weg.verbindung = anschluss();
        return weg;
    }
    if (anbieter.brauchtSchluessel()) {
        if (!schl || echterKISchluessel(schl)) wirfKI(Rechenkern::KiFehler::KeinSchluessel{});
    } else if (anbieter.lokal()) {
        // A model server on this computer never receives a key.
        schl.reset();
    } else if (echterKISchluessel(schl)) {
        // An own address never receives a key meant for Anthropic.
        schl.reset();
    }
    weg.art = KIWeg::offen;
    weg.schluessel = schl;
    weg.verbindung = anschluss();
    weg.host = host;
    return weg;
}

}  // namespace LesewerftKern

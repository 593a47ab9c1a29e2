#include "Dienste/Schluessel.hpp"

#include "Dienste/Probehaken.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/KI/KIVerbindung.hpp"
#include "LesewerftKern/KI/KIWahl.hpp"
#include "LesewerftKern/Netz/Netz.hpp"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

const QString Schluessel::dienstname = QStringLiteral("app.lesewerft.schluessel");

namespace {

const QString kontingent = QStringLiteral("kontingent");
const QString probeVorsatz = QStringLiteral("schluessel-");

const QString probeSatz = QStringLiteral("Die Probe nimmt keinen echten Schlüssel. Trag ihn in Lesewerft selbst ein.");
const QString zeichenSatz =
    QStringLiteral("Der Schlüssel enthält ein Zeichen, das nicht hineingehört, etwa einen Zeilenumbruch. Füg ihn noch einmal ein.");
const QString nichtEntferntSatz =
    QStringLiteral("Der Schlüsselbund hat den Schlüssel nicht entfernt. Entsperr ihn und versuch es noch einmal.");
const QString nichtAngenommenSatz =
    QStringLiteral("Der Schlüsselbund hat den Schlüssel nicht angenommen. Entsperr ihn und versuch es noch einmal.");

// The cache of the run for secrets other than the services' keys (those
// live in the core's key copy, which its network layer reads): a remembered
// absence is an entry without a value.
struct Kopien {
    QMutex schloss;
    QHash<QString, std::optional<QString>> konten;
};
Kopien& kopien() {
    static Kopien k;
    return k;
}

// The beginnings of real provider keys that the probe build refuses.
bool echterAnfang(const QString& text) {
    return text.startsWith(QLatin1String("sk-")) || text.startsWith(QLatin1String("AIza"));
}

std::optional<QString> probewert(const QString& konto) {
    const auto roh = Vorgaben::roh(probeVorsatz + konto);
    if (!roh || !roh->canConvert<QString>()) return std::nullopt;
    return Schluessel::wert(roh->toString());
}

void setzeProbewert(const std::optional<QString>& wert, const QString& konto) {
    if (wert) Vorgaben::setze(probeVorsatz + konto, *wert);
    else Vorgaben::entferne(probeVorsatz + konto);
}

// Runs one keyring job to its end. The job never falls back to a plain
// settings file: without a keyring it fails.
void fuehreAus(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool fertig = false;
    QEventLoop schleife;
    QObject::connect(&job, &QKeychain::Job::finished, &schleife, [&] {
        fertig = true;
        schleife.quit();
    });
    job.start();
    if (!fertig) schleife.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// ---- Form checks

std::optional<QString> Schluessel::wert(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

bool Schluessel::echterKISchluessel(const std::optional<QString>& text) {
    return text && text->contains(QLatin1String("sk-ant-"));
}

bool Schluessel::taugtAlsKISchluessel(const std::optional<QString>& text) {
    const auto w = wert(text);
    if (!w) return false;
    for (const QChar c : *w) {
        if (c.category() == QChar::Other_Control) return false;
        if (c == QChar(0x2028) || c == QChar(0x2029)) return false;
    }
    return true;
}

bool Schluessel::taugtAlsCode(const std::optional<QString>& text) {
    return taugtAlsKISchluessel(text) && !echterKISchluessel(text);
}

// ---- The keyring

std::pair<Schluessel::Lesung, std::optional<QString>> Schluessel::geheimnis(const QString& konto) {
    QKeychain::ReadPasswordJob job(dienstname);
    job.setKey(konto);
    fuehreAus(job);
    switch (job.error()) {
    case QKeychain::NoError: {
        // Invalid UTF-8 is replaced, as the decoder does on its own.
        return {Lesung::gelesen, wert(QString::fromUtf8(job.binaryData()))};
    }
    case QKeychain::EntryNotFound: return {Lesung::keiner, std::nullopt};
    default: return {Lesung::verweigert, std::nullopt};
    }
}

bool Schluessel::sichere(const std::optional<QString>& wert, const QString& konto) {
    if (!wert) {
        QKeychain::DeletePasswordJob job(dienstname);
        job.setKey(konto);
        fuehreAus(job);
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }
    // The keyring replaces an existing item or adds a new one in one step.
    QKeychain::WritePasswordJob job(dienstname);
    job.setKey(konto);
    job.setBinaryData(wert->toUtf8());
    fuehreAus(job);
    return job.error() == QKeychain::NoError;
}

std::optional<QString> Schluessel::liesGeheimnis(const QString& konto) {
    {
        QMutexLocker sperre(&kopien().schloss);
        const auto gefunden = kopien().konten.constFind(konto);
        if (gefunden != kopien().konten.constEnd()) return *gefunden;
    }
    std::optional<QString> w;
    if (Probehaken::aktiv()) {
        w = probewert(konto);
        if (w && (echterAnfang(*w) || echterKISchluessel(*w))) w.reset();
    } else {
        auto [lesung, gelesen] = geheimnis(konto);
        // A refused read is not remembered: the next read asks again.
        if (lesung == Lesung::verweigert) return std::nullopt;
        w = gelesen;
    }
    QMutexLocker sperre(&kopien().schloss);
    kopien().konten.insert(konto, w);
    return w;
}

bool Schluessel::gesichertKonto(const QString& konto) {
    if (Probehaken::aktiv()) return liesGeheimnis(konto).has_value();
    // qtkeychain offers no look at an item without its data: the value is
    // read, tested and dropped, never remembered.
    return geheimnis(konto).first == Lesung::gelesen;
}

void Schluessel::vergissKopien() {
    LesewerftKern::Netzgrundlage::kopie().vergiss();
    QMutexLocker sperre(&kopien().schloss);
    kopien().konten.clear();
}

// ---- Literature services

std::optional<QString> Schluessel::lies(const QString& dienst) {
    // Read through the process-wide key copy of the core, so that the network
    // layer and the settings see one value. Whatever the reader gives is
    // remembered, a refusal as the absence of a key for the rest of the run.
    return LesewerftKern::Netzgrundlage::kopie().wert(dienst, [](const QString& d) -> std::optional<QString> {
        return Probehaken::aktiv() ? probewert(d) : geheimnis(d).second;
    });
}

bool Schluessel::setze(const std::optional<QString>& roh, const QString& dienst) {
    const auto w = wert(roh);
    if (Probehaken::aktiv()) setzeProbewert(w, dienst);
    else if (!sichere(w, dienst)) return false;
    LesewerftKern::Netzgrundlage::kopie().merke(w, dienst);
    return true;
}

std::function<std::optional<QString>(const QString&)> Schluessel::leser() {
    return [](const QString& dienst) { return Schluessel::lies(dienst); };
}

// ---- AI providers

std::optional<QString> Schluessel::konto(const QString& anbieter, const QString& adresse) {
    if (anbieter == QLatin1String("ollama") || anbieter == QLatin1String("lmstudio")) return std::nullopt;
    if (anbieter != QLatin1String("eigene")) return anbieter;
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) return std::nullopt;
    return QStringLiteral("eigene:") + host.toLower();
}

std::optional<QString> Schluessel::liesKI(const QString& anbieter, const QString& adresse) {
    const auto k = konto(anbieter, adresse);
    if (!k) return std::nullopt;
    return liesGeheimnis(*k);
}

bool Schluessel::gesichert(const QString& anbieter, const QString& adresse) {
    const auto k = konto(anbieter, adresse);
    return k && gesichertKonto(*k);
}

std::optional<QString> Schluessel::setzeKI(const std::optional<QString>& roh) {
    const auto w = wert(roh);
    if (Probehaken::aktiv() && echterKISchluessel(roh)) return probeSatz;
    if (!w || taugtAlsKISchluessel(w)) {
        if (Probehaken::aktiv()) setzeProbewert(w, QStringLiteral("anthropic"));
        else if (!sichere(w, QStringLiteral("anthropic"))) return w ? nichtAngenommenSatz : nichtEntferntSatz;
        QMutexLocker sperre(&kopien().schloss);
        kopien().konten.insert(QStringLiteral("anthropic"), w);
        return std::nullopt;
    }
    return zeichenSatz;
}

std::optional<QString> Schluessel::setze(const std::optional<QString>& roh, const QString& anbieter,
                                         const QString& adresse) {
    if (anbieter == QLatin1String("anthropic")) return setzeKI(roh);
    const auto k = konto(anbieter, adresse);
    if (!k) return QStringLiteral("Trag zuerst die Adresse ein.");
    const auto w = wert(roh);
    if (echterKISchluessel(roh)) return QStringLiteral("Das ist ein Schlüssel von Anthropic. Wähl dafür als Anbieter Anthropic.");
    if (Probehaken::aktiv()) {
        if (w && echterAnfang(*w)) return probeSatz;
        if (w && !taugtAlsKISchluessel(w)) return zeichenSatz;
        setzeProbewert(w, *k);
    } else {
        if (w && !taugtAlsKISchluessel(w)) return zeichenSatz;
        if (!sichere(w, *k)) return w ? nichtAngenommenSatz : nichtEntferntSatz;
    }
    QMutexLocker sperre(&kopien().schloss);
    kopien().konten.insert(*k, w);
    return std::nullopt;
}

// ---- Invitation code

std::optional<QString> Schluessel::liesCode() { return liesGeheimnis(kontingent); }

bool Schluessel::codeGesichert() { return gesichertKonto(kontingent); }

std::optional<QString> Schluessel::setzeCode(const std::optional<QString>& roh) {
    const auto w = wert(roh);
    if (echterKISchluessel(roh))
        return QStringLiteral("Das ist ein Schlüssel von Anthropic, kein Einladungscode. Er gehört unter "
                              "„Eigenes Konto bei einem Anbieter“.");
    if (!w || taugtAlsCode(w)) {
        if (Probehaken::aktiv()) {
            setzeProbewert(w, kontingent);
        } else if (!sichere(w, kontingent)) {
            return w ? QStringLiteral("Der Schlüsselbund hat den Code nicht angenommen. Entsperr ihn und versuch es noch einmal.")
                     : QStringLiteral("Der Schlüsselbund hat den Code nicht entfernt. Entsperr ihn und versuch es noch einmal.");
        }
        QMutexLocker sperre(&kopien().schloss);
        kopien().konten.insert(kontingent, w);
        return std::nullopt;
    }
    return QStringLiteral("Der Code enthält ein Zeichen, das nicht hineingehört, etwa einen Zeilenumbruch. Füg ihn noch einmal ein.");
}

// ---- Blog sites

QString Schluessel::konto(const QString& plattform, const QUrl& seite) {
    return plattform + QLatin1Char(':') + seite.toString(QUrl::FullyEncoded);
}

std::optional<QString> Schluessel::lies(const QString& plattform, const QUrl& seite) {
    return liesGeheimnis(konto(plattform, seite));
}

bool Schluessel::gesichert(const QString& plattform, const QUrl& seite) { return gesichertKonto(konto(plattform, seite)); }

bool Schluessel::setze(const std::optional<QString>& roh, const QString& plattform, const QUrl& seite) {
    const auto w = wert(roh);
    const QString k = konto(plattform, seite);
    if (Probehaken::aktiv()) setzeProbewert(w, k);
    else if (!sichere(w, k)) return false;
    QMutexLocker sperre(&kopien().schloss);
    kopien().konten.insert(k, w);
    return true;
}

// ---- The AI access

namespace {

QSettings schluesselEinstellungen() {
    return QSettings(Vorgaben::format(), QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

}  // namespace

LesewerftKern::KIZugang Schluessel::zugang(const QUrl& dienst, LesewerftKern::KIZugang::Versand versand,
                                           LesewerftKern::KIZugang::Verbleibend verbleibend) {
    using namespace LesewerftKern;
    const QSettings einstellungen = schluesselEinstellungen();
    const KIWahl wahl = KIWahl::lies(einstellungen);
    KIStellung stellung = KIStellung::aus;
    KIAnbieter anbieter = KIAnbieter::anthropic;
    std::optional<QString> schluessel, code;
    std::shared_ptr<const KIEingebautesModell> eingebaut;
    switch (wahl.art.fall) {
        case KIZugangsart::konto:
            stellung = KIStellung::eigenerZugang;
            anbieter = wahl.konto;
            if (const auto k = konto(anbieter.rawValue(), wahl.adresse(anbieter))) schluessel = liesGeheimnis(*k);
            break;
        case KIZugangsart::lokal:
            stellung = KIStellung::eigenerZugang;
            anbieter = wahl.lokal;
            break;
        case KIZugangsart::apple:
            stellung = KIStellung::eigenerZugang;
            eingebaut = std::make_shared<AppleModell>();
            break;
        case KIZugangsart::kontingent:
            stellung = KIStellung::kontingent;
            code = liesGeheimnis(kontingent);
            break;
        case KIZugangsart::aus:
            break;
    }
    return KIZugang(stellung, schluessel, code, dienst, wahl.art, anbieter, wahl.adresse(anbieter),
                    wahl.modell(anbieter), kiOptionen(einstellungen), eingebaut, std::move(versand), {},
                    std::move(verbleibend));
}

bool Schluessel::gesichert(LesewerftKern::KIStellung stellung) {
    using namespace LesewerftKern;
    switch (stellung.fall) {
        case KIStellung::aus:
            return false;
        case KIStellung::kontingent:
            return codeGesichert();
        case KIStellung::eigenerZugang:
            break;
    }
    const KIWahl wahl = KIWahl::lies(schluesselEinstellungen());
    if (wahl.art == KIZugangsart::lokal) return true;
    // There is no on-device model on this platform.
    if (wahl.art == KIZugangsart::apple) return false;
    const KIAnbieter anbieter = wahl.art == KIZugangsart::konto ? wahl.konto : KIAnbieter(KIAnbieter::anthropic);
    if (!anbieter.brauchtSchluessel()) return true;
    return gesichert(anbieter.rawValue(), wahl.adresse(anbieter));
}

std::optional<QString> Schluessel::gibtNichtHeraus(const LesewerftKern::KIZugang& z) {
    using namespace LesewerftKern;
    switch (z.stellung.fall) {
        case KIStellung::aus:
            return std::nullopt;
        case KIStellung::eigenerZugang:
            if (z.art == KIZugangsart::konto && !z.schluessel && gesichert(z.anbieter.rawValue(), z.adresse))
                return schluesselbundGibtNichtHeraus;
            return std::nullopt;
        case KIStellung::kontingent:
            if (!z.code && codeGesichert()) return schluesselbundGibtCodeNichtHeraus;
            return std::nullopt;
    }
    return std::nullopt;
}

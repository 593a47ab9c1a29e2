#include "LesewerftKern/KI/KIWahl.hpp"

#include <QRegularExpression>

#include <algorithm>

namespace LesewerftKern {

namespace {

const QString kiWahlMitte = QStringLiteral(" \u00B7 ");

}  // namespace

// ---- access kinds ---------------------------------------------------------------

std::optional<KIZugangsart> KIZugangsart::ausRawValue(const QString& text) {
    for (Fall f : allCases) {
        if (KIZugangsart(f).rawValue() == text) return KIZugangsart(f);
    }
    return std::nullopt;
}

QString KIZugangsart::rawValue() const {
    switch (fall) {
        case aus:
            return QStringLiteral("aus");
        case kontingent:
            return QStringLiteral("kontingent");
        case konto:
            return QStringLiteral("konto");
        case lokal:
            return QStringLiteral("lokal");
        case apple:
            return QStringLiteral("apple");
    }
    return {};
}

QString KIZugangsart::titel() const {
    switch (fall) {
        case aus:
            return QStringLiteral("Ohne KI");
        case kontingent:
            return QStringLiteral("Kontingent der Stationswarte");
        case konto:
            return QStringLiteral("Eigenes Konto bei einem Anbieter");
        case lokal:
            return QStringLiteral("Lokales Modell auf diesem Rechner");
        case apple:
            return QStringLiteral("Eingebautes Modell von Apple");
    }
    return {};
}

QString KIZugangsart::satz() const {
    switch (fall) {
        case aus:
            return QStringLiteral("Die App arbeitet ganz ohne KI.");
        case kontingent:
            return QStringLiteral("Mit einem Einladungscode der Stationswarte, ohne eigenes Konto.");
        case konto:
            return QStringLiteral(
                "Mit deinem Schlüssel von OpenAI, Anthropic, Google, Mistral oder deiner Hochschule.");
        case lokal:
            return QStringLiteral("Mit Ollama oder LM Studio. Nichts verlässt deinen Rechner.");
        case apple:
            return QStringLiteral("Ohne Konto und ohne Netz. Liest nur kurze Texte.");
    }
    return {};
}

KIStellung KIZugangsart::stellung() const {
    switch (fall) {
        case aus:
            return KIStellung::aus;
        case kontingent:
            return KIStellung::kontingent;
        default:
            return KIStellung::eigenerZugang;
    }
}

// ---- providers ------------------------------------------------------------------

std::optional<KIAnbieter> KIAnbieter::ausRawValue(const QString& text) {
    for (Fall f : allCases) {
        if (KIAnbieter(f).rawValue() == text) return KIAnbieter(f);
    }
    return std::nullopt;
}

QString KIAnbieter::rawValue() const {
    switch (fall) {
        case openai:
            return QStringLiteral("openai");
        case anthropic:
            return QStringLiteral("anthropic");
        case gemini:
            return QStringLiteral("gemini");
        case mistral:
            return QStringLiteral("mistral");
        case eigene:
            return QStringLiteral("eigene");
        case ollama:
            return QStringLiteral("ollama");
        case lmstudio:
            return QStringLiteral("lmstudio");
    }
    return {};
}

QString KIAnbieter::name() const {
    switch (fall) {
        case openai:
            return QStringLiteral("OpenAI");
        case anthropic:
            return QStringLiteral("Anthropic");
        case gemini:
            return QStringLiteral("Google Gemini");
        case mistral:
            return QStringLiteral("Mistral");
        case eigene:
            return QStringLiteral("Eigene Adresse");
        case ollama:
            return QStringLiteral("Ollama");
        case lmstudio:
            return QStringLiteral("LM Studio");
    }
    return {};
}

std::optional<QString> KIAnbieter::vorgabe() const {
    switch (fall) {
        case openai:
            return QStringLiteral("https://api.openai.com/v1");
        case anthropic:
            // The same host as the kernel's Anthropic connection: the core
            // checks every Anthropic request against it before a key goes out.
            return QStringLiteral("https://api.anthropic.com/v1");
        case gemini:
            return QStringLiteral("https://generativelanguage.googleapis.com/v1beta/openai");
        case mistral:
            return QStringLiteral("https://api.mistral.ai/v1");
        case eigene:
            return std::nullopt;
        case ollama:
            return QStringLiteral("http://localhost:11434/v1");
        case lmstudio:
            return QStringLiteral("http://localhost:1234/v1");
    }
    return std::nullopt;
}

std::optional<QString> KIAnbieter::host() const {
    if (fall != openai && fall != anthropic && fall != gemini && fall != mistral) return std::nullopt;
    const auto adresse = vorgabe();
    if (!adresse) return std::nullopt;
    const QUrl url(*adresse, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    return url.host(QUrl::FullyEncoded);
}

bool KIAnbieter::brauchtSchluessel() const {
    return fall == openai || fall == anthropic || fall == gemini || fall == mistral;
}

bool KIAnbieter::lokal() const { return fall == ollama || fall == lmstudio; }

Rechenkern::KiProtokoll KIAnbieter::protokoll() const {
    return fall == anthropic ? Rechenkern::KiProtokoll::anthropic : Rechenkern::KiProtokoll::openAi;
}

std::optional<QUrl> KIAnbieter::seite() const {
    switch (fall) {
        case openai:
            return QUrl(QStringLiteral("https://platform.openai.com/api-keys"));
        case anthropic:
            return QUrl(QStringLiteral("https://console.anthropic.com/settings/keys"));
        case gemini:
            return QUrl(QStringLiteral("https://aistudio.google.com/app/apikey"));
        case mistral:
            return QUrl(QStringLiteral("https://console.mistral.ai/api-keys"));
        case eigene:
            return std::nullopt;
        case ollama:
            return QUrl(QStringLiteral("https://ollama.com/download"));
        case lmstudio:
            return QUrl(QStringLiteral("https://lmstudio.ai"));
    }
    return std::nullopt;
}

QString KIAnbieter::wohin() const {
    if (fall == eigene) return QStringLiteral("Deine Frage geht an die Adresse, die du einträgst.");
    if (lokal()) return QStringLiteral("Bleibt auf diesem Rechner.");
    return QStringLiteral("Deine Frage geht an ") + name() + QLatin1Char('.');
}

// ---- addresses ------------------------------------------------------------------

namespace KIAdresse {

namespace {

bool istDieseMaschine(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

}  // namespace

bool taugt(const QString& eingabe, bool lokal) {
    const QString text = eingabe.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) return false;
    // QUrl drops an empty user name ("https://@host"), so the authority is
    // looked at as typed: any "@" in it names a user.
    const qsizetype schema = text.indexOf(QLatin1String("://"));
    if (schema < 0) return false;
    QString autoritaet = text.mid(schema + 3);
    const qsizetype ende = autoritaet.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (ende >= 0) autoritaet.truncate(ende);
    if (autoritaet.contains(QLatin1Char('@'))) return false;
    if (!url.userName().isEmpty() || !url.password().isEmpty() || url.hasQuery() || url.hasFragment()) return false;
    // Schemes are compared as typed.
    const QString art = text.left(schema);
    if (art == QLatin1String("https")) return !lokal || istDieseMaschine(host);
    if (art == QLatin1String("http")) return istDieseMaschine(host);
    return false;
}

bool dieseMaschine(const QUrl& adresse) { return istDieseMaschine(adresse.host(QUrl::FullyDecoded)); }

}  // namespace KIAdresse

// ---- the way line -----------------------------------------------------------------

QString KIHerkunft::zeile(const QString& modell) const {
    switch (art) {
        case konto:
            return QStringLiteral("Weg: Eigenes Konto bei ") + name + kiWahlMitte +
                   QString::fromStdString(Rechenkern::kiModellname(modell.toStdString()));
        case lokal:
            return QStringLiteral("Weg: Lokales Modell in ") + name + kiWahlMitte + modell;
        case kontingent:
            return QStringLiteral("Weg: Kontingent der Stationswarte");
        case apple:
            return QStringLiteral("Weg: Eingebautes Modell von Apple");
    }
    return {};
}

KIHerkunft KIHerkunft::gesendet(const QString& text) {
    const QString letzte = text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
    const auto ersterTeil = [](const QString& rest) {
        const QStringList teile = rest.split(kiWahlMitte, Qt::SkipEmptyParts);
        return teile.isEmpty() ? QString() : teile.first();
    };
    if (letzte == QLatin1String("Weg: Kontingent der Stationswarte")) return ueberKontingent();
    const QString konto = QStringLiteral("Weg: Eigenes Konto bei ");
    if (letzte.startsWith(konto)) return ueberKonto(ersterTeil(letzte.mid(konto.size())));
    const QString lokal = QStringLiteral("Weg: Lokales Modell in ");
    if (letzte.startsWith(lokal)) return ueberLokal(ersterTeil(letzte.mid(lokal.size())));
    if (letzte == QLatin1String("Weg: Eingebautes Modell von Apple")) return ueberApple();
    // Older log rows carry no way line; they all went to Anthropic.
    return anthropic();
}

// ---- the stored choice -------------------------------------------------------------

std::optional<KIAnbieter> KIWahl::anbieter() const {
    if (art == KIZugangsart::konto) return konto;
    if (art == KIZugangsart::lokal) return lokal;
    return std::nullopt;
}

QString KIWahl::modell(KIAnbieter a) const {
    const auto it = modelle.find(a);
    const QString gespeichert = it == modelle.end() ? QString() : it->second.trimmed();
    if (!gespeichert.isEmpty()) return gespeichert;
    if (a == KIAnbieter::anthropic) return QString::fromStdString(Rechenkern::kiModellVorgabe());
    return {};
}

QString KIWahl::adresse(KIAnbieter a) const {
    const auto it = adressen.find(a);
    const QString gespeichert = it == adressen.end() ? QString() : it->second.trimmed();
    if (!gespeichert.isEmpty()) return gespeichert;
    return a.vorgabe().value_or(QString());
}

namespace {

QString kiWahlText(const QSettings& ablage, const QString& schluessel) {
    return ablage.value(schluessel).toString();
}

}  // namespace

KIWahl KIWahl::lies(const QSettings& ablage) {
    KIWahl wahl;
    const QString stellung = kiWahlText(ablage, QStringLiteral("kiStellung"));
    if (stellung == QLatin1String("eigenerZugang")) {
        wahl.konto = KIAnbieter::anthropic;
        const QString art = kiWahlText(ablage, QStringLiteral("kiArt"));
        wahl.art = art == QLatin1String("apple")   ? KIZugangsart::apple
                   : art == QLatin1String("lokal") ? KIZugangsart::lokal
                                                   : KIZugangsart::konto;
    } else if (stellung == QLatin1String("kontingent")) {
        wahl.art = KIZugangsart::kontingent;
    }
    if (const auto a = KIAnbieter::ausRawValue(kiWahlText(ablage, QStringLiteral("kiAnbieter")));
        a && std::find(KIAnbieter::konten.begin(), KIAnbieter::konten.end(), a->fall) != KIAnbieter::konten.end()) {
        wahl.konto = *a;
    }
    const auto l = KIAnbieter::ausRawValue(kiWahlText(ablage, QStringLiteral("kiLokal")));
    wahl.lokal = l && l->lokal() ? *l : KIAnbieter(KIAnbieter::ollama);
    for (KIAnbieter::Fall f : KIAnbieter::allCases) {
        const KIAnbieter a(f);
        const QString modell = kiWahlText(ablage, QStringLiteral("kiModell-") + a.rawValue()).trimmed();
        if (!modell.isEmpty()) wahl.modelle[a] = modell;
        const QString adresse = kiWahlText(ablage, QStringLiteral("kiAdresse-") + a.rawValue()).trimmed();
        if (!adresse.isEmpty()) wahl.adressen[a] = adresse;
    }
    return wahl;
}

void KIWahl::schreibe(QSettings& ablage) const {
    ablage.setValue(QStringLiteral("kiStellung"), art.stellung().rawValue());
    if (art == KIZugangsart::konto || art == KIZugangsart::lokal || art == KIZugangsart::apple) {
        ablage.setValue(QStringLiteral("kiArt"), art.rawValue());
    }
    ablage.setValue(QStringLiteral("kiAnbieter"), konto.rawValue());
    ablage.setValue(QStringLiteral("kiLokal"), lokal.rawValue());
    const auto schreibWert = [&](const QString& schluessel, const std::map<KIAnbieter, QString>& werte, KIAnbieter a) {
        const auto it = werte.find(a);
        const QString wert = it == werte.end() ? QString() : it->second.trimmed();
        if (wert.isEmpty()) {
            ablage.remove(schluessel);
        } else {
            ablage.setValue(schluessel, wert);
        }
    };
    for (KIAnbieter::Fall f : KIAnbieter::allCases) {
        const KIAnbieter a(f);
        schreibWert(QStringLiteral("kiModell-") + a.rawValue(), modelle, a);
        schreibWert(QStringLiteral("kiAdresse-") + a.rawValue(), adressen, a);
    }
}

Rechenkern::KiOptionen kiOptionen(const QSettings& ablage) {
    Rechenkern::KiOptionen o = Rechenkern::kiOptionenVorgabe();
    o.sie = ablage.value(QStringLiteral("kiAnrede")).toString() == QLatin1String("sie");
    const QString sprache = ablage.value(QStringLiteral("kiSprache")).toString();
    o.sprache = sprache == QLatin1String("deutsch")    ? Rechenkern::KiSprache::deutsch
                : sprache == QLatin1String("englisch") ? Rechenkern::KiSprache::englisch
                                                       : Rechenkern::KiSprache::wieFrage;
    const QString laenge = ablage.value(QStringLiteral("kiLaenge")).toString();
    o.laenge = laenge == QLatin1String("kurz")           ? Rechenkern::KiLaenge::kurz
               : laenge == QLatin1String("ausfuehrlich") ? Rechenkern::KiLaenge::ausfuehrlich
                                                         : Rechenkern::KiLaenge::mittel;
    o.zusatz = ablage.value(QStringLiteral("kiZusatz")).toString().toStdString();
    return o;
}

std::optional<QString> kiZusatzSatz(const QString& zusatz) {
    const Rechenkern::Frageeingabe eingabe{"Prüfe.", "Text.", "", Rechenkern::KiKontextart::eigenerText, {}};
    Rechenkern::KiOptionen optionen{false, Rechenkern::KiSprache::wieFrage, Rechenkern::KiLaenge::mittel,
                                    zusatz.toStdString()};
    try {
        Rechenkern::kiAnfrageFrageAn(eingabe, Rechenkern::kiAnschlussAnthropic(Rechenkern::kiModellVorgabe()),
                                     optionen);
    } catch (const Rechenkern::KiFehler& fehler) {
        return QString::fromStdString(Rechenkern::kiFehlersatz(fehler));
    } catch (const std::exception&) {
        // Any other failure of the call counts as an unreadable answer.
        return QString::fromStdString(Rechenkern::kiFehlersatz(Rechenkern::KiFehler{Rechenkern::KiFehler::Unlesbar{}}));
    }
    return std::nullopt;
}

}  // namespace LesewerftKern

// How the application reaches an AI model: the access kinds, the providers
// with their default addresses, the check of a typed address, the way line of
// the AI log, the stored choice and the answer options of the settings.
#pragma once

#include "LesewerftKern/KI/KIStellung.hpp"

#include "Rechenkern.hpp"

#include <QSettings>
#include <QString>
#include <QUrl>

#include <array>
#include <map>
#include <optional>

namespace LesewerftKern {

struct KIZugangsart {
    enum Fall { aus, kontingent, konto, lokal, apple };
    Fall fall;

    constexpr KIZugangsart(Fall f) : fall(f) {}
    // The order in which the settings list them. The on-device model of the
    // other platform keeps its texts but is never offered here.
    static constexpr std::array<Fall, 5> allCases{aus, kontingent, konto, lokal, apple};
    static std::optional<KIZugangsart> ausRawValue(const QString& text);

    QString rawValue() const;
    QString titel() const;
    QString satz() const;
    KIStellung stellung() const;
    friend bool operator==(KIZugangsart, KIZugangsart) = default;
};

struct KIAnbieter {
    enum Fall { openai, anthropic, gemini, mistral, eigene, ollama, lmstudio };
    Fall fall;

    constexpr KIAnbieter(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 7> allCases{openai, anthropic, gemini, mistral, eigene, ollama, lmstudio};
    // Offered for an own account, and for a model server on this computer.
    static constexpr std::array<Fall, 5> konten{openai, anthropic, gemini, mistral, eigene};
    static constexpr std::array<Fall, 2> lokale{ollama, lmstudio};
    static std::optional<KIAnbieter> ausRawValue(const QString& text);

    QString rawValue() const;
    QString name() const;
    // The default base address: no trailing slash, ending with the version path.
    std::optional<QString> vorgabe() const;
    // The host of the default address, percent-encoded, for the four public providers.
    std::optional<QString> host() const;
    bool brauchtSchluessel() const;
    bool lokal() const;
    Rechenkern::KiProtokoll protokoll() const;
    // The page where the user creates a key or downloads the server.
    std::optional<QUrl> seite() const;
    // The privacy sentence under the provider choice.
    QString wohin() const;
    friend bool operator==(KIAnbieter, KIAnbieter) = default;
    friend auto operator<=>(KIAnbieter a, KIAnbieter b) { return a.fall <=> b.fall; }
};

namespace KIAdresse {
// Whether a typed address may be used; `lokal` is the provider's flag.
bool taugt(const QString& text, bool lokal);
// Whether the address's host is one of the names of this computer.
bool dieseMaschine(const QUrl& adresse);
}  // namespace KIAdresse

// Where an answer came from, as shown and logged.
struct KIHerkunft {
    enum Art { konto, lokal, kontingent, apple };
    Art art;
    QString name;  // the provider's name (konto) or the local server's (lokal)

    static KIHerkunft ueberKonto(const QString& name) { return {konto, name}; }
    static KIHerkunft ueberLokal(const QString& name) { return {lokal, name}; }
    static KIHerkunft ueberKontingent() { return {kontingent, {}}; }
    static KIHerkunft ueberApple() { return {apple, {}}; }
    static KIHerkunft anthropic() { return ueberKonto(QStringLiteral("Anthropic")); }

    // The way line stored with a logged request ("Weg: …").
    QString zeile(const QString& modell) const;
    // The way read back from the stored text of what was sent: its last line.
    static KIHerkunft gesendet(const QString& text);
    friend bool operator==(const KIHerkunft&, const KIHerkunft&) = default;
};

// The stored access choice, kept in the settings under plain keys.
struct KIWahl {
    KIZugangsart art = KIZugangsart::aus;
    KIAnbieter konto = KIAnbieter::openai;
    KIAnbieter lokal = KIAnbieter::ollama;
    std::map<KIAnbieter, QString> modelle;
    std::map<KIAnbieter, QString> adressen;

    std::optional<KIAnbieter> anbieter() const;
    QString modell(KIAnbieter anbieter) const;
    QString adresse(KIAnbieter anbieter) const;

    static KIWahl lies(const QSettings& ablage);
    void schreibe(QSettings& ablage) const;
    friend bool operator==(const KIWahl&, const KIWahl&) = default;
};

// The answer options for every question request.
Rechenkern::KiOptionen kiOptionen(const QSettings& ablage);

// Why the user's extra instruction cannot be used, or none: the kernel's own
// checks of a question, so the settings refuse exactly what a question would.
std::optional<QString> kiZusatzSatz(const QString& zusatz);

}  // namespace LesewerftKern

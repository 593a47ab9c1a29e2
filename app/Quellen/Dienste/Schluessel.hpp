// The one place of the application that touches the keyring: the keys of the
// literature services, of AI providers and blog sites, and the invitation
// code of the quota service. Each secret is one item of the user's keyring
// (the Secret Service, through qtkeychain) under the service
// "app.lesewerft.schluessel" and its account name. Values are trimmed before
// they are stored; a blank value removes the item. Every value read or stored
// is kept in memory for the rest of the run.
//
// The probe build keeps its secrets in its own settings ("schluessel-" and
// the account) and refuses values that look like real provider keys.
//
// Without a keyring (no session bus, no Secret Service) a secret reads as
// absent and storing fails; nothing is ever written in the clear, and no
// secret reaches a log, a file or an error text.
#pragma once

#include "LesewerftKern/KI/KIZugang.hpp"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Schluessel {
  public:
    Schluessel() = delete;

    static const QString dienstname;  // "app.lesewerft.schluessel"

    // How one keyring read went.
    enum class Lesung { gelesen, keiner, verweigert };

    // ---- Literature services, by their key ("pubmed", "openalex", …)
    static std::optional<QString> lies(const QString& dienst);
    static bool setze(const std::optional<QString>& wert, const QString& dienst);
    // The reader the core's network context takes for the services' keys.
    static std::function<std::optional<QString>(const QString&)> leser();

    // ---- AI providers ("openai", "anthropic", "gemini", "mistral",
    // "eigene"; the local servers "ollama" and "lmstudio" keep no key)
    // The account of a provider: "eigene:" and the lower-cased host of its
    // address for an own endpoint (none without a host), none for the local
    // servers, else the provider's name.
    static std::optional<QString> konto(const QString& anbieter, const QString& adresse);
    static std::optional<QString> liesKI(const QString& anbieter, const QString& adresse);
    static bool gesichert(const QString& anbieter, const QString& adresse);
    // None when stored (or removed), else the German sentence to show.
    static std::optional<QString> setze(const std::optional<QString>& wert, const QString& anbieter,
                                        const QString& adresse);
    static std::optional<QString> setzeKI(const std::optional<QString>& wert);

    // ---- The quota service's invitation code (account "kontingent")
    static std::optional<QString> liesCode();
    static bool codeGesichert();
    static std::optional<QString> setzeCode(const std::optional<QString>& wert);

    // ---- Blog sites ("ghost" or "wordpress" and the site's address)
    static QString konto(const QString& plattform, const QUrl& seite);
    static std::optional<QString> lies(const QString& plattform, const QUrl& seite);
    static bool gesichert(const QString& plattform, const QUrl& seite);
    static bool setze(const std::optional<QString>& wert, const QString& plattform, const QUrl& seite);

    // ---- Form checks of the values
    // Trimmed of white space and line breaks; none when nothing is left.
    static std::optional<QString> wert(const std::optional<QString>& text);
    // Holds the marker with which Anthropic keys begin.
    static bool echterKISchluessel(const std::optional<QString>& text);
    // Not blank and free of control characters and line or paragraph
    // separators.
    static bool taugtAlsKISchluessel(const std::optional<QString>& text);
    static bool taugtAlsCode(const std::optional<QString>& text);

    // ---- The AI access
    // Built from the stored AI choice, the keyring (the provider's key for an
    // own account, the invitation code for the quota service) and the answer
    // options of the settings.
    static LesewerftKern::KIZugang zugang(const QUrl& dienst, LesewerftKern::KIZugang::Versand versand,
                                          LesewerftKern::KIZugang::Verbleibend verbleibend);
    // Whether everything the chosen AI access needs is there.
    static bool gesichert(LesewerftKern::KIStellung stellung);
    // The sentence when the access lacks its secret although the keyring holds
    // one (it did not hand it out); none otherwise.
    static std::optional<QString> gibtNichtHeraus(const LesewerftKern::KIZugang& zugang);

    // For tests: forgets everything remembered in this run.
    static void vergissKopien();

  private:
    static std::pair<Lesung, std::optional<QString>> geheimnis(const QString& konto);
    static std::optional<QString> liesGeheimnis(const QString& konto);
    static bool gesichertKonto(const QString& konto);
    static bool sichere(const std::optional<QString>& wert, const QString& konto);
};

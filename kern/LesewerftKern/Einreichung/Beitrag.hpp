// Blog posts for Ghost and WordPress: the article as post HTML with its
// excerpt, the copy document for sites without an interface, the site
// address as typed in the settings, Ghost's signed admin token, every
// request with its authorisation, and the platforms' answers.
//
// Nothing here sends: a request is a plain value that the publishing screens
// hand to the application's HTTP client. Credentials go only over an
// encrypted connection (or to this machine); the key is never logged.
#pragma once

#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <chrono>
#include <optional>
#include <utility>

namespace LesewerftKern {

enum class Plattform { ghost, wordpress };
namespace Plattformen {
inline constexpr std::array<Plattform, 2> allCases = {Plattform::ghost, Plattform::wordpress};
QString rawValue(Plattform p);
QString titel(Plattform p);
std::optional<Plattform> ausRawValue(const QString& text);
}  // namespace Plattformen

// One post on a platform as its last answer described it.
struct Beitrag {
    QString id;
    QUrl editor;
    std::optional<QUrl> adresse;  // only when published with an address
    bool veroeffentlicht = false;
    QDateTime am;

    // The stored form: keys named as the fields, "adresse" left out when
    // absent, the time as ISO 8601 with milliseconds in UTC.
    QJsonObject kodiert() const;
    static std::optional<Beitrag> ausKodiert(const QJsonObject& objekt);

    bool operator==(const Beitrag&) const = default;
};

// An HTTP request to be sent later.
struct Anfrage {
    QByteArray methode;
    QUrl adresse;
    QList<std::pair<QByteArray, QByteArray>> kopfzeilen;
    QByteArray koerper;
    std::chrono::seconds frist{60};

    // The value of a header, none when it is not set.
    std::optional<QByteArray> kopf(const QByteArray& name) const;
    bool operator==(const Anfrage&) const = default;
};

struct Beitragstext {
    QString html;
    QString auszug;
};

// The article as post HTML; with `auszug`, that sheet's paragraphs form the
// excerpt instead. Throws what `ausgabeabsaetze` throws.
Beitragstext beitrag(const Arbeitsausgabe& arbeit, const std::optional<QString>& auszug);
// The post as one HTML text to copy and paste into a site's editor.
QString zumKopieren(const QString& titel, const QString& html, const QString& auszug);
// The site's root from the address typed in the settings.
std::optional<QUrl> seitenadresse(const QString& getippt);
// The signed token Ghost's Admin API asks for, valid five minutes.
std::optional<QString> ghostToken(const QString& schluessel, const QDateTime& jetzt);

// Whether an address is plain "http" to another machine: credentials are
// never sent there, and the screens say so with `unverschluesseltSatz`.
bool unverschluesselt(const QUrl& adresse);
extern const QString unverschluesseltSatz;

// An authorised GET of `pfad` under the API address.
std::optional<Anfrage> anfrage(Plattform plattform, const QUrl& api, const QString& pfad, const QString& zugang,
                               const std::optional<QString>& name, const QDateTime& jetzt);
// The request that creates the post (no `id`) or replaces its title, text and
// excerpt; it publishes when asked, otherwise a new post is a draft and an
// update leaves the status alone. `stand` is Ghost's last-change stamp.
std::optional<Anfrage> beitragsanfrage(Plattform plattform, const QUrl& api, const QString& zugang,
                                       const std::optional<QString>& name, const QString& titel, const QString& html,
                                       const QString& auszug, bool veroeffentlichen, const std::optional<QString>& id,
                                       const std::optional<QString>& stand, const QDateTime& jetzt);
// The first post's "updated_at" of a Ghost answer.
std::optional<QString> ghostStand(const QByteArray& antwort);
// WordPress's REST API root from a Link header.
std::optional<QUrl> wordpressApi(const std::optional<QString>& link);
// The post of a platform's answer.
std::optional<Beitrag> beitragsantwort(Plattform plattform, const QUrl& seite, const QByteArray& daten,
                                       const QDateTime& jetzt);

}  // namespace LesewerftKern

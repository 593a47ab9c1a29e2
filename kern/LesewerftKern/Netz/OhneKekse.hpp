// A cookie jar that keeps nothing and offers nothing: every client of the
// program sends its requests without cookies.
#pragma once

#include <QNetworkCookieJar>

namespace LesewerftKern {

class OhneKekse final : public QNetworkCookieJar {
  public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

}  // namespace LesewerftKern

// Web sources of an article: a literature source without DOI and PubMed id
// but with a web address, and its two addresses on the public web archive
// (the copy as of the day it was accessed, and the request to save it now).
// Only the addresses are built; the user's browser opens them.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QUrl>

#include <optional>

namespace LesewerftKern {

struct Webquelle {
    QString id;
    QString titel;
    QUrl adresse;                          // absolute http or https with a host
    std::optional<QDateTime> abgerufen;    // 00:00 UTC of the access day

    // The host of the public web archive.
    static const QString& archivhost();

    QUrl archiv(const QString& host = archivhost()) const;
    QUrl archivieren(const QString& host = archivhost()) const;

    bool operator==(const Webquelle&) const = default;
};

size_t qHash(const Webquelle& w, size_t seed = 0);

// The web source of a literature source, none when the source is no web page.
std::optional<Webquelle> webquelle(const Quelle& quelle);

}  // namespace LesewerftKern

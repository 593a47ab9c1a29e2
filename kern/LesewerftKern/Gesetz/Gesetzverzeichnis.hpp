// The law portal's directory of federal laws, the portal's addresses, and the
// search over the directory as the user types.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

namespace LesewerftKern {

struct Gesetzeintrag {
    QString titel;
    // The path segment under which the portal publishes the law ("bgb", "sgb_5").
    QString kennung;
    // Where the law's ZIP file is fetched.
    QUrl adresse;
    bool operator==(const Gesetzeintrag&) const = default;
};

// The portal's public base address, ending in "/".
QUrl gesetzportal();
// The directory document.
QUrl gesetzverzeichnisAdresse();
// A law's page for readers: base address, identifier, "/".
QUrl gesetzseite(const QString& kennung);

// The entries of the directory document, in document order. Never fails:
// what was read before a fault in the document is kept, an unreadable one
// gives none. Items without a usable link are skipped.
std::vector<Gesetzeintrag> gesetzverzeichnis(const QByteArray& xml);

// The entries matching what the user typed, best first: every typed word
// must begin a word of title or identifier (case and diacritics ignored);
// an identifier equal to the typed words (Roman numerals also as digits)
// comes first, then more exactly matching words, then shorter titles.
std::vector<Gesetzeintrag> suche(const QString& text, const std::vector<Gesetzeintrag>& verzeichnis);

}  // namespace LesewerftKern

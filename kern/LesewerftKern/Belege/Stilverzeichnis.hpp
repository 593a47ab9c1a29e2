// Journal styles from the public CSL style directory: the address of its
// index, reading and searching the index, finding the parent that a
// dependent style names and merging the two into one independent style. The
// requests are the HTTP client's; the result is stored as an own style with
// `Bibliothek::ladeStil(csl, name)`.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace LesewerftKern {

// One entry of the directory's index.
struct Stileintrag {
    QString titel;            // "title"
    QString name;             // "name": the directory name, also its file's name
    bool nummeriert = false;  // "categories"."format" is "numeric"
    bool operator==(const Stileintrag&) const = default;
};

// The host of the public style directory (a setting of ours).
QString stilverzeichnisHost();
// The address of the directory's index.
const QUrl& stilverzeichnisAdresse();
// The address of one style of the directory by its name.
QUrl stiladresse(const QString& name);

// The entries of the downloaded index; an unreadable index gives none.
std::vector<Stileintrag> stilverzeichnis(const QByteArray& daten);
// The entries whose title words begin with every word of the query, best first.
std::vector<Stileintrag> suche(const QString& anfrage, const std::vector<Stileintrag>& eintraege);
// The directory name of the parent style a dependent style names.
std::optional<QString> elternstil(const QString& csl);
// The parent's CSL text with the dependent style's title and default locale.
QString vereine(const QString& kind, const QString& eltern);

}  // namespace LesewerftKern

// Network requests answered from a folder of recorded answers. The folder
// holds "zuordnung.json", one JSON object whose members map an address to an
// answer: either the exact absolute address of a request, or a pattern ending
// in "*" that stands for every address beginning with the text before it. The
// value is "<status> <file>" (status 100 to 599) or only a file name (status
// 200). A request without an answer fails as on a machine without a
// connection, and its address, access keys masked, is appended to the
// request log from which a tester records the answers that were missing.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

namespace LesewerftKern {

class Probeantworten {
  public:
    // Reads the mapping of `ordner` once; a missing or unreadable file, or
    // one that is not an object of texts, gives an empty mapping.
    // `anfragenDatei` is the request log, none when its place is unknown.
    Probeantworten(QString ordner, std::optional<QString> anfragenDatei);

    // The answer specification for an address: the exact member, else the
    // longest matching pattern; none when neither matches.
    std::optional<QString> angabe(const QString& adresse) const;
    // Status and file name of a specification.
    static std::pair<int, QString> zerlege(const QString& angabe);
    // Status and body for an address; none when there is no answer, in
    // which case the address has been logged.
    std::optional<std::pair<int, QByteArray>> antworte(const QString& adresse) const;
    // Appends an address to the request log, access keys masked.
    void notiere(const QString& adresse) const;

    const QString& ordner() const noexcept { return ordner_; }
    // The request log next to a library database file.
    static QString anfragenDateiBei(const QString& datenbank);

  private:
    QString ordner_;
    std::optional<QString> anfragenDatei_;
    QHash<QString, QString> genau_;
    // Patterns without their "*", longest first.
    QList<std::pair<QString, QString>> muster_;
};

}  // namespace LesewerftKern

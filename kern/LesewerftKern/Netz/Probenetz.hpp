// Small pure functions around network access outside the HTTP client: the
// network mode of the probe build, what the full-text view may load without
// network, addresses with their access keys masked for logs, and a
// publisher's address opened through the user's library proxy.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace LesewerftKern {

// The network mode of the probe build.
struct Probenetz {
    enum class Art { aufgezeichnet, aus, echt };
    Art art = Art::aus;
    // The folder of recorded answers (only with `aufgezeichnet`).
    QString ordner;

    static Probenetz aufgezeichnet(QString ordner) { return {Art::aufgezeichnet, std::move(ordner)}; }
    static Probenetz aus() { return {Art::aus, {}}; }
    static Probenetz echt() { return {Art::echt, {}}; }
    bool operator==(const Probenetz&) const = default;
};

// The mode from the launch arguments ("-netz echt", "-antworten <folder>")
// and the absolute path of the library database (none when unknown).
Probenetz probenetz(const QStringList& argumente, const std::optional<QString>& datenbank);

// Whether the full-text view may load `adresse`: everything with network;
// without network only local content and http(s) to the host 127.0.0.1.
bool darfLaden(const QUrl& adresse, bool ohneNetz);

// The text with the value of every "api_key" query parameter replaced by
// "…", for anything written to a log, a file or an error text.
QString ohneSchluessel(const QString& text);

// `adresse` opened through the library proxy whose prefix the user copied
// ("{url}" marks where the target goes); none for a prefix that is not an
// https address with a host.
std::optional<QUrl> ueberBibliothek(const QUrl& adresse, const QString& vorsatz);

}  // namespace LesewerftKern

// The client of the public LanguageTool service: the text of a sheet is cut
// into pieces of whole paragraphs, each sent as annotated text (markup,
// quotes, code and citation marks as runs of "x" of their own length, so
// they never leave the computer and the service's offsets still count every
// unit), and the matches come back as hints with UTF-16 ranges in the whole
// text.
//
// The client sends nothing itself: the caller passes `laden`, which sends one
// request and returns the answer. Everything here blocks; run it on a worker.
#pragma once

#include "LesewerftKern/Belege/Textbereich.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

struct Sprachhinweis {
    Textbereich bereich;  // length at least 1
    QString wort;         // the flagged text, cut from the checked text
    QString nachricht;    // the service's message as sent
    QStringList vorschlaege;  // at most three, none equal to `wort`
    bool operator==(const Sprachhinweis&) const = default;

    // The hint after an edit of the text: `bearbeitet` is the edited range in
    // the new text and `delta` the change of length. None when the edit
    // touched the hint.
    std::optional<Sprachhinweis> nach(Textbereich bearbeitet, qsizetype delta) const;
};

// The check failed. `pause`: the service answered 429; `antwort`: another
// status (0: no HTTP answer); `unlesbar`: a 200 answer the client cannot
// read. The sentence is the one the check list shows.
class Sprachpruefungsfehler : public Kernfehler {
  public:
    enum class Art { antwort, pause, unlesbar };
    static Sprachpruefungsfehler antwort(int status) { return {Art::antwort, status}; }
    static Sprachpruefungsfehler pause() { return {Art::pause, 429}; }
    static Sprachpruefungsfehler unlesbar() { return {Art::unlesbar, 200}; }
    Art art() const { return art_; }
    int status() const { return status_; }
    QString meldung() const override;
    bool operator==(const Sprachpruefungsfehler& b) const { return art_ == b.art_ && status_ == b.status_; }

  private:
    Sprachpruefungsfehler(Art art, int status) : art_(art), status_(status) {}
    Art art_;
    int status_;
};

// One finished request to the service.
struct Sprachanfrage {
    QUrl adresse;
    QByteArray methode = "POST";
    QList<std::pair<QByteArray, QByteArray>> kopfzeilen;
    QByteArray koerper;
    int zeitlimitMs = 30000;
};

// One answer: the status (none when the answer was not HTTP) and the body.
struct Sprachantwort {
    std::optional<int> status;
    QByteArray koerper;
};

// Sends one request and returns its answer; may throw (no connection, time
// limit, cancelled), which ends the check with that error.
using Sprachladen = std::function<Sprachantwort(const Sprachanfrage&)>;

inline constexpr const char* languagetoolAdresse = "https://api.languagetool.org/v2/check";

// The hints of `text`, piece after piece, each piece at most `stueck` UTF-16
// units of whole paragraphs. A failure of any piece fails the whole call.
std::vector<Sprachhinweis> sprachhinweise(const QString& text, qsizetype stueck, const Sprachladen& laden);

// The pieces (runs of whole paragraphs) of `text`.
std::vector<Textbereich> sprachstuecke(const QString& text, qsizetype stueck);
// The annotation parts of one piece: {"text": …} or {"markup": "xxx"} (with
// "interpretAs": "" for a citation mark).
std::vector<std::map<QString, QString>> sprachteile(const QString& stueck);
// The form body: name=value pairs, values percent-encoded outside
// "A-Za-z0-9-._~", joined with "&".
QByteArray sprachformular(const std::vector<std::pair<QString, QString>>& felder);
// The request of one piece.
Sprachanfrage sprachanfrage(const QString& stueck);

// Sends a request with a network manager of its own on the calling thread and
// waits for the answer; failures of the transfer throw
// Sprachpruefungsfehler::antwort(0). For workers only.
Sprachantwort ladeSprachanfrage(const Sprachanfrage& anfrage);

}  // namespace LesewerftKern

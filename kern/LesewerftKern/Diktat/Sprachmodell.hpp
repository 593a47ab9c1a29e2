// The speech model of dictation and of the transcription of recordings: one
// file of about 550 MB, downloaded once on the user's request, checked
// against its SHA-256 digest and then used without any network.
//
// The download streams into a part file beside the model ("<model>.laedt")
// and becomes the model file by one rename over it, so a failure at any
// moment (a broken transfer, a wrong digest, a killed process) leaves an
// installed model whole.
#pragma once

#include "LesewerftKern/Diktat/Modellort.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace LesewerftKern {

// An error of dictation or of the model download that carries the sentence
// the user sees.
class Diktatfehler : public Kernfehler {
  public:
    explicit Diktatfehler(QString satz, bool abgebrochen = false)
        : satz_(std::move(satz)), abgebrochen_(abgebrochen) {}
    QString meldung() const override { return satz_; }
    // The download was cancelled by its caller.
    bool abgebrochen() const { return abgebrochen_; }

  private:
    QString satz_;
    bool abgebrochen_;
};

namespace Sprachmodell {

// Where the model comes from and what it must be: constants of the build,
// replaced by tests.
struct Quelle {
    QUrl adresse;
    QByteArray summe;  // SHA-256, 64 lowercase hex digits
    qint64 groesse = Sprachmodell::groesse;
    // Puts the checked part file in place of the model in one step; answers
    // the reason when that failed. Tests replace it to make it fail.
    std::function<std::optional<QString>(const QString& teil, const QString& ziel)> einsetzen;
};
Quelle quelle();

// The lowercase hexadecimal SHA-256 of a file, read in pieces of 8 MiB;
// throws Diktatfehler when the file cannot be opened or read.
QByteArray summe(const QString& pfad);

// Downloads, checks and installs the model at `ziel`, blocking the calling
// thread (never the interface thread). `fortschritt` is called on this
// thread with fractions from 0 to 1; setting `abbruch` cancels.
void laden(const QString& ziel, const Quelle& quelle, const std::function<void(double)>& fortschritt,
           const std::atomic<bool>& abbruch);

// A download on a thread of its own. Progress and the end arrive queued in
// the thread of `kontext` (the interface thread); `fertig` gets none on
// success, else the error. `abbrechen()` cancels; the result still arrives.
class Ladung {
  public:
    void abbrechen() { abbruch_ = true; }

  private:
    friend std::shared_ptr<Ladung> starte(const QString&, const Quelle&, QObject*, std::function<void(double)>,
                                          std::function<void(std::exception_ptr)>);
    std::atomic<bool> abbruch_{false};
};
std::shared_ptr<Ladung> starte(const QString& ziel, const Quelle& quelle, QObject* kontext,
                               std::function<void(double)> fortschritt, std::function<void(std::exception_ptr)> fertig);

}  // namespace Sprachmodell

}  // namespace LesewerftKern

// The state of the maker's AI quota service for this user, for the whole
// application: how many questions are left this month, and whether the
// service refused the stored invitation code. Lives on the main thread; the
// fetch runs on a worker.
#pragma once

#include "LesewerftKern/KI/KIVerbindung.hpp"

#include <QObject>

#include <functional>
#include <optional>

class KIKontingent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString zeile READ zeileText NOTIFY geaendert)
    Q_PROPERTY(bool codeGiltNicht READ codeGiltNicht NOTIFY geaendert)

  public:
    static KIKontingent& geteilt();

    const std::optional<LesewerftKern::Kontingentstand>& stand() const { return stand_; }
    bool codeGiltNicht() const { return codeGiltNicht_; }
    // The line of the AI settings pane; none without a state and a refusal.
    std::optional<QString> zeile() const;
    QString zeileText() const { return zeile().value_or(QString()); }

    // Fetches the state with the access of `kiZugang()` (or the given one),
    // on a worker; the result is taken over on the main thread. `fertig` is
    // called there afterwards.
    void hole(std::function<void()> fertig = {});
    void hole(LesewerftKern::KIZugang zugang, std::function<void()> fertig = {});
    // A remaining count the service reported with an answer; from any
    // thread. Dropped while no state is known.
    void meldeVerbleibend(std::int64_t verbleibend);
    // The user removed the code.
    void vergiss();

    // Takes over the outcome of a fetch (main thread).
    void uebernimm(const std::optional<LesewerftKern::Kontingentstand>& stand, bool codeFalsch);

  signals:
    void geaendert();

  private:
    KIKontingent() = default;
    std::optional<LesewerftKern::Kontingentstand> stand_;
    bool codeGiltNicht_ = false;
};

// Runs an outside program to its end or to a deadline. Each start gets a
// process group of its own, so that at the deadline the program and every
// child it started (a launcher script and the real program behind it) are
// stopped together, and none keeps running on files that are then removed.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace LesewerftKern::Prozess {

// How long a stopped group may take to end after SIGTERM before SIGKILL.
inline constexpr std::chrono::milliseconds kNachfrist{5000};

// Starts `programm` with `argumente`, standard output and error sent to the
// null device, and waits up to `frist`. Returns true when the program ended
// by itself (its exit status is not looked at); false when the deadline
// passed: the whole group was then sent SIGTERM, given `nachfrist` to end
// and then sent SIGKILL, and it has ended when this returns. Whatever the
// program left running in its group after it ended is stopped as well.
// Throws `ProgrammNichtStartbar` when the program cannot be started.
bool fuehreAus(const QString& programm, const QStringList& argumente, std::chrono::milliseconds frist,
               std::chrono::milliseconds nachfrist = kNachfrist);

}  // namespace LesewerftKern::Prozess

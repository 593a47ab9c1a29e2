// Kills a writing process in the middle of its work: the child reports every
// committed block with one byte on a pipe and is killed with SIGKILL once
// enough reports have arrived.
#pragma once

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

struct Absturz {
    int gemeldet = 0;       // reports that arrived before the kill
    bool getoetet = false;  // the child ended by the signal, not on its own
};

// `schreiber` runs in the child with the pipe's write end and never returns.
inline Absturz toeteNachMeldungen(int meldungen, const std::function<void(int meldung)>& schreiber) {
    Absturz a;
    int rohr[2];
    if (pipe(rohr) != 0) return a;
    const pid_t kind = fork();
    if (kind < 0) return a;
    if (kind == 0) {
        close(rohr[0]);
        schreiber(rohr[1]);
        _exit(0);
    }
    close(rohr[1]);
    char zeichen;
    while (a.gemeldet < meldungen && read(rohr[0], &zeichen, 1) == 1) ++a.gemeldet;
    kill(kind, SIGKILL);
    int status = 0;
    waitpid(kind, &status, 0);
    close(rohr[0]);
    a.getoetet = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return a;
}

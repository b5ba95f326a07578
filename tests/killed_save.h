#pragma once
// A save run in a child process that is killed at one of its steps, as a
// crash or a power cut would stop it.
#include "core/base/save_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// Saves `pieces` to `path`, one after the other, in a forked child that is
// killed at the first step `stopHere` takes; true when it was (false when
// the save ended first).
inline bool killedSave(const QString& path, const QList<QByteArray>& pieces,
                       const std::function<bool(const char* step)>& stopHere) {
    const pid_t child = ::fork();
    if (child == 0) {
        saveTestHooks().step = [&](const char* step) {
            if (stopHere(step)) ::raise(SIGKILL);
        };
        saveFileStreamed(path, [&](const PieceSink& sink) {
            for (const QByteArray& piece : pieces)
                if (!sink(piece)) return false;
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Killed at the first step named `name`.
inline bool killedSaveAt(const char* name, const QString& path, const QList<QByteArray>& pieces) {
    return killedSave(path, pieces,
                      [name](const char* step) { return std::strcmp(step, name) == 0; });
}

} // namespace vorn::test

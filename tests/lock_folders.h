#pragma once
// The saves of a test program take their locks in a folder of its own,
// never in the machine's (/run/lock, the user's runtime folder). Its shared
// part is sticky and open to every user, as /run/lock is, so that a child
// run as "nobody" makes its locks there too; a child that starts this
// program again finds the folder in its environment and uses the same one.
// Only the process that made it removes it, at its exit.
#include "core/base/save_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::test {

inline void useOwnLockFolders() {
    static constexpr const char* kVariable = "VORN_TEST_LOCK_FOLDER";
    static QByteArray made;
    static pid_t maker = 0;
    QByteArray folder = qgetenv(kVariable);
    if (folder.isEmpty()) {
        folder = QFile::encodeName(QDir::tempPath()) + "/vorn-test-locks-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            std::perror("the tests' lock folder");
            std::abort();
        }
        for (const char* part : {"/shared", "/own"}) {
            const QByteArray sub = folder + part;
            if (::mkdir(sub.constData(), 0700) != 0 || ::chmod(sub.constData(), 01777) != 0) {
                std::perror("the tests' lock folder");
                std::abort();
            }
        }
        ::chmod(folder.constData(), 0755);
        qputenv(kVariable, folder);
        made = folder;
        maker = ::getpid();
        std::atexit([] {
            if (::getpid() == maker) QDir(QFile::decodeName(made)).removeRecursively();
        });
    }
    saveLockFolders() = {folder + "/shared", folder + "/own"};
}

} // namespace vorn::test

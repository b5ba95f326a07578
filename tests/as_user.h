#pragma once
// Runs a test's body as another user of the machine, as root can.
#include <QList>

#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// Runs body as `uid`, in the group `gid` and the groups `groups`, in a
// forked child; the child's exit status (100 when it could not become that
// user, 128 + the signal when one killed it).
inline int asUser(uid_t uid, gid_t gid, const QList<gid_t>& groups,
                  const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(size_t(groups.size()), groups.constData()) != 0 ||
            ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace vorn::test

// What deciding on a save's lock costs while another process holds many
// locks of its own (any user can grow the system's lock table so): a 64 KB
// save that goes through, and one refused because another save of the file
// holds its lock, beside 0 and 100,000 other locks. Both stay in
// milliseconds whatever the table holds.
#include "bench_util.h"

#include "core/base/save_file.h"
#include "core/base/save_road.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// A child process that does `act` and then waits, holding what it holds,
// until it is killed.
class Holder {
public:
    explicit Holder(const std::function<bool()>& act) {
        int ready[2];
        if (::pipe(ready) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Gone with the benchmark, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            if (!act() || ::write(ready[1], "r", 1) != 1) ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        if (::read(ready[0], &c, 1) != 1) std::abort();
        ::close(ready[0]);
    }
    ~Holder() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    pid_t pid_ = -1;
};

// `count` fcntl locks on files of its own in `folder`, a hundred a file
// (the system looks through a file's locks at each new one), one every
// other byte so that none merge.
bool manyLocks(const QString& folder, int count) {
    constexpr int kPerFile = 100;
    for (int file = 0; file * kPerFile < count; ++file) {
        const int fd = ::open(encoded(folder + QStringLiteral("/locks%1").arg(file)).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        for (int i = 0; fd >= 0 && i < kPerFile && file * kPerFile + i < count; ++i) {
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            range.l_start = off_t(2) * i;
            range.l_len = 1;
            if (::fcntl(fd, F_SETLK, &range) != 0) return false;
        }
        if (fd < 0) return false;
    }
    return true;
}

struct Folder {
    QTemporaryDir dir, locks;
    QString document = dir.path() + "/doc.vnt";
    QByteArray bytes = vorn::bench::sampleText(64 << 10, 80, false);
    std::unique_ptr<Holder> table;
    explicit Folder(int others) {
        // Open to every user, as the machine's are, beyond the umask.
        for (const char* part : {"/shared", "/own"})
            if (::mkdir(encoded(locks.path() + part).constData(), 0700) != 0 ||
                ::chmod(encoded(locks.path() + part).constData(), 01777) != 0)
                std::abort();
        vorn::saveLockFolders() = {encoded(locks.path() + "/shared"),
                                   encoded(locks.path() + "/own")};
        if (!vorn::saveFileBytes(document, bytes)) std::abort();
        if (others > 0)
            table = std::make_unique<Holder>([&] { return manyLocks(dir.path(), others); });
    }
};

// One at a time: the locks of one run stay out of the next.
Folder& folder(int others) {
    static std::unique_ptr<Folder> f;
    static int made = -1;
    if (made != others) {
        f.reset();
        f = std::make_unique<Folder>(others);
        made = others;
    }
    return *f;
}

void BM_SaveBesideLocks(benchmark::State& state) {
    Folder& f = folder(int(state.range(0)));
    for (auto _ : state)
        if (!vorn::saveFileBytes(f.document, f.bytes)) std::abort();
}
BENCHMARK(BM_SaveBesideLocks)->ArgName("locks")->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// Another save of the file holds its lock: the save is refused, naming it.
void BM_RefusedBesideLocks(benchmark::State& state) {
    Folder& f = folder(int(state.range(0)));
    const Holder save([&] {
        struct stat st {};
        const std::optional<vorn::save::FileLife> life = vorn::save::lifeAt(encoded(f.document));
        QString why;
        return life && ::stat(encoded(f.document).constData(), &st) == 0 &&
               (new vorn::save::SaveLock)->take(*life, encoded(f.document), st, why);
    });
    for (auto _ : state)
        if (vorn::saveFileBytes(f.document, f.bytes)) std::abort();
}
BENCHMARK(BM_RefusedBesideLocks)
    ->ArgName("locks")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Another user ("nobody") holds the lock of saves of the file: a save goes
// through where that user may not write the document, and is refused where
// it may. Needs root, to act as that user.
void BM_SaveBesideAnotherUsersLock(benchmark::State& state) {
    if (::geteuid() != 0) {
        state.SkipWithError("acting as another user needs root");
        return;
    }
    constexpr uid_t kNobody = 65534;
    const bool writer = state.range(0) != 0;
    Folder& f = folder(0);
    for (const QString& folder : {f.dir.path(), f.locks.path()})
        ::chmod(encoded(folder).constData(), 0755);
    ::chmod(encoded(f.document).constData(), writer ? 0666 : 0644);
    const Holder neighbour([&] {
        struct stat st {};
        const std::optional<vorn::save::FileLife> life = vorn::save::lifeAt(encoded(f.document));
        QString why;
        return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
               ::setresuid(kNobody, kNobody, kNobody) == 0 &&
               ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && life &&
               ::stat(encoded(f.document).constData(), &st) == 0 &&
               (new vorn::save::SaveLock)->take(*life, encoded(f.document), st, why);
    });
    for (auto _ : state) {
        QString why;
        if (vorn::saveFileBytes(f.document, f.bytes, &why) == writer) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            std::abort();
        }
    }
}
BENCHMARK(BM_SaveBesideAnotherUsersLock)
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}

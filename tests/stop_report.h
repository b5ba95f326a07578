#pragma once
// A test program that is stopped from outside (the time limit of a whole run,
// an interrupt) says which test was running: gtest, running brief, names only
// the tests that failed, and a hung test never gets that far.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace vorn::test {

namespace stop_report {

// "Suite.Name" of the running test, where a signal handler can read it.
inline char running[512];
inline volatile std::sig_atomic_t runningLength = 0;

class Recorder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        runningLength = 0;
        const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
        const size_t length = std::min(name.size(), sizeof running);
        std::memcpy(running, name.data(), length);
        runningLength = std::sig_atomic_t(length);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { runningLength = 0; }
};

inline void say(const char* text, size_t length) {
    // Nothing can be done about a failed write while the program stops.
    if (::write(STDERR_FILENO, text, length) < 0) return;
}

// Only what is safe in a signal handler: write(), then the signal's own end.
inline void onStop(int signal) {
    static const char term[] = "\nStopped by SIGTERM ";
    static const char interrupt[] = "\nStopped by SIGINT ";
    static const char during[] = "while running ";
    static const char between[] = "between tests\n";
    if (signal == SIGTERM)
        say(term, sizeof term - 1);
    else
        say(interrupt, sizeof interrupt - 1);
    if (runningLength > 0) {
        say(during, sizeof during - 1);
        say(running, size_t(runningLength));
        say("\n", 1);
    } else {
        say(between, sizeof between - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace stop_report

// Call once, after InitGoogleTest.
inline void reportRunningTestWhenStopped() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new stop_report::Recorder);
    struct sigaction action {};
    action.sa_handler = stop_report::onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace vorn::test

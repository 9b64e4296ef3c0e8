// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <system_error>
#include <thread>

#include "audio/ReportQueue.h"

namespace tavrel::audio {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds Forever(-1);

// Interrupts the system calls of the thread that makes it with a signal every few milliseconds,
// at most `signals` times, as job control or a profiler would.
class SignalStorm {
public:
    explicit SignalStorm(int signals) : signals_(signals) {
        struct sigaction ignore {};
        ignore.sa_handler = [](int) {};
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGUSR1, &ignore, &previous_);
        sender_ = std::jthread([this](std::stop_token stop) {
            for (; sent_ < signals_ && !stop.stop_requested(); ++sent_) {
                pthread_kill(target_, SIGUSR1);
                std::this_thread::sleep_for(5ms);
            }
        });
    }
    ~SignalStorm() {
        sender_ = {};  // stopped and joined before the handler goes
        sigaction(SIGUSR1, &previous_, nullptr);
    }
    SignalStorm(const SignalStorm&) = delete;
    SignalStorm& operator=(const SignalStorm&) = delete;

    int Sent() const { return sent_; }

private:
    const int signals_;
    const pthread_t target_ = pthread_self();
    struct sigaction previous_ {};
    std::atomic<int> sent_ = 0;
    std::jthread sender_;
};

// Lowers the number of file descriptors this process may hold, for as long as it lives.
class ScopedDescriptorLimit {
public:
    explicit ScopedDescriptorLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~ScopedDescriptorLimit() { setrlimit(RLIMIT_NOFILE, &previous_); }
    ScopedDescriptorLimit(const ScopedDescriptorLimit&) = delete;
    ScopedDescriptorLimit& operator=(const ScopedDescriptorLimit&) = delete;

private:
    rlimit previous_{};
};

TEST(ReportQueueTest, SignalsDoNotLengthenAWait) {
    ReportQueue reports;
    constexpr int Signals = 2000;  // ten seconds of them, against a wait of a tenth
    std::optional<DeviceReport> report;
    int sentDuringTheWait = 0;
    {
        const SignalStorm storm(Signals);
        report = reports.Take(100ms);
        sentDuringTheWait = storm.Sent();
    }
    EXPECT_FALSE(report.has_value());
    EXPECT_LT(sentDuringTheWait, Signals) << "every signal started the wait again";
}

// poll refuses more descriptors than the process may hold: a wait that cannot be made at all.
TEST(ReportQueueTest, AWaitThatCannotBeMadeFailsRatherThanReturnEmpty) {
#ifdef TAVREL_SANITIZE_UNDEFINED
    // The dynamic-type check of the exception thrown probes memory through a pipe, which cannot
    // be opened within one descriptor: it would take the exception for a corrupt object.
    GTEST_SKIP() << "the undefined-behaviour sanitizer cannot check a throw with one descriptor";
#endif
    ReportQueue reports;
    const ScopedDescriptorLimit limit(1);
    EXPECT_THROW(reports.Take(Forever), std::system_error);
}

}  // namespace
}  // namespace tavrel::audio

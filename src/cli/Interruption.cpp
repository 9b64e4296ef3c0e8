// SPDX-License-Identifier: MIT
#include "cli/Interruption.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace tavrel::cli {
namespace {

volatile std::sig_atomic_t interrupted = 0;
// The two ends of a pipe that the handler writes to; write is safe in a signal handler, a lock or
// a condition variable is not.
int wakeRead = -1;
int wakeWrite = -1;

void RecordInterruption(int) {
    interrupted = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
}

}  // namespace

void CatchInterruptions() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = RecordInterruption;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool Interrupted() {
    return interrupted != 0;
}

int InterruptionFd() {
    return wakeRead;
}

}  // namespace tavrel::cli

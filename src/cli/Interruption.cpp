#include "Interruption.h"

#include <csignal>
#include <initializer_list>

namespace tavrel::cli {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void RecordInterruption(int) {
    interrupted = 1;
}

}  // namespace

void CatchInterruptions() {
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

}  // namespace tavrel::cli

// SPDX-License-Identifier: MIT
#include "TerminalRun.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "ArgumentVector.h"
#include "ProcessEnvironment.h"

namespace tavrel::testing {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int* Out() { return &fd_; }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

}  // namespace

TerminalResult RunWithTerminalOnStandardError(const std::string& program,
                                              const std::vector<std::string>& args) {
    Descriptor terminal;
    Descriptor programSide;
    // Raw, so that the terminal passes on exactly what the program wrote.
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(terminal.Out(), programSide.Out(), nullptr, &raw, nullptr) != 0) {
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") +
                                 std::strerror(errno));
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp =
        ProcessEnvironment({}, {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"});

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, programSide.Get(), STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, terminal.Get());
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr,
                                  NullTerminated(argv).data(), NullTerminated(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    }
    // Once the program has gone, reading the terminal's end fails with EIO.
    programSide.Close();
    TerminalResult result{-1, {}};
    char block[4096];
    for (;;) {
        const ssize_t count = ::read(terminal.Get(), block, sizeof block);
        if (count > 0) {
            result.Terminal.append(block, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.ExitStatus = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace tavrel::testing

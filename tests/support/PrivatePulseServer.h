#pragma once

// A PulseAudio server of the test's own, with one null sink (s16le, mono, 44100 Hz) as the default
// sink, for tests that play through the real sound-server path and listen at the sink's monitor.
//
//   tavrel::testing::PrivatePulseServer server;   // running once constructed
//   ... open a device, play ...                   // libpulse in this process finds it
//   tavrel::testing::MonitorCapture (see MonitorCapture.h) records what the sink played.
//
// The server runs in a fresh temporary runtime folder (its HOME and XDG_RUNTIME_DIR), listens on a
// socket there, and takes anonymous clients. While the object lives, PULSE_SERVER in this
// process's environment points at it and PULSE_CLIENTCONFIG at a client.conf that forbids
// autospawn, so libpulse here and in child processes (the program itself, parec, pactl) uses this
// server and never starts another. The destructor stops the server, removes the folder and
// restores both variables; if the test process dies, the server is killed with it.
//
// The server is a direct child, not daemonized, so that it can be killed and reaped by pid. It
// runs as root too, with a warning in its log. The null sink is loaded with norewinds=1: without
// it the sink rewinds when a stream starts and the monitor misses the stream's first milliseconds.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tavrel::testing {

class ChildProcess;

class PrivatePulseServer {
public:
    // Starts the server and waits until it accepts clients. Throws std::runtime_error (with the
    // server's log) if it does not come up within a few seconds.
    explicit PrivatePulseServer(std::string sinkName = "tavrel_test");
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // The server goes away at once (SIGKILL), as when it crashes; its clients see the connection
    // drop. PULSE_SERVER keeps pointing at the dead socket, so a later connect fails fast.
    void Kill();
    bool Running() const;

    // What PULSE_SERVER is set to: "unix:<runtime folder>/native".
    std::string Address() const;
    const std::string& SinkName() const { return sinkName_; }
    // The sink's monitor source, which records whatever the sink plays.
    std::string MonitorName() const { return sinkName_ + ".monitor"; }
    const std::filesystem::path& RuntimeFolder() const { return folder_; }
    // The server's log so far, for failure messages.
    std::string Log() const;

private:
    std::string sinkName_;
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    std::optional<std::string> savedServer_;
    std::optional<std::string> savedClientConfig_;
};

}  // namespace tavrel::testing

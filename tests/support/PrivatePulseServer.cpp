#include "PrivatePulseServer.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"
#include "UnixSocket.h"

namespace tavrel::testing {
namespace {

constexpr auto StartTimeout = std::chrono::seconds(10);

std::optional<std::string> GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a runtime folder: " +
                                 std::string(std::strerror(errno)));
    }
    return pattern;
}

}  // namespace

PrivatePulseServer::PrivatePulseServer(std::string sinkName)
    : sinkName_(std::move(sinkName)), folder_(MakeFolder()) {
    std::ofstream(folder_ / "client.conf") << "autospawn = no\n";
    const std::filesystem::path socketPath = folder_ / "native";
    try {
        // The sink first: once the socket accepts, the sink is there.
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--use-pid-file=no",
                                     "--load=module-null-sink sink_name=" + sinkName_ +
                                         " format=s16le rate=44100 channels=1 norewinds=1",
                                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                         socketPath.string()},
            ChildProcess::Environment{{"HOME", folder_.string()},
                                      {"XDG_RUNTIME_DIR", folder_.string()},
                                      {"PULSE_CLIENTCONFIG", (folder_ / "client.conf").string()}},
            folder_ / "server.log");
        const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
        while (!UnixSocketAccepts(socketPath)) {
            if (!process_->Running() || std::chrono::steady_clock::now() >= deadline) {
                throw std::runtime_error("the private PulseAudio server did not start:\n" + Log());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } catch (...) {
        process_.reset();
        std::filesystem::remove_all(folder_);
        throw;
    }
    savedServer_ = GetEnvironment("PULSE_SERVER");
    savedClientConfig_ = GetEnvironment("PULSE_CLIENTCONFIG");
    setenv("PULSE_SERVER", Address().c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", (folder_ / "client.conf").c_str(), 1);
}

PrivatePulseServer::~PrivatePulseServer() {
    process_->Stop(SIGTERM, std::chrono::milliseconds(2000));
    RestoreEnvironment("PULSE_SERVER", savedServer_);
    RestoreEnvironment("PULSE_CLIENTCONFIG", savedClientConfig_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PrivatePulseServer::Kill() {
    process_->Stop(SIGKILL, std::chrono::milliseconds(2000));
}

bool PrivatePulseServer::Running() const {
    return process_->Running();
}

std::string PrivatePulseServer::Address() const {
    return "unix:" + (folder_ / "native").string();
}

std::string PrivatePulseServer::Log() const {
    std::ifstream log(folder_ / "server.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

}  // namespace tavrel::testing

// SPDX-License-Identifier: MIT
#include "SinkOutputCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "MonitorCapture.h"
#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ToneFormatOptions.h"
#include "ToolProcess.h"

namespace tavrel::testing {

class SinkOutputCapture::Recorder {
public:
    virtual ~Recorder() = default;
    virtual std::vector<std::int16_t> Stop() = 0;
    virtual std::size_t SamplesSoFar() const = 0;
};

namespace {

class MonitorRecorder final : public SinkOutputCapture::Recorder {
public:
    MonitorRecorder(const PrivateSoundServer& server, std::chrono::milliseconds latency)
        : capture_(server, latency) {}
    std::vector<std::int16_t> Stop() override { return capture_.Stop(); }
    std::size_t SamplesSoFar() const override { return capture_.SamplesSoFar(); }

private:
    MonitorCapture capture_;
};

// A descriptor that closes itself.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class PipeSinkRecorder final : public SinkOutputCapture::Recorder {
public:
    explicit PipeSinkRecorder(const PrivateSoundServer& server)
        : server_("--server=" + server.Address()),
          fifo_(server.RuntimeFolder() / "sink-output.fifo"),
          previousSink_(Pactl({"get-default-sink"})) {
        if (mkfifo(fifo_.c_str(), 0600) != 0) {
            Fail("mkfifo " + fifo_.string());
        }
        // Opened for reading and writing, so that neither this open nor the sink's blocks, and
        // the pipe lives until the capture ends whatever the sink does.
        reader_ = std::make_unique<FileDescriptor>(open(fifo_.c_str(), O_RDWR | O_CLOEXEC));
        if (reader_->Get() < 0) {
            Fail("open " + fifo_.string());
        }
        if (fcntl(reader_->Get(), F_SETPIPE_SZ, PipeBytes) < 0) {
            Fail("F_SETPIPE_SZ");
        }
        thread_ = std::jthread([this](std::stop_token stop) { Read(stop); });
        std::vector<std::string> load = {"load-module", "module-pipe-sink",
                                         "file=" + fifo_.string(),
                                         "sink_name=" + std::string(SinkName)};
        for (const std::string& option : ToneFormatOptions()) {
            load.push_back(option);
        }
        module_ = Pactl(load);
        if (module_.empty()) {
            throw std::runtime_error("the pipe sink could not be loaded");
        }
        const bool isDefault = PollUntil(
            [&] {
                Pactl({"set-default-sink", SinkName});
                return Pactl({"get-default-sink"}) == SinkName;
            },
            std::chrono::seconds(10), std::chrono::milliseconds(20));
        if (!isDefault) {
            throw std::runtime_error("the pipe sink did not become the default sink");
        }
    }

    ~PipeSinkRecorder() override { Unload(); }

    std::vector<std::int16_t> Stop() override {
        Unload();
        thread_.request_stop();
        thread_.join();
        std::vector<std::int16_t> samples(bytes_.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes_.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    std::size_t SamplesSoFar() const override { return bytesRead_ / sizeof(std::int16_t); }

private:
    static constexpr const char* SinkName = "tavrel_sink_output";
    static constexpr int PipeBytes = 1 << 20;  // about 12 s of sound

    // Trims the answer's line end.
    std::string Pactl(const std::vector<std::string>& args) const {
        std::vector<std::string> withServer = {server_};
        withServer.insert(withServer.end(), args.begin(), args.end());
        std::string out = RunProgram("pactl", withServer).Out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
            out.pop_back();
        }
        return out;
    }

    // The sink writes what it has played until its module is gone; what is in the pipe by then
    // is read to the end.
    void Unload() {
        if (module_.empty()) {
            return;
        }
        if (!previousSink_.empty()) {
            Pactl({"set-default-sink", previousSink_});
        }
        Pactl({"unload-module", module_});
        module_.clear();
    }

    void Read(const std::stop_token& stop) {
        char chunk[1 << 16];
        for (;;) {
            pollfd ready{reader_->Get(), POLLIN, 0};
            const int polled = poll(&ready, 1, 50);
            if (polled <= 0) {
                if (stop.stop_requested()) {
                    return;  // drained: nothing came for a while after the sink went
                }
                continue;
            }
            const ssize_t got = read(reader_->Get(), chunk, sizeof chunk);
            if (got > 0) {
                bytes_.insert(bytes_.end(), chunk, chunk + got);
                bytesRead_ += static_cast<std::size_t>(got);
            }
        }
    }

    const std::string server_;
    const std::filesystem::path fifo_;
    const std::string previousSink_;
    std::string module_;
    std::unique_ptr<FileDescriptor> reader_;
    std::vector<char> bytes_;
    // The size of bytes_, for readers on other threads while the capture runs.
    std::atomic<std::size_t> bytesRead_ = 0;
    std::jthread thread_;
};

}  // namespace

SinkOutputCapture::SinkOutputCapture(const PrivateSoundServer& server,
                                     std::chrono::milliseconds monitorLatency) {
    if (server.Kind() == SoundServerKind::PipeWire) {
        recorder_ = std::make_unique<PipeSinkRecorder>(server);
    } else {
        recorder_ = std::make_unique<MonitorRecorder>(server, monitorLatency);
    }
}

SinkOutputCapture::~SinkOutputCapture() = default;

std::vector<std::int16_t> SinkOutputCapture::Stop() {
    return recorder_->Stop();
}

std::size_t SinkOutputCapture::SamplesSoFar() const {
    return recorder_->SamplesSoFar();
}

}  // namespace tavrel::testing

// SPDX-License-Identifier: MIT
#include "SinkOutputCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "MonitorCapture.h"
#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ToneFormatOptions.h"
#include "ToolProcess.h"

namespace tavrel::testing {

class SinkOutputCapture::Recorder {
public:
    virtual ~Recorder() = default;
    virtual PcmSamples Stop() = 0;
    virtual std::size_t SamplesSoFar() const = 0;
};

namespace {

// Trims the answer's line end.
std::string Pactl(const PrivateSoundServer& server, const std::vector<std::string>& args) {
    std::vector<std::string> withServer = {"--server=" + server.Address()};
    withServer.insert(withServer.end(), args.begin(), args.end());
    std::string out = RunProgram("pactl", withServer).Out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

// A module of the server's, loaded for as long as this lives.
class LoadedModule {
public:
    LoadedModule(const PrivateSoundServer& server, const std::vector<std::string>& load)
        : server_(server), index_(Pactl(server, load)) {
        if (index_.empty()) {
            throw std::runtime_error("the server did not load " + load.at(1));
        }
    }
    ~LoadedModule() { Pactl(server_, {"unload-module", index_}); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

private:
    const PrivateSoundServer& server_;
    const std::string index_;
};

// "load-module MODULE sink_name=NAME" and the server's sink format.
std::vector<std::string> LoadSink(const PrivateSoundServer& server, const std::string& module,
                                  const std::string& sinkName) {
    std::vector<std::string> load = {"load-module", module, "sink_name=" + sinkName};
    for (const std::string& option : ToneFormatOptions(server.SinkFormat())) {
        load.push_back(option);
    }
    return load;
}

class MonitorRecorder final : public SinkOutputCapture::Recorder {
public:
    MonitorRecorder(const PrivateSoundServer& server, std::chrono::milliseconds latency)
        : capture_(server, latency) {}
    PcmSamples Stop() override { return capture_.StopSamples(); }
    std::size_t SamplesSoFar() const override { return capture_.SamplesSoFar(); }

private:
    MonitorCapture capture_;
};

// A null sink beside the server's, set up as that one is (PrivateSoundServer.h).
class AsideNullSinkRecorder final : public SinkOutputCapture::Recorder {
public:
    AsideNullSinkRecorder(const PrivateSoundServer& server, const std::string& sinkName)
        : sink_(std::in_place, server,
                WithoutRewinds(LoadSink(server, "module-null-sink", sinkName))),
          capture_(server, sinkName) {}
    PcmSamples Stop() override {
        PcmSamples samples = capture_.StopSamples();
        sink_.reset();
        return samples;
    }
    std::size_t SamplesSoFar() const override { return capture_.SamplesSoFar(); }

private:
    static std::vector<std::string> WithoutRewinds(std::vector<std::string> load) {
        load.emplace_back("norewinds=1");
        return load;
    }

    std::optional<LoadedModule> sink_;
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
    // The sink made the default one, or left beside it.
    PipeSinkRecorder(const PrivateSoundServer& server, const std::string& sinkName,
                     CapturedSink role)
        : server_(server),
          encoding_(server.SinkFormat().Encoding),
          fifo_(server.RuntimeFolder() / (sinkName + ".fifo")),
          previousSink_(role == CapturedSink::Default ? Pactl(server, {"get-default-sink"}) : "") {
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
        std::vector<std::string> load = LoadSink(server, "module-pipe-sink", sinkName);
        load.push_back("file=" + fifo_.string());
        module_.emplace(server, load);
        // The sink appears a moment after its module has loaded, and a stream that names it
        // before then is refused.
        const bool ready = PollUntil(
            [&] {
                if (role == CapturedSink::Aside) {
                    return Pactl(server, {"list", "short", "sinks"}).find("\t" + sinkName + "\t") !=
                           std::string::npos;
                }
                Pactl(server, {"set-default-sink", sinkName});
                return Pactl(server, {"get-default-sink"}) == sinkName;
            },
            std::chrono::seconds(10), std::chrono::milliseconds(20));
        if (!ready) {
            throw std::runtime_error("the pipe sink " + sinkName + " did not come up");
        }
    }

    // The FIFO goes too, so that the server's folder can hold another capture's.
    ~PipeSinkRecorder() override {
        Unload();
        std::error_code ignored;
        std::filesystem::remove(fifo_, ignored);
    }

    PcmSamples Stop() override {
        Unload();
        thread_.request_stop();
        thread_.join();
        return PcmSamples(encoding_, std::string_view(bytes_.data(), bytes_.size()));
    }

    std::size_t SamplesSoFar() const override { return bytesRead_ / BytesPerSample(encoding_); }

private:
    // About 12 s of s16 at 44100 Hz, 5 s of f32 at 48 kHz.
    static constexpr int PipeBytes = 1 << 20;

    // The sink writes what it has played until its module is gone; what is in the pipe by then
    // is read to the end.
    void Unload() {
        if (!module_) {
            return;
        }
        if (!previousSink_.empty()) {
            Pactl(server_, {"set-default-sink", previousSink_});
        }
        module_.reset();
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

    const PrivateSoundServer& server_;
    const SampleEncoding encoding_;
    const std::filesystem::path fifo_;
    const std::string previousSink_;  // to be the default again, when this one was made it
    std::optional<LoadedModule> module_;
    std::unique_ptr<FileDescriptor> reader_;
    std::vector<char> bytes_;
    // The size of bytes_, for readers on other threads while the capture runs.
    std::atomic<std::size_t> bytesRead_ = 0;
    std::jthread thread_;
};

}  // namespace

SinkOutputCapture::SinkOutputCapture(const PrivateSoundServer& server, CapturedSink sink,
                                     std::chrono::milliseconds monitorLatency) {
    if (server.Kind() == SoundServerKind::PipeWire) {
        sinkName_ = sink == CapturedSink::Default ? "tavrel_sink_output" : "tavrel_sink_aside";
        recorder_ = std::make_unique<PipeSinkRecorder>(server, sinkName_, sink);
    } else if (sink == CapturedSink::Default) {
        sinkName_ = server.SinkName();
        recorder_ = std::make_unique<MonitorRecorder>(server, monitorLatency);
    } else {
        sinkName_ = "tavrel_sink_aside";
        recorder_ = std::make_unique<AsideNullSinkRecorder>(server, sinkName_);
    }
}

SinkOutputCapture::~SinkOutputCapture() = default;

PcmSamples SinkOutputCapture::StopSamples() {
    return recorder_->Stop();
}

std::vector<std::int16_t> SinkOutputCapture::Stop() {
    return StopSamples().S16();
}

std::size_t SinkOutputCapture::SamplesSoFar() const {
    return recorder_->SamplesSoFar();
}

}  // namespace tavrel::testing

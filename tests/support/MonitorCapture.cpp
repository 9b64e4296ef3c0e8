#include "MonitorCapture.h"

#include <signal.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "ChildProcess.h"
#include "PrivatePulseServer.h"

namespace tavrel::testing {
namespace {

constexpr auto StartTimeout = std::chrono::seconds(5);
// A WAV header and 10 ms of samples: the recorder is past its start-up.
constexpr std::uintmax_t StartedSize = 44 + 882;

std::vector<std::int16_t> ReadWave(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        throw std::runtime_error("cannot read the capture " + file.string());
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read =
        sf_read_short(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
    if (info.channels != 1 || info.samplerate != 44100) {
        throw std::runtime_error("the capture is not mono 44100 Hz");
    }
    samples.resize(static_cast<std::size_t>(read));
    return samples;
}

}  // namespace

MonitorCapture::MonitorCapture(const PrivatePulseServer& server) {
    static std::atomic<int> count{0};
    const std::filesystem::path folder = server.RuntimeFolder();
    file_ = folder / ("capture-" + std::to_string(count++) + ".wav");
    recorder_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{
            "parec", "--server=" + server.Address(), "--device=" + server.MonitorName(),
            "--format=s16le", "--rate=44100", "--channels=1", "--file-format=wav", file_.string()},
        ChildProcess::Environment{}, folder / "parec.log");
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    for (;;) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        if (!error && size >= StartedSize) {
            break;
        }
        if (!recorder_->Running() || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("parec did not start recording " + server.MonitorName());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

MonitorCapture::~MonitorCapture() = default;

std::vector<std::int16_t> MonitorCapture::Stop() {
    recorder_->Stop(SIGINT, std::chrono::milliseconds(3000));
    return ReadWave(file_);
}

}  // namespace tavrel::testing

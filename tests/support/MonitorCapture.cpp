// SPDX-License-Identifier: MIT
#include "MonitorCapture.h"

#include <signal.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "ChildProcess.h"
#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ToneFormatOptions.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::testing {
namespace {

constexpr auto StartTimeout = std::chrono::seconds(5);
constexpr std::uintmax_t BytesPerSample = BitsPerSample / 8 * Channels;
constexpr std::uintmax_t BytesPerMs = BytesPerSample * SampleRate / 1000;
// What parec's WAV file holds before its first sample.
constexpr std::uintmax_t WaveHeaderSize = 44;
// A WAV header and 10 ms of samples: the recorder is past its start-up.
constexpr std::uintmax_t StartedSize = WaveHeaderSize + 10 * BytesPerMs;

std::uintmax_t FileSize(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Waits until the file holds at least `size` bytes; false if the recorder ends or time runs out.
bool AwaitSize(const std::filesystem::path& file, std::uintmax_t size, ChildProcess& recorder) {
    return PollUntil([&] { return FileSize(file) >= size; }, StartTimeout,
                     std::chrono::milliseconds(5), [&] { return recorder.Running(); });
}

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
    if (info.channels != Channels || info.samplerate != SampleRate) {
        throw std::runtime_error("the capture is not in the tone's format");
    }
    samples.resize(static_cast<std::size_t>(read));
    return samples;
}

}  // namespace

MonitorCapture::MonitorCapture(const PrivateSoundServer& server, std::chrono::milliseconds latency)
    : MonitorCapture(server, server.SinkName(), latency) {}

MonitorCapture::MonitorCapture(const PrivateSoundServer& server, const std::string& sinkName,
                               std::chrono::milliseconds latency)
    : latency_(latency) {
    static std::atomic<int> count{0};
    const std::string monitor = sinkName + ".monitor";
    const std::filesystem::path folder = server.RuntimeFolder();
    file_ = folder / ("capture-" + std::to_string(count++) + ".wav");
    std::vector<std::string> argv = {"parec", "--server=" + server.Address(),
                                     "--device=" + monitor};
    std::ranges::copy(ToneFormatOptions("--"), std::back_inserter(argv));
    argv.insert(argv.end(), {"--latency-msec=" + std::to_string(latency_.count()),
                             "--file-format=wav", file_.string()});
    recorder_ = std::make_unique<ChildProcess>(argv, Environment{}, folder / "parec.log");
    if (!AwaitSize(file_, StartedSize, *recorder_)) {
        throw std::runtime_error("parec did not start recording " + monitor);
    }
}

MonitorCapture::~MonitorCapture() = default;

std::vector<std::int16_t> MonitorCapture::Stop() {
    // What the sink played up to now reaches the file within the latency: once more than that has
    // come in after this moment, all of it is there.
    const auto awaited = static_cast<std::uintmax_t>(latency_.count() + 100) * BytesPerMs;
    AwaitSize(file_, FileSize(file_) + awaited, *recorder_);
    recorder_->Stop(SIGINT, std::chrono::milliseconds(3000));
    return ReadWave(file_);
}

std::size_t MonitorCapture::SamplesSoFar() const {
    const std::uintmax_t size = FileSize(file_);
    return size < WaveHeaderSize ? 0 : (size - WaveHeaderSize) / BytesPerSample;
}

}  // namespace tavrel::testing

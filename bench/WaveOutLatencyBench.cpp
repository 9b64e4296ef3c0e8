// bench_waveout_latency: how soon a write to an idle device is heard, and how soon after a
// buffer's last sample has been played its WOM_DONE arrives. It plays on a private PulseAudio
// server and listens at the null sink's monitor with a recording stream of its own, whose timing
// info says which recorded sample the sink is playing at any moment.
//
// Measured per run, on an idle device, two quarter-second buffers written back to back:
//   write -> first sample at the monitor   the recorder receives it (rendered by the sink)
//   write -> first sample played           the sink plays it (rendered + the sink's latency)
//   last sample played -> WOM_DONE         for the first buffer (more data follows it) and the
//                                          second (the stream runs dry after it); negative would
//                                          mean the report came too early
// Prints the median, minimum and maximum of each over the runs: bench_waveout_latency [RUNS].

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "PrivatePulseServer.h"
#include "WaveOutReportLog.h"
#include "waveout.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr double Rate = 44100.0;

// Records the sink's monitor in this process, with the arrival time of every fragment.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const std::string& monitor) {
        mainloop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "bench monitor");
        pa_context_set_state_callback(context_, Signal, this);
        pa_threaded_mainloop_start(mainloop_);
        pa_threaded_mainloop_lock(mainloop_);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
                throw std::runtime_error("recorder: no server");
            }
            pa_threaded_mainloop_wait(mainloop_);
        }
        const pa_sample_spec format = {PA_SAMPLE_S16LE, 44100, 1};
        stream_ = pa_stream_new(context_, "monitor", &format, nullptr);
        pa_stream_set_state_callback(stream_, SignalStream, this);
        pa_stream_set_read_callback(stream_, OnReadable, this);
        pa_buffer_attr buffering{};
        buffering.maxlength = static_cast<std::uint32_t>(-1);
        buffering.fragsize = 441;  // 5 ms
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        pa_stream_connect_record(stream_, monitor.c_str(), &buffering, flags);
        while (pa_stream_get_state(stream_) != PA_STREAM_READY) {
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) {
                throw std::runtime_error("recorder: no stream");
            }
            pa_threaded_mainloop_wait(mainloop_);
        }
        pa_threaded_mainloop_unlock(mainloop_);
    }
    ~MonitorRecorder() {
        pa_threaded_mainloop_stop(mainloop_);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_free(mainloop_);
    }

    // The recorded sample that the sink plays now (fractional), from the stream's timing info.
    double PlayingNow() {
        pa_threaded_mainloop_lock(mainloop_);
        pa_usec_t time = 0;
        pa_stream_get_time(stream_, &time);
        pa_threaded_mainloop_unlock(mainloop_);
        return static_cast<double>(time) * Rate / 1e6;
    }
    std::size_t Recorded() {
        std::lock_guard lock(mutex_);
        return samples_.size();
    }
    // The first nonzero sample at or after `from`, and when it arrived; false if none yet.
    bool FirstNonzero(std::size_t from, std::size_t& index, Clock::time_point& arrival) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = from; i < samples_.size(); ++i) {
            if (samples_[i] == 0) {
                continue;
            }
            index = i;
            arrival =
                std::ranges::find_if(arrivals_, [&](const Arrival& a) { return a.end > i; })->time;
            return true;
        }
        return false;
    }
    // The end of the nonzero run that starts at `from`.
    std::size_t NonzeroEnd(std::size_t from) {
        std::lock_guard lock(mutex_);
        std::size_t i = from;
        while (i < samples_.size() && samples_[i] != 0) {
            ++i;
        }
        return i;
    }

private:
    struct Arrival {
        std::size_t end;
        Clock::time_point time;
    };
    static void Signal(pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<MonitorRecorder*>(self)->mainloop_, 0);
    }
    static void SignalStream(pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<MonitorRecorder*>(self)->mainloop_, 0);
    }
    static void OnReadable(pa_stream* stream, std::size_t, void* self) {
        auto* recorder = static_cast<MonitorRecorder*>(self);
        const Clock::time_point now = Clock::now();
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0) {
            if (bytes == 0) {
                break;
            }
            std::lock_guard lock(recorder->mutex_);
            const std::size_t count = bytes / 2;
            if (data != nullptr) {
                const auto* samples = static_cast<const std::int16_t*>(data);
                recorder->samples_.insert(recorder->samples_.end(), samples, samples + count);
            } else {
                recorder->samples_.resize(recorder->samples_.size() + count);  // a hole: silence
            }
            recorder->arrivals_.push_back({recorder->samples_.size(), now});
            pa_stream_drop(stream);
        }
    }

    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    std::vector<Arrival> arrivals_;
};

struct Summary {
    const char* name;
    std::vector<double> values;
    void Print() {
        std::ranges::sort(values);
        const double median = values.size() % 2 == 1
                                  ? values[values.size() / 2]
                                  : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
        std::printf("%-38s median %7.1f ms   min %7.1f   max %7.1f   (%zu runs)\n", name, median,
                    values.front(), values.back(), values.size());
    }
};

int Fail(const char* what) {
    std::fprintf(stderr, "bench_waveout_latency: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    tavrel::testing::PrivatePulseServer server;
    MonitorRecorder recorder(server.MonitorName());
    tavrel::testing::WaveOutReportLog log;

    const WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format,
                    reinterpret_cast<DWORD_PTR>(&tavrel::testing::WaveOutReportLog::Callback),
                    log.Instance(), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        return Fail("waveOutOpen failed");
    }
    std::vector<std::int16_t> samples = tavrel::testing::TestSignal(2 * 11025);
    WAVEHDR headers[2]{};
    for (int i = 0; i < 2; ++i) {
        headers[i].lpData = reinterpret_cast<LPSTR>(samples.data() + i * 11025);
        headers[i].dwBufferLength = 11025 * sizeof(std::int16_t);
        headers[i].dwLoops = 1;
        waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
    }

    Summary atMonitor{"write -> first sample at the monitor", {}};
    Summary played{"write -> first sample played", {}};
    Summary followed{"last sample played -> WOM_DONE, 1st", {}};
    Summary last{"last sample played -> WOM_DONE, 2nd", {}};
    // Which recorded sample the sink played when a report came.
    const auto playingAt = [&](Clock::time_point reported) {
        return recorder.PlayingNow() - Milliseconds(Clock::now() - reported).count() * Rate / 1000;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the recorder's clock settles
    for (int run = 1; run <= runs; ++run) {
        const std::size_t from = recorder.Recorded();
        const double playingAtWrite = recorder.PlayingNow();
        const Clock::time_point written = Clock::now();
        for (WAVEHDR& header : headers) {
            waveOutWrite(device, &header, sizeof(WAVEHDR));
        }
        const std::size_t reports = 2 * static_cast<std::size_t>(run);
        if (!log.WaitForDone(reports - 1, std::chrono::seconds(3))) {
            return Fail("no WOM_DONE");
        }
        const double playingAtFirst = playingAt(log.Reports().back().time);
        if (!log.WaitForDone(reports, std::chrono::seconds(3))) {
            return Fail("no WOM_DONE");
        }
        const double playingAtSecond = playingAt(log.Reports().back().time);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));

        std::size_t first = 0;
        Clock::time_point arrival;
        if (!recorder.FirstNonzero(from, first, arrival)) {
            return Fail("nothing heard");
        }
        const std::size_t end = recorder.NonzeroEnd(first);
        if (end - first != samples.size()) {
            return Fail("the sink did not get both buffers whole");
        }
        atMonitor.values.push_back(Milliseconds(arrival - written).count());
        played.values.push_back((static_cast<double>(first) - playingAtWrite) * 1000 / Rate);
        followed.values.push_back((playingAtFirst - static_cast<double>(first + 11025)) * 1000 /
                                  Rate);
        last.values.push_back((playingAtSecond - static_cast<double>(end)) * 1000 / Rate);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (WAVEHDR& header : headers) {
        waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
    }
    waveOutClose(device);

    atMonitor.Print();
    played.Print();
    followed.Print();
    last.Print();
    return 0;
}

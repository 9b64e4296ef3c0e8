// SPDX-License-Identifier: MIT
#pragma once

// Records a sink's monitor in this process, with the arrival time of every fragment, and says from
// the recording stream's timing info which recorded sample the sink is playing at any moment. That
// puts what a program did (a write, a report) and what the sink played on one time line.
//
//   tavrel::testing::PrivateSoundServer server(tavrel::testing::SoundServerKind::PipeWire);
//   tavrel::bench::MonitorRecorder recorder(server);
//   const std::size_t from = recorder.Recorded();
//   ... play, note Clock::now() when something happens ...
//   recorder.PlayingAt(then) - recorder.SoundEnd(from)    // samples from the sound's end to then
//
// The recorder's clock needs about half a second after construction to settle. It takes the
// monitor's data in fragments of 5 ms, or 20 ms on PipeWire, whose monitor drops data now and
// then with fragments that small.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "synthesis/PcmFormat.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace tavrel::testing {
class PrivateSoundServer;
}

namespace tavrel::bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr double SamplesPerSecond = SampleRate;

class MonitorRecorder {
public:
    // Throws std::runtime_error when the server or the monitor cannot be reached.
    explicit MonitorRecorder(const testing::PrivateSoundServer& server);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // The recorded sample that the sink plays now (fractional).
    double PlayingNow();
    // The recorded sample that the sink played at `moment`, a moment shortly before now.
    double PlayingAt(Clock::time_point moment);
    std::size_t Recorded();
    // Waits until `count` samples in all have been recorded; false if that took over `timeout`.
    bool WaitForRecorded(std::size_t count, Clock::duration timeout);
    // The first nonzero sample at or after `from`, and when it arrived; false if none yet.
    bool FirstNonzero(std::size_t from, std::size_t& index, Clock::time_point& arrival);
    // The end of the nonzero run that starts at `from`.
    std::size_t NonzeroEnd(std::size_t from);
    // One past the last nonzero sample recorded at or after `from`; `from` if there is none.
    std::size_t SoundEnd(std::size_t from);

private:
    struct Arrival {
        std::size_t end;
        Clock::time_point time;
    };
    static void Signal(pa_context*, void* self);
    static void SignalStream(pa_stream*, void* self);
    static void OnReadable(pa_stream* stream, std::size_t, void* self);

    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::mutex mutex_;
    std::condition_variable recorded_;
    std::vector<std::int16_t> samples_;
    std::vector<Arrival> arrivals_;
};

}  // namespace tavrel::bench

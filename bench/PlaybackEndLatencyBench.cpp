// SPDX-License-Identifier: MIT
// bench_playback_end_latency: how long after the last sample of a playback has left the sink the
// playback reports its end, that is, HeadlessPlayer::Play returns (the window would unlock its
// inputs at that moment). It plays on a private PulseAudio, then on a private PipeWire, and listens
// at the null sink's monitor, whose timing info says which recorded sample the sink played when
// Play returned.
//
// Measured per run: a 1 s tone (A4 at 442 Hz) played by the engine's playback course through the
// program's output device, headless. Negative would mean the end was reported before the sound
// had ended. Prints the median, minimum and maximum over the runs, per server:
//   bench_playback_end_latency [RUNS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "LatencySummary.h"
#include "MonitorRecorder.h"
#include "OnEachServer.h"
#include "RecordingWindow.h"
#include "cli/HeadlessPlayer.h"

namespace {

using tavrel::bench::Clock;
using tavrel::bench::SamplesPerSecond;

// The sound of a one-second tone, give or take the zero crossings at its ends.
constexpr auto ToneSamples = static_cast<std::size_t>(tavrel::SampleRate);
constexpr std::size_t EdgeTolerance = 2;

int Fail(const char* what) {
    std::fprintf(stderr, "bench_playback_end_latency: %s\n", what);
    return 1;
}

int Measure(const tavrel::testing::PrivateSoundServer& server, int runs) {
    tavrel::bench::MonitorRecorder recorder(server);
    tavrel::testing::RecordingWindow window;
    tavrel::cli::HeadlessPlayer player(window);

    tavrel::bench::LatencySummary endReported{"last sample played -> end reported", {}};
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the recorder's clock settles
    for (int run = 1; run <= runs; ++run) {
        const std::size_t from = recorder.Recorded();
        if (!player.Play({442.0L, 1})) {
            return Fail("the playback was stopped");
        }
        const double playingAtEnd = recorder.PlayingAt(Clock::now());
        if (player.LastFailure()) {
            return Fail("the sound output failed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the tail reaches us

        std::size_t first = 0;
        Clock::time_point arrival;
        if (!recorder.FirstNonzero(from, first, arrival)) {
            return Fail("nothing heard");
        }
        const std::size_t end = recorder.SoundEnd(from);
        if (end - first + EdgeTolerance < ToneSamples || end - first > ToneSamples) {
            return Fail("the sink did not get the tone whole");
        }
        endReported.milliseconds.push_back((playingAtEnd - static_cast<double>(end)) * 1000 /
                                           SamplesPerSecond);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    endReported.Print();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    return tavrel::bench::OnEachServer(
        [&](const tavrel::testing::PrivateSoundServer& server) { return Measure(server, runs); });
}

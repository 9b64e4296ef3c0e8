// SPDX-License-Identifier: MIT
// bench_waveout_latency: how soon a write to an idle device is heard, and how soon after a
// buffer's last sample has been played its WOM_DONE arrives. It plays on a private PulseAudio, then
// on a private PipeWire, and listens at the null sink's monitor with a recording stream of its
// own, whose timing info says which recorded sample the sink is playing at any moment.
//
// Measured per run, on an idle device, two quarter-second buffers written back to back:
//   write -> first sample at the monitor   the recorder receives it (rendered by the sink)
//   write -> first sample played           the sink plays it (rendered + the sink's latency)
//   last sample played -> WOM_DONE         for the first buffer (more data follows it) and the
//                                          second (the stream runs dry after it); negative would
//                                          mean the report came too early
// Prints the median, minimum and maximum of each over the runs, per server:
//   bench_waveout_latency [RUNS]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "LatencySummary.h"
#include "MonitorRecorder.h"
#include "OnEachServer.h"
#include "WaveOutBuffer.h"
#include "WaveOutReportLog.h"
#include "platform/waveout/waveout.h"

namespace {

using tavrel::bench::Clock;
using tavrel::bench::LatencySummary;
using tavrel::bench::Milliseconds;
using tavrel::testing::WaveOutBuffer;
constexpr double Rate = tavrel::bench::SamplesPerSecond;
constexpr auto BufferSamples = static_cast<std::size_t>(tavrel::SamplesPerBuffer);
constexpr double TrailingSilence = Rate / 20;

int Fail(const char* what) {
    std::fprintf(stderr, "bench_waveout_latency: %s\n", what);
    return 1;
}

int Measure(const tavrel::testing::PrivateSoundServer& server, int runs) {
    tavrel::bench::MonitorRecorder recorder(server);
    tavrel::testing::WaveOutReportLog log;

    HWAVEOUT device = nullptr;
    if (log.OpenDevice(device) != MMSYSERR_NOERROR) {
        return Fail("waveOutOpen failed");
    }
    const std::vector<std::int16_t> samples = tavrel::testing::TestSignal(2 * BufferSamples);
    WaveOutBuffer buffers[2] = {WaveOutBuffer(BufferSamples), WaveOutBuffer(BufferSamples)};
    for (std::size_t i = 0; i < 2; ++i) {
        buffers[i].Fill(std::span(samples).subspan(i * BufferSamples, BufferSamples));
        waveOutPrepareHeader(device, &buffers[i].Header, sizeof(WAVEHDR));
    }

    LatencySummary atMonitor{"write -> first sample at the monitor", {}};
    LatencySummary played{"write -> first sample played", {}};
    LatencySummary followed{"last sample played -> WOM_DONE, 1st", {}};
    LatencySummary last{"last sample played -> WOM_DONE, 2nd", {}};
    int notHeardWhole = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the recorder's clock settles
    for (int run = 1; run <= runs; ++run) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the device is idle
        const std::size_t from = recorder.Recorded();
        const double playingAtWrite = recorder.PlayingNow();
        const Clock::time_point written = Clock::now();
        for (WaveOutBuffer& buffer : buffers) {
            waveOutWrite(device, &buffer.Header, sizeof(WAVEHDR));
        }
        const std::size_t reports = 2 * static_cast<std::size_t>(run);
        if (!log.WaitForDone(reports - 1, std::chrono::seconds(3))) {
            return Fail("no WOM_DONE");
        }
        const double playingAtFirst = recorder.PlayingAt(log.Reports().back().Time);
        if (!log.WaitForDone(reports, std::chrono::seconds(3))) {
            return Fail("no WOM_DONE");
        }
        const double playingAtSecond = recorder.PlayingAt(log.Reports().back().Time);
        // The whole sound and some silence after it, which comes a fragment late on PipeWire.
        if (!recorder.WaitForRecorded(static_cast<std::size_t>(playingAtSecond + TrailingSilence),
                                      std::chrono::seconds(3))) {
            return Fail("the recording stopped");
        }

        std::size_t first = 0;
        Clock::time_point arrival;
        if (!recorder.FirstNonzero(from, first, arrival)) {
            return Fail("nothing heard");
        }
        const std::size_t end = recorder.NonzeroEnd(first);
        if (end - first != samples.size()) {
            // The device tier checks that the sink gets every sample; this recorder's small
            // fragments sometimes lose some on PipeWire (MonitorRecorder.h).
            ++notHeardWhole;
            continue;
        }
        atMonitor.milliseconds.push_back(Milliseconds(arrival - written).count());
        played.milliseconds.push_back((static_cast<double>(first) - playingAtWrite) * 1000 / Rate);
        followed.milliseconds.push_back(
            (playingAtFirst - static_cast<double>(first + BufferSamples)) * 1000 / Rate);
        last.milliseconds.push_back((playingAtSecond - static_cast<double>(end)) * 1000 / Rate);
    }
    for (WaveOutBuffer& buffer : buffers) {
        waveOutUnprepareHeader(device, &buffer.Header, sizeof(WAVEHDR));
    }
    waveOutClose(device);

    atMonitor.Print();
    played.Print();
    followed.Print();
    last.Print();
    if (notHeardWhole > 0) {
        std::printf("left out: %d of %d runs, whose recording had a gap\n", notHeardWhole, runs);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    return tavrel::bench::OnEachServer(
        [&](const tavrel::testing::PrivateSoundServer& server) { return Measure(server, runs); });
}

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
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "LatencySummary.h"
#include "MonitorRecorder.h"
#include "OnEachServer.h"
#include "WaveOutReportLog.h"
#include "platform/waveout/waveout.h"

namespace {

using tavrel::bench::Clock;
using tavrel::bench::LatencySummary;
using tavrel::bench::Milliseconds;
constexpr double Rate = tavrel::bench::SamplesPerSecond;

int Fail(const char* what) {
    std::fprintf(stderr, "bench_waveout_latency: %s\n", what);
    return 1;
}

int Measure(const tavrel::testing::PrivateSoundServer& server, int runs) {
    tavrel::bench::MonitorRecorder recorder(server);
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

    LatencySummary atMonitor{"write -> first sample at the monitor", {}};
    LatencySummary played{"write -> first sample played", {}};
    LatencySummary followed{"last sample played -> WOM_DONE, 1st", {}};
    LatencySummary last{"last sample played -> WOM_DONE, 2nd", {}};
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
        const double playingAtFirst = recorder.PlayingAt(log.Reports().back().time);
        if (!log.WaitForDone(reports, std::chrono::seconds(3))) {
            return Fail("no WOM_DONE");
        }
        const double playingAtSecond = recorder.PlayingAt(log.Reports().back().time);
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
        atMonitor.milliseconds.push_back(Milliseconds(arrival - written).count());
        played.milliseconds.push_back((static_cast<double>(first) - playingAtWrite) * 1000 / Rate);
        followed.milliseconds.push_back((playingAtFirst - static_cast<double>(first + 11025)) *
                                        1000 / Rate);
        last.milliseconds.push_back((playingAtSecond - static_cast<double>(end)) * 1000 / Rate);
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

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    return tavrel::bench::OnEachServer(
        [&](const tavrel::testing::PrivateSoundServer& server) { return Measure(server, runs); });
}

// How long the engine's work on the main thread takes: a fill must end well within the quarter
// second that the other half plays, at the start of a playback and at the end of the longest one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Pitch.h"
#include "ToneConstants.h"
#include "ToneSynthesis.h"

namespace {

constexpr double QuarterSecond = 0.25;
constexpr std::uint32_t FirstSample = 1;
constexpr std::uint32_t LastFillOfLongestPlayback =
    static_cast<std::uint32_t>(tavrel::MaxSeconds) * tavrel::SampleRate - tavrel::SamplesPerBuffer +
    1;

void FillBuffer(benchmark::State& state, std::uint32_t sampleCounter) {
    tavrel::ToneSynthesis tone;
    tone.Restart(tavrel::ComputeFrequency(tavrel::PresetRefPitch, 0, tavrel::PresetOctave));
    // Timed by hand so that the same seconds give the share; the counter reset stays outside.
    double fillSeconds = 0.0;
    for (auto _ : state) {
        tone.SampleCounter = sampleCounter;
        const auto start = std::chrono::steady_clock::now();
        tone.FillBuffer(1);
        benchmark::DoNotOptimize(tone.Samples.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        fillSeconds += elapsed.count();
    }
    // Time per fill over the time the other half plays: well below 1 leaves room for the rest.
    state.counters["share_of_quarter_second"] =
        fillSeconds / static_cast<double>(state.iterations()) / QuarterSecond;
}

void FrequencyAndText(benchmark::State& state) {
    std::int16_t refPitch = tavrel::PresetRefPitch;
    std::int32_t noteIndex = 0;
    std::int32_t octaveIndex = tavrel::PresetOctave;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refPitch);
        benchmark::DoNotOptimize(noteIndex);
        benchmark::DoNotOptimize(octaveIndex);
        const std::string text =
            tavrel::FrequencyText(tavrel::ComputeFrequency(refPitch, noteIndex, octaveIndex), '.');
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(FillBuffer, at_start, FirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillBuffer, at_end_of_3600s, LastFillOfLongestPlayback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FrequencyAndText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

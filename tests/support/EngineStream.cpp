// SPDX-License-Identifier: MIT
#include "EngineStream.h"

#include "synthesis/PcmFormat.h"
#include "synthesis/ToneSynthesis.h"
#include "tuning/Pitch.h"

namespace tavrel::testing {

std::vector<std::int16_t> EngineStream(const ToneSettings& settings) {
    return EngineStream(
        ComputeFrequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex),
        settings.Seconds);
}

std::vector<std::int16_t> EngineStream(long double frequency, std::int32_t seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * SampleRate);
    std::vector<std::int16_t> stream;
    stream.reserve(samples);
    for (std::uint32_t n = 1; n <= samples; ++n) {
        stream.push_back(SampleValue(frequency, n));
    }
    return stream;
}

std::vector<std::int16_t> EngineStream(const ToneSettings& settings, int playbacks) {
    const std::vector<std::int16_t> once = EngineStream(settings);
    std::vector<std::int16_t> stream;
    for (int playback = 0; playback < playbacks; ++playback) {
        stream.insert(stream.end(), once.begin(), once.end());
    }
    return stream;
}

}  // namespace tavrel::testing

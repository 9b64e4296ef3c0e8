// SPDX-License-Identifier: MIT
#include "CaptureAnalysis.h"

#include <algorithm>
#include <sstream>

namespace tavrel::testing {
namespace {

// Zero is silence in every encoding's samples, as PcmSamples::Codes gives them.
template <typename Sample>
std::span<const Sample> SoundOf(std::span<const Sample> samples) {
    const auto nonzero = [](Sample sample) { return sample != 0; };
    const auto begin = std::ranges::find_if(samples, nonzero);
    if (begin == samples.end())
        return {};
    const auto end = std::ranges::find_if(samples.rbegin(), samples.rend(), nonzero).base();
    return {begin, end};
}

template <typename Sample>
::testing::AssertionResult HoldsExactly(std::span<const Sample> captured,
                                        std::span<const Sample> expected) {
    const std::span<const Sample> heard = SoundOf(captured);
    const std::span<const Sample> tone = SoundOf(expected);
    const auto found = std::ranges::search(captured, expected);
    if (found.empty() && !expected.empty()) {
        // Where the sound first parts from the stream tells a lost or a wrong sample from a
        // stream that never came.
        auto failure = ::testing::AssertionFailure() << "the stream is not in the capture: ";
        if (heard.empty()) {
            return failure << "it heard nothing";
        }
        const auto [differs, written] = std::ranges::mismatch(heard, tone);
        failure << "heard " << heard.size() << " samples of sound for " << tone.size()
                << ", the first of them at sample " << heard.data() - captured.data()
                << " of the capture";
        if (differs != heard.end() && written != tone.end()) {
            failure << "; they differ from sample " << differs - heard.begin()
                    << " of the sound on (heard " << *differs << ", written " << *written << ")";
        }
        return failure;
    }
    if (heard.size() != tone.size()) {
        return ::testing::AssertionFailure()
               << "heard " << heard.size() << " samples of sound, expected " << tone.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

std::vector<std::int16_t> TestSignal(std::size_t samples, std::size_t first) {
    std::vector<std::int16_t> signal(samples);
    for (std::size_t i = 0; i < samples; ++i)
        signal[i] = static_cast<std::int16_t>((first + i) % 32767 + 1);
    return signal;
}

std::span<const std::int16_t> TrimSilence(std::span<const std::int16_t> samples) {
    return SoundOf(samples);
}

std::vector<std::span<const std::int16_t>> SoundsBetweenSilences(
    std::span<const std::int16_t> captured, std::size_t minSilence) {
    std::vector<std::span<const std::int16_t>> sounds;
    std::size_t begin = 0;
    std::size_t zeros = 0;
    bool inSound = false;
    for (std::size_t index = 0; index < captured.size(); ++index) {
        if (captured[index] != 0) {
            if (!inSound) {
                begin = index;
                inSound = true;
            }
            zeros = 0;
        } else if (inSound && ++zeros == minSilence) {
            sounds.push_back(captured.subspan(begin, index + 1 - zeros - begin));
            inSound = false;
        }
    }
    if (inSound) {
        sounds.push_back(TrimSilence(captured.subspan(begin)));
    }
    return sounds;
}

::testing::AssertionResult EverySoundIs(std::span<const std::int16_t> captured,
                                        std::span<const std::int16_t> expected,
                                        std::size_t playbacks) {
    // A tone's own zero crossings give single zero samples; a playback's edges are far longer.
    constexpr std::size_t MinSilence = 100;
    const auto sounds = SoundsBetweenSilences(captured, MinSilence);
    const std::span<const std::int16_t> tone = TrimSilence(expected);
    std::ostringstream faults;
    if (sounds.size() != playbacks) {
        faults << "heard " << sounds.size() << " sounds for " << playbacks << " playbacks\n";
    }
    for (std::size_t index = 0; index < sounds.size(); ++index) {
        const std::span<const std::int16_t> sound = sounds[index];
        if (!std::ranges::equal(sound, tone)) {
            const auto differing = std::ranges::mismatch(sound, tone).in1 - sound.begin();
            faults << "sound " << index + 1 << ", at sample " << sound.data() - captured.data()
                   << " of the capture: " << sound.size() << " samples for " << tone.size()
                   << ", the first of them differing at " << differing << "\n";
        }
    }
    if (faults.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << faults.str();
}

std::optional<std::size_t> Find(std::span<const std::int16_t> whole,
                                std::span<const std::int16_t> part) {
    const auto found = std::ranges::search(whole, part);
    if (found.empty() && !part.empty())
        return std::nullopt;
    return static_cast<std::size_t>(found.begin() - whole.begin());
}

::testing::AssertionResult HeardExactly(std::span<const std::int16_t> captured,
                                        std::span<const std::int16_t> expected) {
    return HoldsExactly(captured, expected);
}

::testing::AssertionResult HeardExactly(const PcmSamples& captured, const PcmSamples& expected) {
    if (captured.Encoding() != expected.Encoding()) {
        return ::testing::AssertionFailure() << "the capture is in another encoding";
    }
    const std::vector<std::int32_t> heard = captured.Codes();
    const std::vector<std::int32_t> written = expected.Codes();
    ::testing::AssertionResult result = HoldsExactly<std::int32_t>(heard, written);
    if (!result && captured.Encoding() == SampleEncoding::F32) {
        result << " (f32 samples by their bits)";
    }
    return result;
}

::testing::AssertionResult HeardHeldUpButWhole(std::span<const std::int16_t> captured,
                                               std::span<const std::int16_t> expected) {
    const auto sound = [](std::span<const std::int16_t> samples) {
        std::vector<std::int16_t> nonzero;
        std::ranges::copy_if(samples, std::back_inserter(nonzero),
                             [](std::int16_t sample) { return sample != 0; });
        return nonzero;
    };
    const std::vector<std::int16_t> heard = sound(captured);
    const std::vector<std::int16_t> wanted = sound(expected);
    const auto [differsAt, _] = std::ranges::mismatch(heard, wanted);
    if (differsAt != heard.end() || heard.size() != wanted.size()) {
        return ::testing::AssertionFailure()
               << "the sound differs at nonzero sample " << (differsAt - heard.begin()) << " of "
               << wanted.size() << " (heard " << heard.size() << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tavrel::testing

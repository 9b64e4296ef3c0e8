// SPDX-License-Identifier: MIT
// The Scala reader takes outside input: whatever the bytes, it gives a scale or one problem with
// a line, and a scale it gives sounds only at finite frequencies, each note of an octave counted
// from the tonic between the tonic and its octave, in whatever order the scale lists its degrees.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/ScaleProblemText.h"
#include "tuning/ScalaScale.h"

namespace {

void Expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

constexpr std::int16_t RefPitches[] = {380, 442, 480};

void CheckTuning(const tavrel::ScalaScale& scale) {
    for (std::int32_t tonic = 0; tonic < 12; tonic += 5) {
        const tavrel::Tuning tuning(scale.Description, scale.Degrees, tonic);
        for (const std::int16_t ref : RefPitches) {
            for (std::int32_t octave = -1; octave <= 10; ++octave) {
                // Note indices past the list count on into the next octave, so these twelve
                // steps run from the tonic to its octave.
                const long double bottom = tuning.Frequency(ref, tonic, octave);
                const long double top = tuning.Frequency(ref, tonic + 12, octave);
                Expect(std::isfinite(bottom) && std::isfinite(top) && bottom < top);
                for (std::int32_t step = 1; step < 12; ++step) {
                    const long double frequency = tuning.Frequency(ref, tonic + step, octave);
                    Expect(bottom <= frequency && frequency <= top);
                }
            }
            Expect(tuning.Frequency(ref, 9, 4) == ref);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = tavrel::ParseScalaScale(text);
    if (const auto* scale = std::get_if<tavrel::ScalaScale>(&parsed)) {
        CheckTuning(*scale);
    } else {
        const auto& problem = std::get<tavrel::ScaleProblem>(parsed);
        const std::string message = tavrel::ScaleFaultText(problem);
        Expect(problem.Line >= 1 && !message.empty());
        Expect(message.find('\n') == std::string::npos);
    }
    return 0;
}

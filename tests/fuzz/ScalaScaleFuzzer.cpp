// SPDX-License-Identifier: MIT
// The Scala reader takes outside input: whatever the bytes, it gives a scale or one problem with
// a line, and a scale it gives sounds only at finite frequencies that rise with the note.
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
            long double below = 0.0L;
            for (std::int32_t octave = -1; octave <= 10; ++octave) {
                for (std::int32_t note = 0; note < 12; ++note) {
                    const long double frequency = tuning.Frequency(ref, note, octave);
                    Expect(std::isfinite(frequency) && frequency >= below);
                    below = frequency;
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

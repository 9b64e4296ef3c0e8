// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DispatchOnly.h"
#include "FixtureTable.h"
#include "cli/RenderOptions.h"
#include "synthesis/ToneSynthesis.h"

namespace tavrel {
namespace {

using testing::ReadFixture;

struct ShapedSample {
    std::uint32_t N;
    std::int16_t Value;
};

// The fixture's samples by the tool's arguments that make them, near ties left out.
std::map<std::string, std::vector<ShapedSample>> ShapedSamples() {
    std::map<std::string, std::vector<ShapedSample>> samples;
    for (const auto& row : ReadFixture("shaped-samples.tsv")) {
        if (row.size() < 4 || row.at(3) != "near") {
            samples[row.at(0)].push_back({static_cast<std::uint32_t>(std::stoul(row.at(1))),
                                          static_cast<std::int16_t>(std::stoi(row.at(2)))});
        }
    }
    return samples;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Plain frequencies at a level, with ramps and without, one tone and two: every sample as the
// independent reference computed it at high precision, on every path this processor runs, the
// fill starting at the sample itself so that a buffer reaches into a ramp or lies clear of it.
TEST(ShapedToneTest, LevelsAndRampsAreBitExactToTheIndependentReference) {
    if (!testing::HasExtendedPrecision()) {
        GTEST_SKIP() << "samples are defined in 80-bit extended precision";
    }
    const auto fixture = ShapedSamples();
    ASSERT_GE(fixture.size(), 9u);
    for (const FastSynthesisPath path :
         {FastSynthesisPath::Exact, FastSynthesisPath::Avx2, FastSynthesisPath::Avx512}) {
        if (!CanRun(path)) {
            continue;
        }
        const testing::DispatchOnly dispatch(path);
        for (const auto& [arguments, samples] : fixture) {
            std::vector<std::string> words = Words(arguments);
            words.emplace_back("--frequency");
            const std::vector<std::string_view> args(words.begin(), words.end());
            const auto parsed = cli::ParseRenderOptions(args);
            ASSERT_TRUE(std::holds_alternative<cli::RenderOptions>(parsed)) << arguments;
            const Tone& tone = std::get<cli::RenderOptions>(parsed).Tone;
            for (const ShapedSample& sample : samples) {
                ToneSynthesis synthesis;
                synthesis.Restart({tone.Frequency, tone.SecondFrequency}, sample.N, ShapeOf(tone));
                synthesis.FillBuffer(Half::First);
                EXPECT_EQ(synthesis.Samples[0], sample.Value)
                    << PathName(path) << " " << arguments << " n=" << sample.N;
            }
        }
    }
}

}  // namespace
}  // namespace tavrel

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
#include "StoredSamples.h"
#include "cli/RenderOptions.h"
#include "synthesis/EncodedSynthesis.h"
#include "synthesis/ToneSynthesis.h"

namespace tavrel {
namespace {

using testing::ReadFixture;

struct ShapedSample {
    std::uint32_t N;
    std::string Value;  // an integer, or a float as text that reads back exactly
};

// The fixture's samples by the tool's arguments that make them, near ties left out.
std::map<std::string, std::vector<ShapedSample>> ShapedSamples() {
    std::map<std::string, std::vector<ShapedSample>> samples;
    for (const auto& row : ReadFixture("shaped-samples.tsv")) {
        if (row.size() < 4 || row.at(3) != "near") {
            samples[row.at(0)].push_back(
                {static_cast<std::uint32_t>(std::stoul(row.at(1))), row.at(2)});
        }
    }
    return samples;
}

cli::RenderOptions OptionsOf(const std::string& arguments) {
    std::istringstream in(arguments);
    std::vector<std::string> words{std::istream_iterator<std::string>(in),
                                   std::istream_iterator<std::string>()};
    words.emplace_back("--frequency");
    const std::vector<std::string_view> args(words.begin(), words.end());
    auto parsed = cli::ParseRenderOptions(args);
    EXPECT_TRUE(std::holds_alternative<cli::RenderOptions>(parsed)) << arguments;
    return std::get<cli::RenderOptions>(std::move(parsed));
}

// The sample as the fixture writes it.
std::string Text(const EncodedSamples& samples) {
    return std::visit(
        [](auto span) {
            if constexpr (std::is_same_v<typename decltype(span)::value_type, float>) {
                std::ostringstream text;
                text.precision(17);
                text << static_cast<double>(span.back());
                return text.str();
            } else {
                return std::to_string(span.back());
            }
        },
        samples);
}

// Plain frequencies at a level, with ramps and without, one tone and two, at other rates and in
// 24-bit and float: every sample as the independent reference computed it at high precision, on
// every path that this processor runs. The encoded synthesis that files are written with runs to
// the sample; the playback's synthesis starts its fill at the sample, so that a buffer reaches
// into a ramp or lies clear of it, and is read back from the bytes the device would play.
TEST(ShapedToneTest, LevelsRampsRatesAndEncodingsAreBitExactToTheIndependentReference) {
    if (!testing::HasExtendedPrecision()) {
        GTEST_SKIP() << "samples are defined in 80-bit extended precision";
    }
    const auto fixture = ShapedSamples();
    ASSERT_GE(fixture.size(), 16u);
    for (const FastSynthesisPath path :
         {FastSynthesisPath::Exact, FastSynthesisPath::Avx2, FastSynthesisPath::Avx512}) {
        if (!CanRun(path)) {
            continue;
        }
        const testing::DispatchOnly dispatch(path);
        for (const auto& [arguments, samples] : fixture) {
            const cli::RenderOptions options = OptionsOf(arguments);
            const Tone& tone = options.Tone;
            const Voices voices{tone.Frequency, tone.SecondFrequency};
            const ToneShape shape = ShapeOf(tone, options.Spec.Rate);
            for (const ShapedSample& sample : samples) {
                const std::string context =
                    PathName(path) + (" " + arguments) + " n=" + std::to_string(sample.N);
                EncodedSynthesis encoded(voices, shape, options.Spec);
                if (sample.N > 1) {
                    encoded.Next(sample.N - 1);
                }
                const std::string value = Text(encoded.Next(1));
                if (options.Spec.Encoding == SampleEncoding::F32) {
                    EXPECT_EQ(std::stof(value), std::stof(sample.Value)) << context;
                } else {
                    EXPECT_EQ(value, sample.Value) << context;
                }
                ToneSynthesis synthesis(options.Spec);
                synthesis.Restart(voices, sample.N, shape);
                synthesis.FillBuffer(Half::First);
                const long double stored = StoredValues(synthesis.Samples, Half::First).front();
                if (options.Spec.Encoding == SampleEncoding::F32) {
                    EXPECT_EQ(static_cast<float>(stored), std::stof(sample.Value)) << context;
                } else {
                    EXPECT_EQ(std::to_string(static_cast<std::int64_t>(stored)), sample.Value)
                        << context;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavrel

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "FixtureTable.h"
#include "RecordingSink.h"
#include "cli/Render.h"
#include "synthesis/PcmFormat.h"

namespace tavrel {
namespace {

using testing::RecordingSink;

TEST(RenderTest, WritesEveryBufferOfThePlaybackInTurn) {
    RecordingSink sink;
    std::vector<std::int32_t> reported;
    cli::RenderPlayback({442.0L, 3}, PcmSpec{}, sink, [&](std::int32_t done, std::int32_t total) {
        EXPECT_EQ(total, 12);
        reported.push_back(done);
    });
    EXPECT_EQ(sink.WriteSizes, std::vector<std::size_t>(12, SamplesPerBuffer));
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// The stream must hold the fixture's samples at their n, counted from 1 for the first sample. One
// second covers the first refills; a 23 s preset tone reaches n = 1000003. The fixture's larger n
// are the engine tests' business.
TEST(RenderTest, StreamHoldsTheFixtureSamples) {
    if (!testing::HasExtendedPrecision()) {
        GTEST_SKIP() << "samples are defined in 80-bit extended precision";
    }
    const auto secondsFor = [](const std::tuple<int, int, int>& setting) {
        return setting == std::tuple(442, 9, 4) ? 23 : 1;
    };
    std::map<std::tuple<int, int, int>, std::vector<std::int16_t>> streams;
    int checked = 0;
    for (const auto& row : testing::ReadFixture("samples.tsv")) {
        const auto key =
            std::tuple(std::stoi(row.at(0)), std::stoi(row.at(1)), std::stoi(row.at(2)));
        const std::size_t n = std::stoul(row.at(3));
        const std::int32_t seconds = secondsFor(key);
        if (n > static_cast<std::size_t>(seconds * SampleRate)) {
            continue;
        }
        auto& stream = streams[key];
        if (stream.empty()) {
            stream = testing::RenderedStream({static_cast<std::int16_t>(std::get<0>(key)),
                                              std::get<1>(key), std::get<2>(key), seconds});
            ASSERT_EQ(stream.size(), static_cast<std::size_t>(seconds * SampleRate));
        }
        EXPECT_EQ(stream[n - 1], std::stoi(row.at(4)))
            << row.at(0) << " " << row.at(1) << " " << row.at(2) << " n=" << n;
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

}  // namespace
}  // namespace tavrel

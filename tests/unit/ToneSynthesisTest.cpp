// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "FixtureTable.h"
#include "synthesis/SampleValue.h"
#include "synthesis/ToneSynthesis.h"
#include "tuning/NoteNames.h"
#include "tuning/Pitch.h"

namespace tavrel {
namespace {

using testing::HasExtendedPrecision;
using testing::ReadFixture;

class ToneSynthesisTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasExtendedPrecision()) {
            GTEST_SKIP() << "samples are defined in 80-bit extended precision";
        }
    }

    // The first `buffers` fills of a playback, alternating the halves as the device plays them.
    static std::vector<std::int16_t> Stream(long double frequency, int buffers) {
        ToneSynthesis tone;
        tone.Restart({frequency});
        std::vector<std::int16_t> stream;
        for (int buffer = 0; buffer < buffers; ++buffer) {
            const Half half = HalfFor(buffer);
            tone.FillBuffer(half);
            const auto filled = BufferHalf(tone.Samples, half);
            stream.insert(stream.end(), filled.begin(), filled.end());
        }
        return stream;
    }
};

TEST_F(ToneSynthesisTest, SamplesMatchTheFixture) {
    const auto rows = ReadFixture("samples.tsv");
    ASSERT_GT(rows.size(), 90u);
    for (const auto& row : rows) {
        const long double frequency =
            ComputeFrequency(static_cast<std::int16_t>(std::stoi(row.at(0))), std::stoi(row.at(1)),
                             std::stoi(row.at(2)));
        const auto n = static_cast<std::uint32_t>(std::stoul(row.at(3)));
        EXPECT_EQ(SampleValue(frequency, n), std::stoi(row.at(4)))
            << row.at(0) << " " << row.at(1) << " " << row.at(2) << " n=" << n;
    }
}

TEST_F(ToneSynthesisTest, PlaybackStartsOneSampleIntoTheWave) {
    const auto stream = Stream(442.0L, 1);
    EXPECT_EQ(std::vector<std::int16_t>(stream.begin(), stream.begin() + 5),
              (std::vector<std::int16_t>{1259, 2512, 3756, 4985, 6194}));
}

TEST_F(ToneSynthesisTest, CounterRunsOnAcrossHalvesAndRefills) {
    const long double frequency = ComputeFrequency(442, 0, 4);
    const auto stream = Stream(frequency, 5);
    ASSERT_EQ(stream.size(), 5u * SamplesPerBuffer);
    for (std::uint32_t n = 1; n <= stream.size(); ++n) {
        ASSERT_EQ(stream[n - 1], SampleValue(frequency, n)) << "n=" << n;
    }
}

TEST_F(ToneSynthesisTest, FillWritesOnlyItsOwnHalf) {
    ToneSynthesis tone;
    tone.Restart({442.0L});
    tone.Samples.fill(7);
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(tone.SampleCounter(), 1u + SamplesPerBuffer);
    for (std::int16_t sample : BufferHalf(tone.Samples, Half::First)) {
        ASSERT_EQ(sample, 7);
    }
    EXPECT_EQ(BufferHalf(tone.Samples, Half::Second)[0], 1259);
}

TEST_F(ToneSynthesisTest, RestartGivesTheSameStream) {
    ToneSynthesis tone;
    tone.Restart({ComputeFrequency(433, 11, 7)});
    tone.FillBuffer(Half::First);
    tone.FillBuffer(Half::Second);
    const SampleBuffer first = tone.Samples;
    tone.Restart({ComputeFrequency(433, 11, 7)});
    tone.FillBuffer(Half::First);
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(tone.Samples, first);
}

TEST_F(ToneSynthesisTest, LastFillOfTheLongestPlaybackEndsOnItsLastSample) {
    ToneSynthesis tone;
    tone.Restart({442.0L}, 158'760'000u - SamplesPerBuffer + 1);
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(tone.SampleCounter(), 158'760'001u);
    EXPECT_EQ(BufferHalf(tone.Samples, Half::Second).back(),
              0);  // the fixture's value at n = 158,760,000
}

TEST(NoteNames, EntriesAndTheirHalvesNameTheirIndex) {
    const std::pair<const char*, int> cases[] = {{"C", 0},  {"cis/des", 1}, {"Cis", 1}, {"DES", 1},
                                                 {"Es", 3}, {"b", 10},      {"H", 11},  {"a", 9}};
    for (const auto& [name, index] : cases) {
        EXPECT_EQ(NoteIndexOf(name), index) << name;
    }
    for (const char* unknown : {"", "X", "Cis/", "/", "Ais", "C#"}) {
        EXPECT_EQ(NoteIndexOf(unknown), std::nullopt) << unknown;
    }
}

}  // namespace
}  // namespace tavrel

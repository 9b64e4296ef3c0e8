// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FixtureTable.h"
#include "synthesis/PcmFormat.h"
#include "tuning/Pitch.h"

namespace tavrel {
namespace {

using testing::HasExtendedPrecision;
using testing::ReadFixture;

struct FrequencyCase {
    std::int16_t refPitch;
    std::int32_t noteIndex;
    std::int32_t octaveIndex;
    std::string text;
    bool playable;
};

std::vector<FrequencyCase> FrequencyFixture() {
    std::vector<FrequencyCase> cases;
    for (const auto& row : ReadFixture("frequency-texts.tsv")) {
        cases.push_back({static_cast<std::int16_t>(std::stoi(row.at(0))), std::stoi(row.at(1)),
                         std::stoi(row.at(2)), row.at(3), row.at(4) == "yes"});
    }
    return cases;
}

TEST(Pitch, FrequencyTextsAndPlayabilityMatchTheFixture) {
    if (!HasExtendedPrecision()) {
        GTEST_SKIP() << "texts are defined in 80-bit extended precision";
    }
    const auto cases = FrequencyFixture();
    ASSERT_GT(cases.size(), 50u);
    for (const auto& c : cases) {
        const long double frequency = ComputeFrequency(c.refPitch, c.noteIndex, c.octaveIndex);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FrequencyText(frequency, '.'), c.text);
        EXPECT_EQ(IsPlayable(frequency), c.playable);
    }
}

TEST(Pitch, TextUsesTheGivenDecimalSeparator) {
    for (const auto& c : FrequencyFixture()) {
        std::string expected = c.text;
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(FrequencyText(ComputeFrequency(c.refPitch, c.noteIndex, c.octaveIndex), ','),
                  expected);
    }
}

TEST(Pitch, OctaveAndSemitoneStepsAreExact) {
    EXPECT_EQ(ComputeFrequency(442, 9, 4), 442.0L);
    EXPECT_EQ(ComputeFrequency(442, 9, 5), 884.0L);
    // "C" of octave 5 lies one semitone above "H" of octave 4.
    const long double ratio = ComputeFrequency(442, 0, 5) / ComputeFrequency(442, 11, 4);
    EXPECT_NEAR(static_cast<double>(ratio), 1.0594630943592953, 1e-15);
}

TEST(Pitch, PlayableLimitIsInclusive) {
    EXPECT_TRUE(IsPlayable(22050.0L));
    EXPECT_FALSE(IsPlayable(std::nextafter(22050.0L, 30000.0L)));
}

TEST(Pitch, TextKeepsTwelveDecimalsAndNoMoreThanSeventeenDigits) {
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0L, "0.000000000000(Hz)"},
        {123456789.123456789L, "123456789.123456790000(Hz)"},
        {1.0e20L, "100000000000000000000.000000000000(Hz)"},
        {123456.5L, "123456.500000000000(Hz)"},
        {0.0000000000004L, "0.000000000000(Hz)"},
        {0.0000000000006L, "0.000000000001(Hz)"},
        {0.9999999999999996L, "1.000000000000(Hz)"},
        {-2.5L, "-2.500000000000(Hz)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrequencyText(c.value, '.'), c.text);
    }
}

}  // namespace
}  // namespace tavrel

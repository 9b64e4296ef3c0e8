// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "FixtureTable.h"
#include "StoredSamples.h"
#include "synthesis/EncodedSynthesis.h"
#include "synthesis/PackedSamples.h"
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
            const auto filled = StoredSamples(tone.Samples, half);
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
    const std::vector<std::int16_t> seven(SamplesPerBuffer, 7);
    tone.Samples.Store(Half::First, std::span<const std::int16_t>(seven));
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(tone.SampleCounter(), 1u + SamplesPerBuffer);
    EXPECT_EQ(StoredSamples(tone.Samples, Half::First), seven);
    EXPECT_EQ(StoredSamples(tone.Samples, Half::Second)[0], 1259);
}

TEST_F(ToneSynthesisTest, RestartGivesTheSameStream) {
    ToneSynthesis tone;
    tone.Restart({ComputeFrequency(433, 11, 7)});
    tone.FillBuffer(Half::First);
    tone.FillBuffer(Half::Second);
    const auto first = StoredSamples(tone.Samples, Half::First);
    const auto second = StoredSamples(tone.Samples, Half::Second);
    tone.Restart({ComputeFrequency(433, 11, 7)});
    tone.FillBuffer(Half::First);
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(StoredSamples(tone.Samples, Half::First), first);
    EXPECT_EQ(StoredSamples(tone.Samples, Half::Second), second);
}

TEST_F(ToneSynthesisTest, LastFillOfTheLongestPlaybackEndsOnItsLastSample) {
    ToneSynthesis tone;
    tone.Restart({442.0L}, 158'760'000u - SamplesPerBuffer + 1);
    tone.FillBuffer(Half::Second);
    EXPECT_EQ(tone.SampleCounter(), 158'760'001u);
    EXPECT_EQ(StoredSamples(tone.Samples, Half::Second).back(),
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

// At every rate and in every encoding the device's buffers are quarter seconds to the sample,
// and together they hold the stream that a file of the tone holds: at 11025 Hz they are 2756 and
// 2757 samples long in turn.
TEST_F(ToneSynthesisTest, BuffersAtEveryRateAndEncodingHoldTheFileStream) {
    struct Case {
        PcmSpec spec;
        std::vector<std::size_t> lengths;
    };
    const Case cases[] = {
        {{11025, SampleEncoding::S24}, {2756, 2756, 2756, 2757, 2756, 2756}},
        {{22050, SampleEncoding::F32}, {5512, 5513, 5512, 5513, 5512, 5513}},
        {{48000, SampleEncoding::S16}, {12000, 12000, 12000, 12000, 12000, 12000}},
        {{192000, SampleEncoding::F32}, {48000, 48000, 48000, 48000, 48000, 48000}},
    };
    const Voices voices{ComputeFrequency(442, 9, 4), std::nullopt};
    for (const Case& c : cases) {
        const std::string context = std::to_string(c.spec.Rate) + " Hz, encoding " +
                                    std::to_string(static_cast<int>(c.spec.Encoding));
        const ToneShape shape{UsualAmplitudeOf(c.spec.Encoding), 0, 2u * c.spec.Rate};
        ToneSynthesis tone(c.spec);
        tone.Restart(voices, 1, shape);
        EncodedSynthesis file(voices, shape, c.spec);
        for (std::uint32_t buffer = 0; buffer < c.lengths.size(); ++buffer) {
            const Half half = HalfFor(static_cast<std::int32_t>(buffer));
            tone.FillBuffer(half);
            const auto expected = file.Next(c.lengths[buffer]);
            std::vector<std::byte> packed(PackedSize(expected));
            PackLittleEndian(expected, packed);
            const auto stored = tone.Samples.Stored(half);
            EXPECT_TRUE(std::ranges::equal(stored, packed)) << context << ", buffer " << buffer;
        }
    }
}

// The bytes the device takes for each encoding, as s16le, s24le and float32le lay them out.
TEST(PackedSamplesTest, SamplesAreLaidOutLittleEndianAndTwentyFourBitInThreeBytes) {
    using Bytes = std::vector<std::uint8_t>;
    const auto packed = [](const EncodedSamples& samples) {
        std::vector<std::byte> bytes(PackedSize(samples));
        PackLittleEndian(samples, bytes);
        Bytes values;
        for (const std::byte byte : bytes) {
            values.push_back(std::to_integer<std::uint8_t>(byte));
        }
        return values;
    };
    const std::int16_t s16[] = {1, -2, 32767, -32768};
    const std::int32_t s24[] = {1, -1, 8388607, -8388608, 0x123456};
    const float f32[] = {1.0F, -0.5F};
    EXPECT_EQ(packed(std::span<const std::int16_t>(s16)),
              (Bytes{0x01, 0x00, 0xfe, 0xff, 0xff, 0x7f, 0x00, 0x80}));
    EXPECT_EQ(packed(std::span<const std::int32_t>(s24)),
              (Bytes{0x01, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x00, 0x80, 0x56,
                     0x34, 0x12}));
    EXPECT_EQ(packed(std::span<const float>(f32)),
              (Bytes{0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0xbf}));
}

}  // namespace
}  // namespace tavrel

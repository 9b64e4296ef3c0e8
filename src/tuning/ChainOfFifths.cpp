// SPDX-License-Identifier: MIT
#include "tuning/ChainOfFifths.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tavrel {

namespace {

// 2^(Two/12) × 3^(Three/12) × 5^(Five/12): every note of a tempered chain has this form, with
// whole twelfths since the commas are split in quarters and sixths only.
struct PrimeTwelfths {
    std::int32_t Two = 0;
    std::int32_t Three = 0;
    std::int32_t Five = 0;

    PrimeTwelfths operator+(const PrimeTwelfths& o) const {
        return {Two + o.Two, Three + o.Three, Five + o.Five};
    }
    PrimeTwelfths operator-(const PrimeTwelfths& o) const {
        return {Two - o.Two, Three - o.Three, Five - o.Five};
    }
    long double Octaves() const {
        return (static_cast<long double>(Two) + Three * std::log2(3.0L) + Five * std::log2(5.0L)) /
               12.0L;
    }
};

constexpr PrimeTwelfths PureFifthInTwelfths{-12, 12, 0};

PrimeTwelfths CommaInTwelfths(Comma comma) {
    switch (comma) {
        case Comma::Pythagorean:
            return {-19 * 12, 12 * 12, 0};
        case Comma::Syntonic:
            return {-4 * 12, 4 * 12, -1 * 12};
        case Comma::Schisma:
            return {-15 * 12, 8 * 12, 1 * 12};
    }
    return {};
}

PrimeTwelfths FifthInTwelfths(const FifthTempering& tempering) {
    const PrimeTwelfths comma = CommaInTwelfths(tempering.Of);
    const auto part = [&tempering](std::int32_t twelfths) {
        assert(twelfths * tempering.Numerator % tempering.Denominator == 0);
        return twelfths * tempering.Numerator / tempering.Denominator;
    };
    return PureFifthInTwelfths -
           PrimeTwelfths{part(comma.Two), part(comma.Three), part(comma.Five)};
}

std::uint64_t Power(std::uint64_t base, std::int32_t exponent) {
    std::uint64_t power = 1;
    for (std::int32_t i = 0; i < exponent; ++i) {
        power *= base;
    }
    return power;
}

Interval IntervalOf(const PrimeTwelfths& note) {
    if (note.Two % 12 != 0 || note.Three % 12 != 0 || note.Five % 12 != 0) {
        return Interval::InOctaves(note.Octaves());
    }
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    const std::pair<std::uint64_t, std::int32_t> factors[] = {
        {2, note.Two / 12}, {3, note.Three / 12}, {5, note.Five / 12}};
    for (const auto& [prime, exponent] : factors) {
        (exponent >= 0 ? numerator : denominator) *= Power(prime, std::abs(exponent));
    }
    return Interval(Rational(numerator, denominator));
}

// Where each note stands in the chain; C is the fourth.
constexpr std::array<std::size_t, 12> ChainNotes = {3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1, 8};
constexpr std::size_t ChainPlaceOfC = 3;

}  // namespace

Tuning::Degrees DegreesOfChain(const FifthChain& fifths) {
    std::array<PrimeTwelfths, 12> notes{};
    for (std::size_t place = ChainPlaceOfC + 1; place < ChainNotes.size(); ++place) {
        notes[ChainNotes[place]] =
            notes[ChainNotes[place - 1]] + FifthInTwelfths(fifths[place - 1]);
    }
    for (std::size_t place = ChainPlaceOfC; place-- > 0;) {
        notes[ChainNotes[place]] = notes[ChainNotes[place + 1]] - FifthInTwelfths(fifths[place]);
    }
    return [&notes]<std::size_t... Index>(std::index_sequence<Index...>) {
        const auto inOctave = [](PrimeTwelfths note) {
            note.Two -= 12 * static_cast<std::int32_t>(std::floor(note.Octaves()));
            return IntervalOf(note);
        };
        return Tuning::Degrees{inOctave(notes[Index])...};
    }
    (std::make_index_sequence<12>());
}

}  // namespace tavrel

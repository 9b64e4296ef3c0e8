// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrel {

// A positive ratio of whole numbers, kept in lowest terms. Terms below 2^32 (TermLimit) keep the
// quotient of two ratios within 64 bits, which is all that a tuning ever takes of them.
class Rational {
public:
    static constexpr std::uint64_t TermLimit = std::uint64_t{1} << 32;

    // Both terms must be positive.
    Rational(std::uint64_t numerator, std::uint64_t denominator);

    std::uint64_t Numerator() const { return numerator_; }
    std::uint64_t Denominator() const { return denominator_; }

    friend bool operator==(const Rational&, const Rational&) = default;

private:
    std::uint64_t numerator_;
    std::uint64_t denominator_;
};

Rational operator*(const Rational& a, const Rational& b);
Rational operator/(const Rational& a, const Rational& b);
// Whether a lies below b, compared exactly.
bool operator<(const Rational& a, const Rational& b);

// scale × ratio × 2^octaves rounded once, to the nearest long double (ties to even): the exact
// value of a rational tuning, as far as extended precision can hold it.
long double ScaledRatio(std::int16_t scale, const Rational& ratio, std::int32_t octaves);

}  // namespace tavrel

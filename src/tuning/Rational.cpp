// SPDX-License-Identifier: MIT
#include "tuning/Rational.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace tavrel {

namespace {

__extension__ using Wide = unsigned __int128;

// Terms below TermLimit never overflow here, so an overflow is the program's fault and not the
// input's: it throws rather than giving the caller a problem to decide about.
std::uint64_t Product(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw std::overflow_error("a ratio's terms do not fit in 64 bits");
    }
    return product;
}

int BitWidth(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high)
                                      : std::bit_width(static_cast<std::uint64_t>(value)));
}

}  // namespace

Rational::Rational(std::uint64_t numerator, std::uint64_t denominator) {
    assert(numerator != 0 && denominator != 0);
    const std::uint64_t common = std::gcd(numerator, denominator);
    numerator_ = numerator / common;
    denominator_ = denominator / common;
}

Rational operator*(const Rational& a, const Rational& b) {
    // Cancelling across first keeps the products as small as the result.
    const std::uint64_t ad = std::gcd(a.Numerator(), b.Denominator());
    const std::uint64_t bc = std::gcd(b.Numerator(), a.Denominator());
    return Rational(Product(a.Numerator() / ad, b.Numerator() / bc),
                    Product(a.Denominator() / bc, b.Denominator() / ad));
}

Rational operator/(const Rational& a, const Rational& b) {
    return a * Rational(b.Denominator(), b.Numerator());
}

bool operator<(const Rational& a, const Rational& b) {
    return Wide{a.Numerator()} * b.Denominator() < Wide{b.Numerator()} * a.Denominator();
}

long double ScaledRatio(std::int16_t scale, const Rational& ratio, std::int32_t octaves) {
    constexpr int MantissaBits = 64;
    if (scale == 0) {
        return 0.0L;
    }
    const Wide numerator = Wide{static_cast<std::uint64_t>(std::abs(scale))} * ratio.Numerator();
    const Wide denominator = ratio.Denominator();
    // Long division to two bits beyond the mantissa, and a sticky remainder below them: enough to
    // round the infinite quotient exactly.
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    int exponent = octaves;
    while (BitWidth(quotient) < MantissaBits + 2) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= denominator) {
            remainder -= denominator;
            quotient |= 1;
        }
        --exponent;
    }
    int dropped = BitWidth(quotient) - MantissaBits;
    Wide kept = quotient >> dropped;
    const Wide rest = quotient & ((Wide{1} << dropped) - 1);
    const Wide half = Wide{1} << (dropped - 1);
    if (rest > half || (rest == half && (remainder != 0 || (kept & 1) != 0))) {
        ++kept;
    }
    if (BitWidth(kept) > MantissaBits) {
        kept >>= 1;
        ++dropped;
    }
    const long double magnitude =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(kept)), exponent + dropped);
    return scale < 0 ? -magnitude : magnitude;
}

}  // namespace tavrel

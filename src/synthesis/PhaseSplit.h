// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace tavrel {

// The phase x_n = w × n of the exact path is an 80-bit product, rounded to a 64-bit significand.
// The fast path rebuilds that same value from doubles, with fused multiply-adds:
//
//   High = RN53(w), Low = w - High          exact: Low is a multiple of ulp64(w) below
//                                           ulp53(w)/2, so it needs at most 11 bits
//   ph = RN53(High × n)
//   pl = fma(High, n, -ph) = High × n - ph  exact: the error of a product is representable
//   q  = fma(Low, n, pl)   = Low × n + pl   exact: both terms are multiples of ulp64(w), and
//                                           |q| <= 3 × 2^10 × n such units < 2^53 for any 32-bit n
//
// so ph + q = w × n with no error at all. Rounding that sum to 64 bits is what x87 does. Let x_n
// lie in the binade [2^e, 2^(e+1)), where the 64-bit grid is u = 2^(e-63). ph >= 2^(e-1) is a
// multiple of ulp53(ph) >= 2^10 u, so it lies on that grid with an even number of steps, and
//
//   x_n = RN_u(ph + q) = ph + RN_u(q)       ties to even agree, because ph/u is even
//
// with RN_u(q) = roundeven(q / u) × u, exact as u is a power of two. Every n of a block may share
// one u when RN64(w × first) and RN64(w × last) lie in the same binade: w × n grows with n, and a
// first phase that rounded up to 2^e from below lies within u/4 of it, where RN_u gives 2^e too.
// Phases that straddle a power of two take the 80-bit product instead.
struct PhaseStep {
    long double Extended = 0.0L;  // w, as the exact path computes it
    double High = 0.0;            // w rounded to double
    double Low = 0.0;             // w - High, exactly
};

PhaseStep SplitPhaseStep(long double extendedStep);

// The 64-bit grid u shared by the phases of n = first .. last, or nothing when they straddle a
// power of two.
std::optional<double> BlockPhaseUlp(const PhaseStep& step, std::uint32_t first, std::uint32_t last);

// x_n as the 80-bit product gives it, split into a double and the exact remainder.
struct SplitPhase {
    double High;
    double Low;
};
SplitPhase ExtendedPhase(const PhaseStep& step, std::uint32_t n);

}  // namespace tavrel

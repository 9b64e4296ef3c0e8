// SPDX-License-Identifier: MIT
// The SIMD fill, compiled once per instruction set by Highway and chosen at run time.
#include "engine/FastSynthesis.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/SampleValue.h"
#include "engine/ToneConstants.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/FastSynthesis.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/FastSine-inl.h"

HWY_BEFORE_NAMESPACE();
namespace tavrel::HWY_NAMESPACE {

// The phase split needs every multiply-add fused, which x86 has from AVX2 on (lower target bits
// are the newer sets), and the 80-bit x87 product it rebuilds. Elsewhere the exact path fills.
constexpr bool RunsSimdPath =
    HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2 && std::numeric_limits<long double>::digits == 64;

using Doubles = hn::ScalableTag<double>;
using DoubleVector = hn::Vec<Doubles>;
constexpr std::size_t MaxLanes = HWY_MAX_BYTES / sizeof(double);

std::uint32_t IndexAt(std::uint32_t first, std::size_t offset) {
    return first + static_cast<std::uint32_t>(offset);
}

// Stores the first `count` lanes of `v` only: the last vector of a fill may run past its end.
template <class D>
void StoreLeading(D d, hn::Vec<D> v, std::size_t count, hn::TFromD<D>* to) {
    if (count == hn::Lanes(d)) {
        hn::StoreU(v, d, to);
        return;
    }
    hn::TFromD<D> lanes[MaxLanes];
    hn::StoreU(v, d, lanes);
    std::copy_n(lanes, count, to);
}

// x_n for the lanes n, n + 1, … from the split step, on the grid `ulp` (see PhaseSplit.h).
void FusedPhase(const PhaseStep& step, std::uint32_t n, double ulp, DoubleVector& high,
                DoubleVector& low) {
    const Doubles d;
    const auto index = hn::Iota(d, static_cast<double>(n));
    const auto stepHigh = hn::Set(d, step.High);
    high = hn::Mul(stepHigh, index);
    const auto productError = hn::MulSub(stepHigh, index, high);
    const auto rest = hn::MulAdd(hn::Set(d, step.Low), index, productError);
    low = hn::Mul(hn::Round(hn::Mul(rest, hn::Set(d, 1.0 / ulp))), hn::Set(d, ulp));
}

void LoadExtendedPhase(const PhaseStep& step, std::uint32_t n, DoubleVector& high,
                       DoubleVector& low) {
    const Doubles d;
    double highs[MaxLanes];
    double lows[MaxLanes];
    for (std::size_t lane = 0; lane < hn::Lanes(d); ++lane) {
        const SplitPhase phase = ExtendedPhase(step, IndexAt(n, lane));
        highs[lane] = phase.High;
        lows[lane] = phase.Low;
    }
    high = hn::LoadU(d, highs);
    low = hn::LoadU(d, lows);
}

// Calls consume(offset, lanes, high, low) for the phases of n = first + offset, offset in
// [begin, end), a vector at a time; begin is a multiple of the vector width. Phases that share a
// binade share one grid; a range across a power of two is halved until its parts do not cross
// one, or are a single vector, which then takes the 80-bit phase.
template <class Consume>
void ForEachPhase(const PhaseStep& step, std::uint32_t first, std::size_t begin, std::size_t end,
                  const Consume& consume) {
    if (begin == end) {
        return;
    }
    const std::size_t width = hn::Lanes(Doubles());
    const auto ulp = BlockPhaseUlp(step, IndexAt(first, begin), IndexAt(first, end - 1));
    if (!ulp && end - begin > width) {
        const std::size_t middle = begin + (end - begin + width) / (2 * width) * width;
        ForEachPhase(step, first, begin, middle, consume);
        ForEachPhase(step, first, middle, end, consume);
        return;
    }
    for (std::size_t offset = begin; offset < end; offset += width) {
        DoubleVector high;
        DoubleVector low;
        if (ulp) {
            FusedPhase(step, IndexAt(first, offset), *ulp, high, low);
        } else {
            LoadExtendedPhase(step, IndexAt(first, offset), high, low);
        }
        consume(offset, std::min(width, end - offset), high, low);
    }
}

DoubleVector CurveAt(DoubleVector high, DoubleVector low) {
    return ScaledSine(Doubles(), high, low, static_cast<double>(Amplitude));
}

std::int16_t ExactSample(const PhaseStep& step, std::uint32_t n) {
    return SampleAtPhase(step.Extended * static_cast<long double>(n));
}

// Replaces the samples of the lanes in `nearHalf` by the exact path's; returns how many.
std::size_t RedoNearHalves(hn::Mask<Doubles> nearHalf, const PhaseStep& step, std::uint32_t n,
                           std::size_t lanes, std::int16_t* samples) {
    std::uint8_t near[(MaxLanes + 7) / 8] = {};
    hn::StoreMaskBits(Doubles(), nearHalf, near);
    std::size_t redone = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        if ((near[lane / 8] >> (lane % 8)) & 1U) {
            samples[lane] = ExactSample(step, IndexAt(n, lane));
            ++redone;
        }
    }
    return redone;
}

std::size_t FillSamplesOnTarget(const PhaseStep& step, std::uint32_t first, std::int16_t* samples,
                                std::size_t count, double fallbackDistance) {
    if constexpr (!RunsSimdPath) {
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = ExactSample(step, IndexAt(first, i));
        }
        return count;
    } else {
        const Doubles d;
        const hn::Rebind<std::int32_t, Doubles> int32s;
        const hn::Rebind<std::int16_t, Doubles> int16s;
        std::size_t fallbacks = 0;
        ForEachPhase(
            step, first, 0, count,
            [&](std::size_t offset, std::size_t lanes, DoubleVector high, DoubleVector low) {
                const auto y = CurveAt(high, low);
                const auto rounded = hn::Round(y);
                StoreLeading(int16s, hn::DemoteTo(int16s, hn::DemoteTo(int32s, rounded)), lanes,
                             samples + offset);
                const auto toHalf = hn::Sub(hn::Set(d, 0.5), hn::Abs(hn::Sub(y, rounded)));
                const auto nearHalf = hn::Le(toHalf, hn::Set(d, fallbackDistance));
                if (!hn::AllFalse(d, nearHalf)) {
                    fallbacks += RedoNearHalves(nearHalf, step, IndexAt(first, offset), lanes,
                                                samples + offset);
                }
            });
        return fallbacks;
    }
}

void FillPhasesOnTarget(const PhaseStep& step, std::uint32_t first, double* high, double* low,
                        std::size_t count) {
    const Doubles d;
    ForEachPhase(step, first, 0, count,
                 [&](std::size_t offset, std::size_t lanes, DoubleVector h, DoubleVector l) {
                     StoreLeading(d, h, lanes, high + offset);
                     StoreLeading(d, l, lanes, low + offset);
                 });
}

void FillCurveOnTarget(const PhaseStep& step, std::uint32_t first, double* y, std::size_t count) {
    const Doubles d;
    ForEachPhase(step, first, 0, count,
                 [&](std::size_t offset, std::size_t lanes, DoubleVector high, DoubleVector low) {
                     StoreLeading(d, CurveAt(high, low), lanes, y + offset);
                 });
}

bool RunsSimdPathOnTarget() {
    return RunsSimdPath;
}

std::int64_t CompiledTarget() {
    return HWY_TARGET;
}

}  // namespace tavrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tavrel {

HWY_EXPORT(FillSamplesOnTarget);
HWY_EXPORT(FillPhasesOnTarget);
HWY_EXPORT(FillCurveOnTarget);
HWY_EXPORT(RunsSimdPathOnTarget);
HWY_EXPORT(CompiledTarget);

std::size_t FillSamples(const PhaseStep& step, std::uint32_t first, std::span<std::int16_t> samples,
                        double fallbackDistance) {
    return HWY_DYNAMIC_DISPATCH(FillSamplesOnTarget)(step, first, samples.data(), samples.size(),
                                                     fallbackDistance);
}

bool HasFastSynthesis() {
    return HWY_DYNAMIC_DISPATCH(RunsSimdPathOnTarget)();
}

const char* FastSynthesisTarget() {
    return hwy::TargetName(HWY_DYNAMIC_DISPATCH(CompiledTarget)());
}

void FillPhases(const PhaseStep& step, std::uint32_t first, std::span<double> high,
                std::span<double> low) {
    assert(high.size() == low.size());
    HWY_DYNAMIC_DISPATCH(FillPhasesOnTarget)(step, first, high.data(), low.data(), high.size());
}

void FillCurve(const PhaseStep& step, std::uint32_t first, std::span<double> y) {
    HWY_DYNAMIC_DISPATCH(FillCurveOnTarget)(step, first, y.data(), y.size());
}

}  // namespace tavrel
#endif

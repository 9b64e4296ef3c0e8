// SPDX-License-Identifier: MIT
#include "tuning/Temperament.h"

#include <array>
#include <string>
#include <utility>
#include <variant>

#include "tuning/ChainOfFifths.h"

namespace tavrel {

namespace {

constexpr FifthTempering Pure = PureFifth;
constexpr FifthTempering QuarterSyntonic{Comma::Syntonic, 1, 4};
constexpr FifthTempering SixthSyntonic{Comma::Syntonic, 1, 6};
constexpr FifthTempering QuarterPythagorean{Comma::Pythagorean, 1, 4};
constexpr FifthTempering SixthPythagorean{Comma::Pythagorean, 1, 6};
constexpr FifthTempering WholeSchisma{Comma::Schisma, 1, 1};

constexpr FifthChain EveryFifth(FifthTempering tempering) {
    FifthChain chain{};
    chain.fill(tempering);
    return chain;
}

struct EqualTemperament {};
using JustRatios = std::array<std::pair<std::uint64_t, std::uint64_t>, 12>;
using Construction = std::variant<EqualTemperament, FifthChain, JustRatios>;

struct Temperament {
    TemperamentName Names;
    Construction Of;
};

// The chains run Es–B, B–F, F–C, C–G, G–D, D–A, A–E, E–H, H–Fis, Fis–Cis, Cis–Gis.
const std::array<Temperament, 8> Temperaments = {{
    {{"equal", "Equal temperament"}, EqualTemperament{}},
    {{"pythagorean", "Pythagorean"}, EveryFifth(Pure)},
    {{"just", "Just intonation"},
     JustRatios{{{1, 1},
                 {16, 15},
                 {9, 8},
                 {6, 5},
                 {5, 4},
                 {4, 3},
                 {45, 32},
                 {3, 2},
                 {8, 5},
                 {5, 3},
                 {9, 5},
                 {15, 8}}}},
    {{"meantone-quarter", "Quarter-comma meantone"}, EveryFifth(QuarterSyntonic)},
    {{"meantone-sixth", "Sixth-comma meantone"}, EveryFifth(SixthSyntonic)},
    {{"werckmeister3", "Werckmeister III"},
     FifthChain{Pure, Pure, Pure, QuarterPythagorean, QuarterPythagorean, QuarterPythagorean, Pure,
                Pure, QuarterPythagorean, Pure, Pure}},
    {{"kirnberger3", "Kirnberger III"},
     FifthChain{Pure, Pure, Pure, QuarterSyntonic, QuarterSyntonic, QuarterSyntonic,
                QuarterSyntonic, Pure, Pure, WholeSchisma, Pure}},
    {{"vallotti", "Vallotti"},
     FifthChain{Pure, Pure, SixthPythagorean, SixthPythagorean, SixthPythagorean, SixthPythagorean,
                SixthPythagorean, SixthPythagorean, Pure, Pure, Pure}},
}};

Tuning::Degrees JustDegrees(const JustRatios& ratios) {
    return [&ratios]<std::size_t... Index>(std::index_sequence<Index...>) {
        return Tuning::Degrees{Interval(Rational(ratios[Index].first, ratios[Index].second))...};
    }
    (std::make_index_sequence<12>());
}

}  // namespace

std::span<const TemperamentName> TemperamentNames() {
    static const auto names = [] {
        std::array<TemperamentName, Temperaments.size()> all{};
        for (std::size_t i = 0; i < Temperaments.size(); ++i) {
            all[i] = Temperaments[i].Names;
        }
        return all;
    }();
    return names;
}

std::optional<Tuning> NamedTemperament(std::string_view name, std::int32_t tonicIndex) {
    for (const Temperament& temperament : Temperaments) {
        if (temperament.Names.Name != name) {
            continue;
        }
        const std::string displayName(temperament.Names.DisplayName);
        if (const auto* chain = std::get_if<FifthChain>(&temperament.Of)) {
            return Tuning(displayName, DegreesOfChain(*chain), tonicIndex);
        }
        if (const auto* ratios = std::get_if<JustRatios>(&temperament.Of)) {
            return Tuning(displayName, JustDegrees(*ratios), tonicIndex);
        }
        return Tuning();
    }
    return std::nullopt;
}

}  // namespace tavrel

// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tuning/Interval.h"

namespace tavrel {

// What the twelve notes sound at. A of octave 4 is always the reference; the other notes follow
// from it by the tuning's own intervals.
class Tuning {
public:
    // The twelve steps of an octave from the tonic up; the first is the tonic itself, 1/1.
    using Degrees = std::array<Interval, 12>;

    // Twelve-tone equal temperament, by the window's own formula.
    Tuning();
    // `degrees` laid on the notes so that the first falls on note `tonicIndex` (0 is C).
    Tuning(std::string name, const Degrees& degrees, std::int32_t tonicIndex);

    // ref × r(note)/r(A) × 2^(octave − 4), r taken from the tonic within the C-to-H octave, so
    // that a note below the tonic lies in the tonic's octave below. A note index outside the
    // list counts on into the next octave, so -1 (no note selected) is the H below C.
    long double Frequency(std::int16_t refPitch, std::int32_t noteIndex,
                          std::int32_t octaveIndex) const;

    // The name that help texts and the window's caption show.
    const std::string& Name() const { return name_; }
    // Where the tuning's C falls; always C for equal temperament, which no tonic changes.
    std::int32_t TonicIndex() const { return tonicIndex_; }
    bool IsEqualTemperament() const { return !degrees_; }

private:
    struct Place {
        Interval AboveTonic;
        std::int32_t Octaves;  // 0, or -1 for a note below the tonic
    };
    Place PlaceOf(std::int32_t noteIndex) const;

    std::string name_;
    std::optional<Degrees> degrees_;  // none for equal temperament
    std::int32_t tonicIndex_ = 0;
};

// Equal temperament, for whatever plays without being told a tuning: it lives for the whole run.
const Tuning& EqualTemperament();

}  // namespace tavrel

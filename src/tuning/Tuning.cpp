// SPDX-License-Identifier: MIT
#include "tuning/Tuning.h"

#include <cmath>
#include <utility>

#include "tuning/NoteNames.h"
#include "tuning/Pitch.h"
#include "tuning/ReferenceNote.h"

namespace tavrel {

namespace {

constexpr auto NotesPerOctave = static_cast<std::int32_t>(NoteNames.size());

std::int32_t FloorDivide(std::int32_t value, std::int32_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace

Tuning::Tuning() : name_("Equal temperament") {}

const Tuning& EqualTemperament() {
    static const Tuning equal;
    return equal;
}

Tuning::Tuning(std::string name, const Degrees& degrees, std::int32_t tonicIndex)
    : name_(std::move(name)), degrees_(degrees), tonicIndex_(tonicIndex) {}

Tuning::Place Tuning::PlaceOf(std::int32_t noteIndex) const {
    const std::int32_t steps = noteIndex - tonicIndex_;
    const std::int32_t octaves = steps < 0 ? -1 : 0;
    return {(*degrees_)[static_cast<std::size_t>(steps - octaves * NotesPerOctave)], octaves};
}

long double Tuning::Frequency(std::int16_t refPitch, std::int32_t noteIndex,
                              std::int32_t octaveIndex) const {
    if (!degrees_) {
        return ComputeFrequency(refPitch, noteIndex, octaveIndex);
    }
    const std::int32_t octave = octaveIndex + FloorDivide(noteIndex, NotesPerOctave);
    const Place note = PlaceOf(noteIndex - FloorDivide(noteIndex, NotesPerOctave) * NotesPerOctave);
    const Place reference = PlaceOf(ReferenceNoteIndex);
    const std::int32_t octaves = octave - ReferenceOctave + note.Octaves - reference.Octaves;
    const Interval fromReference = note.AboveTonic / reference.AboveTonic;
    if (const auto& ratio = fromReference.Ratio()) {
        return ScaledRatio(refPitch, *ratio, octaves);
    }
    return std::ldexp(std::exp2(fromReference.Octaves()) * static_cast<long double>(refPitch),
                      octaves);
}

}  // namespace tavrel

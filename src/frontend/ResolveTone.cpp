// SPDX-License-Identifier: MIT
#include "frontend/ResolveTone.h"

namespace tavrel {

Tone ResolveTone(const ToneSettings& settings, const Tuning& tuning) {
    Tone tone{tuning.Frequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex),
              settings.Seconds};
    if (settings.Second) {
        tone.SecondFrequency = tuning.Frequency(settings.RefPitch, settings.Second->NoteIndex,
                                                settings.Second->OctaveIndex);
    }
    return tone;
}

}  // namespace tavrel

// SPDX-License-Identifier: MIT
#include "frontend/ResolveTone.h"

namespace tavrel {

Tone ResolveTone(const ToneSettings& settings, const Tuning& tuning) {
    return {tuning.Frequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex),
            settings.Seconds};
}

}  // namespace tavrel

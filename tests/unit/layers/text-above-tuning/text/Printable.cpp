// SPDX-License-Identifier: MIT
// An escaping that asks the note names how to show a note, from below every floor.
#include "tuning/NoteNames.h"

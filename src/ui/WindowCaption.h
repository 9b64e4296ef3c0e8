// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "tuning/Tuning.h"

namespace tavrel::ui {

// The window's caption in a tuning: the design caption alone for equal temperament, else with the
// tuning's name, and with its tonic where that is not C: "PCMTavrel – Werckmeister III on D".
QString WindowCaption(const QString& designCaption, const Tuning& tuning);

}  // namespace tavrel::ui

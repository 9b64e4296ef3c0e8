// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace tavrel {

// The program's icon, MAINICON, in every size the resources hold (":/MAINICON/<size>.png").
QIcon MainIcon();

}  // namespace tavrel

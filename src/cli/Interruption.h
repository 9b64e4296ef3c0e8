// SPDX-License-Identifier: MIT
#pragma once

namespace tavrel::cli {

// Turns Ctrl-C and termination requests into a flag that a long render polls, so that it can
// stop through its destructors and leave no temporary file behind, and into a file descriptor
// that a waiting play can wait on as well.
void CatchInterruptions();
bool Interrupted();
// Readable once an interruption has been caught; -1 until CatchInterruptions has run.
int InterruptionFd();

}  // namespace tavrel::cli

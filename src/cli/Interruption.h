#pragma once

namespace tavrel::cli {

// Turns Ctrl-C and termination requests into a flag that a long render polls, so that it can
// stop through its destructors and leave no temporary file behind.
void CatchInterruptions();
bool Interrupted();

}  // namespace tavrel::cli

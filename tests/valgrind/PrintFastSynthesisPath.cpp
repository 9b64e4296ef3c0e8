// SPDX-License-Identifier: MIT
// Prints the path the fill takes on this processor, as the programs choose it: for the memcheck
// tier, which asks what that is on valgrind's processor.
#include <cstdio>

#include "engine/FastSynthesis.h"

int main() {
    std::puts(tavrel::FastSynthesisTarget());
    return 0;
}

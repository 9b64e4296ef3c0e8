// SPDX-License-Identifier: MIT
// Prints the path the fill takes on this processor, as the programs choose it: for the tests that
// ask what that is on valgrind's processor and on emulated ones.
#include <cstdio>

#include "synthesis/FastSynthesis.h"

int main() {
    std::puts(tavrel::FastSynthesisTarget());
    return 0;
}

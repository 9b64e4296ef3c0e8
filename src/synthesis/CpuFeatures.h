// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tavrel {

// Whether this processor has every extension in `features`, a comma-separated list in the
// spelling of GCC's target attribute ("avx2,fma"), and the system saves the registers they use.
// A name this function does not know counts as missing, and so does every name on a processor
// other than x86-64.
bool CpuSupportsAll(std::string_view features);

// Whether CpuSupportsAll knows `feature`.
bool IsKnownCpuFeature(std::string_view feature);

}  // namespace tavrel

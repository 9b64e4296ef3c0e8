// SPDX-License-Identifier: MIT
#include "ToneFormatOptions.h"

#include <bit>

#include "synthesis/PcmFormat.h"

namespace tavrel::testing {

// "s16le" below: the samples are 16-bit and lie in memory as the servers take them.
static_assert(BitsPerSample == 16 && std::endian::native == std::endian::little);

std::vector<std::string> ToneFormatOptions(std::string_view prefix) {
    const std::string option(prefix);
    return {option + "format=s16le", option + "rate=" + std::to_string(SampleRate),
            option + "channels=" + std::to_string(Channels)};
}

}  // namespace tavrel::testing

// SPDX-License-Identifier: MIT
#include "cli/TroubleText.h"

#include "text/Printable.h"

namespace tavrel::cli {

std::string TroubleText(const audio::DeviceTrouble& trouble) {
    return Printable(trouble.Why) + " (" + Printable(trouble.Server) + ")";
}

}  // namespace tavrel::cli

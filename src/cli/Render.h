// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "cli/RenderOptions.h"
#include "cli/SampleSink.h"
#include "playback/ToneSettings.h"
#include "tuning/Tuning.h"

namespace tavrel::cli {

// Told after every buffer how many of the playback's buffers are done.
using RenderProgress = std::function<void(std::int32_t buffersDone, std::int32_t buffersTotal)>;

// Feeds `sink` the stream of one playback of `settings` in `tuning`: Seconds x 4 quarter-second
// buffers, filled half 1, half 2, half 1, ... from the first sample on, just as Play queues them.
void RenderPlayback(const ToneSettings& settings, SampleSink& sink,
                    const RenderProgress& progress = {}, const Tuning& tuning = EqualTemperament());

// Renders into the output that the options name, with progress on a terminal; an output file
// appears or is replaced only once the stream is complete. Throws RenderFailure.
void WriteOutput(const RenderOptions& options);

}  // namespace tavrel::cli

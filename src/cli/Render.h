// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "cli/RenderOptions.h"
#include "cli/SampleSink.h"
#include "playback/Tone.h"

namespace tavrel::cli {

// Told after every buffer how many of the playback's buffers are done.
using RenderProgress = std::function<void(std::int32_t buffersDone, std::int32_t buffersTotal)>;

// Feeds `sink` the stream of one playback of `tone`: Seconds x 4 quarter-second buffers, filled
// half 1, half 2, half 1, ... from the first sample on, just as Play queues them.
void RenderPlayback(const Tone& tone, SampleSink& sink, const RenderProgress& progress = {});

// Renders into the output that the options name, with progress on a terminal; an output file
// appears or is replaced only once the stream is complete. Throws RenderFailure.
void WriteOutput(const RenderOptions& options);

}  // namespace tavrel::cli

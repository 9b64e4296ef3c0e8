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

// Feeds `sink` the stream of one playback of `tone` at the rate and in the encoding of `spec`:
// Seconds x 4 buffers of a quarter second each (to the nearest whole sample, where a quarter of
// the rate is not one), from the first sample on, as Play queues them.
void RenderPlayback(const Tone& tone, const PcmSpec& spec, SampleSink& sink,
                    const RenderProgress& progress = {});

// Renders into the output that the options name, with progress on a terminal; an output file
// appears or is replaced only once the stream is complete. Throws RenderFailure.
void WriteOutput(const RenderOptions& options);

}  // namespace tavrel::cli

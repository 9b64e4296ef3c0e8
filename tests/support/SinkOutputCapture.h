// SPDX-License-Identifier: MIT
#pragma once

// Records what a PrivateSoundServer's sink puts out, in the sink's format
// (PrivateSoundServer::SinkFormat()), where that is the judge of what was played:
// - on PipeWire, the output of a pipe sink made for the capture and made the default, read from
//   its FIFO: a monitor recorder on a loaded PipeWire loses whole quanta of its own, the sink's own
//   output does not. The FIFO is enlarged to a few seconds of sound, so that a reader that is not
//   scheduled for a while does not make the sink drop what it could not write;
// - on PulseAudio, the null sink's monitor (MonitorCapture): PulseAudio's pipe sink keeps no clock
//   of its own and would play as fast as it is read.
//
//   SinkOutputCapture capture(server);   // streams opened from now on play into it
//   ... play, and wait until the last buffer is reported done ...
//   std::vector<std::int16_t> samples = capture.Stop();   // a sink in s16
//   PcmSamples samples = capture.StopSamples();           // in any encoding
//
// On PipeWire the graph mixes in float, between the stream's encoding and the sink's. s16 and
// s24 samples become floats exactly (an integer of 24 bits or fewer over a power of two fits a
// float's mantissa) and come back exactly (scaled by the same power, they are whole numbers
// again, with nothing to round), and f32 samples pass as they are: so a sink in the stream's own
// encoding puts out every sample bit for bit. (A float32le sink would carry all three exactly
// too; a narrower sink than the stream rounds.) One stream at full volume is copied, not mixed.
//
// A sink that is idle puts out nothing or silence; see CaptureAnalysis.h for finding playbacks.
//
// A capture may also record a sink of its own beside the default one, which only a stream that
// names it plays into (a pipe sink on PipeWire, a null sink on PulseAudio, both in the sink's
// format), to tell which sink a stream played on:
//
//   SinkOutputCapture named(server, CapturedSink::Aside);   // named.SinkName() is its name

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MonitorCapture.h"
#include "PcmSamples.h"

namespace tavrel::testing {

class PrivateSoundServer;

enum class CapturedSink { Default, Aside };

class SinkOutputCapture {
public:
    // On PulseAudio the monitor is recorded with `monitorLatency` (see MonitorCapture); PipeWire's
    // pipe sink hands over every quantum as it puts it out. Throws std::runtime_error if the
    // capture cannot be set up.
    explicit SinkOutputCapture(
        const PrivateSoundServer& server, CapturedSink sink = CapturedSink::Default,
        std::chrono::milliseconds monitorLatency = MonitorCapture::DefaultLatency);
    ~SinkOutputCapture();
    SinkOutputCapture(const SinkOutputCapture&) = delete;
    SinkOutputCapture& operator=(const SinkOutputCapture&) = delete;

    // The name of the sink recorded, as the server lists it.
    const std::string& SinkName() const { return sinkName_; }
    // Stops recording and returns every sample the sink put out, in order. A sink aside goes away
    // with it. Stop is for a sink in s16 and throws std::logic_error for another encoding.
    PcmSamples StopSamples();
    std::vector<std::int16_t> Stop();
    // How many samples the capture holds so far: where in the capture the sink's output stands
    // now, on PulseAudio up to the monitor's latency behind it.
    std::size_t SamplesSoFar() const;

    class Recorder;

private:
    std::string sinkName_;
    std::unique_ptr<Recorder> recorder_;
};

}  // namespace tavrel::testing

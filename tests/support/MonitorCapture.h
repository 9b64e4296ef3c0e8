// SPDX-License-Identifier: MIT
#pragma once

// Records what a PrivateSoundServer's sink plays, from its monitor source, in the sink's format
// (PrivateSoundServer::SinkFormat(), s16le mono 44100 Hz unless the test chose another), so that
// nothing is resampled or converted and a capture can be compared sample for sample with what was
// written.
//
//   MonitorCapture capture(server);       // returns once the recorder is getting samples
//   ... play, and wait until the last buffer is reported done ...
//   std::vector<std::int16_t> samples = capture.Stop();     // a sink in s16
//   PcmSamples samples = capture.StopSamples();             // in any encoding
//
// The monitor delivers silence before and after whatever plays; see CaptureAnalysis.h for finding
// the written stream inside a capture. Recording is done by parec into a WAV file that is stopped
// with SIGINT (a raw parec stopped that way loses its last data). It records with 200 ms of
// latency by default: at 10 ms, PipeWire's monitor drops data now and then, which would look like
// samples the player lost.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PcmSamples.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::testing {

class ChildProcess;
class PrivateSoundServer;

class MonitorCapture {
public:
    static constexpr std::chrono::milliseconds DefaultLatency{200};

    // Records the server's null sink, or the sink of that name. Throws std::runtime_error if the
    // recorder gets no samples within a few seconds.
    explicit MonitorCapture(const PrivateSoundServer& server,
                            std::chrono::milliseconds latency = DefaultLatency);
    MonitorCapture(const PrivateSoundServer& server, const std::string& sinkName,
                   std::chrono::milliseconds latency = DefaultLatency);
    ~MonitorCapture();
    MonitorCapture(const MonitorCapture&) = delete;
    MonitorCapture& operator=(const MonitorCapture&) = delete;

    // Stops recording and returns every sample recorded, in order: all that the sink had played
    // when it was called, since the recording latency is waited out first. Stop is for a sink in
    // s16 and throws std::logic_error for another encoding.
    PcmSamples StopSamples();
    std::vector<std::int16_t> Stop();

    // How many samples have been recorded so far. They come in pieces of the latency, so this is up
    // to that much behind what the sink has put out.
    std::size_t SamplesSoFar() const;

private:
    PcmSpec format_;
    std::chrono::milliseconds latency_;
    std::filesystem::path file_;
    std::unique_ptr<ChildProcess> recorder_;
};

}  // namespace tavrel::testing

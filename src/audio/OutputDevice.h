// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <thread>

#include "audio/DeviceReport.h"
#include "engine/ToneSynthesis.h"
#include "platform/waveout/waveout.h"

namespace tavrel::audio {

// The program's one waveform-audio output: its fixed PCM format, the two wave headers that
// describe the halves of the sample store, and the hand-over of its reports.
//
// Reports arrive on threads of the device's own. The callback does nothing but pass the finished
// header to `handOver`, which must bring it to the main thread and return; everything that acts on
// a report runs there.
//
// Opening runs on a thread of its own too: a server that takes the connection and never answers
// holds waveOutOpen for its whole wait (about 2 s), and the window must stay live meanwhile. The
// end of an open is handed over like a report, and the main thread takes the handle with
// FinishOpen.
class OutputDevice {
public:
    using HandOver = std::function<void(const DeviceReport& report)>;

    OutputDevice(SampleBuffer& samples, HandOver handOver);
    ~OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    // Fills the format and both headers and starts opening the system's preferred device; its end
    // is handed over as OpenFinished. Does nothing while the device is open or opening.
    void SetUp();
    // With the OpenFinished report: ends the open under way, if any, and tells whether the device
    // is open. If it is not, the next SetUp tries again.
    bool FinishOpen();
    // Stops the sound, releases both headers and closes the device; safe to call when closed. An
    // open under way is waited for first.
    void StopDevice();
    bool IsOpen() const { return WaveHandle != nullptr; }
    bool IsOpening() const { return opener_.joinable(); }

    // The header protocol. Header 1 describes half 1 of the sample store, header 2 half 2.
    // Queues a header: prepares it and writes it after whatever is queued already.
    MMRESULT QueueHeader(int number);
    // Releases a header whose done report has come, so that its half may be rewritten.
    MMRESULT ReleaseHeader(int number);
    // 1 or 2 for the device's own headers, 0 for any other address.
    int HeaderNumber(const WAVEHDR* header) const;

private:
    WAVEHDR& Header(int number);
    static void WaveOutCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2);

    SampleBuffer& samples_;
    const HandOver handOver_;
    HWAVEOUT WaveHandle = nullptr;
    WAVEFORMATEX WaveFormat{};
    std::array<WAVEHDR, 2> WaveHeaders{};
    // While an open is under way: the thread that opens, and the handle it gets (null if the open
    // failed). The main thread reads the handle only after joining the thread.
    std::jthread opener_;
    HWAVEOUT openedHandle_ = nullptr;
};

}  // namespace tavrel::audio

#pragma once

#include <array>
#include <functional>

#include "ToneSynthesis.h"
#include "waveout.h"

namespace tavrel::audio {

// The program's one waveform-audio output: its fixed PCM format, the two wave headers that
// describe the halves of the sample store, and the hand-over of its done reports.
//
// Reports arrive on the device's own thread. The callback does nothing but pass the finished
// header to `handOver`, which must bring it to the main thread and return; everything that acts on
// a report runs there.
class OutputDevice {
public:
    using HandOver = std::function<void(WAVEHDR* header)>;

    OutputDevice(SampleBuffer& samples, HandOver handOver);
    ~OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    // Fills the format, opens the system's preferred device and fills both headers.
    MMRESULT SetUp();
    // Stops the sound, releases both headers and closes the device; safe to call when closed.
    void StopDevice();
    bool IsOpen() const { return WaveHandle != nullptr; }

    // Header 1 describes half 1 of the sample store, header 2 half 2.
    WAVEHDR& Header(int number);
    // 1 or 2 for the device's own headers, 0 for any other address.
    int HeaderNumber(const WAVEHDR* header) const;

    HWAVEOUT WaveHandle = nullptr;
    WAVEFORMATEX WaveFormat{};
    std::array<WAVEHDR, 2> WaveHeaders{};

private:
    static void WaveOutCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2);

    SampleBuffer& samples_;
    const HandOver handOver_;
};

// The size every header operation passes: the record as this platform lays it out.
inline constexpr UINT WaveHeaderSize = sizeof(WAVEHDR);

}  // namespace tavrel::audio

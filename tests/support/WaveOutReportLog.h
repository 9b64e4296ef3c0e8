// SPDX-License-Identifier: MIT
#pragma once

// Records what a waveform-audio device reports to its callback, for tests of the device and of the
// code above it. Open a device with OpenDevice, or pass Callback and Instance() to waveOutOpen
// with CALLBACK_FUNCTION. Safe to read from the test's thread while the device thread reports.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/waveout/waveout.h"

namespace tavrel::testing {

class WaveOutReportLog {
public:
    using Clock = std::chrono::steady_clock;

    struct Report {
        HWAVEOUT Device;
        UINT Message;
        DWORD_PTR Param1;
        std::thread::id Thread;  // the thread the report came on
        Clock::time_point Time;  // when it came
    };

    static void Callback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                         DWORD_PTR param2);
    DWORD_PTR Instance() { return reinterpret_cast<DWORD_PTR>(this); }
    // Opens the wave mapper in the tone's format, reporting to this log; waveOutOpen's result.
    MMRESULT OpenDevice(HWAVEOUT& device);

    // Runs for each report on the reporting thread, inside the callback: the place for a test to
    // refill and write again. The report is recorded once its reaction has returned, so waiting for
    // a report also waits for its reaction. Setting a reaction waits for one that is running; clear
    // it (SetReaction({})) before what it refers to goes, e.g. in TearDown.
    void SetReaction(std::function<void(const Report&)> reaction);

    std::vector<Report> Reports() const;
    std::vector<UINT> Messages() const;
    // The headers of the WOM_DONE reports, in the order they came.
    std::vector<WAVEHDR*> Done() const;
    // Waits until `count` WOM_DONE reports have come; false if they did not within `timeout`.
    bool WaitForDone(std::size_t count, Clock::duration timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Report> reports_;
    // Recursive: a reaction may make another device report on the same thread.
    std::recursive_mutex reactionMutex_;
    std::function<void(const Report&)> reaction_;
};

}  // namespace tavrel::testing

// SPDX-License-Identifier: MIT
#include "WaveOutReportLog.h"

#include "TonePcmFormat.h"

namespace tavrel::testing {

void WaveOutReportLog::Callback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR) {
    auto* log = reinterpret_cast<WaveOutReportLog*>(instance);
    const Report report{device, message, param1, std::this_thread::get_id(), Clock::now()};
    {
        std::lock_guard reacting(log->reactionMutex_);
        if (log->reaction_) {
            log->reaction_(report);
        }
    }
    {
        std::lock_guard lock(log->mutex_);
        log->reports_.push_back(report);
    }
    log->changed_.notify_all();
}

MMRESULT WaveOutReportLog::OpenDevice(HWAVEOUT& device) {
    const WAVEFORMATEX format = TonePcmFormat();
    return waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Callback),
                       Instance(), CALLBACK_FUNCTION);
}

void WaveOutReportLog::SetReaction(std::function<void(const Report&)> reaction) {
    std::lock_guard lock(reactionMutex_);
    reaction_ = std::move(reaction);
}

std::vector<WaveOutReportLog::Report> WaveOutReportLog::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<UINT> WaveOutReportLog::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<UINT> messages;
    for (const Report& report : reports_) {
        messages.push_back(report.Message);
    }
    return messages;
}

std::vector<WAVEHDR*> WaveOutReportLog::Done() const {
    std::lock_guard lock(mutex_);
    std::vector<WAVEHDR*> done;
    for (const Report& report : reports_) {
        if (report.Message == WOM_DONE) {
            done.push_back(reinterpret_cast<WAVEHDR*>(report.Param1));
        }
    }
    return done;
}

bool WaveOutReportLog::WaitForDone(std::size_t count, Clock::duration timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        std::size_t done = 0;
        for (const Report& report : reports_) {
            done += report.Message == WOM_DONE ? 1 : 0;
        }
        return done >= count;
    });
}

}  // namespace tavrel::testing

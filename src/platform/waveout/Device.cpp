// SPDX-License-Identifier: MIT
#include "platform/waveout/Device.h"

#include <utility>

WaveOutDevice::WaveOutDevice(WaveOutProc callback, DWORD_PTR instance)
    : callback_(callback), instance_(instance) {}

// The stream goes first: its teardown stops the thread that could still call back into the device.
WaveOutDevice::~WaveOutDevice() {
    stream_.reset();
}

MMRESULT WaveOutDevice::Open(std::unique_ptr<waveout::Stream> stream) {
    stream_ = std::move(stream);
    if (const MMRESULT result = stream_->Open(); result != MMSYSERR_NOERROR) {
        return result;
    }
    waveout::Lock lock(*stream_);
    reports_.push_back({WOM_OPEN, 0});
    opened_ = true;
    if (lost_) {
        reports_.push_back({WOM_CLOSE, 0});  // lost before its open could be reported
    }
    stream_->Deliver(lock);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveOutDevice::Prepare(WAVEHDR& header) {
    waveout::Lock lock(*stream_);
    return waveout::HeaderQueue::Prepare(header);
}

MMRESULT WaveOutDevice::Unprepare(WAVEHDR& header) {
    waveout::Lock lock(*stream_);
    return waveout::HeaderQueue::Unprepare(header);
}

MMRESULT WaveOutDevice::Write(WAVEHDR& header) {
    waveout::Lock lock(*stream_);
    if (const MMRESULT result = waveout::HeaderQueue::CheckWritable(header);
        result != MMSYSERR_NOERROR) {
        return result;
    }
    if (lost_) {
        return MMSYSERR_NODRIVER;
    }
    if (const MMRESULT result = stream_->CheckWrite(); result != MMSYSERR_NOERROR) {
        return result;
    }
    queue_.Push(header);
    stream_->Written();
    return MMSYSERR_NOERROR;
}

MMRESULT WaveOutDevice::Reset() {
    waveout::Lock lock(*stream_);
    if (!queue_.Empty()) {
        stream_->Flush();
        ReturnAll();
    }
    stream_->Deliver(lock);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveOutDevice::Close() {
    {
        waveout::Lock lock(*stream_);
        // Closing from inside the callback would free the device under the delivery loop.
        if (deliveringThread_ == std::this_thread::get_id()) {
            return MMSYSERR_HANDLEBUSY;
        }
        if (!queue_.Empty()) {
            return WAVERR_STILLPLAYING;
        }
        ReportClose();
        stream_->Deliver(lock);
    }
    stream_.reset();
    return MMSYSERR_NOERROR;
}

void WaveOutDevice::ReturnFront() {
    reports_.push_back({WOM_DONE, reinterpret_cast<DWORD_PTR>(queue_.PopDone())});
}

void WaveOutDevice::ReturnAll() {
    while (!queue_.Empty()) {
        ReturnFront();
    }
}

void WaveOutDevice::Lose() {
    ReturnAll();
    ReportClose();
}

void WaveOutDevice::ReportClose() {
    // A write from the WOM_CLOSE callback would never be returned. A device whose open has not
    // been reported reports no close: a failed open reports nothing at all.
    if (!std::exchange(lost_, true) && opened_) {
        reports_.push_back({WOM_CLOSE, 0});
    }
}

void WaveOutDevice::DeliverReports(waveout::Lock& lock) {
    if (deliveringThread_ != std::thread::id{}) {
        return;
    }
    deliveringThread_ = std::this_thread::get_id();
    while (!reports_.empty()) {
        const Report report = reports_.front();
        reports_.erase(reports_.begin());
        if (callback_ == nullptr) {
            continue;
        }
        lock.unlock();
        callback_(this, report.message, instance_, report.param1, 0);
        lock.lock();
    }
    deliveringThread_ = {};
}

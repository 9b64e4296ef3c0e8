// SPDX-License-Identifier: MIT
#include "platform/waveout/HeaderQueue.h"

namespace tavrel::waveout {

MMRESULT HeaderQueue::Prepare(WAVEHDR& header) {
    header.dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT HeaderQueue::Unprepare(WAVEHDR& header) {
    if ((header.dwFlags & WHDR_INQUEUE) != 0) {
        return WAVERR_STILLPLAYING;
    }
    header.dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT HeaderQueue::CheckWritable(const WAVEHDR& header) {
    if ((header.dwFlags & WHDR_PREPARED) == 0) {
        return WAVERR_UNPREPARED;
    }
    if ((header.dwFlags & WHDR_INQUEUE) != 0) {
        return WAVERR_STILLPLAYING;
    }
    return MMSYSERR_NOERROR;
}

void HeaderQueue::Push(WAVEHDR& header) {
    header.dwFlags = (header.dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    const std::uint64_t begin = end_;
    end_ += header.dwBufferLength;
    entries_.push_back({&header, begin, end_});
}

WAVEHDR* HeaderQueue::PopDone() {
    WAVEHDR* header = entries_.front().Header;
    entries_.erase(entries_.begin());
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    return header;
}

}  // namespace tavrel::waveout

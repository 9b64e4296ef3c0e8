// SPDX-License-Identifier: MIT
#pragma once

// A device's stream on the user's PulseAudio-compatible sound server (PulseAudio, or PipeWire's
// pulse server), driven by libpulse's threaded mainloop. The mainloop's thread is the device's
// thread: every libpulse callback, and so every report, runs there.
//
// Locking follows the threaded-mainloop rules (and waveout.h, Locking): other threads take the
// mainloop lock, in one scope, for every call into the device, and waits release it
// (pa_threaded_mainloop_wait, in a loop on the state waited for). On the device thread, which
// already holds it, lock() and unlock() do nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/waveout/PlayoutClock.h"
#include "platform/waveout/Stream.h"
#include "platform/waveout/StreamFormat.h"

struct pa_context;
struct pa_defer_event;
struct pa_mainloop_api;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

namespace tavrel::waveout {

struct WaveOutDevice;

class PulseStream final : public Stream {
public:
    explicit PulseStream(WaveOutDevice& device);
    // Copes with a half-done Open: stops the device thread first, then frees what was made.
    ~PulseStream() override;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    void lock() override;
    void unlock() override;
    MMRESULT Open() override;
    void Written() override;
    void Flush() override;
    // From another thread: the device thread delivers, and this waits for it. From the device
    // thread (the callback calling waveOutReset): delivered once the callback returns.
    void Deliver(Lock& lock) override;

private:
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void OnOpenDeadline(pa_mainloop_api* api, pa_time_event* event, const timeval* time,
                               void* self);
    static void OnCheckDue(pa_mainloop_api* api, pa_time_event* event, const timeval* time,
                           void* self);
    static void OnTimingInfo(pa_stream* stream, int success, void* self);
    static void OnRebased(pa_stream* stream, int success, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);
    static void OnDeliveryDue(pa_mainloop_api* api, pa_defer_event* event, void* self);

    MMRESULT Connect();
    // Names why the open failed, then returns `result`.
    MMRESULT Refuse(MMRESULT result, std::string_view why) const;
    std::string_view ContextError() const;
    bool Ready() const;
    // The stream is gone, or has stalled: the device is lost, and `why` is said once.
    void Lost(std::string_view why);
    Microseconds StallTimeout() const;
    void SendQueued();
    // Whether everything queued has been handed to the server.
    bool AllSent() const;
    void DrainIfDue(Microseconds now);
    Microseconds DrainDue() const;
    void CancelDrain();
    void Cork(bool cork);
    void RequestTimingInfo(bool rebase);
    void Check(Microseconds now);
    void ScheduleCheck(Microseconds now);
    void DeliverSoon();

    WaveOutDevice& device_;
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* checkTimer_ = nullptr;  // armed only while headers are queued
    pa_defer_event* deliveryEvent_ = nullptr;
    pa_operation* drain_ =
        nullptr;  // asked for once everything up to drainedTo_ had been sent (DrainIfDue)
    std::uint64_t drainedTo_ = 0;
    bool openTimedOut_ = false;
    bool opened_ = false;  // until then a failure is the open's, and the open names it
    bool lost_ = false;
    bool corked_ = true;
    bool idle_ = true;         // nothing queued, and all that was sent has been played or dropped
    bool checking_ = false;    // a timing update for Check is on its way
    bool rebasing_ = false;    // the server index of the segment's first byte is on its way
    bool seekOnRead_ = false;  // the next byte sent goes at the server's read index

    // Positions are those of the device's queue (HeaderQueue::Entry), in bytes.
    std::uint64_t sent_ = 0;  // everything before this was handed to the server
    PlayoutClock playout_;
    // When the oldest queued header's last byte will have been played, once the server has read it.
    std::optional<Microseconds> frontPlayedBy_;
};

std::unique_ptr<Stream> MakePulseStream(WaveOutDevice& device);

}  // namespace tavrel::waveout

// SPDX-License-Identifier: MIT
#include "platform/waveout/PulseStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/waveout/Device.h"
#include "platform/waveout/OutputTrouble.h"
#include "platform/waveout/PulseHandles.h"
#include "platform/waveout/Refusal.h"
#include "platform/waveout/ServerName.h"
#include "res/ApplicationName.h"
#include "text/Printable.h"

namespace tavrel::waveout {
namespace {

constexpr Microseconds OpenTimeout = 2'000'000;

// Buffering. The server asks for data whenever its buffer has room for RequestLatency more bytes,
// and this thread writes straight from the queued headers, so the server holds between
// TargetLatency - RequestLatency and TargetLatency of sound whenever that much is queued: at least
// 300 ms. That is the most this program may be stalled (a busy machine, a slow disk) before the
// sink would run dry: a PulseAudio stream would pause and then resume late, and pipewire-pulse
// would drop what it was short of. A request wakes this thread and the server, so the server asks
// for RequestLatency at a time: a small request would have it ask at every cycle of its sink,
// every 20 to 50 ms. None of this delays the sound: a corked stream starts as soon as one frame is
// there, and an idle sink starts at once, so the first sample follows a write within tens of
// milliseconds. Nor does it delay silence: a flush drops the server's buffer, and the sink rewinds
// what it had already mixed. The stream does not ask for PA_STREAM_ADJUST_LATENCY: with it the
// servers would split TargetLatency between the stream and the sink, and pipewire-pulse would keep
// only about half of it in the stream.
constexpr Microseconds TargetLatency = 400'000;
constexpr Microseconds RequestLatency = 100'000;

// Silence put before the first byte of every segment: a sink that starts (or starts again after
// an idle pause) when the stream does can lose its first cycle on a busy machine, as
// pipewire-pulse's pipe and null sinks were seen to, and that must not be a cycle of the tone.
// Two of PipeWire's default cycles, 2048 frames at 44100 Hz (at a faster graph, a little more):
// the first sample is heard that much later, the sound is the same.
constexpr Microseconds LeadSilenceTime = 46'440;

// How long before the server will have read the last byte sent that it is asked to drain, if
// nothing more has come by then (DrainIfDue). Long enough for a device thread that a busy machine
// holds up for a while to ask before the cycle after the last whole quantum; short enough that the
// server has had the data long before the drain arrives.
constexpr Microseconds DrainLead = 150'000;

// While the last queued header is on its way to the sink, Check waits at least this long between
// timing updates, so that a server that reads slowly or has stalled does not make it spin. About
// one of PipeWire's default cycles: the server reads no faster than that anyway, and the end is
// reported from the estimate of its playout, which comes after the sink's latency.
constexpr Microseconds MinCheckInterval = 20'000;

// Until the server has read from a new segment, Check asks it this often whether it has: only
// then does the shorter stall bound apply.
constexpr Microseconds StartCheckInterval = 100'000;

// A rebase that the server answers later than this was asked while it was held up (frozen, or
// its sink stuck): it is asked again before the stream is uncorked (OnRebased).
constexpr Microseconds PromptAnswer = 100'000;

// A server that has played nothing for this long while headers are queued is treated as gone: it
// may have frozen, or its sink may be stuck. One that catches up within this time just goes on.
constexpr Microseconds PlayingStallTimeout = 2'000'000;
// From the uncork to the first sample played the sink may still be starting: one that resumes
// from suspension can take a second or more (a Bluetooth headset, for one).
constexpr Microseconds StartingStallTimeout = 5'000'000;

libpulse::Proplist ApplicationProperties() {
    libpulse::Proplist properties(pa_proplist_new());
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, ApplicationName);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ID, TAVREL_APP_ID);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ICON_NAME, TAVREL_APP_ID);
    return properties;
}

libpulse::Proplist StreamProperties() {
    libpulse::Proplist properties(pa_proplist_new());
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "music");
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ICON_NAME, TAVREL_APP_ID);
    return properties;
}

// Waits, with the lock held, until `current()` is `ready`; false once it has gone bad or
// `timedOut()` says so.
template <class Current, class State, class TimedOut>
bool AwaitReady(pa_threaded_mainloop* mainloop, TimedOut timedOut, Current current, State ready,
                int (*good)(State)) {
    for (;;) {
        const State state = current();
        if (state == ready) {
            return true;
        }
        if (good(state) == 0 || timedOut()) {
            return false;
        }
        pa_threaded_mainloop_wait(mainloop);
    }
}

pa_sample_spec SampleSpecOf(const StreamFormat& format) {
    pa_sample_format_t sample = PA_SAMPLE_S16LE;
    switch (format.Type()) {
        case SampleType::S24:
            sample = PA_SAMPLE_S24LE;
            break;
        case SampleType::F32:
            sample = PA_SAMPLE_FLOAT32LE;
            break;
        case SampleType::S16:
            break;
    }
    return {sample, format.FramesPerSecond(), static_cast<std::uint8_t>(format.Channels())};
}

// "2 s", for the bounds that the diagnostics name.
std::string InSeconds(Microseconds time) {
    return std::to_string(time / 1'000'000) + " s";
}

}  // namespace

PulseStream::PulseStream(WaveOutDevice& device, std::optional<SinkName> sink)
    : device_(device),
      sink_(std::move(sink)),
      // Zero bytes are silence in every format the device plays, float among them.
      leadSilence_(device.Format().BytesPlayedIn(LeadSilenceTime)),
      playout_(device.Format()) {}

// With the thread stopped nothing runs concurrently; the members then free whatever the open
// made (PulseHandles.h), and no callback can come any more once they are unset.
PulseStream::~PulseStream() {
    if (mainloop_) {
        pa_threaded_mainloop_stop(mainloop_.get());
    }
}

void PulseStream::lock() {
    if (!pa_threaded_mainloop_in_thread(mainloop_.get())) {
        pa_threaded_mainloop_lock(mainloop_.get());
    }
}

void PulseStream::unlock() {
    if (!pa_threaded_mainloop_in_thread(mainloop_.get())) {
        pa_threaded_mainloop_unlock(mainloop_.get());
    }
}

MMRESULT PulseStream::Open() {
    mainloop_.reset(pa_threaded_mainloop_new());
    if (!mainloop_) {
        return Refused(MMSYSERR_NOMEM, pa_strerror(PA_ERR_INTERNAL), context_.get());
    }
    pa_threaded_mainloop_set_name(mainloop_.get(), "waveout");
    api_ = pa_threaded_mainloop_get_api(mainloop_.get());

    context_.reset(
        pa_context_new_with_proplist(api_, ApplicationName, ApplicationProperties().get()));
    if (!context_) {
        return Refused(MMSYSERR_NOMEM, pa_strerror(PA_ERR_INTERNAL), context_.get());
    }
    pa_context_set_state_callback(context_.get(), OnContextState, this);
    checkTimer_ = libpulse::TimeEvent(
        pa_context_rttime_new(context_.get(), PA_USEC_INVALID, OnCheckDue, this), {api_});
    deliveryEvent_ = libpulse::DeferEvent(api_->defer_new(api_, OnDeliveryDue, this), {api_});
    api_->defer_enable(deliveryEvent_.get(), 0);

    if (pa_threaded_mainloop_start(mainloop_.get()) < 0) {
        return Refused(MMSYSERR_ERROR, pa_strerror(PA_ERR_INTERNAL), context_.get());
    }
    Lock lock(*this);
    MMRESULT result;
    {
        const libpulse::TimeEvent deadline(
            pa_context_rttime_new(context_.get(), pa_rtclock_now() + OpenTimeout, OnOpenDeadline,
                                  this),
            {api_});
        result = Connect();
    }
    if (result != MMSYSERR_NOERROR) {
        return Refused(result, WhyNotOpened(result), context_.get());
    }
    phase_ = Phase::Idle;
    return MMSYSERR_NOERROR;
}

std::string PulseStream::WhyNotOpened(MMRESULT result) const {
    if (phase_ == Phase::TimedOut) {
        return "no answer within " + InSeconds(OpenTimeout);
    }
    if (result == MMSYSERR_BADDEVICEID) {
        return "no sink named " + Quoted(sink_->Name);
    }
    return std::string(ContextError());
}

std::string_view PulseStream::ContextError() const {
    return pa_strerror(pa_context_errno(context_.get()));
}

// With the lock held; waits for the server until the open deadline.
MMRESULT PulseStream::Connect() {
    const auto timedOut = [this] { return phase_ == Phase::TimedOut; };
    // A null server, and a null sink unless one is named: libpulse then takes PULSE_SERVER,
    // PULSE_SINK and the user's configuration. No autospawn: a server that is not running is not
    // started from a window.
    if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return MMSYSERR_NODRIVER;
    }
    if (!AwaitReady(
            mainloop_.get(), timedOut, [this] { return pa_context_get_state(context_.get()); },
            PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD)) {
        return MMSYSERR_NODRIVER;
    }

    const pa_sample_spec format = SampleSpecOf(device_.Format());
    stream_.reset(pa_stream_new_with_proplist(context_.get(), "Tone", &format, nullptr,
                                              StreamProperties().get()));
    if (!stream_) {
        return MMSYSERR_ERROR;
    }
    pa_stream_set_state_callback(stream_.get(), OnStreamState, this);
    pa_stream_set_write_callback(stream_.get(), OnWritable, this);

    pa_buffer_attr buffering;
    buffering.maxlength = std::numeric_limits<std::uint32_t>::max();
    const StreamFormat& played = device_.Format();
    buffering.tlength = static_cast<std::uint32_t>(played.BytesPlayedIn(TargetLatency));
    buffering.prebuf = played.BytesPerFrame();
    buffering.minreq = static_cast<std::uint32_t>(played.BytesPlayedIn(RequestLatency));
    buffering.fragsize = std::numeric_limits<std::uint32_t>::max();
    // Corked while nothing is queued, so that an idle device lets the sink suspend. A named sink
    // is the only one the stream may play on. Without DONT_MOVE, pipewire-pulse would put a
    // stream whose sink it does not know on its default sink, and both servers carry a stream on
    // to their default sink when its own goes away; the user's mixer could move it, too. The
    // window's stream, on the default sink, follows the user's choice of sink as any other.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_START_CORKED | (sink_ ? PA_STREAM_DONT_MOVE : PA_STREAM_NOFLAGS));
    if (pa_stream_connect_playback(stream_.get(), sink_ ? sink_->Name.c_str() : nullptr, &buffering,
                                   flags, nullptr, nullptr) < 0) {
        return MMSYSERR_NODRIVER;
    }
    if (!AwaitReady(
            mainloop_.get(), timedOut, [this] { return pa_stream_get_state(stream_.get()); },
            PA_STREAM_READY, PA_STREAM_IS_GOOD)) {
        return NoSuchSink() ? MMSYSERR_BADDEVICEID : MMSYSERR_NODRIVER;
    }
    if (!OnTheSinkAsked()) {
        return MMSYSERR_BADDEVICEID;
    }
    RequestTimingInfo(true);
    return MMSYSERR_NOERROR;
}

// A server that has no sink of the name says so; PulseAudio calls a name that no sink could have
// (one with a space, say) an invalid argument. Nothing else that the stream asks for differs from
// a stream on the default sink.
bool PulseStream::NoSuchSink() const {
    const int error = pa_context_errno(context_.get());
    return sink_ && (error == PA_ERR_NOENTITY || error == PA_ERR_INVALID);
}

// The servers resolve more than a name: a sink's number, or PulseAudio's "@DEFAULT_SINK@". Those
// are not the name the user gave, and the number belongs to whichever sink has it now.
bool PulseStream::OnTheSinkAsked() const {
    if (!sink_) {
        return true;
    }
    const char* playsOn = pa_stream_get_device_name(stream_.get());
    return playsOn != nullptr && sink_->Name == playsOn;
}

bool PulseStream::Ready() const {
    return stream_ && pa_stream_get_state(stream_.get()) == PA_STREAM_READY;
}

void PulseStream::OnContextState(pa_context* context, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
        stream->Lost(stream->ContextError());
    }
    pa_threaded_mainloop_signal(stream->mainloop_.get(), 0);
}

void PulseStream::OnStreamState(pa_stream* pulse, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(pulse))) {
        stream->Lost(stream->ContextError());
    }
    pa_threaded_mainloop_signal(stream->mainloop_.get(), 0);
}

void PulseStream::OnOpenDeadline(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    stream->phase_ = Phase::TimedOut;
    pa_threaded_mainloop_signal(stream->mainloop_.get(), 0);
}

// A server that goes away fails the stream and the context, one after the other: the loss is
// one all the same. A failure during the open is the open's own.
void PulseStream::Lost(std::string_view why) {
    if (phase_ == Phase::Connecting || phase_ == Phase::TimedOut || phase_ == Phase::Lost) {
        return;
    }
    phase_ = Phase::Lost;
    // A server that has only stalled may yet come back. The first thing it then reads is to stop
    // and drop what it holds, so that nothing more of the playback sounds once its end is told.
    if (Ready()) {
        Cork(true);
        libpulse::Forget(pa_stream_flush(stream_.get(), nullptr, nullptr));
    }
    ReportOutputTrouble(why, ServerName(context_.get()));
    ArmCheck(std::nullopt);
    device_.Lose();
    DeliverSoon();
}

Microseconds PulseStream::StallTimeout() const {
    return playout_.Started() ? PlayingStallTimeout : StartingStallTimeout;
}

void PulseStream::OnWritable(pa_stream*, std::size_t, void* self) {
    static_cast<PulseStream*>(self)->SendQueued();
}

// Hands the server as much of the queued data as it has asked for. libpulse copies it, so a
// header's data is not looked at again once it has been sent.
void PulseStream::SendQueued() {
    std::size_t room = pa_stream_writable_size(stream_.get());
    if (room == static_cast<std::size_t>(-1)) {
        return;
    }
    if (phase_ == Phase::Resuming) {
        if (room < leadSilence_.size() ||
            pa_stream_write(stream_.get(), leadSilence_.data(), leadSilence_.size(), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ) < 0) {
            return;
        }
        phase_ = Phase::Playing;
        room -= leadSilence_.size();
    }
    for (const HeaderQueue::Entry& entry : device_.Queue().Entries()) {
        if (room == 0) {
            break;
        }
        if (entry.End <= sent_) {
            continue;
        }
        const auto bytes =
            static_cast<std::size_t>(std::min<std::uint64_t>(room, entry.End - sent_));
        const char* data = entry.Header->lpData + (sent_ - entry.Begin);
        if (pa_stream_write(stream_.get(), data, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return;
        }
        sent_ += bytes;
        room -= bytes;
    }
    // The server asks for more only as it reads on, so a header it has taken all of is done
    // with: the device returns it while another is queued behind it, and its refill joins the
    // queue while the server still holds TargetLatency of sound. Were it returned only once
    // played, the server would hold no more than the one header left at every buffer's edge.
    const Microseconds now = pa_rtclock_now();
    if (device_.Taken(sent_)) {
        frontPlayedBy_.reset();
        playout_.Progressed(now);
        ScheduleCheck(now);
        DeliverSoon();
    }
    if (AllSent()) {
        ScheduleCheck(now);  // for the drain
    }
}

bool PulseStream::AllSent() const {
    return !device_.Queue().Empty() && sent_ == device_.Queue().End();
}

// Once the server has everything queued, it is asked to play all of it out: pipewire-pulse keeps
// back a tail shorter than its quantum until more data comes, so without a drain the last
// milliseconds of a playback would never be heard, and their header never reported done. A drain
// does not end the stream: what is written after it plays on as before, and the server answers
// only once it has run dry. Its answer says nothing about what the sink has played, so the done
// reports still come from the timing info; it only makes Check look again at once.
//
// The drain is asked for only when the server is about to have read all that was sent and nothing
// more has come, not as soon as all of it has been sent: pipewire-pulse ends a drain in the first
// cycle that finds less than a quantum in the stream's buffer and moves its read index on by a
// whole quantum as it does, so a header written a moment late after an early drain would lose its
// first quantum, heard as a jump in the wave; on a busy machine the server itself may take its
// data late enough for that. The server reads a whole quantum at a time, and one can be 8192
// frames (170 ms at 48 kHz), while it holds back the last one's tail until the drain: so "about
// to have read" is counted from when the server was first seen to have read as far as it has
// (PlayoutClock), and while everything is sent and no drain asked for, Check looks again as
// DrainCheckDue says, so that the drain comes before the cycle after the last whole quantum. A
// drain cannot be taken back (a cancelled operation only loses its answer), so one is renewed
// whenever more has been sent since it was asked for, and only then: once answered, a drain of
// the same bytes would be answered at once again, and asking anew from every answer would keep
// the device thread and the server busy with each other until the last header has played.
void PulseStream::DrainIfDue(Microseconds now) {
    if (!DrainOwed() || now < DrainDue()) {
        return;
    }
    drain_.reset(pa_stream_drain(stream_.get(), OnDrained, this));
    drainedTo_ = sent_;
}

bool PulseStream::DrainOwed() const {
    return AllSent() && drainedTo_ != sent_;
}

// Each check takes a fresh reading, so the estimate of when the drain falls due is looked at
// again halfway there, and at the end every MinCheckInterval: a few timing updates for a tail
// however long, where one every MinCheckInterval would wake both sides all along it.
Microseconds PulseStream::DrainCheckDue(Microseconds now) const {
    const Microseconds drainDue = DrainDue();
    if (drainDue <= now) {
        return now;
    }
    return std::min(drainDue, now + std::max(MinCheckInterval, (drainDue - now) / 2));
}

Microseconds PulseStream::DrainDue() const {
    const Microseconds readBy = playout_.ReadBy(sent_);
    return readBy > DrainLead ? readBy - DrainLead : 0;
}

void PulseStream::OnDrained(pa_stream*, int, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    libpulse::Forget(stream->drain_);
    if (!stream->Ready()) {
        return;
    }
    if (stream->device_.Queue().Empty()) {
        stream->Cork(true);
    } else if (!stream->timingCheck_) {
        stream->RequestTimingInfo(false);
    }
}

void PulseStream::Cork(bool cork) {
    if (corked_ == cork) {
        return;
    }
    corked_ = cork;
    libpulse::Forget(pa_stream_cork(stream_.get(), cork ? 1 : 0, nullptr, nullptr));
}

void PulseStream::BecomeIdle() {
    if (phase_ == Phase::Resuming || phase_ == Phase::Playing) {
        phase_ = Phase::Idle;
    }
}

void PulseStream::Written(Lock& /*lock*/) {
    if (!Ready()) {
        return;
    }
    const Microseconds now = pa_rtclock_now();
    if (phase_ == Phase::Idle) {
        // The stream ran dry or was flushed. A drained pipewire-pulse has read on to the end of
        // its quantum, past the last byte written, so the new data is put at the server's read
        // index, wherever that is now; corked, the index stays there until the data is in.
        phase_ = Phase::Resuming;
        if (!rebase_) {
            playout_.StartSegment(sent_);
            RequestTimingInfo(true);
        }
        playout_.Progressed(now);
    }
    SendQueued();
    // Uncorked only once the rebase has been answered: see OnRebased.
    if (!rebase_) {
        Cork(false);
    }
    Check(now);
}

void PulseStream::Flush() {
    if (!Ready()) {
        return;
    }
    libpulse::Forget(pa_stream_flush(stream_.get(), nullptr, nullptr));
    drain_.reset();
    Cork(true);
    BecomeIdle();
    ArmCheck(std::nullopt);
    sent_ = device_.Queue().End();
    playout_.StartSegment(sent_);
    frontPlayedBy_.reset();
    // The server puts the next byte written at the read index it has now. Corked, the stream
    // keeps that index until the next write, which follows this request on the connection.
    RequestTimingInfo(true);
}

void PulseStream::RequestTimingInfo(bool rebase) {
    if (rebase) {
        // One still on its way was asked for before a flush: its answer would tell where the
        // dropped segment started, and is cancelled with it.
        rebase_.reset(pa_stream_update_timing_info(stream_.get(), OnRebased, this));
        rebaseAskedAt_ = pa_rtclock_now();
    } else {
        timingCheck_.reset(pa_stream_update_timing_info(stream_.get(), OnTimingInfo, this));
    }
}

void PulseStream::OnRebased(pa_stream* pulse, int success, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    libpulse::Forget(stream->rebase_);
    const pa_timing_info* timing = pa_stream_get_timing_info(pulse);
    if (success == 0 || timing == nullptr || timing->read_index_corrupt != 0) {
        if (stream->Ready()) {
            stream->RequestTimingInfo(true);
        }
        return;
    }
    const Microseconds now = pa_rtclock_now();
    // A server that was frozen with the stream's data in its socket, its sink's clock still
    // running, catches that clock up once it goes on: PulseAudio's null sink renders the whole
    // time it missed at once. Were the stream uncorked by then, the catch-up would play what the
    // server holds in an instant and leave the sink short of the rest for the remainder of the
    // freeze, a hole in the tone. So the stream is uncorked only once the server answers
    // promptly again, which it does only after its sink has caught up.
    if (now - stream->rebaseAskedAt_ > PromptAnswer) {
        stream->RequestTimingInfo(true);
        stream->ScheduleCheck(now);
        return;
    }
    stream->playout_.Rebase(
        timing->read_index + static_cast<std::int64_t>(stream->leadSilence_.size()), now);
    if (!stream->device_.Queue().Empty()) {
        stream->Cork(false);
    }
    stream->Check(now);
}

void PulseStream::OnTimingInfo(pa_stream* pulse, int success, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    libpulse::Forget(stream->timingCheck_);
    const pa_timing_info* timing = pa_stream_get_timing_info(pulse);
    const Microseconds now = pa_rtclock_now();
    // A reply that left the server before the segment started says nothing about it.
    if (success != 0 && timing != nullptr && timing->read_index_corrupt == 0 && !stream->rebase_) {
        stream->playout_.Update(
            {timing->read_index, timing->sink_usec, timing->playing != 0, timing->since_underrun},
            now);
    }
    stream->Check(now);
}

void PulseStream::OnCheckDue(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
    auto* stream = static_cast<PulseStream*>(self);
    stream->checkDue_.reset();  // a timer that has fired is disarmed
    const Microseconds now = pa_rtclock_now();
    if (!stream->device_.Queue().Empty() &&
        now >= stream->playout_.LastProgress() + stream->StallTimeout()) {
        stream->Lost("the server played nothing for " + InSeconds(stream->StallTimeout()));
    } else if (stream->frontPlayedBy_ && *stream->frontPlayedBy_ <= now) {
        stream->Check(now);
    } else if (stream->Ready()) {
        if (!stream->timingCheck_) {
            stream->RequestTimingInfo(false);
        }
        stream->ScheduleCheck(now);
    }
}

// Returns every header whose last byte has been played by now, oldest first, then waits for the
// next one. A later estimate can only be earlier than the one before (PlayoutClock).
void PulseStream::Check(Microseconds now) {
    if (!Ready()) {
        return;
    }
    if (rebase_) {
        ScheduleCheck(now);
        return;
    }
    DrainIfDue(now);
    bool returned = false;
    while (!device_.Queue().Empty()) {
        if (const auto playedBy = playout_.PlayedBy(device_.Queue().Front().End)) {
            frontPlayedBy_ = std::min(frontPlayedBy_.value_or(*playedBy), *playedBy);
        }
        if (!frontPlayedBy_ || *frontPlayedBy_ > now) {
            break;
        }
        device_.ReturnFront();
        frontPlayedBy_.reset();
        playout_.Progressed(now);
        returned = true;
    }
    ScheduleCheck(now);
    if (returned) {
        DeliverSoon();
    }
}

// While headers are queued: wake when the server will have made no progress for StallTimeout(),
// and before that only for what is due. Headers with another behind them are returned as the
// server takes them (SendQueued), which needs no timer; until the server has read from a new
// segment, it is asked every StartCheckInterval whether it has. The last one queued is returned
// when it will have been played, once the server has read all of it; until then the server is
// asked again when it will have read it at the sink's pace. Nothing queued: no timer, and the
// stream is corked, but not while the server is still draining: pipewire-pulse ends a drain a
// cycle or two after the last byte was played, and a stream paused before then can stay stuck in
// its drain, so that it would never play what is written next.
void PulseStream::ScheduleCheck(Microseconds now) {
    if (device_.Queue().Empty()) {
        ArmCheck(std::nullopt);
        BecomeIdle();
        if (!drain_) {
            Cork(true);
        }
        return;
    }
    const Microseconds stallDue = playout_.LastProgress() + StallTimeout();
    if (timingCheck_ || rebase_) {
        // The reply checks again; a reply that never comes is a stall.
        ArmCheck(stallDue);
        return;
    }
    Microseconds due = stallDue;
    if (device_.Queue().Size() > 1) {
        if (!playout_.Started()) {
            due = now + StartCheckInterval;
        }
    } else if (frontPlayedBy_) {
        due = *frontPlayedBy_;
    } else {
        due = std::max(playout_.ReadBy(device_.Queue().Front().End), now + MinCheckInterval);
    }
    if (DrainOwed()) {
        due = std::min(due, DrainCheckDue(now));
    }
    ArmCheck(std::min(due, stallDue));
}

// Restarting the timer wakes the mainloop, so it is left alone when it is already set right.
void PulseStream::ArmCheck(std::optional<Microseconds> due) {
    if (due == checkDue_) {
        return;
    }
    checkDue_ = due;
    pa_context_rttime_restart(context_.get(), checkTimer_.get(), due.value_or(PA_USEC_INVALID));
}

// Reports made on the device thread are delivered there and then; those made on another thread
// are handed to the device thread.
void PulseStream::DeliverSoon() {
    if (pa_threaded_mainloop_in_thread(mainloop_.get())) {
        Lock lock(*this);
        device_.DeliverReports(lock);
        pa_threaded_mainloop_signal(mainloop_.get(), 0);
    } else if (device_.HasUndelivered()) {
        api_->defer_enable(deliveryEvent_.get(), 1);
    }
}

void PulseStream::OnDeliveryDue(pa_mainloop_api* api, pa_defer_event* event, void* self) {
    api->defer_enable(event, 0);
    static_cast<PulseStream*>(self)->DeliverSoon();
}

void PulseStream::Deliver([[maybe_unused]] Lock& lock) {
    DeliverSoon();
    if (pa_threaded_mainloop_in_thread(mainloop_.get())) {
        return;
    }
    while (device_.HasUndelivered()) {
        pa_threaded_mainloop_wait(mainloop_.get());
    }
}

std::unique_ptr<Stream> MakePulseStream(WaveOutDevice& device,
                                        const std::optional<SinkName>& sink) {
    return std::make_unique<PulseStream>(device, sink);
}

}  // namespace tavrel::waveout

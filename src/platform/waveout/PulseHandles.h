// SPDX-License-Identifier: MIT
#pragma once

// Owning handles for the libpulse objects a stream makes, so that whatever part of a set-up was
// done is undone by their destructors alone, in the order the owner declares them (backwards).
// Each one assumes that nothing can call back any more: the owner stops the mainloop's thread
// first. The deleters live in PulseHandles.cpp, so that this header needs no <pulse/…>.

#include <memory>

struct pa_context;
struct pa_mainloop;
struct pa_defer_event;
struct pa_mainloop_api;
struct pa_operation;
struct pa_proplist;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace tavrel::waveout::libpulse {

struct FreeMainloop {
    void operator()(pa_threaded_mainloop* mainloop) const;
};
// The plain mainloop, for a question asked and answered on the caller's own thread.
struct FreePlainMainloop {
    void operator()(pa_mainloop* mainloop) const;
};
// Its callbacks unset, then disconnected: disconnecting cancels the operations still on their way.
struct FreeContext {
    void operator()(pa_context* context) const;
};
// Its state and write callbacks unset, then disconnected.
struct FreeStream {
    void operator()(pa_stream* stream) const;
};
// Cancelled, so that its callback never comes.
struct CancelOperation {
    void operator()(pa_operation* operation) const;
};
struct FreeProplist {
    void operator()(pa_proplist* properties) const;
};
// Events belong to the mainloop that made them, which frees them through its API.
struct FreeTimeEvent {
    pa_mainloop_api* Api = nullptr;
    void operator()(pa_time_event* event) const;
};
struct FreeDeferEvent {
    pa_mainloop_api* Api = nullptr;
    void operator()(pa_defer_event* event) const;
};

using Mainloop = std::unique_ptr<pa_threaded_mainloop, FreeMainloop>;
using PlainMainloop = std::unique_ptr<pa_mainloop, FreePlainMainloop>;
using Context = std::unique_ptr<pa_context, FreeContext>;
using Stream = std::unique_ptr<pa_stream, FreeStream>;
// A request whose answer is waited for: while one is held, its answer is on its way.
using Operation = std::unique_ptr<pa_operation, CancelOperation>;
using Proplist = std::unique_ptr<pa_proplist, FreeProplist>;
using TimeEvent = std::unique_ptr<pa_time_event, FreeTimeEvent>;
using DeferEvent = std::unique_ptr<pa_defer_event, FreeDeferEvent>;

// Lets go of a request without cancelling it: it runs its course, and its callback, if it has
// one, still comes. For a request whose answer nobody waits for (null when it could not be sent).
void Forget(pa_operation* operation);
// The same for a held one: its answer has come (called from its callback), or another request
// takes its place while it is still on its way.
inline void Forget(Operation& operation) {
    Forget(operation.release());
}

}  // namespace tavrel::waveout::libpulse

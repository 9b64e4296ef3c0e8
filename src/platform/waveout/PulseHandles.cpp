// SPDX-License-Identifier: MIT
#include "platform/waveout/PulseHandles.h"

#include <pulse/pulseaudio.h>

namespace tavrel::waveout::libpulse {

void FreeMainloop::operator()(pa_threaded_mainloop* mainloop) const {
    pa_threaded_mainloop_free(mainloop);
}

void FreePlainMainloop::operator()(pa_mainloop* mainloop) const {
    pa_mainloop_free(mainloop);
}

void FreeContext::operator()(pa_context* context) const {
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

void FreeStream::operator()(pa_stream* stream) const {
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

void CancelOperation::operator()(pa_operation* operation) const {
    pa_operation_cancel(operation);
    pa_operation_unref(operation);
}

void FreeProplist::operator()(pa_proplist* properties) const {
    pa_proplist_free(properties);
}

void FreeTimeEvent::operator()(pa_time_event* event) const {
    Api->time_free(event);
}

void FreeDeferEvent::operator()(pa_defer_event* event) const {
    Api->defer_free(event);
}

void Forget(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

}  // namespace tavrel::waveout::libpulse

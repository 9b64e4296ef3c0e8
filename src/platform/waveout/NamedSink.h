// SPDX-License-Identifier: MIT
#pragma once

// What this waveform-audio interface adds to the platform's: a device on a sink that its caller
// names. The platform numbers its devices, and waveOutOpen keeps to that: it plays on the server's
// default sink (which PULSE_SINK and the user's settings choose). A sound server names its sinks
// instead, and they come and go, so a sink is asked for by its name, and the server decides at
// the open whether it has one.

#include <string>

#include "platform/waveout/waveout.h"

namespace tavrel::waveout {

// A sink by the name the server lists it under (pactl list short sinks), never by its number.
struct SinkName {
    std::string Name;
};

// As waveOutOpen, on that sink and no other. An empty name is MMSYSERR_INVALPARAM. A server that
// has no sink of that name, or that would put the stream on another sink, refuses the open with
// MMSYSERR_BADDEVICEID, and the trouble told is "no sink named "NAME"" (OutputTrouble.h). The
// stream is never moved to another sink either: if its sink goes away, the device is lost.
MMRESULT OpenOnSink(LPHWAVEOUT device, const SinkName& sink, const WAVEFORMATEX* format,
                    DWORD_PTR callback, DWORD_PTR instance, DWORD flags);

}  // namespace tavrel::waveout

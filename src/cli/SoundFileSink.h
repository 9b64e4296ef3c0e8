#pragma once

#include <sndfile.h>

#include <string>

#include "cli/OutputFormat.h"
#include "cli/SampleSink.h"

namespace tavrel::cli {

// A sound file of 16-bit PCM, one channel at 44100 Hz, written through libsndfile onto an open
// descriptor, which it does not own. Throws RenderFailure when the file cannot be started.
class SoundFileSink : public SampleSink {
public:
    SoundFileSink(int descriptor, OutputFormat format, std::string name);
    ~SoundFileSink() override;
    SoundFileSink(const SoundFileSink&) = delete;
    SoundFileSink& operator=(const SoundFileSink&) = delete;

    void Write(std::span<const std::int16_t> samples) override;
    void Finish() override;

private:
    [[noreturn]] void Fail(const char* reason) const;

    SNDFILE* file_ = nullptr;
    std::string name_;  // for messages
};

}  // namespace tavrel::cli

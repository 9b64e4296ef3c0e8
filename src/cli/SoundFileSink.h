// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/OutputFormat.h"
#include "cli/SampleSink.h"

struct sf_private_tag;  // libsndfile's SNDFILE

namespace tavrel::cli {

// A sound file of the tone's PCM format, written through libsndfile onto an open descriptor, which
// it does not own. Throws RenderFailure when the file cannot be started.
class SoundFileSink : public SampleSink {
public:
    SoundFileSink(int descriptor, const SoundFileFormat& format, std::string name);
    ~SoundFileSink() override;
    SoundFileSink(const SoundFileSink&) = delete;
    SoundFileSink& operator=(const SoundFileSink&) = delete;

    void Write(std::span<const std::int16_t> samples) override;
    void Finish() override;

private:
    [[noreturn]] void Fail(const char* reason) const;

    sf_private_tag* file_ = nullptr;
    std::string name_;  // for messages
};

}  // namespace tavrel::cli

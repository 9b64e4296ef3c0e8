// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "cli/OutputFormat.h"
#include "cli/SampleSink.h"

struct sf_private_tag;  // libsndfile's SNDFILE

namespace tavrel::cli {

// A sound file of the tone's rate and encoding, written through libsndfile onto an open
// descriptor, which it does not own. Throws RenderFailure when the file cannot be started.
class SoundFileSink : public SampleSink {
public:
    SoundFileSink(int descriptor, const SoundFileFormat& format, const PcmSpec& spec,
                  std::string name);
    ~SoundFileSink() override;
    SoundFileSink(const SoundFileSink&) = delete;
    SoundFileSink& operator=(const SoundFileSink&) = delete;

    // Whether a file of that format can hold samples of that rate and encoding (FLAC holds no
    // floats, for one).
    static bool CanHold(const SoundFileFormat& format, const PcmSpec& spec);

    void Write(const EncodedSamples& samples) override;
    void Finish() override;

private:
    [[noreturn]] void Fail(const char* reason) const;

    sf_private_tag* file_ = nullptr;
    std::string name_;  // for messages
    std::vector<int> widened_;
};

}  // namespace tavrel::cli

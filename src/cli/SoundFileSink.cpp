// SPDX-License-Identifier: MIT
#include "cli/SoundFileSink.h"

#include <sndfile.h>

#include <utility>

#include "cli/RenderFailure.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::cli {

// libsndfile is told the sample size by SF_FORMAT_PCM_16.
static_assert(BitsPerSample == 16);

SoundFileSink::SoundFileSink(int descriptor, const SoundFileFormat& format, std::string name)
    : name_(std::move(name)) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = Channels;
    info.format = format.MajorFormat | SF_FORMAT_PCM_16;
    file_ = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) {
        Fail(sf_strerror(nullptr));
    }
}

SoundFileSink::~SoundFileSink() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

void SoundFileSink::Write(std::span<const std::int16_t> samples) {
    const auto count = static_cast<sf_count_t>(samples.size());
    if (sf_write_short(file_, samples.data(), count) != count) {
        Fail(sf_strerror(file_));
    }
}

void SoundFileSink::Finish() {
    SNDFILE* file = std::exchange(file_, nullptr);
    if (const int error = sf_close(file); error != SF_ERR_NO_ERROR) {
        Fail(sf_error_number(error));
    }
}

void SoundFileSink::Fail(const char* reason) const {
    throw RenderFailure("cannot write " + name_ + ": " + reason);
}

}  // namespace tavrel::cli

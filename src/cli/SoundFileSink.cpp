#include "cli/SoundFileSink.h"

#include <utility>

#include "cli/RenderFailure.h"
#include "engine/ToneConstants.h"

namespace tavrel::cli {
namespace {

int MajorFormat(OutputFormat format) {
    switch (format) {
        case OutputFormat::Wav:
            return SF_FORMAT_WAV;
        case OutputFormat::Flac:
            return SF_FORMAT_FLAC;
        case OutputFormat::Aiff:
            return SF_FORMAT_AIFF;
        case OutputFormat::Au:
            return SF_FORMAT_AU;
        case OutputFormat::Caf:
            return SF_FORMAT_CAF;
        case OutputFormat::Raw:
            break;
    }
    return SF_FORMAT_RAW;
}

}  // namespace

SoundFileSink::SoundFileSink(int descriptor, OutputFormat format, std::string name)
    : name_(std::move(name)) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = MajorFormat(format) | SF_FORMAT_PCM_16;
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

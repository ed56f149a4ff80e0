/*
 * Builds clips and copies samples in and out of them. Both factories rely on Create for the checks
 * and pass on its null. The buffer's size stays frames times channels; offsets count frames, so
 * they are multiplied by the channel count to index it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Qent {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (channels < 1 || frequency < 1 || lengthSamples < 0) {
        LogError("AudioClip::Create: a clip needs at least one channel, a frequency and a length");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->samples_ = lengthSamples;
    c->channels_ = channels;
    c->frequency_ = frequency;
    c->data_.assign(static_cast<size_t>(lengthSamples) * channels, 0.0f);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    // Avoids the division by zero below and leaves the logging to Create.
    if (channels < 1) return Create(std::move(name), 0, channels, frequency);
    // Seven floats in stereo give 7 / 2 = 3 frames, and the resize below cuts the vector to 6.
    const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    auto c = Create(std::move(name), 0, channels, frequency);
    if (!c) return nullptr;
    interleaved.resize(static_cast<size_t>(frames) * channels);
    c->data_ = std::move(interleaved);
    c->samples_ = frames;
    return c;
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    // Clamped so that a negative offset does not wrap to a huge size_t; the test below still
    // refuses it.
    const size_t start = static_cast<size_t>(std::max(offsetSamples, 0)) * channels_;
    // A stereo clip of 100 frames holds 200 floats, so at offset 90 up to 20 floats fit.
    if (offsetSamples < 0 || start + interleaved.size() > data_.size()) {
        LogError("AudioClip::SetData: the samples do not fit in the clip");
        return false;
    }
    std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    ++version_;
    return true;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    const size_t start = static_cast<size_t>(std::max(offsetSamples, 0)) * channels_;
    // The size of out is the request: a read past the end is refused whole, not shortened.
    if (offsetSamples < 0 || start + out.size() > data_.size()) return false;
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
    return true;
}

}  // namespace Qent

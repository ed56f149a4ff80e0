#pragma once
// A sound held as PCM samples in memory: floats in [-1, 1], channels interleaved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qent {

class AudioClip {
public:
    std::string name;

    // lengthSamples per channel, all silent. Returns empty (logged) for fewer than 1 channel, a frequency
    // below 1 Hz or a negative length.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // Takes interleaved samples; a trailing partial frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);

    int samples() const { return samples_; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // Grows on every SetData, so a mixer can cache converted copies.
    uint64_t version() const { return version_; }

    // Writes interleaved samples starting at a per-channel sample offset; what does not fit is refused
    // (logged) and nothing changes.
    bool SetData(const std::vector<float>& interleaved, int offsetSamples);
    // Fills out (already sized by the caller) from the offset; false when out does not fit.
    bool GetData(std::vector<float>& out, int offsetSamples) const;

private:
    AudioClip() = default;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    uint64_t version_ = 1;
    std::vector<float> data_;
};

}  // namespace Qent

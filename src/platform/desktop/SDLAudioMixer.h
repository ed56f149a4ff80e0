#pragma once
// The sound device mixer: every voice (music, loops, overlapping one-shots) summed into one stereo float
// stream at the device rate, resampled linearly, scaled by its volume and the master volume, clipped to
// [-1, 1]. The device thread calls Mix; the game thread starts and changes voices under one lock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace Qent {

class SDLAudioMixer : public AudioMixer {
public:
    static constexpr int kDefaultRate = 44100;

    // Without Open() the mixer only mixes on request (tests, no sound device).
    explicit SDLAudioMixer(int deviceRate = kDefaultRate);
    ~SDLAudioMixer() override;
    SDLAudioMixer(const SDLAudioMixer&) = delete;
    SDLAudioMixer& operator=(const SDLAudioMixer&) = delete;

    // Opens the default output device (SDL audio must be initialised) and starts it.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return rate_; }

    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId id) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    void SetVoiceLoop(VoiceId id, bool loop) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetMasterVolume(float volume) override;

    // Writes `frames` interleaved stereo frames (overwriting out); finished voices are dropped.
    void Mix(float* out, int frames);
    int voiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per device frame
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    static void Callback(void* self, uint8_t* stream, int bytes);
    // Adds one voice into out; false when it has played to its end.
    static bool MixVoice(Voice& v, float* out, int frames, float gain);

    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
    float master_ = 1.0f;
    int rate_;
    uint32_t device_ = 0;
};

}  // namespace Qent

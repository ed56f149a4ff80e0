#pragma once
// What plays sound. AudioSource keeps the play state (what is playing, for how long, at which volume) and
// tells the mixer; the desktop backend implements a mixer on the sound device, and HeadlessAudioMixer only
// keeps the voices so tests can look at them.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace Qent {

using VoiceId = uint64_t;

struct VoiceSettings {
    float volume = 1.0f;  // already includes mute and one-shot scale, 0..1
    bool loop = false;
    float pitch = 1.0f;
    float startTime = 0.0f;  // seconds into the clip
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Returns a new id (never 0) for the voice.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    // Unknown or finished ids are ignored by every call below.
    virtual void StopVoice(VoiceId id) = 0;
    virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
    virtual void SetVoiceLoop(VoiceId id, bool loop) = 0;
    virtual void SetVoicePaused(VoiceId id, bool paused) = 0;
    // Scales every voice (the listener's volume).
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace Qent

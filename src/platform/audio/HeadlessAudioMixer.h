#pragma once
// The mixer used without a sound device: it keeps the voices and their settings so tests can see them.
#include <map>

#include "platform/audio/AudioMixer.h"

namespace Qent {

class HeadlessAudioMixer : public AudioMixer {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool paused = false;
    };

    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId id) override { voices_.erase(id); }
    void SetVoiceVolume(VoiceId id, float volume) override;
    void SetVoiceLoop(VoiceId id, bool loop) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId id) const;
    float masterVolume() const { return masterVolume_; }
    int startedCount() const { return static_cast<int>(lastId_); }

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
    float masterVolume_ = 1.0f;
};

}  // namespace Qent

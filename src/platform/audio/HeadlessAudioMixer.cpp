/*
 * Records voices in a map and applies setting changes to the records; no time passes here, so a
 * voice stays, even past its clip's length, until StopVoice erases it.
 */
#include "platform/audio/HeadlessAudioMixer.h"

namespace Qent {

VoiceId HeadlessAudioMixer::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // Incrementing first makes the first id 1 and leaves 0 to mean no voice.
    const VoiceId id = ++lastId_;
    voices_[id] = Voice{std::move(clip), settings, false};
    return id;
}

void HeadlessAudioMixer::SetVoiceVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.settings.volume = volume;
}

void HeadlessAudioMixer::SetVoiceLoop(VoiceId id, bool loop) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.settings.loop = loop;
}

void HeadlessAudioMixer::SetVoicePaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

const HeadlessAudioMixer::Voice* HeadlessAudioMixer::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace Qent

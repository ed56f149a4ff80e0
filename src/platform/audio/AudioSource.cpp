/*
 * Keeps the clock for one main play and a list of one-shots, and mirrors both into mixer voices.
 * Play and PlayOneShot start voices and put the source on the live list. The frame hook then runs
 * Advance on the listed sources: it sends changed settings first, moves the elapsed times on, and
 * stops voices whose clip length has passed. The mixer reports nothing back, so these times alone
 * decide when a play ends. A source with nothing left to sound leaves the list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Qent {

// Sources move on at the start of each frame, so a play started during a frame has sounded for exactly
// one frame step when the next frame's Update looks at it.
void AudioSource::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::Input, [] { AdvanceAll(Time::unscaledDeltaTime()); });
}

AudioSource::~AudioSource() {
    StopAll();
}

float AudioSource::EffectiveVolume(float scale) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource: cannot play a disabled audio source");
        return;
    }
    auto& mixer = Audio::mixer();
    // The old voice must be stopped before its id is overwritten, or nothing could reach it any
    // more.
    if (voice_) mixer.StopVoice(voice_);
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    elapsed_ = 0.0f;
    sentVolume_ = EffectiveVolume(1.0f);
    sentLoop_ = loop;
    voice_ = mixer.StartVoice(playingClip_, VoiceSettings{sentVolume_, loop, pitch, 0.0f});
    // Clearing paused_ lets Advance count one-shots again, so voices held by an earlier Pause have
    // to sound again too.
    for (const auto& s : oneShots_) mixer.SetVoicePaused(s.voice, false);
    listed_.Join(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource: cannot play a disabled audio source");
        return;
    }
    OneShot s{std::move(oneShotClip), volumeScale, 0.0f, 0};
    s.voice =
        Audio::mixer().StartVoice(s.clip, VoiceSettings{EffectiveVolume(volumeScale), false, pitch, 0.0f});
    // Advance counts no time while paused, so a one-shot started now waits silently for UnPause or
    // Play.
    if (paused_) Audio::mixer().SetVoicePaused(s.voice, true);
    oneShots_.push_back(std::move(s));
    listed_.Join(this);
}

void AudioSource::StopAll() {
    auto& mixer = Audio::mixer();
    if (voice_) mixer.StopVoice(voice_);
    for (const auto& s : oneShots_) mixer.StopVoice(s.voice);
    voice_ = 0;
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
    elapsed_ = 0.0f;
    playingClip_.reset();
}

void AudioSource::Stop() {
    StopAll();
    listed_.Leave();
}

void AudioSource::Pause() {
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    auto& mixer = Audio::mixer();
    if (voice_) mixer.SetVoicePaused(voice_, true);
    for (const auto& s : oneShots_) mixer.SetVoicePaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    auto& mixer = Audio::mixer();
    if (voice_) mixer.SetVoicePaused(voice_, false);
    for (const auto& s : oneShots_) mixer.SetVoicePaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
    if (!playingClip_) return;
    elapsed_ = std::clamp(seconds, 0.0f, playingClip_->length());
    // The mixer has no seek: restart the voice at the new place.
    auto& mixer = Audio::mixer();
    mixer.StopVoice(voice_);
    // Uses the sent values, not the fields, so SyncSettings still notices a pending change and
    // sends it.
    voice_ = mixer.StartVoice(playingClip_, VoiceSettings{sentVolume_, sentLoop_, pitch, elapsed_});
    if (paused_) mixer.SetVoicePaused(voice_, true);
}

void AudioSource::SyncSettings() {
    auto& mixer = Audio::mixer();
    const float v = EffectiveVolume(1.0f);
    // One-shot volumes share this base, so one comparison covers them. The initial -1 differs from
    // the non-negative effective volume, so the first sync sends.
    if (v != sentVolume_) {
        if (voice_) mixer.SetVoiceVolume(voice_, v);
        for (const auto& s : oneShots_) mixer.SetVoiceVolume(s.voice, EffectiveVolume(s.volumeScale));
        sentVolume_ = v;
    }
    if (loop != sentLoop_) {
        if (voice_) mixer.SetVoiceLoop(voice_, loop);
        sentLoop_ = loop;
    }
}

void AudioSource::Advance(float dt) {
    SyncSettings();
    if (paused_) return;
    // A pitch of 2 with dt 0.02 moves 0.04 seconds; a negative pitch gives a step of 0.
    const float step = dt * std::max(pitch, 0.0f);
    auto& mixer = Audio::mixer();
    if (playing_) {
        const float length = playingClip_->length();
        elapsed_ += step;
        // A clip without length ends at once, or stays at 0 when looping, which keeps a zero
        // length out of the wrap below.
        if (length <= 0.0f) {
            if (!loop) playing_ = false;
            elapsed_ = 0.0f;
        } else if (elapsed_ >= length) {
            if (loop) {
                elapsed_ = Mathf::Repeat(elapsed_, length);
            } else {
                playing_ = false;
                elapsed_ = 0.0f;
            }
        }
        if (!playing_) {
            mixer.StopVoice(voice_);
            voice_ = 0;
            playingClip_.reset();
        }
    }
    for (auto& s : oneShots_) s.elapsed += step;
    auto done = [](const OneShot& s) { return s.elapsed >= s.clip->length(); };
    // Voices are stopped before the erase because the entries hold their ids.
    for (const auto& s : oneShots_) {
        if (done(s)) mixer.StopVoice(s.voice);
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), done), oneShots_.end());
    // This runs inside AdvanceAll's ForEach, so the list has to allow an entry to leave while it
    // is being visited.
    if (!playing_ && oneShots_.empty()) listed_.Leave();
}

void AudioSource::AdvanceAll(float dt) {
    LiveList<AudioSource>::Of().ForEach([dt](AudioSource& s) { s.Advance(dt); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Qent

/*
 * Plays effects and music through two audio sources and applies the player's sound setting to
 * both. Awake claims the shared instance, finds the sources and reads the saved state; Start then
 * applies the mute. Effects run as routines that keep a count per sound, while music goes straight
 * to its source. The MusicFor methods decide from soundState and musicMode what the music does at
 * each moment of the game.
 */
#include "shell/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/ClaimInstance.h"
#include "shell/PrefKeys.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr const char* kSoundPref = PrefKeys::kSound;

bool IsKnownState(int32_t state) {
    return state == SoundManager::kSoundAllOn || state == SoundManager::kSoundMusicOff ||
           state == SoundManager::kSoundAllOff;
}

}  // namespace

void SoundManager::Awake() {
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) {
        // A manager that fails to claim the place takes no sources, and Start and Update then do
        // nothing for it.
        duplicate_ = true;
        return;
    }
    const std::vector<AudioSource*> sources = gameObject()->GetComponents<AudioSource>();
    // With fewer than two sources a reference stays empty; each use of it tests for that.
    effectSource = Ref<AudioSource>(sources.size() > 0 ? sources[0] : nullptr);
    musicSource = Ref<AudioSource>(sources.size() > 1 ? sources[1] : nullptr);
    const int32_t saved = PlayerPrefs::GetInt(kSoundPref, kSoundAllOn);
    // Anything but the three states (an edited or damaged store) reads as all sound on.
    soundState = IsKnownState(saved) ? saved : kSoundAllOn;
}

void SoundManager::Start() {
    if (duplicate_) return;
    SetMute(soundState == kSoundAllOff);
}

void SoundManager::Update() {
    if (!duplicate_) ReclaimInstanceIfEmpty(Instance, this);
}

void SoundManager::PlaySound(Sound& sound, bool ignoreLimit, bool splitVolume, float volume) {
    if (soundState == kSoundAllOff) return;
    if (!sound.clip) return;  // nothing to play, so nothing to count either
    // The routine keeps a pointer to the sound until its count is lowered again, so the Sound must
    // outlive that wait.
    StartRoutine(PlayRoutine(&sound, ignoreLimit, splitVolume, volume));
}

Routine SoundManager::PlayRoutine(Sound* sound, bool ignoreLimit, bool splitVolume, float volume) {
    // With the limit at 12, a thirteenth overlapping play is dropped. Plays that ignore the limit
    // are still counted and so use up room for the others.
    if (sound->simultaneousPlayCount >= maxSimultaneousPlays && !ignoreLimit) co_return;
    sound->simultaneousPlayCount += 1;
    // The count already includes this play: a third overlapping one at volume 1 gets 1/3, while
    // those already started keep their volume.
    const float playVolume = splitVolume ? volume / static_cast<float>(sound->simultaneousPlayCount) : volume;
    // This copy keeps the clip alive for the play and the length below, even if the sound is given
    // another clip.
    const std::shared_ptr<AudioClip> clip = sound->clip;
    if (AudioSource* source = effectSource.Get()) source->PlayOneShot(clip, playVolume);
    // Counting only 0.7 of the clip keeps the cap about recent starts, not sounding tails.
    co_await Seconds{0.7f * clip->length()};
    sound->simultaneousPlayCount -= 1;
}

void SoundManager::PlayMusic(Sound& sound, bool loop) {
    AudioSource* source = musicSource.Get();
    if (!source) return;
    source->clip = sound.clip;
    source->loop = loop;
    if (sound.clip) source->Play();
}

void SoundManager::StopMusic() {
    if (AudioSource* source = musicSource.Get()) source->Stop();
}

void SoundManager::PauseMusic() {
    if (AudioSource* source = musicSource.Get()) source->Pause();
}

void SoundManager::ResumeMusic() {
    if (AudioSource* source = musicSource.Get()) source->UnPause();
}

bool SoundManager::IsMusicPlaying() const {
    const AudioSource* source = musicSource.Get();
    return source && source->isActiveAndEnabled() && source->isPlaying();
}

void SoundManager::SetMute(bool mute) {
    if (AudioSource* source = effectSource.Get()) source->mute = mute;
    if (AudioSource* source = musicSource.Get()) source->mute = mute;
}

void SoundManager::SetSoundState(int32_t state) {
    soundState = state;
    // The stored value must be read before it is overwritten, or no change would be seen.
    const bool changed = PlayerPrefs::GetInt(kSoundPref, kSoundAllOn) != state;
    PlayerPrefs::SetInt(kSoundPref, state);
    // A setting reaches the disk when it changes: a run that ends without its normal exit keeps it.
    if (changed) PlayerPrefs::Save();
    // Listeners run before the sources are muted or unmuted, but soundState already holds the new
    // value.
    if (!SoundSwitched.empty()) SoundSwitched.Invoke(state == kSoundAllOff);
    SetMute(state == kSoundAllOff);
}

int32_t SoundManager::NextSoundState(int32_t state, int32_t mode) {
    switch (state) {
        case kSoundAllOn:
            // Without music the music-off step would change nothing the player hears, so the cycle
            // goes straight to all off.
            return mode < 1 ? kSoundAllOff : kSoundMusicOff;
        case kSoundMusicOff:
            return kSoundAllOff;
        // Covers all off and also any unknown value, which therefore leads back to all on.
        default:
            return kSoundAllOn;
    }
}

std::string SoundManager::SoundStateIconPath(int32_t state) {
    const char* icon = state == kSoundMusicOff ? "MusicOff" : state == kSoundAllOff ? "SoundOff" : "SoundOn";
    return std::string("Qent/Images/Btn/Btn_") + icon;
}

int32_t SoundManager::CycleSoundState() {
    const int32_t next = NextSoundState(soundState, musicMode);
    if (soundState == kSoundAllOn && musicMode >= 1) {
        // Leaving all on ends the music under both music modes, since the next state is music off.
        StopMusic();
    } else if (soundState != kSoundAllOn && soundState != kSoundMusicOff && musicMode > 0) {
        // Coming back from all off starts the menu music from its beginning, whatever played
        // before. The sources are still muted here; SetSoundState below lifts that.
        StopMusic();
        PlayMusic(menuMusic, true);
    }
    SetSoundState(next);
    // Has to follow SetSoundState, because PlaySound tests the new state: going from all off to
    // all on clicks, going to all off stays silent.
    if (next != kSoundAllOff) PlaySound(clickSound, false, true, 1.0f);
    return next;
}

void SoundManager::MusicForPanels() {
    // Music that is already playing goes on without a restart, whichever track it is.
    if (!MusicAllowed() || IsMusicPlaying()) return;
    StopMusic();
    PlayMusic(menuMusic, true);
}

void SoundManager::MusicForAttemptStart() {
    if (!MusicAllowed()) return;
    // Mode 1 has one track for everything, so it runs on into the attempt; mode 2 starts the game
    // track anew each time.
    if (musicMode == 1) {
        MusicForPanels();
    } else {
        StopMusic();
        PlayMusic(gameMusic, true);
    }
}

void SoundManager::MusicForContinueOffer() {
    // Paused and not stopped, so that MusicForResumedPlay can go on from the same place.
    if (musicMode == 2) PauseMusic();
}

void SoundManager::MusicForAttemptEnd() {
    if (musicMode == 2) StopMusic();
}

void SoundManager::MusicForResumedPlay() {
    if (MusicAllowed()) ResumeMusic();
}

}  // namespace QentGame

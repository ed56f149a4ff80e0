#pragma once
// The one place that plays audio: effects as overlapping one-shots on the first audio source, looping
// music on the second, and the player's three-state sound setting ("Sound": 0 all on, -1 music off,
// 1 all off). Lives for the whole run.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Qent {
class AudioClip;
class AudioSource;
}  // namespace Qent

namespace QentGame {

class SoundManager : public Qent::Component {
public:
    struct Sound {
        std::shared_ptr<Qent::AudioClip> clip;
        int32_t simultaneousPlayCount = 0;
    };

    static inline Qent::Ref<SoundManager> Instance{nullptr};
    // Raised by SetSoundState with true when everything is now off.
    static inline Qent::Event<bool> SoundSwitched;

    static constexpr int32_t kSoundAllOn = 0;
    static constexpr int32_t kSoundMusicOff = -1;
    static constexpr int32_t kSoundAllOff = 1;

    int32_t maxSimultaneousPlays = 12;

    // Scene settings: the sound table.
    Sound clickSound;
    Sound altClickSound;
    Sound scoreSound;
    Sound fullSound;
    Sound winSound;
    Sound overfillSound;
    Sound loseSound;
    Sound menuMusic;
    Sound gameMusic;

    // Scene setting, never changed while playing: 0 no music, 1 menuMusic everywhere, 2 gameMusic
    // during play.
    int32_t musicMode = 1;
    void SetMusicMode(int32_t mode) { musicMode = mode; }

    int32_t soundState = kSoundAllOn;
    Qent::Ref<Qent::AudioSource> effectSource;
    Qent::Ref<Qent::AudioSource> musicSource;

    // Plays the sound once unless everything is off. The play runs as a routine of this manager and
    // counts as running for 0.7 of the clip's length. A sound without a clip plays nothing.
    void PlaySound(Sound& sound, bool ignoreLimit, bool splitVolume, float volume);
    // The call every game effect makes: limit respected, split volume, volume 1.
    void PlayEffect(Sound& sound) { PlaySound(sound, false, true, 1.0f); }

    // Does not look at soundState; callers follow the music rules (or use the helpers below).
    void PlayMusic(Sound& sound, bool loop);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    bool IsMusicPlaying() const;

    void SetMute(bool mute);
    void SetSoundState(int32_t state);

    // The sound button: moves to the next state (stopping or starting the music as the setting
    // requires), saves it and clicks when sound is still on. Returns the new state.
    int32_t CycleSoundState();
    // Next state of the cycle 0 -> (-1 with music, else 1) -> 1 -> 0.
    static int32_t NextSoundState(int32_t state, int32_t musicMode);
    // The button icon of a state: "Qent/Images/Btn/Btn_SoundOn", "..._MusicOff", "..._SoundOff".
    static std::string SoundStateIconPath(int32_t state);

    // Music rules of the game's moments, so every caller follows them the same way.
    bool MusicAllowed() const { return soundState == kSoundAllOn && musicMode > 0; }
    void MusicForPanels();         // entering a panel state other than the continue offer
    void MusicForAttemptStart();   // a level attempt starts (one or two players)
    void MusicForContinueOffer();  // the attempt ended and a continue offer follows
    void MusicForAttemptEnd();     // the attempt ended otherwise, or the continue offer is left
    void MusicForResumedPlay();    // play resumes after a rewarded continue

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Qent::Routine PlayRoutine(Sound* sound, bool ignoreLimit, bool splitVolume, float volume);
    bool duplicate_ = false;
};

}  // namespace QentGame

#pragma once
// Plays clips. The source keeps the play state itself, advanced once a frame by the engine (unscaled
// time, times pitch): a play ends once the clip's length has passed unless it loops, and each one-shot is
// tracked on its own until its clip's length has passed. The mixer only renders what the source says.
//
// Settings are public fields; changes to loop, volume, mute and pitch reach the mixer at the next frame.
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"

namespace Qent {

class Engine;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // clamped to 0..1 when used
    bool mute = false;
    float pitch = 1.0f;  // speed factor; values at or below 0 hold the play where it is
    // Start playing clip when the component is enabled.
    bool playOnAwake = false;

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float elapsed = 0.0f;
        VoiceId voice = 0;
    };

    ~AudioSource() override;

    // Starts clip from the beginning (restarting a running play). Nothing without a clip; on a disabled
    // source or an inactive object it only logs a warning.
    void Play();
    // Ends the play and every one-shot.
    void Stop();
    // Holds the play and the one-shots where they are; UnPause (or Resume) carries on from there.
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    // Plays a clip once beside whatever else this source plays, at volume * volumeScale. One-shots do not
    // loop and are not affected by Play or the clip field.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

    // True while the play or a one-shot sounds (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the play of clip.
    float time() const { return elapsed_; }
    void SetTime(float seconds);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Moves every source on by dt seconds (the engine's per-frame hook calls it).
    static void AdvanceAll(float dt);
    // Hangs AdvanceAll on the engine's input phase.
    static void Install(Engine& engine);
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale) const;
    void SyncSettings();
    void StopAll();

    bool playing_ = false;
    bool paused_ = false;
    float elapsed_ = 0.0f;
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> playingClip_;
    std::vector<OneShot> oneShots_;
    // What the mixer was last told, so field changes are sent once.
    float sentVolume_ = -1.0f;
    bool sentLoop_ = false;
    // Listed while it sounds, so the frame moves on only the sources that play.
    LiveList<AudioSource>::Place listed_;
};

}  // namespace Qent

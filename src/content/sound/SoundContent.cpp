/*
 * Puts the synthesised clips into the resource registry and builds a sound manager whose table
 * points at them. The clips are found by path, so registration must come before the table is
 * filled; AddSoundManager keeps that order, while a direct caller of AssignGameSounds has to see
 * to it.
 */
#include "content/sound/SoundContent.h"

#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace QentGame {

using namespace Qent;

namespace {

std::shared_ptr<AudioClip> Clip(GameSound sound) {
    return Resources::Load<AudioClip>(std::string(GameSoundPath(sound)));
}

}  // namespace

void RegisterGameSounds() {
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        const std::string path(GameSoundPath(sound));
        // Checked before synthesising, so a repeated call costs only lookups and keeps the clips
        // already in use.
        if (Resources::Load<AudioClip>(path)) continue;
        // The clip is named after the last path segment: "Qent/Audio/Click" gives "Click".
        const std::string name = path.substr(path.rfind('/') + 1);
        Resources::Add<AudioClip>(path, AudioClip::FromSamples(name, SynthesizeGameSound(sound), 1, 44100));
    }
}

void AssignGameSounds(SoundManager& m) {
    m.clickSound.clip = Clip(GameSound::Click);
    m.altClickSound.clip = Clip(GameSound::AltClick);
    m.scoreSound.clip = Clip(GameSound::Score);
    m.fullSound.clip = Clip(GameSound::Full);
    m.winSound.clip = Clip(GameSound::Win);
    m.overfillSound.clip = Clip(GameSound::Overfill);
    m.loseSound.clip = Clip(GameSound::Lose);
    m.menuMusic.clip = Clip(GameSound::MenuMusic);
    m.gameMusic.clip = Clip(GameSound::GameMusic);
}

SoundManager* AddSoundManager(int musicMode, Transform* parent) {
    RegisterGameSounds();
    GameObject* o = GameObject::Create("SoundManager", parent);
    o->AddComponent<AudioSource>();
    o->AddComponent<AudioSource>();
    auto* m = o->AddComponent<SoundManager>();
    m->SetMusicMode(musicMode);
    AssignGameSounds(*m);
    return m;
}

}  // namespace QentGame

#pragma once
// The sound manager as the scenes place it: two audio sources (effects, then music) and the sound
// table filled with the synthesised clips.
#include "shell/SoundManager.h"

namespace Qent {
class Transform;
}

namespace QentGame {

// Music during play gets its own track; the scenes may choose another mode.
inline constexpr int kDefaultMusicMode = 2;

// Adds the sources and the manager to a new "SoundManager" object. Registers the clips first when
// that has not happened yet.
SoundManager* AddSoundManager(int musicMode = kDefaultMusicMode, Qent::Transform* parent = nullptr);

// Fills the sound table of an existing manager from the registered clips.
void AssignGameSounds(SoundManager& manager);

}  // namespace QentGame

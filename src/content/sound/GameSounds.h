#pragma once
// The game's sound clips, synthesised at start-up: seven short effects and two music loops, mono
// float PCM at 44100 Hz. Each has a fixed resource path under "Qent/Audio/".
#include <string_view>
#include <vector>

namespace QentGame {

enum class GameSound { Click, AltClick, Score, Full, Win, Overfill, Lose, MenuMusic, GameMusic };

inline constexpr int kGameSoundCount = 9;

std::string_view GameSoundPath(GameSound sound);

// Deterministic: the same samples on every call and every machine.
std::vector<float> SynthesizeGameSound(GameSound sound);

// Adds every clip to the resource registry under its path (once; later calls keep the first clips).
void RegisterGameSounds();

}  // namespace QentGame

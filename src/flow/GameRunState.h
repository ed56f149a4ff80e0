#pragma once
// What lives across scene loads for the whole run of the game: coins and plays read once, the
// chosen world and level, the advert and sign-in state, the config read from disk. A new run (a
// test, a bot, a benchmark) starts from here; the game itself never calls it mid-run.

namespace QentGame::GameRunState {

// Puts every game class's run-long statics back to how a fresh process starts them.
void ResetAll();

}  // namespace QentGame::GameRunState

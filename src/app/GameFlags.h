#pragma once
// The game program's command line: its options, the table of flags that fills them, and --help.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/FlagTable.h"
#include "content/MatchBot.h"
#include "platform/engine/Application.h"

namespace QentGame {

struct GameOptions {
    bool headless = false;
    int frames = 600;
    float fixedDt = 1.0f / 60.0f;
    bool fixedDtGiven = false;
    std::string dataDir;
    std::string scene = "IntroScene";
    bool autoplay = false;
    std::string screenshot;
    std::string lang;
    Qent::RuntimePlatform platform = Qent::RuntimePlatform::Desktop;
    std::string serviceHost;
    int servicePort = 0;
    std::optional<int> seed;
    bool framesGiven = false;
    bool verbose = false;
    // "surface" or "image": every main scene starts in the AR view in that placement mode.
    std::string ar;
    // Refusals of the simulated tracking package, by name (ARSimulation::FaultNames).
    std::vector<std::string> arFaults;
    // Scale of the simulated tracker's pose noise: 1 as a real tracker, 0 an exact pose.
    float arJitter = 1.0f;
    // Two-player bots (with --autoplay): the match to play, its rounds and this run's own port.
    std::optional<AutoplayMatch> match;
    int rounds = 3;
    int port = 0;
    // Window flags, checked by the desktop backend: --window-size, --screenshot-at, --screenshot-on.
    std::vector<std::pair<std::string, std::string>> windowFlags;
};

std::span<const Flag<GameOptions>> GameFlags();
// The whole --help text: usage, one line per flag, and what the program reads from its surroundings.
std::string GameHelp();

}  // namespace QentGame

#pragma once
// The package's advice on how often the game should draw while AR runs.
namespace Qent {

class ARRenderer {
public:
    // Hints: 0 none; others are accepted and give the same rate in the simulation.
    static int GetRecommendedFps(int hint = 0);
};

}  // namespace Qent

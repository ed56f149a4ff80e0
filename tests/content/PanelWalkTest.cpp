// A walk over the main scene's panels: from each starting situation (between rounds, during a round,
// at the result, at the continue offer, during a two-player round) every button a finger can press is
// pressed, and from what it opens every button again, a few levels deep. Every screen reached must
// leave a pressable way on (or be on its way to one by itself), and no tap on the interface may start
// a pour. The paths tried are printed at the end.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "content/PanelWalk.h"

namespace QentGame::Testing {
namespace {

TEST_F(PanelWalk, EveryPanelPathLeadsOnAndNoTapOnThemPours) {
    const std::vector<Start> starts = {
        {"between rounds", [](PanelWalk& w) { w.Ready(); }},
        {"during a round", [](PanelWalk& w) { w.Round(); }},
        {"during a round past the free hints", [](PanelWalk& w) { w.PaidHintRound(); }},
        {"at the result", [](PanelWalk& w) { w.Result(); }},
        {"at the continue offer", [](PanelWalk& w) { w.Offer(); }},
        {"during a two-player round", [](PanelWalk& w) { w.TwoPlayerRound(); }},
    };
    Walk(starts, 3, [&](const Start& start, const std::vector<std::string>& path, const std::string& here) {
        EXPECT_TRUE(WayOn()) << start.name << ": " << Describe(path) << " ends on a screen without a way on ("
                             << here << ")";
    });
    std::cout << "Panel paths tried (" << tried.size() << "):\n";
    for (const std::string& line : tried) std::cout << "  " << line << "\n";
}

}  // namespace
}  // namespace QentGame::Testing

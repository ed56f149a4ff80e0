// The layout check (support/LayoutCheck.h) on every screen a finger reaches: the panel walk's starts in
// every scene, single and two-player, in the normal view and in AR, each at the three window shapes.
// Every screen is left to settle (fades, pop-ins and the background's colour change end) before it is
// looked at.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "content/PanelWalk.h"
#include "support/LayoutCheck.h"

namespace QentGame::Testing {
namespace {

// One test case's share of the walk. Splitting the starts into groups gives each group its own
// test per window shape, so a failure names the group and one group can be run alone with a test
// filter.
struct StartGroup {
    // Ends up in the test's name, so it may hold only letters, digits and underscores, and no two
    // groups may share one.
    const char* name;
    // Each start pairs a label, printed when a check fails, with the function that brings the walk
    // to its first screen.
    std::vector<PanelWalk::Start> starts;
};

// The table lives inside a function so that it is built on first use, whichever of the parameter
// range, the case names or the test body asks first.
const std::vector<StartGroup>& Groups() {
    static const std::vector<StartGroup> groups = {
        {"MainScene",
         {{"between rounds", [](PanelWalk& w) { w.Ready(); }},
          {"during a round", [](PanelWalk& w) { w.Round(); }},
          {"during a round past the free hints", [](PanelWalk& w) { w.PaidHintRound(); }},
          {"at the result", [](PanelWalk& w) { w.Result(); }},
          {"at the continue offer", [](PanelWalk& w) { w.Offer(); }}}},
        {"TwoPlayer", {{"during a two-player round", [](PanelWalk& w) { w.TwoPlayerRound(); }}}},
        {"AR",
         {{"in the AR view", [](PanelWalk& w) { w.ARView(); }},
          {"during an AR round", [](PanelWalk& w) { w.ARRound(); }}}},
        {"OtherScenes",
         {{"home screen", [](PanelWalk& w) { w.Scene("IntroScene"); }},
          {"level scene", [](PanelWalk& w) { w.Scene("LevelScene"); }},
          {"stick scene", [](PanelWalk& w) { w.Scene("StickScene"); }},
          {"store", [](PanelWalk& w) { w.Scene("StoreScene"); }},
          {"about", [](PanelWalk& w) { w.Scene("1-About"); }}}},
        // Longer words, other scripts, and a saved language that the language list opens at.
        {"Languages",
         {{"between rounds in Japanese", [](PanelWalk& w) { PanelWalk::Speaking("JP"), w.Ready(); }},
          {"between rounds in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Ready(); }},
          {"at the result in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Result(); }},
          {"home screen in Japanese", [](PanelWalk& w) { PanelWalk::Speaking("JP"), w.Scene("IntroScene"); }},
          {"home screen in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Scene("IntroScene"); }},
          {"stick scene in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Scene("StickScene"); }},
          {"store in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Scene("StoreScene"); }},
          {"level scene in Russian", [](PanelWalk& w) { PanelWalk::Speaking("RU"), w.Scene("LevelScene"); }},
          {"store in Japanese", [](PanelWalk& w) { PanelWalk::Speaking("JP"), w.Scene("StoreScene"); }}}},
    };
    return groups;
}

// The tuple holds the window shape's index first and the group's index second; the test body and
// CaseName both read it in that order.
class LayoutWalk : public PanelWalk, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LayoutWalk, EveryScreenIsReadableAndKeepsToItsPlace) {
    const WindowShape& shape = kWindowShapes[std::get<0>(GetParam())];
    const StartGroup& group = Groups()[static_cast<size_t>(std::get<1>(GetParam()))];
    // Set before Walk starts, since the hook has to be in place when the walk brings up its
    // scenes.
    beforeScenes = [&] { UseWindowShape(shape); };
    int screens = 0;
    Walk(group.starts, 3, [&](const Start& start, const std::vector<std::string>& path, const std::string&) {
        // At the fixture's 60 frames a second this is 192 frames.
        Frames(Seconds(3.2f));
        ++screens;
        // An empty description means no findings. EXPECT lets the walk go on after a bad screen,
        // so one run reports them all.
        EXPECT_EQ(LayoutCheck::Describe(LayoutCheck::Run()), "")
            << shape.name << ", " << start.name << ": " << Describe(path);
    });
    // The count is only printed, so a walk that reaches fewer screens shows up here without
    // failing.
    std::cout << shape.name << " " << group.name << ": " << screens << " screens looked at\n";
}

// For example, group index 1 gives a name ending in "_TwoPlayer".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    std::string shape = kWindowShapes[std::get<0>(info.param)].name;
    return "Window" + shape.replace(shape.find('x'), 1, "x") + "_" +
           Groups()[static_cast<size_t>(std::get<1>(info.param))].name;
}

// Range leaves out its end: shapes 0 to 2 with five groups make 15 cases. A new group joins by
// itself, but a new shape needs the 3 raised.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutWalk,
                         ::testing::Combine(::testing::Range(0, 3),
                                            ::testing::Range(0, static_cast<int>(Groups().size()))),
                         CaseName);

}  // namespace
}  // namespace QentGame::Testing

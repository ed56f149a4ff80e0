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

struct StartGroup {
    const char* name;
    std::vector<PanelWalk::Start> starts;
};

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

// Problems other developers are mending at the same time, each with the issue that mends it. A problem
// line is known when it is seen where the entry says (in a group of starts, on a screen whose "start:
// path" holds `where`) and names the entry's elements. Known problems are reported, not failed; an entry
// that is seen nowhere in its group fails the test, so the list shrinks as the fixes land.
struct KnownFailure {
    const char* groups;  // the start groups it shows in
    const char* where;   // part of "start: path"; empty for every screen
    const char* first;   // parts of the problem line; empty for any
    const char* second;
    const char* issue;
};

const KnownFailure kKnownFailures[] = {
    {"AR", "OptionsButton > MenuButton", "", "",
     "issue 21 fault 5: in the AR view, Menu opens the ready panel over the AR controls, which stay shown"},
};

bool Holds(const std::string& text, const char* part) {
    return !*part || text.find(part) != std::string::npos;
}

bool InGroup(const KnownFailure& f, const std::string& group) {
    return (" " + std::string(f.groups) + " ").find(" " + group + " ") != std::string::npos;
}

// The problems no known failure explains, one a line; `seen` marks the known ones met.
std::string Unexplained(const std::vector<LayoutProblem>& problems, const std::string& group,
                        const std::string& where, std::vector<bool>& seen, std::string& known) {
    std::string left;
    for (const LayoutProblem& p : problems) {
        const std::string line = LayoutCheck::Describe({p});
        bool explained = false;
        for (size_t k = 0; k < std::size(kKnownFailures) && !explained; ++k) {
            const KnownFailure& f = kKnownFailures[k];
            if (!InGroup(f, group) || !Holds(where, f.where)) continue;
            if (!Holds(line, f.first) || !Holds(line, f.second)) continue;
            explained = seen[k] = true;
            known += "known, " + std::string(f.issue) + ": " + where + ": " + line;
        }
        if (!explained) left += line;
    }
    return left;
}

class LayoutWalk : public PanelWalk, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LayoutWalk, EveryScreenIsReadableAndKeepsToItsPlace) {
    const WindowShape& shape = kWindowShapes[std::get<0>(GetParam())];
    const StartGroup& group = Groups()[static_cast<size_t>(std::get<1>(GetParam()))];
    beforeScenes = [&] { UseWindowShape(shape); };
    int screens = 0;
    std::vector<bool> seen(std::size(kKnownFailures), false);
    std::string known;
    Walk(group.starts, 3, [&](const Start& start, const std::vector<std::string>& path, const std::string&) {
        Frames(Seconds(3.2f));
        ++screens;
        const std::string where = std::string(start.name) + ": " + Describe(path);
        EXPECT_EQ(Unexplained(LayoutCheck::Run(), group.name, where, seen, known), "")
            << shape.name << ", " << where;
    });
    std::cout << shape.name << " " << group.name << ": " << screens << " screens looked at\n" << known;
    for (size_t k = 0; k < seen.size(); ++k) {
        if (!InGroup(kKnownFailures[k], group.name)) continue;
        EXPECT_TRUE(seen[k]) << "no longer seen: take it off the known failures (" << kKnownFailures[k].issue
                             << ")";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    std::string shape = kWindowShapes[std::get<0>(info.param)].name;
    return "Window" + shape.replace(shape.find('x'), 1, "x") + "_" +
           Groups()[static_cast<size_t>(std::get<1>(info.param))].name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutWalk,
                         ::testing::Combine(::testing::Range(0, 3),
                                            ::testing::Range(0, static_cast<int>(Groups().size()))),
                         CaseName);

}  // namespace
}  // namespace QentGame::Testing

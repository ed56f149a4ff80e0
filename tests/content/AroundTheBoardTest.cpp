// What a player sees around the board, played through the real main scene with the pointer: the
// ready screen after a round given up, the next level's mission card and how it leaves, the options
// over a round that ends behind them, the home-screen flyer, the board's glyph counters and the
// sound setting on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content/MainSceneFixture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "shell/BriskPrefabFont.h"
#include "shell/BriskPrefabFontChar.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;

class AroundTheBoard : public MainSceneTest {
protected:
    int LiveChildren(Qent::GameObject* go) const {
        int n = 0;
        Qent::Transform* t = go->transform();
        for (int i = 0; i < t->childCount(); ++i)
            n += Qent::IsDestroyed(t->GetChild(i)->gameObject()) ? 0 : 1;
        return n;
    }

    static bool Drawn(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && !go->GetComponentsInChildren<Qent::MeshRenderer>(false).empty();
    }

    // The ready screen as before any round: no ball, marker or stream, no counters, all three pour
    // lights on, the stick at rest, no card or overlay.
    void ExpectBareReadyScreen(const Qent::Quaternion& stickAtRest) {
        EXPECT_EQ(Shown(), (std::vector<int>{1}));
        EXPECT_EQ(LiveChildren(play->playRoot.Get()), 0) << "the round's objects stay on the board";
        EXPECT_FALSE(play->countFont->gameObject()->activeInHierarchy()) << "the ball count stays";
        EXPECT_FALSE(play->percentFont->gameObject()->activeInHierarchy()) << "the fill stays";
        for (const auto& light : play->pourIndicators) EXPECT_TRUE(light->activeSelf());
        EXPECT_LT(Qent::Quaternion::Angle(play->stick->localRotation(), stickAtRest), 0.01f);
        EXPECT_FALSE(play->missionOverlay->activeInHierarchy());
        EXPECT_FALSE(play->missionCard->gameObject()->activeInHierarchy());
    }

    std::string PrefsOnDisk() const {
        std::ifstream in(dataDir + "/prefs.tsv", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Options, then "Menu", wherever the round stands (and "Back" from its result): the ready screen
// shows nothing of the round, and nothing the round still had running comes back over it.
TEST_F(AroundTheBoard, TheReadyScreenAfterMenuShowsNothingOfTheRound) {
    EnterMainScene();
    const Qent::Quaternion stickAtRest = play->stick->localRotation();
    struct Moment {
        const char* name;
        std::function<void()> reach;
        const char* leave;
    };
    const Moment moments[] = {
        {"the ball waits for a pour", [] {}, "MenuButton"},
        {"a stream on its way", [&] { HoldOnBoard(FramesFor(20.0f)); }, "MenuButton"},
        {"a scored ball lifting to the shelf",
         [&] {
             PourByHand(play->targetPercent + (100.0f - play->targetPercent) * 0.5f);
             ASSERT_TRUE(RunUntil([&] { return ScoreManager::Instance->Score() == 1; }, 300));
         },
         "MenuButton"},
        {"the result of a lost round",
         [&] {
             LoseBallByHand();
             ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(8)));
             Frames(Seconds(0.5f));
         },
         "BackButton"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        StartRoundByHand();
        m.reach();
        if (std::string(m.leave) == "MenuButton") {
            ASSERT_TRUE(Click("OptionsButton"));
            Frames(Seconds(0.6f));
        }
        ASSERT_TRUE(Click(m.leave));
        Frames(Seconds(7.0f));  // longer than anything a round waits for
        ExpectBareReadyScreen(stickAtRest);
        ASSERT_TRUE(Pressable(GameObject::Find("PlayButton")->GetComponent<Qent::Button>()));
    }
}

// Behind the next level's card the board shows nothing of the last ball of the level just won (its
// fill, its used pours); the first ball of the new level shows its own fill.
TEST_F(AroundTheBoard, TheNextLevelsMissionCardHasNoFillOfTheLastLevelBehindIt) {
    EnterMainScene();
    StartRoundByHand();
    for (int ball = 0; ball < 5; ++ball) ScoreBallByHand();
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult && flow->startEnabled > 0; }, Seconds(4)));
    ASSERT_TRUE(Click("NextButton"));
    ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf(); }, 60));
    EXPECT_EQ(play->missionLevelText->text, "00-02");
    EXPECT_EQ(play->percentFont->builtText(), "") << "the card shows the last level's fill behind it";
    for (const auto& light : play->pourIndicators)
        EXPECT_TRUE(light->activeSelf()) << "a used pour of the last level";
    TapAt(BoardPoint());
    ASSERT_TRUE(RunUntil([&] { return play->pourState == 0; }, 120));
    EXPECT_EQ(play->percentFont->builtText(), "00.00%");
}

// A tap sends the card off to the side over half a second; the shade under it goes at once.
TEST_F(AroundTheBoard, TheMissionCardSlidesOut) {
    EnterMainScene();
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf(); }, 60));
    Qent::RectTransform* card = play->missionCard.Get();
    EXPECT_EQ(card->anchoredPosition().x, 0.0f);
    TapAt(BoardPoint());
    EXPECT_FALSE(play->missionOverlay->activeSelf());
    Frames(Seconds(0.2f));
    EXPECT_TRUE(card->gameObject()->activeInHierarchy()) << "the card vanished instead of sliding out";
    EXPECT_GT(card->anchoredPosition().x, 0.0f);
    EXPECT_LT(card->anchoredPosition().x, GlobalGameHelper::referenceWidth);
    Frames(Seconds(0.5f));
    EXPECT_FALSE(card->gameObject()->activeInHierarchy());
}

// Options opened while the last stream is still on its way: the round ends behind them and its
// overlay comes, but the options stay on top and usable.
TEST_F(AroundTheBoard, TheOptionsStayOverTheOverlayOfARoundThatEndsBehindThem) {
    EnterMainScene();
    StartRoundByHand();
    PourByHand(1.0f);
    PourByHand(1.0f);
    HoldOnBoard(1);
    ASSERT_TRUE(Click("OptionsButton"));
    ASSERT_TRUE(RunUntil([&] { return play->missionOverlay->activeSelf(); }, Seconds(3)));
    ASSERT_TRUE(flow->PanelShown(Panel::kOptions));
    for (const char* name : {"MenuButton", "RetryButton", "SoundButton"}) {
        EXPECT_TRUE(Pressable(GameObject::Find(name)->GetComponent<Qent::Button>()))
            << name << " under the overlay";
    }
}

// The flyer is scenery of the home screen: it shows with the ready panel and never over a round,
// its counters or its result.
TEST_F(AroundTheBoard, TheFlyerShowsOnlyOnTheHomeScreen) {
    EnterMainScene();
    EXPECT_TRUE(Drawn("HomeFlyer"));
    StartRoundByHand();
    EXPECT_FALSE(Drawn("HomeFlyer")) << "during the round";
    LoseBallByHand();
    ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(8)));
    EXPECT_FALSE(Drawn("HomeFlyer")) << "over the result";
    Frames(Seconds(0.5f));
    ASSERT_TRUE(Click("BackButton"));
    Frames(2);
    EXPECT_TRUE(Drawn("HomeFlyer"));
}

// The board's counters leave the same room between every two neighbouring digits: no gap after a
// "1" ("92.7 1%").
TEST_F(AroundTheBoard, NeighbouringDigitsOfTheCountersStandEquallyClose) {
    EnterMainScene();
    BriskPrefabFont* font = play->percentFont.Get();
    font->gameObject()->SetActive(true);
    const auto drawn = [](BriskPrefabFontChar* g) {
        const Qent::Bounds box = g->GetComponent<Qent::MeshFilter>()->sharedMesh->bounds();
        const float x = g->transform()->localPosition().x;
        return std::pair{x + box.min().x, x + box.max().x};
    };
    font->SetText("1", true);
    ASSERT_EQ(font->glyphs().size(), 1u);
    const auto one = drawn(font->glyphs()[0].Get());
    const float stroke = one.second - one.first;  // a "1" is one upright stroke
    for (const char* text : {"92.71%", "11.11%", "10/5", "71", "0123456789"}) {
        SCOPED_TRACE(text);
        font->SetText(text, true);
        const auto& glyphs = font->glyphs();
        ASSERT_EQ(glyphs.size(), std::string(text).size());
        for (size_t i = 0; i + 1 < glyphs.size(); ++i) {
            const char a = text[i], b = text[i + 1];
            if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b)))
                continue;
            const float gap = drawn(glyphs[i + 1].Get()).first - drawn(glyphs[i].Get()).second;
            // Digits whose facing side is a horizontal stroke end half a stroke short of their room.
            EXPECT_GE(gap, font->spacing - 1e-4f) << a << b;
            EXPECT_LE(gap, font->spacing + stroke + 1e-4f) << a << b;
        }
    }
}

// The sound button's new setting is on disk at once: a run killed right after the press keeps it.
TEST_F(AroundTheBoard, TheSoundSettingIsOnDiskRightAfterThePress) {
    EnterMainScene();
    ASSERT_TRUE(Click("ReadyOptionsButton"));
    Frames(Seconds(0.6f));
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(Click("SoundButton"));
        const int state = SoundManager::Instance->soundState;
        EXPECT_NE(PrefsOnDisk().find("Sound\ti\t" + std::to_string(state) + "\n"), std::string::npos)
            << "press " << press << ": " << PrefsOnDisk();
    }
}

}  // namespace
}  // namespace QentGame::Testing

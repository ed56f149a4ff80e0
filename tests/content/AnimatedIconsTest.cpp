// The icons whose art has states, the hint icon of a round and the two-player button's picture, show
// them one after another: every tap on the screen moves each on to its next state, round and round,
// and in a moving state the icon moves, then stands where it was laid out again at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "platform/render/Animator.h"
#include "shell/IconController.h"

namespace QentGame::Testing {
namespace {

using Qent::Vector3;

class AnimatedIcons : public MainSceneTest {
protected:
    static Qent::GameObject* IconOf(const char* button) {
        Qent::GameObject* b = Qent::GameObject::Find(button);
        Qent::Transform* icon = b ? b->transform()->Find("Image") : nullptr;
        return icon ? icon->gameObject() : nullptr;
    }

    // How far the icon strays from its laid-out pose over a second: turned, grown or moved.
    float Wander(Qent::GameObject* icon) {
        const Qent::Transform* t = icon->transform();
        const Qent::Quaternion rotation = t->localRotation();
        const Vector3 scale = t->localScale(), position = t->localPosition();
        float most = 0.0f;
        for (int i = 0; i < Seconds(1); ++i) {
            Frames(1);
            most = std::max({most, Qent::Quaternion::Angle(rotation, t->localRotation()),
                             (t->localScale() - scale).magnitude() * 100.0f,
                             (t->localPosition() - position).magnitude()});
        }
        return most;
    }

    // The states shown after each of `taps` taps, each tap made by `tap`.
    std::vector<std::string> StatesAfterTaps(Qent::GameObject* icon, int taps,
                                             const std::function<void()>& tap) {
        std::vector<std::string> shown;
        for (int i = 0; i < taps; ++i) {
            tap();
            shown.push_back(icon->GetComponent<Qent::Animator>()->currentStateName());
            EXPECT_EQ(Wander(icon) > 1.0f, shown.back() != "Rest") << shown.back();
        }
        return shown;
    }
};

TEST_F(AnimatedIcons, EveryTapShowsTheNextStateOfTheHintAndTwoPlayerIcons) {
    EnterMainScene();
    Qent::GameObject* two = IconOf("TwoPlayersButton");
    ASSERT_NE(two, nullptr);
    auto* cycler = two->GetComponent<IconController>();
    ASSERT_NE(cycler, nullptr) << "the two-player picture does not cycle";
    ASSERT_GE(cycler->stateNames.size(), 3u);
    for (const std::string& name : cycler->stateNames)
        EXPECT_TRUE(two->GetComponent<Qent::Animator>()->HasState(name));
    // Taps beside every button, on the title of the ready screen.
    Qent::Vector2 title;
    ASSERT_TRUE(CentreOf(flow->panels[1]->transform()->Find("Title")->gameObject(), title));
    const std::vector<std::string> expected = {cycler->stateNames[0], cycler->stateNames[1],
                                               cycler->stateNames[2], cycler->stateNames[0]};
    EXPECT_EQ(StatesAfterTaps(two, 4, [&] { TapAt(title); }), expected);

    // In a round, every pour is a tap too.
    StartRoundByHand();
    Qent::GameObject* hint = IconOf("HintButton");
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->GetComponent<IconController>(), nullptr) << "the hint icon does not cycle";
    // The tap that closed the mission card was one already.
    const IconController& hints = *hint->GetComponent<IconController>();
    const size_t n = hints.stateNames.size();
    const size_t at = static_cast<size_t>(hints.stateIndex + 1);
    const std::vector<std::string> poured = StatesAfterTaps(hint, 2, [&] { HoldOnBoard(2); });
    EXPECT_EQ(poured, (std::vector<std::string>{hints.stateNames[at % n], hints.stateNames[(at + 1) % n]}));
}

}  // namespace
}  // namespace QentGame::Testing

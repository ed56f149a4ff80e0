/*
 * Checks the conversion from screen pixels to reference units, the fitting of the main camera to
 * the screen's shape, and the small number helpers beside them. The screen tests set a resolution
 * first and then call static helpers, which keep the measured height in GlobalGameHelper::run.
 * Tests that rely on a component or on pointer input step the engine before reading the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ShellFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "shell/BriskGlobalManager.h"

using namespace QentGame;
using namespace QentGame::Testing;

namespace {

class ScreenMetrics : public ShellTest {
protected:
    // The fitting helpers take no camera argument yet change this one, so it carries the main
    // camera's tag.
    Qent::Camera* MakeMainCamera() {
        Qent::GameObject* go = Qent::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        return go->AddComponent<Qent::Camera>();
    }
};

}  // namespace

TEST_F(ScreenMetrics, ReferenceScreenOfAPortraitPhone) {
    Qent::Screen::SetResolution(1080, 1920);
    MakeMainCamera();
    Qent::GameObject::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
    engine->Step();
    // The reference width is 1024, so the height is 1920 / 1080 * 1024 = 1820.44. The screen's
    // middle (540, 960) becomes (512, 910.22) by the same factor.
    EXPECT_NEAR(GlobalGameHelper::run.referenceHeight, 1820.44f, 0.01f);
    EXPECT_FLOAT_EQ(GlobalGameHelper::ToReferenceUnits(Qent::Vector3(540, 960, 0)).x, 512.0f);
    EXPECT_NEAR(GlobalGameHelper::ToReferenceUnits(Qent::Vector3(540, 960, 0)).y, 910.22f, 0.01f);
    Qent::InputFeed::PointerMove(540, 960);
    // The pointer move is only queued input until a step takes it in.
    engine->Step();
    const Qent::Vector3 pointer = GlobalGameHelper::GetScaledPointerPosition();
    EXPECT_FLOAT_EQ(pointer.x, 512.0f);
    EXPECT_NEAR(pointer.y, 910.22f, 0.01f);
}

TEST_F(ScreenMetrics, TheReferenceHeightFollowsTheScreenShape) {
    const std::vector<std::pair<int, int>> screens = {{1080, 1920}, {1536, 2048}, {720, 1600}, {1920, 1080}};
    for (auto [w, h] : screens) {
        Qent::Screen::SetResolution(w, h);
        GlobalGameHelper::MeasureScreen();  // without a camera: the screen itself
        // The width stays 1024 in landscape too: 1920x1080 gives a height of 576.
        EXPECT_FLOAT_EQ(GlobalGameHelper::run.referenceHeight,
                        static_cast<float>(h) / static_cast<float>(w) * 1024.0f)
            << w << "x" << h;
    }
}

TEST_F(ScreenMetrics, WrapValue) {
    struct Case {
        float value, period;
        int mode;
        float expected;
    };
    // Mode 0 wraps into the period: -30 gives 330. Mode -1 gives the negative counterpart, so 390
    // wraps to 30 and then to -330, while an exact multiple such as 720 stays 0. A period of 0
    // returns the value unchanged, and a negative period gives a result of its own sign: 7 with -3
    // is -2.
    const std::vector<Case> cases = {
        {-30, 360, 0, 330},   {-30, 360, -1, -30}, {-30, 360, 1, 330}, {390, 360, 0, 30},
        {390, 360, -1, -330}, {720, 360, 0, 0},    {720, 360, -1, 0},  {5.5f, 2, 0, 1.5f},
        {-30, 0, 0, -30},     {-30, 0, -1, -30},   {7, -3, 0, -2},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GlobalHelper::WrapValue(c.value, c.period, c.mode), c.expected)
            << c.value << " " << c.period << " " << c.mode;
    }
}

TEST_F(ScreenMetrics, PickDistinctRandom) {
    Qent::Random::InitState(1234);
    for (int round = 0; round < 20; ++round) {
        // Both bounds are inclusive, so five picks from 1 to 5 must be a permutation; sorting
        // removes the random order.
        auto all = GlobalHelper::PickDistinctRandom(1, 5, 5);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
        const auto some = GlobalHelper::PickDistinctRandom(10, 19, 4);
        // A set drops duplicates, so a size of 4 proves the four picks differ.
        EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
        for (int v : some) EXPECT_TRUE(v >= 10 && v <= 19);
    }
    // Asking for more than the pool holds gives the whole pool.
    auto more = GlobalHelper::PickDistinctRandom(3, 6, 9);
    std::sort(more.begin(), more.end());
    EXPECT_EQ(more, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(GlobalHelper::PickDistinctRandom(3, 6, 0).empty());
    // Reversed bounds make an empty pool, not a swapped range.
    EXPECT_TRUE(GlobalHelper::PickDistinctRandom(6, 3, 2).empty());
}

TEST_F(ScreenMetrics, RandomRangeExcept) {
    Qent::Random::InitState(99);
    struct Case {
        int current, max, min;
        std::set<int> allowed;
    };
    // The maximum comes before the minimum, and both can be drawn. A current value above the range
    // excludes the maximum, so 5 with 0 to 2 leaves {0, 1}; one below it excludes nothing. When
    // the range holds a single number, that number is returned even if it is the current one.
    const std::vector<Case> cases = {
        {2, 2, 0, {0, 1}}, {5, 2, 0, {0, 1}}, {-1, 2, 0, {0, 1, 2}}, {0, 3, 0, {1, 2, 3}}, {3, 3, 3, {3}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three allowed values, 300 draws make missing one practically impossible, so
        // the sets can be compared exactly.
        for (int i = 0; i < 300; ++i) seen.insert(GlobalHelper::RandomRangeExcept(c.current, c.max, c.min));
        EXPECT_EQ(seen, c.allowed) << "current " << c.current;
    }
}

TEST_F(ScreenMetrics, CameraFitting) {
    Qent::Camera* cam = MakeMainCamera();
    Qent::Screen::SetResolution(1080, 1440);  // 3:4 keeps the value
    cam->fieldOfView = 40;
    // A value of -1 means the camera's own setting, here 40; the last argument picks field of view
    // when true and orthographic size when false.
    EXPECT_FLOAT_EQ(GlobalGameHelper::BlendCameraForAspect(-1, 50, true), 40.0f);
    EXPECT_FLOAT_EQ(GlobalGameHelper::ScaleCameraForScreen(-1, true), 40.0f);
    // Width / height of 0.75 − 0.28817734 reaches the target.
    Qent::Screen::SetResolution(1000, 2166);
    // The width / height is about 0.4617, close to 0.4618, so nearly the whole way from 40 to 50
    // is covered. The result is also written to the camera.
    cam->fieldOfView = 40;
    EXPECT_NEAR(GlobalGameHelper::BlendCameraForAspect(-1, 50, true), 50.0f, 0.05f);
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 0.05f);
    cam->orthographicSize = 4;
    Qent::Screen::SetResolution(1080, 1920);
    // A value of 0 also reads the camera: size 4 grows to 4 * 1920 * 0.75 / 1080 = 5.33, which
    // keeps the visible width of a 3:4 screen.
    EXPECT_FLOAT_EQ(GlobalGameHelper::ScaleCameraForScreen(0, false), 4.0f * 1920 * 0.75f / 1080);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.0f * 1920 * 0.75f / 1080);
    // A target of -1 means 1.624 times the value.
    Qent::Screen::SetResolution(1000, 2166);
    EXPECT_NEAR(GlobalGameHelper::BlendCameraForAspect(10, -1, true), 16.24f, 0.01f);
}

TEST_F(ScreenMetrics, ResetCameraViewPosesTheCamera) {
    Qent::Camera* cam = MakeMainCamera();
    GlobalGameHelper::ResetCameraView(false);
    EXPECT_EQ(cam->transform()->position(), Qent::Vector3(0, 0, 0));
    GlobalGameHelper::ResetCameraView(true);
    const Qent::Vector3 p = cam->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 12);
    EXPECT_FLOAT_EQ(p.z, 12);
    // The second pass shows that the pose is set, not added: a repeated turn would give 60 degrees
    // around x.
    for (int again = 0; again < 2; ++again) {
        const Qent::Vector3 e = cam->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 30, 1e-3);
        EXPECT_NEAR(e.y, 180, 1e-3);
        EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0, 1e-3);
        GlobalGameHelper::ResetCameraView(true);
    }
}

TEST_F(ScreenMetrics, TheCooldownFallsByTwoPerFrameWithBothManagers) {
    Qent::GameObject::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
    Qent::GameObject::Create("BriskGlobalManager")->AddComponent<BriskGlobalManager>();
    // Lets both managers start before the cooldown is set, so the next step counts as one full
    // frame.
    engine->Step();
    GlobalGameHelper::run.inputCooldown = 5;
    engine->Step();
    EXPECT_EQ(GlobalGameHelper::run.inputCooldown, 3);
    // Each manager takes off 1 per frame, so 3 falls to 1 and then stops at 0. The odd start value
    // is what puts the lower limit to the test.
    engine->Step();
    engine->Step();
    EXPECT_EQ(GlobalGameHelper::run.inputCooldown, 0);  // never below 0
}

TEST_F(ScreenMetrics, UnixSecondsIsTodayInSeconds) {
    const int64_t now = GlobalHelper::UnixSeconds();
    // A clock in milliseconds would be about a thousand times larger and fail the upper bound.
    // That bound is beyond a signed 32-bit integer, hence int64_t.
    EXPECT_GT(now, 1700000000);
    EXPECT_LT(now, 4102444800);  // before 2100
}

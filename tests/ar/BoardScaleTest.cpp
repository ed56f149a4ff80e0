/*
 * Checks how the board's scale reaches the content root and the play, and how a tracked target's
 * pose is smoothed. The first group plays through the real scene: enter AR, look at the desk,
 * confirm the placement, then wait until the scaled camera is attached, because a scale has no
 * effect before that. The second group needs only a bare engine. It writes a pose into the
 * transform as a tracker would, steps one frame and reads back what the component left there.
 */
#include <gtest/gtest.h>

#include "ARSceneFixture.h"
#include "ARUnitFixture.h"
#include "ar/ARScaledCamera.h"
#include "ar/ARTargetShake.h"
#include "platform/engine/Transform.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

class BoardScaleTest : public ARSceneTest {};

TEST_F(BoardScaleTest, AScaleSetBeforePlacementGivesWayToTheModeScale) {
    ARScaledCamera* sc = ar->scaledCamera.Get();
    ASSERT_NE(sc, nullptr);
    sc->scale = 3.0f;
    sc->ApplyScale(2.0f);  // not attached yet: nothing happens
    EXPECT_EQ(ar->contentRoot->localScale(), Vector3::one);
    EXPECT_EQ(sc->appliedScale, 0.0f);
    EnterAndWait();
    LookAtDesk();
    Frames(1);
    ar->ConfirmPlacement();
    ASSERT_TRUE(RunUntil([&] { return sc->attached; }, 10));
    // The 3.0 set before placement is gone: attaching overwrites it with the scale of mode 1.
    EXPECT_EQ(sc->scale, ar->modeScales[1]);
    EXPECT_NEAR(ar->contentRoot->localScale().y, ar->modeScales[1], 1e-6f);
}

TEST_F(BoardScaleTest, ChangingTheScaleLaterReachesTheRootAndThePlayAtTheNextFrame) {
    EnterAndWait();
    LookAtDesk();
    Frames(1);
    ar->ConfirmPlacement();
    ARScaledCamera* sc = ar->scaledCamera.Get();
    ASSERT_TRUE(RunUntil([&] { return sc->attached; }, 10));
    // Only the field is written, with no call to ApplyScale; the component has to notice the
    // difference from appliedScale during its next frame.
    sc->scale = 0.8f;
    Frames(1);
    EXPECT_NEAR(ar->contentRoot->localScale().x, 0.8f, 1e-6f);
    EXPECT_EQ(play->boardScale, 0.8f);
    EXPECT_EQ(sc->appliedScale, 0.8f);
    EXPECT_EQ(sc->camera, ar->arCamera);
    EXPECT_EQ(sc->root, ar->contentRoot);
}

class TargetShakeTest : public ARUnitTest {
protected:
    void SetUp() override {
        shake = GameObject::Create("Target")->AddComponent<ARTargetShake>();
        Frames(1);
    }
    // Moves the target as a tracker would and runs the frame.
    Vector3 TrackTo(const Vector3& p) {
        shake->transform()->SetPosition(p);
        Frames(1);
        return shake->transform()->position();
    }
    ARTargetShake* shake = nullptr;
};

TEST_F(TargetShakeTest, OffTheTargetFollowsTheTrackerButThePoseIsRecorded) {
    EXPECT_EQ(TrackTo({4, 0, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(shake->lastPosition, Vector3(4, 0, 0));
    shake->smoothing = true;  // no jump when switched on
    EXPECT_EQ(TrackTo({4, 0, 0}), Vector3(4, 0, 0));
}

TEST_F(TargetShakeTest, SmoothingMovesTheFactorsShareOfTheWay) {
    struct Case {
        float factor;
        float x;
    };
    // The result is old + factor * (new - old): from 4 to 8, a factor of 0.1 gives 4 + 0.1 * 4 =
    // 4.4, and 1.0 gives no smoothing.
    for (const Case& c : {Case{1.0f, 8.0f}, Case{0.1f, 4.4f}, Case{0.5f, 6.0f}}) {
        // Smoothing is still off here, so this records 4 as the last pose and each case starts
        // from the same place.
        TrackTo({4, 0, 0});
        shake->smoothing = true;
        shake->positionSmoothing = c.factor;
        EXPECT_NEAR(TrackTo({8, 0, 0}).x, c.x, 1e-4f) << c.factor;
        shake->smoothing = false;
    }
}

TEST_F(TargetShakeTest, RotationIsSmoothedToo) {
    shake->transform()->SetRotation(Quaternion::identity);
    Frames(1);
    shake->smoothing = true;
    shake->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    // One frame covers a tenth of the 90 degree turn; the test leaves the rotation factor at its
    // default.
    EXPECT_NEAR(shake->transform()->eulerAngles().y, 9.0f, 1e-2f);
}

}  // namespace
}  // namespace QentGame::Testing

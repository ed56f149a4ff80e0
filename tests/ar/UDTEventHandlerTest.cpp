/*
 * Checks how a handler turns the current camera view into a user-defined target, from AR start
 * through quality reports to the built trackable. Starting AR gives the builder's handler an
 * active data set, a build request needs a good frame, and a later frame delivers the target. The
 * data set then holds just the newest one.
 */
#include "ar/UDTEventHandler.h"

#include <gtest/gtest.h>

#include "ARUnitFixture.h"
#include "platform/ar/ARSimulation.h"
#include "platform/ar/DataSet.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/ar/ObjectTracker.h"
#include "platform/ar/Trackable.h"
#include "platform/ar/TrackerManager.h"
#include "platform/ar/UserDefinedTargetBuilder.h"
#include "platform/core/Log.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

class UDTEventHandlerTest : public ARUnitTest {
protected:
    void SetUp() override {
        // Looks down on the origin from a height of 30. The small z offset keeps the line of sight
        // from being exactly vertical.
        ARSimulation::LookFrom({0, 30, -0.01f}, {0, 0, 0});
        GameObject* go = GameObject::Create("Builder");
        builder = go->AddComponent<UserDefinedTargetBuilder>();
        handler = go->AddComponent<UDTEventHandler>();
        // Builder and handler exist before AR starts, so both are there when the start is
        // announced.
        StartAR();
    }
    UserDefinedTargetBuilder* builder = nullptr;
    UDTEventHandler* handler = nullptr;
};

TEST_F(UDTEventHandlerTest, TheReadyBuilderGetsAnActiveDataSetAndQualityReports) {
    ASSERT_TRUE(handler->targetDataSet);
    EXPECT_TRUE(handler->targetDataSet->active());
    EXPECT_EQ(handler->objectTracker(), TrackerManager::Instance().GetObjectTracker());
    EXPECT_EQ(handler->frameQuality, FrameQuality::High);
    LogCapture log;
    // The view is now level and turned away from the origin, which drops the quality from High to
    // Low within a frame.
    ARSimulation::LookFrom({0, 10, -10}, {0, 10, -30});
    Frames(1);
    EXPECT_EQ(handler->frameQuality, FrameQuality::Low);
    EXPECT_TRUE(log.Contains("Frame quality changed: FRAME_QUALITY_LOW"));
    EXPECT_TRUE(log.Contains("Low camera image quality"));
    handler->BuildNewTarget();
    EXPECT_TRUE(log.Contains("Cannot build new target, due to poor camera image quality"));
    EXPECT_FALSE(builder->buildPending());
}

TEST_F(UDTEventHandlerTest, EveryNewTargetReplacesTheLastAndKeepsScanning) {
    handler->BuildNewTarget();
    Frames(1);
    const auto& trackables = handler->targetDataSet->GetTrackables();
    ASSERT_EQ(trackables.size(), 1u);
    EXPECT_EQ(trackables[0]->name(), "UserTarget-0");
    EXPECT_EQ(trackables[0]->size().x, handler->targetTemplateSize.x);
    EXPECT_TRUE(builder->isScanning());
    EXPECT_TRUE(handler->targetDataSet->active());
    EXPECT_TRUE(trackables[0]->extendedTracking());  // the first target tracks beyond the view
    // Scene objects count from 1 and trackables from 0, so UserDefinedTarget-1 belongs to
    // UserTarget-0.
    GameObject* first = GameObject::Find("UserDefinedTarget-1");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->transform()->Find("TargetContent"), nullptr);
    // The reference turns false once the object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> firstRef(first);

    LogCapture log;
    handler->BuildNewTarget();
    Frames(2);
    ASSERT_EQ(handler->targetDataSet->GetTrackables().size(), 1u);
    EXPECT_EQ(handler->targetDataSet->GetTrackables()[0]->name(), "UserTarget-1");
    EXPECT_TRUE(log.Contains("Destroying oldest trackable in UDT dataset: UserTarget-0"));
    EXPECT_FALSE(firstRef);
    EXPECT_NE(GameObject::Find("UserDefinedTarget-2"), nullptr);
    EXPECT_EQ(handler->targetCounter, 2);
}

// Uses the base fixture directly, because the other one's SetUp would add a builder.
TEST_F(ARUnitTest, WithoutABuilderNothingIsRegisteredOrBuilt) {
    auto* handler = GameObject::Create("Lonely")->AddComponent<UDTEventHandler>();
    StartAR();
    Frames(3);
    EXPECT_FALSE(handler->targetBuilder);
    EXPECT_FALSE(handler->targetDataSet);
    EXPECT_EQ(handler->frameQuality, FrameQuality::None);
    handler->OnNewTargetSource(TrackableSource{"X", 1, 1});  // dropped, no crash
    EXPECT_EQ(handler->targetCounter, 0);
}

}  // namespace
}  // namespace QentGame::Testing

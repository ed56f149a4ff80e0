/*
 * Checks that a target's content is shown or hidden as its tracking status changes. The table
 * calls the handler directly with a previous and a next status, then looks at a renderer, a
 * collider and a canvas below the target and at the log. A further test sends statuses through the
 * trackable behaviour, the route used in a session, and the last one covers an object that has no
 * such behaviour.
 */
#include "ar/DefaultTrackableEventHandler.h"

#include <gtest/gtest.h>

#include "ARUnitFixture.h"
#include "platform/ar/ImageTargetBehaviour.h"
#include "platform/core/Log.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

using S = TrackingStatus;

// One status change and its expected outcome. The visibility follows from the next status; the
// previous one matters for the log, as leaving Tracked for NoPose reports a loss while leaving
// ExtendedTracked does not.
struct Change {
    const char* name;
    S previous, next;
    bool shown;
    const char* logLine;  // nullptr: no found/lost line
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class TrackableChange : public ARUnitTest, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        GameObject* target = GameObject::Create("Target");
        behaviour = target->AddComponent<ImageTargetBehaviour>();
        behaviour->trackableName = "Desk";
        handler = target->AddComponent<DefaultTrackableEventHandler>();
        // The children are hung below the target after the handler was added, so it cannot work
        // from a list gathered at that moment. The canvas sits one level deeper, on an inactive
        // object, to cover depth and inactivity together.
        GameObject* child = GameObject::Create("Child", target->transform());
        renderer = child->AddComponent<MeshRenderer>();
        collider = child->AddComponent<BoxCollider>();
        GameObject* hidden = GameObject::Create("Hidden", child->transform());
        canvas = hidden->AddComponent<Canvas>();
        hidden->SetActive(false);  // inactive descendants are switched too
    }
    void SetAll(bool on) {
        renderer->SetEnabled(on);
        collider->SetEnabled(on);
        canvas->SetEnabled(on);
    }
    ImageTargetBehaviour* behaviour = nullptr;
    DefaultTrackableEventHandler* handler = nullptr;
    MeshRenderer* renderer = nullptr;
    BoxCollider* collider = nullptr;
    Canvas* canvas = nullptr;
};

TEST_P(TrackableChange, ShowsOrHidesEverythingBelowTheTarget) {
    const Change& c = GetParam();
    // Starts from the opposite state, so a handler that does nothing fails in every case.
    SetAll(!c.shown);
    LogCapture log;
    handler->OnTargetStatusChanged(c.previous, c.next);
    EXPECT_EQ(renderer->enabled(), c.shown);
    EXPECT_EQ(collider->enabled(), c.shown);
    EXPECT_EQ(canvas->enabled(), c.shown);
    // Both lines are checked each time, so a case with nullptr demands that neither appears. The
    // null test has to come first, since a std::string must not be built from nullptr.
    EXPECT_EQ(log.Contains("Trackable Desk found"), c.logLine && std::string(c.logLine) == "found");
    EXPECT_EQ(log.Contains("Trackable Desk lost"), c.logLine && std::string(c.logLine) == "lost");
}

INSTANTIATE_TEST_SUITE_P(Statuses, TrackableChange,
                         ::testing::Values(Change{"Detected", S::NoPose, S::Detected, true, "found"},
                                           Change{"Tracked", S::NoPose, S::Tracked, true, "found"},
                                           Change{"Extended", S::Tracked, S::ExtendedTracked, true, "found"},
                                           Change{"StillFound", S::Detected, S::Tracked, true, "found"},
                                           Change{"TrackedToNone", S::Tracked, S::NoPose, false, "lost"},
                                           Change{"ExtendedToNone", S::ExtendedTracked, S::NoPose, false,
                                                  nullptr},
                                           Change{"Limited", S::Tracked, S::Limited, false, nullptr},
                                           Change{"Unknown", S::Tracked, S::Unknown, false, nullptr},
                                           Change{"Undefined", S::Tracked, S::Undefined, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it has no parameter, so GetParam must not be called
// here. No frame is run either, so the handler has to be listening as soon as it is added and
// react within SetStatus.
TEST_F(TrackableChange, ThePackageReachesTheHandlerThroughTheBehaviour) {
    behaviour->SetStatus(S::Tracked);
    EXPECT_TRUE(renderer->enabled());
    behaviour->SetStatus(S::NoPose);
    EXPECT_FALSE(renderer->enabled());
    // Something hung below later keeps its own state until the next change.
    GameObject* late = GameObject::Create("Late", handler->transform());
    auto* lateRenderer = late->AddComponent<MeshRenderer>();
    // The target is hidden at this point, but a new renderer starts enabled and nothing switches
    // it off in between.
    EXPECT_TRUE(lateRenderer->enabled());
    behaviour->SetStatus(S::Tracked);
    EXPECT_TRUE(lateRenderer->enabled());
}

TEST_F(ARUnitTest, AnObjectWithoutATrackableBehaviourNeverChangesItsChildren) {
    GameObject* target = GameObject::Create("Plain");
    target->AddComponent<DefaultTrackableEventHandler>();
    auto* r = GameObject::Create("Child", target->transform())->AddComponent<MeshRenderer>();
    // Disabled first, so that a handler showing its children without a behaviour to listen to
    // would be noticed.
    r->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(r->enabled());
}

}  // namespace
}  // namespace QentGame::Testing

// The home-screen wanderer: straight flight, bounces on every face of its box, the turn that holds
// it still for a quarter to half a second, rests, and a long seeded flight that never leaves the box.
#include "gameplay/GameHomeWander.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/PlatformRuntime.h"

namespace QentGame {
namespace {

using Qent::Vector3;

constexpr float kDt = 0.02f;

class GameHomeWanderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Qent::EngineOptions options;
        options.fixedDt = kDt;
        engine = std::make_unique<Qent::Engine>(options);
        Qent::PlatformRuntime::Install(*engine);  // the turn is a tween
        Qent::Random::InitState(7);
        Qent::GameObject* holder = Qent::GameObject::Create("Holder");
        holder->transform()->SetPosition(Vector3(10, 0, 0));  // the box is in the parent's space
        Qent::GameObject* go = Qent::GameObject::Create("Bird", holder->transform());
        wander = go->AddComponent<GameHomeWander>();
        wander->boundsMin = Vector3(-5, -2, -3);
        wander->boundsMax = Vector3(5, 2, 3);
        wander->wanderSpeed = 2.0f;
        wander->interval = 3.0f;
    }

    // Flying straight at v from p, with no heading change due for a long time.
    void Fly(const Vector3& p, const Vector3& v) {
        wander->transform()->SetLocalPosition(p);
        wander->velocity = v;
        wander->velocityAxes = GameHomeWander::ToAxes(v);
        wander->timer = 100.0f;
        wander->wanderState = GameHomeWander::kMoving;
    }

    Vector3 Local() const { return wander->transform()->localPosition(); }

    // Lets every turn still under way run out, holding still where it is, so the next case starts
    // with no earlier turn to end it early.
    void Settle() {
        Fly(Local(), Vector3::zero);
        for (int i = 0; i < 30; ++i) engine->Step();
    }

    // Frames until the wanderer moves again; -1 when it does not within two seconds.
    int FramesUntilMoving() {
        for (int i = 1; i <= 100; ++i) {
            engine->Step();
            if (wander->wanderState == GameHomeWander::kMoving) return i;
        }
        return -1;
    }

    std::unique_ptr<Qent::Engine> engine;
    GameHomeWander* wander = nullptr;
};

TEST_F(GameHomeWanderTest, TheFirstFramePicksAHeadingAndTurnsTowardIt) {
    engine->Step();
    EXPECT_EQ(wander->wanderState, GameHomeWander::kTurning);
    EXPECT_FLOAT_EQ(wander->timer, 3.0f);
    EXPECT_NEAR(wander->velocity.magnitude(), 2.0f, 1e-4f);
    EXPECT_EQ(wander->minAxes, (GameHomeWander::Axes{-5, -2, -3}));
    EXPECT_EQ(wander->maxAxes, (GameHomeWander::Axes{5, 2, 3}));
}

TEST_F(GameHomeWanderTest, EveryFaceOfTheBoxBouncesTheHeadingBackInside) {
    struct Case {
        const char* face;
        Vector3 from;
        Vector3 velocity;
        Vector3 at;        // where the frame leaves it
        Vector3 bounced;   // its velocity afterwards
    };
    const Case cases[] = {
        {"+x", Vector3(4.99f, 0, 0), Vector3(2, 0, 0), Vector3(5, 0, 0), Vector3(-2, 0, 0)},
        {"-x", Vector3(-4.99f, 1, 0), Vector3(-2, 0, 0), Vector3(-5, 1, 0), Vector3(2, 0, 0)},
        {"+y", Vector3(0, 1.99f, 0), Vector3(0, 2, 0), Vector3(0, 2, 0), Vector3(0, -2, 0)},
        {"-y", Vector3(0, -1.99f, 0), Vector3(0, -2, 0), Vector3(0, -2, 0), Vector3(0, 2, 0)},
        {"+z", Vector3(0, 0, 2.99f), Vector3(0, 0, 2), Vector3(0, 0, 3), Vector3(0, 0, -2)},
        {"-z", Vector3(0, 0, -2.99f), Vector3(0, 0, -2), Vector3(0, 0, -3), Vector3(0, 0, 2)},
        // A corner flips both headings that point out; the one already pointing in stays.
        {"corner", Vector3(4.99f, 1.99f, 0), Vector3(1.2f, 1.2f, -1.1f), Vector3(5, 2, -0.022f),
         Vector3(-1.2f, -1.2f, -1.1f)},
        // Starting outside pulls it onto the nearest face; an inward heading is kept.
        {"outside", Vector3(7, 0, 0), Vector3(-2, 0, 0), Vector3(5, 0, 0), Vector3(-2, 0, 0)},
    };
    engine->Step();  // Start takes the box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Settle();
        Fly(c.from, c.velocity);
        engine->Step();
        EXPECT_NEAR(Local().x, c.at.x, 1e-4f);
        EXPECT_NEAR(Local().y, c.at.y, 1e-4f);
        EXPECT_NEAR(Local().z, c.at.z, 1e-4f);
        EXPECT_NEAR(wander->velocity.x, c.bounced.x, 1e-6f);
        EXPECT_NEAR(wander->velocity.y, c.bounced.y, 1e-6f);
        EXPECT_NEAR(wander->velocity.z, c.bounced.z, 1e-6f);
        EXPECT_EQ(wander->wanderState, GameHomeWander::kTurning);
        // Holds still while it turns toward the new heading.
        const Vector3 held = Local();
        const int frames = FramesUntilMoving();
        EXPECT_GE(frames * kDt, GameHomeWander::kShortestTurn - 1e-4f);
        EXPECT_LE(frames * kDt, GameHomeWander::kLongestTurn + kDt + 1e-4f);
        EXPECT_EQ(Local(), held);
    }
}

TEST_F(GameHomeWanderTest, ATurnFacesTheNewHeading) {
    engine->Step();
    Settle();
    Fly(Vector3(4.99f, 0, 0), Vector3(2, 0, 0));
    engine->Step();
    ASSERT_GT(FramesUntilMoving(), 0);
    // Facing -x in the parent's space (the parent is not turned).
    const Vector3 forward = wander->transform()->forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(GameHomeWanderTest, TheTimerRunningOutPicksANewHeadingEveryInterval) {
    engine->Step();
    Settle();
    Fly(Vector3(0, 0, 0), Vector3(0.01f, 0, 0));  // too slow to reach a face
    wander->timer = 1.0f;
    int frames = 0;
    while (wander->wanderState == GameHomeWander::kMoving && frames < 200) {
        engine->Step();
        ++frames;
    }
    // 1 s counted down in 50 frames (51 when rounding leaves a crumb); the frame after it picks.
    EXPECT_GE(frames, 51);
    EXPECT_LE(frames, 52);
    EXPECT_EQ(wander->wanderState, GameHomeWander::kTurning);
    EXPECT_FLOAT_EQ(wander->timer, 3.0f);
}

TEST_F(GameHomeWanderTest, ARestHoldsStillThenTurnsAndALongRestStopsForGood) {
    engine->Step();
    Settle();
    wander->Rest(0.5f);
    EXPECT_EQ(wander->wanderState, GameHomeWander::kResting);
    const Vector3 held = Local();
    int frames = 0;
    while (wander->wanderState == GameHomeWander::kResting && frames < 200) {
        engine->Step();
        ++frames;
    }
    EXPECT_GE(frames, 25);  // half a second of 0.02 s frames
    EXPECT_LE(frames, 26);
    EXPECT_EQ(wander->wanderState, GameHomeWander::kTurning);
    EXPECT_EQ(Local(), held);

    wander->Rest(GameHomeWander::kRestLimit + 1.0f);
    EXPECT_EQ(wander->wanderState, GameHomeWander::kStopped);
    const Vector3 stopped = Local();
    for (int i = 0; i < 300; ++i) engine->Step();
    EXPECT_EQ(wander->wanderState, GameHomeWander::kStopped);
    EXPECT_EQ(Local(), stopped);
}

TEST_F(GameHomeWanderTest, AZeroRangeKeepsThatAxisStill) {
    struct Case {
        Vector3 range;
        int stillAxis;
    };
    for (const Case& c : {Case{Vector3(1, 0, 1), 1}, Case{Vector3(0, 1, 1), 0}, Case{Vector3(1, 1, 0), 2}}) {
        wander->directionRange = c.range;
        wander->transform()->SetLocalPosition(Vector3(0.5f, 0.25f, -0.5f));
        wander->timer = 0.0f;
        wander->wanderState = GameHomeWander::kMoving;
        const float start = GameHomeWander::ToAxes(Local())[static_cast<size_t>(c.stillAxis)];
        bool movedOtherwise = false;
        for (int i = 0; i < 1500; ++i) {
            engine->Step();
            const auto a = GameHomeWander::ToAxes(Local());
            ASSERT_EQ(a[static_cast<size_t>(c.stillAxis)], start) << "frame " << i;
            movedOtherwise = movedOtherwise || (Local() - Vector3(0.5f, 0.25f, -0.5f)).sqrMagnitude() > 1.0f;
        }
        EXPECT_TRUE(movedOtherwise);
    }
}

TEST_F(GameHomeWanderTest, ALongSeededFlightNeverLeavesTheBoxAndVisitsMuchOfIt) {
    wander->wanderSpeed = 6.0f;
    wander->interval = 0.7f;
    Vector3 lo(100, 100, 100), hi(-100, -100, -100);
    int bounces = 0;
    for (int i = 0; i < 30000; ++i) {
        const int before = wander->wanderState;
        engine->Step();
        const Vector3 p = Local();
        ASSERT_GE(p.x, -5.0f);
        ASSERT_LE(p.x, 5.0f);
        ASSERT_GE(p.y, -2.0f);
        ASSERT_LE(p.y, 2.0f);
        ASSERT_GE(p.z, -3.0f);
        ASSERT_LE(p.z, 3.0f);
        lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        if (before == GameHomeWander::kMoving && wander->wanderState == GameHomeWander::kTurning) ++bounces;
    }
    EXPECT_GT(bounces, 100);
    EXPECT_LT(lo.x, -4.0f);
    EXPECT_GT(hi.x, 4.0f);
    EXPECT_LT(lo.y, -1.5f);
    EXPECT_GT(hi.y, 1.5f);
}

}  // namespace
}  // namespace QentGame

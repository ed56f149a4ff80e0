/*
 * Runs particle systems through engine steps or direct Simulate calls and checks counts, motion
 * and playing state. A system begins playing when it is created, and settings made right
 * afterwards still apply, because the first burst fires only once time advances. Play, Stop and
 * Clear can act on a whole hierarchy, so some tests set up a parent and a child. Expected counts
 * follow from steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

using namespace Qent;

namespace {

class ParticleSystemTest : public RenderTesting::EngineTest {
protected:
    // A one-second, non-looping burst of 20 particles living 0.5 s, as the score effects use.
    ParticleSystem* Burst(const char* objectName = "Burst", Transform* parent = nullptr) {
        auto* ps = GameObject::Create(objectName, parent)->AddComponent<ParticleSystem>();
        ps->duration = 1.0f;
        ps->loop = false;
        ps->startLifetime = {0.5f, 0.5f};
        ps->startSpeed = {2.0f, 4.0f};
        ps->startSize = {0.1f, 0.3f};
        ps->startColor = Color::yellow;
        ps->endColor = Color::clear;
        ps->bursts = {{0.0f, 20}};
        // A fixed seed makes the random speeds, sizes and directions repeat from run to run; two
        // systems built here therefore produce equal particles.
        ps->randomSeed = 7;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstPlaysOnAwakeAndEndsAfterItsDurationOnceParticlesDie) {
    auto* ps = Burst();
    EXPECT_TRUE(ps->isPlaying());  // played on awake
    EXPECT_TRUE(ps->GetComponent<ParticleSystemRenderer>());
    engine.Step();  // the burst at time 0 fires on the first step
    ASSERT_EQ(ps->particleCount(), 20);
    for (const auto& p : ps->particles()) {
        // The length of a computed vector carries rounding error, hence the small margin on both
        // limits.
        EXPECT_GE(p.velocity.magnitude(), 2.0f - 1e-4f);
        EXPECT_LE(p.velocity.magnitude(), 4.0f + 1e-4f);
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.3f);
        EXPECT_GT(p.velocity.z, 0.0f);  // a cone around +z
    }
    // Thirteen steps make 0.26 s of a 0.5 s life, so alpha has gone from 1 to about 0.5.
    engine.RunFrames(12);  // about half their life: fading towards clear
    EXPECT_LT(ps->particles()[0].color.a, 0.7f);
    // 33 steps are 0.66 s: longer than a particle lives, but short of the one-second duration, so
    // the system is empty and still playing.
    engine.RunFrames(20);  // past their life; the cycle still runs
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    engine.RunFrames(20);  // past the one-second cycle
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopAndPlayWithChildren) {
    auto* parent = Burst("Parent");
    parent->playOnAwake = false;
    // The system already started when it was created, so clearing playOnAwake afterwards is not
    // enough and it has to be stopped by hand.
    parent->Stop();
    auto* child = Burst("Child", parent->transform());
    // With the child stopped too, its playing below can only come from the parent's Play.
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    engine.Step();
    EXPECT_EQ(child->particleCount(), 20);
    // The first argument takes the children along; the behaviour ends emission but keeps the
    // living particles.
    parent->Stop(true, ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 20);  // left to die out
    engine.Step();
    EXPECT_EQ(child->particleCount(), 20);
    // With false the child is left alone and keeps its 20 particles, whereas the plain Clear below
    // reaches it.
    parent->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 20);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingRateAndBurstsRepeatEveryCycleUpToTheCap) {
    auto* ps = GameObject::Create("Pour")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    ps->loop = true;
    ps->startLifetime = {10.0f, 10.0f};
    ps->rateOverTime = 50.0f;
    ps->bursts = {{0.0f, 5}};
    ps->Play();
    for (int i = 0; i < 60; ++i) ps->Simulate(0.02f);  // 1.2 s: cycles begin at 0, 0.5 and 1.0
    // Three bursts of 5 and 50 per second for 1.2 s make 75. No particle dies within its 10 s
    // life, and the margin of 1 allows for rounding in the summed time.
    EXPECT_NEAR(ps->particleCount(), 3 * 5 + 60, 1);
    EXPECT_TRUE(ps->isEmitting());
    ps->maxParticles = 90;
    // Another second would bring the total to 135, with bursts at 1.5 and 2.0, so the cap of 90 is
    // what holds the count.
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 90);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto* a = Burst("A");
    auto* b = Burst("B");
    a->Simulate(0.1f);
    b->Simulate(0.1f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) {
        // The comparison is exact: the same seed and the same time step must give identical
        // positions, not just close ones.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    }
}

TEST_F(ParticleSystemTest, PauseFreezesAndGravityPulls) {
    auto* ps = Burst();
    ps->gravityModifier = 1.0f;
    // Without a start speed, gravity alone can move the particles, so a negative y is due to it.
    ps->startSpeed = {0.0f, 0.0f};
    // This short step fires the burst; the longer one after it gives the particles time to fall.
    ps->Simulate(0.02f);
    ps->Simulate(0.1f);
    const float y = ps->particles()[0].position.y;
    EXPECT_LT(y, 0.0f);
    ps->Pause();
    EXPECT_FALSE(ps->isPlaying());
    // Even a direct Simulate must not advance a paused system.
    ps->Simulate(0.1f);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, AnEffectTemplateWakesWithARendererAndPlays) {
    auto tpl = MakeTemplate("ScoreEffect", [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->bursts = {{0.0f, 4}};
        ps->loop = false;
        GameObject::Create("Sparks", root.transform())->AddComponent<ParticleSystem>()->bursts = {{0.0f, 2}};
    });
    GameObject* fx = Instantiate(tpl);
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->GetComponent<ParticleSystem>();
    // Exactly one: making an instance from the template must not add a second renderer next to the
    // first.
    EXPECT_EQ(fx->GetComponents<ParticleSystemRenderer>().size(), 1u);
    EXPECT_TRUE(ps->isPlaying());
    engine.Step();
    // The counts 4 and 2 show that the bursts set in the template arrive in the instance, on the
    // root and on its child.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(fx->transform()->GetChild(0)->GetComponent<ParticleSystem>()->particleCount(), 2);
}

}  // namespace

/*
 * Plays short clips through an AudioSource and reads the voices held by a headless mixer to check
 * timing, volume, pausing and clean-up. Starting or stopping acts on the mixer at once, while
 * changes to fields such as volume, mute or loop reach it with the next engine frame. Time moves
 * only when a test runs frames of a fixed 0.02 s, so positions can be worked out by counting
 * frames. The last test checks the size rules of AudioClip without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace Qent;

namespace {

// At this step a 0.5 s clip lasts 25 frames. The tests look a frame or more to either side of an
// end, so rounding of the summed time cannot change the outcome.
constexpr float kStep = 0.02f;

// One channel at 1000 Hz makes one sample last a millisecond, so 0.3 s gives 300 samples. Rounding
// keeps a product just below a whole number from losing a sample.
std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "clip") {
    return AudioClip::Create(name, static_cast<int>(std::lround(seconds * 1000)), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    static EngineOptions Options() {
        EngineOptions o;
        o.fixedDt = kStep;
        return o;
    }
    // The audio system is installed and the mixer set before the source exists, so a test can play
    // from its first line.
    AudioSourceTest() : engine_(Options()) {
        AudioSource::Install(engine_);
        Audio::SetMixer(&mixer_);
        source_ = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // The destructor body runs before the members are destroyed, so Audio lets go of the mixer
    // while it still exists.
    ~AudioSourceTest() override { Audio::SetMixer(nullptr); }

    // Frames of the engine's fixed step.
    void Frames(int n) { engine_.RunFrames(n); }

    // Declared before the engine, so it is destroyed after it: members go in reverse order of
    // declaration.
    HeadlessAudioMixer mixer_;
    Engine engine_;
    AudioSource* source_;
};

TEST_F(AudioSourceTest, APlayEndsAfterTheClipLengthUnlessItLoops) {
    // Both rounds use the same source, so the Stop at the end of a round must leave nothing behind
    // for the next.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        source_->clip = Clip(0.5f);
        source_->loop = loop;
        source_->Play();
        EXPECT_TRUE(source_->isPlaying());
        EXPECT_EQ(mixer_.voices().size(), 1u);
        Frames(24);  // 0.48 s
        EXPECT_TRUE(source_->isPlaying());
        EXPECT_NEAR(source_->time(), 0.48f, 1e-4f);
        Frames(2);  // 0.52 s
        EXPECT_EQ(source_->isPlaying(), loop);
        EXPECT_EQ(mixer_.voices().size(), loop ? 1u : 0u);
        if (loop) {
            EXPECT_NEAR(source_->time(), 0.02f, 1e-4f);  // wrapped into the next round
            // Two seconds, or four more rounds of the clip, to show that looping does not end
            // after the first wrap.
            Frames(100);
            EXPECT_TRUE(source_->isPlaying());
        }
        source_->Stop();
        EXPECT_FALSE(source_->isPlaying());
        EXPECT_TRUE(mixer_.voices().empty());
    }
}

TEST_F(AudioSourceTest, LoopSwitchedOffLetsTheCurrentRoundRunOut) {
    source_->clip = Clip(0.5f);
    source_->loop = true;
    source_->Play();
    // 30 frames are 0.6 s, and the first round took 0.5 s of that.
    Frames(30);  // 0.1 s into the second round
    source_->loop = false;
    Frames(1);
    const auto* voice = mixer_.Find(mixer_.voices().begin()->first);
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->settings.loop);  // the mixer hears of it at the next frame
    // 1 + 18 frames after the switch make 49 in all, or 0.98 s. The two below reach 1.02 s, past
    // the end of the second round at 1.0 s.
    Frames(18);                          // 0.48 s into the round
    EXPECT_TRUE(source_->isPlaying());
    Frames(2);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OverlappingOneShotsAreTrackedSeparately) {
    auto effect = Clip(0.3f, "score");
    auto blip = Clip(0.1f, "blip");
    source_->volume = 0.8f;
    source_->PlayOneShot(effect);
    Frames(5);  // first one-shot 0.1 s in
    source_->PlayOneShot(effect, 0.5f);
    source_->PlayOneShot(blip, 0.25f);
    ASSERT_EQ(source_->oneShots().size(), 3u);
    ASSERT_EQ(mixer_.voices().size(), 3u);
    // The source volume times the scale of the call: 0.8 * 1, 0.8 * 0.5 and 0.8 * 0.25, in the
    // order the one-shots were started.
    const float expected[] = {0.8f, 0.4f, 0.2f};
    for (size_t i = 0; i < 3; ++i) {
        const auto* v = mixer_.Find(source_->oneShots()[i].voice);
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->settings.volume, expected[i]);
        EXPECT_FALSE(v->settings.loop);
    }
    EXPECT_FALSE(source_->clip);  // one-shots leave the clip field alone
    EXPECT_TRUE(source_->isPlaying());

    struct Check {
        int frames;  // more frames
        size_t left;
    };
    // blip ends at 0.2 s overall, the first effect at 0.3 s, the second at 0.4 s; checked between.
    const Check checks[] = {{4, 3}, {2, 2}, {5, 1}, {3, 1}, {2, 0}};
    for (const auto& c : checks) {
        Frames(c.frames);
        EXPECT_EQ(source_->oneShots().size(), c.left) << "after " << Time::unscaledTime() << " s";
        EXPECT_EQ(mixer_.voices().size(), c.left);
    }
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryVoice) {
    source_->clip = Clip(1.0f);
    source_->Play();
    source_->PlayOneShot(Clip(1.0f), 0.5f);
    source_->volume = 0.5f;
    Frames(1);
    // The clip was started before the one-shot, and its voice is taken to be the first in the
    // mixer's list.
    const auto main = mixer_.voices().begin()->first;
    const auto shot = source_->oneShots()[0].voice;
    EXPECT_FLOAT_EQ(mixer_.Find(main)->settings.volume, 0.5f);
    // The one-shot keeps its own scale when the source volume changes later: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(mixer_.Find(shot)->settings.volume, 0.25f);
    source_->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(mixer_.Find(main)->settings.volume, 0.0f);
    EXPECT_FLOAT_EQ(mixer_.Find(shot)->settings.volume, 0.0f);
    EXPECT_TRUE(source_->isPlaying());  // muted still plays (and keeps its time)
    source_->mute = false;
    source_->volume = 7.0f;  // clamped
    Frames(1);
    EXPECT_FLOAT_EQ(mixer_.Find(main)->settings.volume, 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndResumeCarriesOn) {
    source_->clip = Clip(0.5f);
    source_->Play();
    source_->PlayOneShot(Clip(0.5f));
    Frames(10);
    source_->Pause();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(source_->isPaused());
    for (const auto& [id, v] : mixer_.voices()) EXPECT_TRUE(v.paused);
    // A full second, longer than either sound, so a voice that kept counting while paused would
    // have ended by now.
    Frames(50);
    EXPECT_NEAR(source_->time(), 0.2f, 1e-4f);
    ASSERT_EQ(source_->oneShots().size(), 1u);
    source_->Resume();
    EXPECT_TRUE(source_->isPlaying());
    for (const auto& [id, v] : mixer_.voices()) EXPECT_FALSE(v.paused);
    // 0.3 s of each sound remain, which is 15 frames; the sixteenth goes past the end.
    Frames(16);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(source_->oneShots().empty());
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    source_->clip = Clip(1.0f);
    source_->Play();
    source_->SetEnabled(false);
    // Checked without running a frame: disabling must stop the clip and free its voice straight
    // away.
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(mixer_.voices().empty());
    // The capture starts before the two calls it has to observe. Each refused call must log one
    // warning, so the count is 2.
    LogCapture log;
    source_->Play();
    source_->PlayOneShot(Clip(1.0f));
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    source_->SetEnabled(true);
    // The component is enabled again but its object is inactive, which must block playing just the
    // same.
    source_->gameObject()->SetActive(false);
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothingAndPlayRestarts) {
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    source_->clip = Clip(1.0f);
    source_->Play();
    Frames(10);
    source_->Play();
    EXPECT_FLOAT_EQ(source_->time(), 0.0f);
    EXPECT_EQ(mixer_.voices().size(), 1u);
    // Play without a clip started no voice, and the restart replaced the first voice with a new
    // one: two started in total, one left.
    EXPECT_EQ(mixer_.startedCount(), 2);
}

TEST_F(AudioSourceTest, DestroyingTheSourceEndsItsVoices) {
    source_->clip = Clip(1.0f);
    source_->Play();
    source_->PlayOneShot(Clip(1.0f));
    Destroy(source_->gameObject());
    // The voices are checked after a frame, which gives the destruction time to take effect.
    Frames(1);
    EXPECT_TRUE(mixer_.voices().empty());
}

TEST(AudioClipTest, LengthAndDataBounds) {
    // The count is per channel: 22050 samples at 44100 Hz last 0.5 s, and two channels make 44100
    // floats.
    auto c = AudioClip::Create("tone", 22050, 2, 44100);
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->length(), 0.5f);
    EXPECT_EQ(c->data().size(), 44100u);
    LogCapture log;
    // The offset counts frames too. Four floats are two stereo frames, and from frame 22049 just
    // one fits. The write is refused as a whole, while the two floats below fill the last frame
    // exactly.
    EXPECT_FALSE(c->SetData(std::vector<float>(4, 1.0f), 22049));  // 2 frames from the last one
    EXPECT_TRUE(c->SetData(std::vector<float>(2, 1.0f), 22049));
    EXPECT_FLOAT_EQ(c->data().back(), 1.0f);
    // Zero channels or a zero rate give an empty pointer, not a clip of no length.
    EXPECT_FALSE(AudioClip::Create("bad", 10, 0, 44100));
    EXPECT_FALSE(AudioClip::Create("bad", 10, 1, 0));
    auto f = AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f}, 2, 8000);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->samples(), 1);  // the partial frame is dropped
}

}  // namespace

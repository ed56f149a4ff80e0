// The sound manager: the per-sound play cap with split volume, the three-state setting and its cycle,
// the music rules, and the synthesised clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ShellFixture.h"
#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/SoundManager.h"

namespace QentGame {
namespace {

using namespace Qent;

// Silent, but with a real length, because the time a play is counted for is a share of the clip's
// length. The seconds become a sample count at 44100 a second in one channel: 0.1 gives 4410
// samples.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 44100), 1, 44100);
}

class SoundTest : public Testing::ShellTest {
protected:
    // A manager object as the scenes make it: two audio sources, then the manager.
    SoundManager* MakeManager(int musicMode, const std::string& name = "SoundManager") {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<AudioSource>();
        o->AddComponent<AudioSource>();
        auto* m = o->AddComponent<SoundManager>();
        // The music mode and the clips are filled in after the component is added and before the
        // engine steps. Callers run at least one frame after this before they use the manager.
        m->musicMode = musicMode;
        m->clickSound.clip = SilentClip("click", 0.1f);
        m->scoreSound.clip = SilentClip("score", 1.0f);
        m->menuMusic.clip = SilentClip("menu", 8.0f);
        m->gameMusic.clip = SilentClip("game", 8.0f);
        return m;
    }

    // Volumes in the order the shots were played, so the last entry belongs to the newest play.
    static std::vector<float> OneShotVolumes(const SoundManager& m) {
        std::vector<float> v;
        for (const auto& shot : m.effectSource->oneShots()) v.push_back(shot.volumeScale);
        return v;
    }

    // Rounds up to whole frames at 60 a second, which matches the fixture's default frame time. A
    // test that changes frameSeconds could not use this as it stands.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(std::ceil(seconds * 60.0f))); }
};

TEST_F(SoundTest, ThirteenQuickPlaysSoundTwelveTimesAtFallingVolumeAndTheLimitFreeOneAlwaysPlays) {
    SoundManager* m = MakeManager(1);
    engine->RunFrames(1);
    SoundManager::Sound& s = m->scoreSound;  // a one-second clip

    // The first flag lifts the cap and the second splits the volume. A split play gets the given
    // volume divided by the number of plays counted so far, itself included: 1, then 0.5, then
    // 0.333, down to 1/12 for the twelfth.
    for (int i = 0; i < 13; ++i) m->PlaySound(s, false, true, 1.0f);
    std::vector<float> volumes = OneShotVolumes(*m);
    ASSERT_EQ(volumes.size(), 12u) << "the thirteenth play is dropped";
    for (int n = 1; n <= 12; ++n) EXPECT_FLOAT_EQ(volumes[n - 1], 1.0f / static_cast<float>(n));
    // The dropped play is not counted, otherwise this would be 13.
    EXPECT_EQ(s.simultaneousPlayCount, 12);

    m->PlaySound(s, true, true, 1.0f);  // ignores the cap and still counts
    volumes = OneShotVolumes(*m);
    ASSERT_EQ(volumes.size(), 13u);
    EXPECT_FLOAT_EQ(volumes.back(), 1.0f / 13.0f);
    EXPECT_EQ(s.simultaneousPlayCount, 13);

    // The plays count for 0.7 of the clip only.
    RunSeconds(0.6f);
    // The clip lasts one second, so the plays count for 0.7 seconds. 36 frames make 0.6 seconds,
    // still inside; the next 12 make 0.8 seconds, and the count is back at zero.
    EXPECT_EQ(s.simultaneousPlayCount, 13);
    RunSeconds(0.2f);
    EXPECT_EQ(s.simultaneousPlayCount, 0);
    m->PlaySound(s, false, true, 1.0f);
    // With the count cleared, the next play is number one again and gets the full volume.
    EXPECT_FLOAT_EQ(OneShotVolumes(*m).back(), 1.0f);
}

TEST_F(SoundTest, WhatAPlayDoesInEachCase) {
    struct Case {
        const char* name;
        int soundState;
        bool hasClip;
        bool splitVolume;
        float volume;
        int expectedShots;
        float expectedVolume;
    };
    const Case cases[] = {
        {"all on", 0, true, true, 1.0f, 1, 1.0f},
        {"music off keeps effects", -1, true, true, 1.0f, 1, 1.0f},
        {"all off plays nothing", 1, true, true, 1.0f, 0, 0},
        {"no clip plays nothing", 0, false, true, 1.0f, 0, 0},
        {"volume without split", 0, true, false, 0.5f, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so that the play count and the shots of the case before cannot
        // leak into this one.
        Restart();
        SoundManager* m = MakeManager(1);
        engine->RunFrames(1);
        // Set directly after the first frame, which leaves the saved setting out of this test.
        m->soundState = c.soundState;
        if (!c.hasClip) m->clickSound.clip = nullptr;
        m->PlaySound(m->clickSound, false, c.splitVolume, c.volume);
        m->PlaySound(m->clickSound, false, c.splitVolume, c.volume);  // a second play: split halves it
        const std::vector<float> v = OneShotVolumes(*m);
        ASSERT_EQ(v.size(), static_cast<size_t>(c.expectedShots * 2));
        if (c.expectedShots > 0) {
            EXPECT_FLOAT_EQ(v[0], c.expectedVolume);
            EXPECT_FLOAT_EQ(v[1], c.splitVolume ? c.expectedVolume / 2 : c.expectedVolume);
        }
        // A refused play must not raise the count either: where no shot is expected, this has to
        // be 0 after two calls.
        EXPECT_EQ(m->clickSound.simultaneousPlayCount, c.expectedShots * 2);
    }
}

// State 0 is everything on, -1 is music off and 1 is everything off. With music the button goes 0,
// -1, 1 and back to 0. Music mode 0 has no music to switch off, so it goes straight from 0 to 1,
// and a saved -1 also leads to 1.
TEST_F(SoundTest, TheSoundButtonCyclesThroughTheStatesForEachMusicMode) {
    struct Case {
        int musicMode;
        int from;
        int to;
        bool musicAfter;
        bool clickAfter;
    };
    const Case cases[] = {
        {0, 0, 1, false, false},  {0, 1, 0, false, true}, {0, -1, 1, false, false}, {1, 0, -1, false, true},
        {1, -1, 1, false, false}, {1, 1, 0, true, true},  {2, 0, -1, false, true},  {2, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.musicMode) + " from " + std::to_string(c.from));
        Restart();
        // Written before the manager's first frame, because that is when the setting is read.
        PlayerPrefs::SetInt("Sound", c.from);
        SoundManager* m = MakeManager(c.musicMode);
        engine->RunFrames(1);
        ASSERT_EQ(m->soundState, c.from);
        // Gives the switch something to stop. The cases that start from state 1 begin with no
        // music, so the menu track they end with must have been started by the switch itself.
        if (c.from == 0 && c.musicMode > 0) m->PlayMusic(m->menuMusic, true);

        EXPECT_EQ(m->CycleSoundState(), c.to);
        EXPECT_EQ(m->soundState, c.to);
        // The fallback 99 is no valid state, so a setting that was not stored cannot pass for 0.
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", 99), c.to);
        EXPECT_EQ(m->IsMusicPlaying(), c.musicAfter);
        if (c.musicAfter) {
            EXPECT_EQ(m->musicSource->clip, m->menuMusic.clip);
        }
        // Looping is required just where music plays after the switch; in the other cases the flag
        // may have either value.
        EXPECT_TRUE(m->musicSource->loop || !c.musicAfter);
        // The button clicks in the new state, so the click is missing exactly when the switch ends
        // in everything off.
        EXPECT_EQ(m->effectSource->oneShots().size(), c.clickAfter ? 1u : 0u);
        EXPECT_EQ(m->effectSource->mute, c.to == 1);
        // Music off stops the track but leaves this source unmuted; muting belongs to state 1.
        EXPECT_EQ(m->musicSource->mute, c.to == 1);
    }
    EXPECT_EQ(SoundManager::SoundStateIconPath(0), "Qent/Images/Btn/Btn_SoundOn");
    EXPECT_EQ(SoundManager::SoundStateIconPath(-1), "Qent/Images/Btn/Btn_MusicOff");
    EXPECT_EQ(SoundManager::SoundStateIconPath(1), "Qent/Images/Btn/Btn_SoundOff");
}

TEST_F(SoundTest, SwitchingRaisesTheEventWithWhetherEverythingIsOff) {
    SoundManager* m = MakeManager(1);
    engine->RunFrames(1);
    std::vector<bool> seen;
    const int id = SoundManager::SoundSwitched.Add([&](bool off) { seen.push_back(off); });
    m->SetSoundState(1);
    m->SetSoundState(-1);
    m->SetSoundState(0);
    // The event is static and the handler refers to a local vector, so it has to be removed before
    // this test returns.
    SoundManager::SoundSwitched.Remove(id);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(SoundTest, TheSavedSettingIsReadAtStartAndMutesWhenAllIsOff) {
    struct Case {
        bool saved;
        int value;
        int state;
        bool muted;
    };
    // The case without a saved value comes first: Restart keeps the data folder, so a value stored
    // by an earlier case could still be found there. The 7 is outside the three states and falls
    // back to 0.
    const Case cases[] = {
        {false, 0, 0, false}, {true, 1, 1, true}, {true, -1, -1, false}, {true, 7, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Restart();
        if (c.saved) PlayerPrefs::SetInt("Sound", c.value);
        SoundManager* m = MakeManager(1);
        engine->RunFrames(2);
        EXPECT_EQ(m->soundState, c.state);
        EXPECT_EQ(m->effectSource->mute, c.muted);
        EXPECT_EQ(m->musicSource->mute, c.muted);
    }
}

TEST_F(SoundTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
    SoundManager* first = MakeManager(1, "First");
    engine->RunFrames(1);
    first->PlaySound(first->scoreSound, false, true, 1.0f);
    MakeManager(2, "Second");
    engine->RunFrames(1);
    EXPECT_EQ(SoundManager::Instance.Get(), first);
    EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
    // One frame is 1/60 second, far inside the 0.7 seconds for which the play counts, so the 1
    // shows that the second manager did not disturb the first one's sounds.
    EXPECT_EQ(first->scoreSound.simultaneousPlayCount, 1);
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");
}

TEST_F(SoundTest, MusicRulesAtTheMomentsOfPlay) {
    struct Case {
        const char* name;
        int musicMode;
        int soundState;
        const char* expected;  // "menu", "game" or "none" after the attempt starts
    };
    const Case cases[] = {
        {"one track", 1, 0, "menu"},
        {"separate play track", 2, 0, "game"},
        {"music off", 2, -1, "none"},
        {"no music at all", 0, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PlayerPrefs::SetInt("Sound", c.soundState);
        SoundManager* m = MakeManager(c.musicMode);
        engine->RunFrames(1);
        // Panels come first, as the menu track must be running for the attempt to either keep it
        // (mode 1) or change it for the play track (mode 2).
        m->MusicForPanels();
        m->MusicForAttemptStart();
        // Made a string so that the comparisons below look at the text and not at pointers.
        const std::string expected = c.expected;
        EXPECT_EQ(m->IsMusicPlaying(), expected != "none");
        if (expected == "menu") {
            EXPECT_EQ(m->musicSource->clip, m->menuMusic.clip);
        } else if (expected == "game") {
            EXPECT_EQ(m->musicSource->clip, m->gameMusic.clip);
        }
    }
    // The separate play track pauses for the continue offer, resumes after it, and stops at the end.
    Restart();
    SoundManager* m = MakeManager(2);
    engine->RunFrames(1);
    m->MusicForAttemptStart();
    m->MusicForContinueOffer();
    EXPECT_FALSE(m->IsMusicPlaying());
    // IsMusicPlaying is false for a paused track and for a stopped one; this tells the two apart.
    EXPECT_TRUE(m->musicSource->isPaused());
    m->MusicForResumedPlay();
    EXPECT_TRUE(m->IsMusicPlaying());
    m->MusicForAttemptEnd();
    EXPECT_FALSE(m->IsMusicPlaying());
}

TEST(GameSoundClips, AreDistinctDeterministicAndInRange) {
    std::set<std::vector<float>> distinct;
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        SCOPED_TRACE(std::string(GameSoundPath(sound)));
        const std::vector<float> a = SynthesizeGameSound(sound);
        // A second synthesis has to match sample for sample, so the generator may not use changing
        // random numbers or state left over from the first call.
        EXPECT_EQ(a, SynthesizeGameSound(sound));
        const float seconds = static_cast<float>(a.size()) / 44100.0f;
        const bool music = sound == GameSound::MenuMusic || sound == GameSound::GameMusic;
        if (music) {
            EXPECT_GE(seconds, 6.0f);
        } else {
            EXPECT_GT(seconds, 0.02f);
            EXPECT_LT(seconds, 1.5f);
        }
        float peak = 0;
        for (float s : a) {
            // Checked before the peak, because std::max(peak, NaN) returns peak and a broken
            // sample would pass the limits below unseen.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        // Above 0.3 rules out a nearly silent clip, and at most 1.0 keeps the samples within full
        // scale.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        distinct.insert(a);
    }
    // The set drops equal sample lists, so two sounds with the same samples would make it smaller
    // than the number of sounds.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kGameSoundCount));
}

TEST_F(SoundTest, TheClipsAreRegisteredAsMonoResources) {
    RegisterGameSounds();
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        const std::string path(GameSoundPath(sound));
        const auto clip = Resources::Load<AudioClip>(path);
        // An assertion, since the lines below use the pointer.
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.0f);
    }
}

}  // namespace
}  // namespace QentGame

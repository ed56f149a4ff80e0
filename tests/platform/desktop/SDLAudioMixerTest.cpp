// The device mixer's arithmetic, driven without a sound device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/desktop/SDLAudioMixer.h"

namespace Qent {
namespace {

// The sample count is per channel. One constant value throughout makes the expected output
// independent of the playing position, and at the default rate of 100 one sample lasts 10 ms.
std::shared_ptr<AudioClip> Constant(float value, int samples, int channels = 1, int rate = 100) {
    return AudioClip::FromSamples("c", std::vector<float>(static_cast<size_t>(samples * channels), value),
                                  channels, rate);
}

// Output is interleaved stereo, so the left sample of frame i is out[i * 2]. The -9 filling lies
// outside the valid range and exposes samples that the mixer adds to or leaves alone instead of
// overwriting.
std::vector<float> Mix(SDLAudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(SDLAudioMixer, OverlappingVoicesSumWithVolumeAndMasterAndClip) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> voices;  // sample value, voice volume
        float master;
        float expected;
    };
    // Both volumes multiply: (0.5 + 0.5) * 0.5 gives 0.5. The last case sums to 1.6 and has to
    // come out as 1.
    const Case cases[] = {
        {"one voice", {{0.5f, 1.0f}}, 1.0f, 0.5f},
        {"two one-shots overlap", {{0.25f, 1.0f}, {0.25f, 1.0f}}, 1.0f, 0.5f},
        {"voice volume", {{0.5f, 0.5f}}, 1.0f, 0.25f},
        {"master volume", {{0.5f, 1.0f}, {0.5f, 1.0f}}, 0.5f, 0.5f},
        {"muted (volume 0)", {{0.9f, 0.0f}}, 1.0f, 0.0f},
        {"the sum is clipped", {{0.8f, 1.0f}, {0.8f, 1.0f}}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SDLAudioMixer mixer(100);
        mixer.SetMasterVolume(c.master);
        for (auto [value, volume] : c.voices) {
            VoiceSettings s;
            s.volume = volume;
            // 50 samples outlast the 10 frames mixed, so no voice ends early and one expected
            // value holds for the whole buffer, left and right.
            mixer.StartVoice(Constant(value, 50), s);
        }
        const auto out = Mix(mixer, 10);
        for (float v : out) ASSERT_FLOAT_EQ(v, c.expected) << c.what;
    }
}

TEST(SDLAudioMixer, VoicesEndLoopPauseAndStop) {
    SDLAudioMixer mixer(100);
    VoiceSettings once;
    const VoiceId shot = mixer.StartVoice(Constant(0.5f, 4), once);
    VoiceSettings looped;
    looped.loop = true;
    const VoiceId music = mixer.StartVoice(Constant(0.25f, 3), looped);
    ASSERT_NE(shot, music);
    auto out = Mix(mixer, 8);
    // Both voices sound in the first frame: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    // The one-shot is over after its 4 samples; the loop carries on.
    EXPECT_FLOAT_EQ(out[7 * 2], 0.25f);
    EXPECT_EQ(mixer.voiceCount(), 1);

    mixer.SetVoicePaused(music, true);
    out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1) << "a paused voice keeps its place";
    mixer.SetVoicePaused(music, false);
    // With looping off, the 3-sample clip runs out within the next 8 frames and the voice is
    // dropped.
    mixer.SetVoiceLoop(music, false);
    mixer.StopVoice(shot);  // already over: ignored
    out = Mix(mixer, 8);
    EXPECT_EQ(mixer.voiceCount(), 0) << "looping off lets it end";
    mixer.StopVoice(music);
    out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(SDLAudioMixer, ResamplesToTheDeviceRateAndPlaysStereoChannels) {
    // A 50 Hz clip on a 100 Hz device lasts twice as many frames.
    SDLAudioMixer mixer(100);
    // 10 samples at 50 Hz last 0.2 s, or 20 device frames: frame 18 still sounds and frame 21 is
    // silent.
    mixer.StartVoice(Constant(0.5f, 10, 1, 50), VoiceSettings{});
    auto out = Mix(mixer, 30);
    EXPECT_FLOAT_EQ(out[18 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[21 * 2], 0.0f);

    std::vector<float> lr;
    // Left and right differ in size and sign, so swapped or blended channels would show. The first
    // voice has ended by now and adds nothing.
    for (int i = 0; i < 10; ++i) lr.insert(lr.end(), {0.1f, -0.3f});
    mixer.StartVoice(AudioClip::FromSamples("lr", lr, 2, 100), VoiceSettings{});
    out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);

    // Start time skips into the clip; pitch 0 holds it silent.
    mixer.StopVoice(mixer.StartVoice(nullptr, VoiceSettings{}));  // no clip: an id, nothing to play
    // A new mixer, because the stereo voice above has played only 4 of its 10 frames and would
    // still be counted.
    SDLAudioMixer fresh(100);
    VoiceSettings late;
    late.startTime = 0.05f;  // 5 of 10 samples at 100 Hz
    fresh.StartVoice(Constant(0.5f, 10), late);
    VoiceSettings held;
    held.pitch = 0.0f;
    fresh.StartVoice(Constant(0.5f, 10), held);
    out = Mix(fresh, 10);
    // Five samples remain after the late start, filling frames 0 to 4. The value is 0.5 and not 1,
    // which shows the held voice adds nothing.
    EXPECT_FLOAT_EQ(out[4 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[6 * 2], 0.0f);
    EXPECT_EQ(fresh.voiceCount(), 1) << "only the held voice is left";
}

}  // namespace
}  // namespace Qent

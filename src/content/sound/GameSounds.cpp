/*
 * Turns short note lists into the samples of the effects and the music loops. Each recipe makes a
 * SynthBuffer of fixed length, adds its notes, filters them where needed, scales the result with
 * Finish and moves the samples out with Take, so Take must come last. The effects are long enough
 * for their notes to die away and get faded ends; the loops wrap their tails to the start and skip
 * the fade. Nothing is cached, so each request synthesises the clip again.
 */
#include "content/sound/GameSounds.h"

#include <array>

#include "content/sound/SoundSynth.h"

namespace QentGame {

namespace {

// The order must match the GameSound enum, because GameSoundPath indexes this table with the enum
// value. A missing entry would still compile and leave an empty path at the end.
constexpr std::array<std::string_view, kGameSoundCount> kPaths = {
    "Qent/Audio/Click", "Qent/Audio/AltClick",  "Qent/Audio/Score",
    "Qent/Audio/Full",  "Qent/Audio/Win",       "Qent/Audio/Overfill",
    "Qent/Audio/Lose",  "Qent/Audio/MenuMusic", "Qent/Audio/GameMusic"};

// With no sustain, the sound peaks after 2 ms and then falls in a straight line to silence over
// the decay time. A note that ends earlier is cut off by the 10 ms release.
Envelope Pluck(float decay) {
    return Envelope{0.002f, decay, 0.0f, 0.01f};
}

std::vector<float> Click() {
    SynthBuffer b(0.05f);
    b.Add({0, 0.03f, 1800, 1500, Wave::Sine, 0.8f, Pluck(0.03f)});
    // A burst of a few milliseconds gives the click its hard onset. Noise ignores the frequency
    // fields, hence the zeros.
    b.Add({0, 0.004f, 0, 0, Wave::Noise, 0.3f, Envelope{0.0005f, 0.003f, 0, 0.002f}});
    b.Finish(0.7f);
    return b.Take();
}

std::vector<float> AltClick() {
    // two low, dull blips: the "no" to the click's "yes"
    SynthBuffer b(0.16f);
    b.Add({0, 0.05f, 520, 470, Wave::Square, 0.35f, Pluck(0.05f)});
    // The first blip is over at 0.05 + 0.01 = 0.06 s, so 10 ms of silence separate the two.
    b.Add({0.07f, 0.06f, 390, 340, Wave::Square, 0.35f, Pluck(0.06f)});
    b.LowPass(2500);
    b.Finish(0.6f);
    return b.Take();
}

std::vector<float> Score() {
    SynthBuffer b(0.25f);
    b.Add({0, 0.08f, MidiFrequency(81), 0, Wave::Triangle, 0.5f, Pluck(0.08f)});
    b.Add({0.06f, 0.14f, MidiFrequency(88), 0, Wave::Triangle, 0.5f, Pluck(0.14f)});
    // A quiet tone one octave (12 semitones) above the second note, added at the same moment to
    // brighten it.
    b.Add({0.06f, 0.14f, MidiFrequency(100), 0, Wave::Sine, 0.12f, Pluck(0.1f)});
    b.Finish(0.7f);
    return b.Take();
}

std::vector<float> Full() {
    SynthBuffer b(0.45f);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        b.Add({0.06f * static_cast<float>(i), 0.2f, MidiFrequency(notes[i]), 0, Wave::Sine, 0.45f,
               Envelope{0.002f, 0.2f, 0.0f, 0.02f}});
    }
    b.Finish(0.7f);
    return b.Take();
}

std::vector<float> Win() {
    SynthBuffer b(1.4f);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        b.Add({0.12f * static_cast<float>(i), 0.1f, MidiFrequency(arpeggio[i]), 0, Wave::Square, 0.18f,
               Envelope{0.004f, 0.08f, 0.5f, 0.05f}});
    }
    // The full chord enters at 0.5 s, just as the last arpeggio note fades out (0.36 + 0.1 + 0.05
    // = 0.51 s). It ends at 0.5 + 0.6 + 0.25 = 1.35 s, inside the 1.4 s buffer; longer notes need
    // a longer buffer or they are cut.
    for (int n : {72, 76, 79, 84}) {
        b.Add({0.5f, 0.6f, MidiFrequency(n), 0, Wave::Triangle, 0.3f, Envelope{0.01f, 0.2f, 0.6f, 0.25f},
               5.5f, 0.004f});
    }
    b.Add({0.5f, 0.6f, MidiFrequency(48), 0, Wave::Sine, 0.4f, Envelope{0.01f, 0.3f, 0.5f, 0.25f}});
    b.Finish(0.8f);
    return b.Take();
}

std::vector<float> Overfill() {
    // a splash (filtered noise) over a falling gurgle
    SynthBuffer b(0.8f);
    b.Add({0, 0.35f, 0, 0, Wave::Noise, 0.6f, Envelope{0.005f, 0.3f, 0.2f, 0.3f}});
    // The filter works on whatever the buffer holds so far, so it has to run before the gurgle is
    // added: only the splash is dulled.
    b.LowPass(1800);
    b.Add({0, 0.55f, 420, 120, Wave::Sine, 0.5f, Envelope{0.01f, 0.2f, 0.7f, 0.2f}, 18.0f, 0.12f});
    b.Finish(0.75f);
    return b.Take();
}

std::vector<float> Lose() {
    SynthBuffer b(1.0f);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts 0.16 s plus 0.04 s of release but the next starts after 0.18 s, so they
        // overlap by 20 ms and the line falls without gaps.
        b.Add({0.18f * static_cast<float>(i), 0.16f, MidiFrequency(notes[i]), 0, Wave::Saw, 0.3f,
               Envelope{0.01f, 0.05f, 0.7f, 0.04f}});
    }
    b.Add({0.54f, 0.3f, MidiFrequency(64), MidiFrequency(60), Wave::Saw, 0.3f,
           Envelope{0.01f, 0.05f, 0.7f, 0.12f}, 6.0f, 0.01f});
    b.LowPass(1600);
    b.Finish(0.75f);
    return b.Take();
}

// Chords as MIDI roots with major (4, 7) or minor (3, 7) thirds.
struct Chord {
    int root;
    bool minor;
};

// Adds a three-note chord held for 92% of the bar, leaving room for the 0.15 s release. In a 2 s
// bar it ends at 1.84 + 0.15 = 1.99 s; in the shorter bars of the game music it runs slightly into
// the next one, and after the last bar it wraps to the start.
void AddChordBar(SynthBuffer& b, float start, float barSeconds, Chord c, float padLevel) {
    const int third = c.minor ? 3 : 4;
    for (int interval : {0, third, 7}) {
        b.Add({start, barSeconds * 0.92f, MidiFrequency(c.root + interval), 0, Wave::Triangle, padLevel,
               Envelope{0.08f, 0.3f, 0.6f, 0.15f}},
              true);
    }
}

std::vector<float> MenuMusic() {
    // 120 beats a minute, four bars of four: C, A minor, F, G; pad, bass and a soft arpeggio
    constexpr float beat = 0.5f;
    constexpr float bar = 4 * beat;
    const Chord chords[] = {{60, false}, {57, true}, {53, false}, {55, false}};
    // The buffer is exactly four bars (8 s) long. Any other length would break the beat where the
    // loop restarts.
    SynthBuffer b(4 * bar);
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) * bar;
        const Chord c = chords[i];
        AddChordBar(b, t, bar, c, 0.08f);
        for (int q = 0; q < 4; ++q) {
            // The bass plays two octaves below the root and moves up to the fifth on the third
            // beat: for root 60 that is 36, 36, 43, 36.
            b.Add(
                {t + static_cast<float>(q) * beat, beat * 0.6f, MidiFrequency(c.root - 24 + (q == 2 ? 7 : 0)),
                 0, Wave::Sine, 0.35f, Envelope{0.01f, 0.15f, 0.5f, 0.08f}},
                true);
        }
        const int third = c.minor ? 3 : 4;
        // Semitones above the chord root, one per eighth note; the third follows the chord's major
        // or minor kind.
        const int pattern[] = {0, third, 7, 12, 7, third, 0, 7};
        for (int e = 0; e < 8; ++e) {
            b.Add({t + static_cast<float>(e) * beat / 2, beat * 0.3f, MidiFrequency(c.root + 12 + pattern[e]),
                   0, Wave::Sine, 0.12f, Pluck(0.22f)},
                  true);
        }
    }
    // No fade here: it would put a short dip in the sound at every repeat.
    b.Finish(0.6f, false);
    return b.Take();
}

std::vector<float> GameMusic() {
    // 140 beats a minute, four bars: A minor, F, C, G; driving bass eighths, hats and a short lead
    constexpr float beat = 60.0f / 140.0f;
    constexpr float bar = 4 * beat;
    const Chord chords[] = {{57, true}, {53, false}, {60, false}, {55, false}};
    // One row per bar, one note per beat. These are absolute MIDI notes, so they do not follow
    // along when a chord is changed.
    const int lead[4][4] = {{76, 72, 74, 76}, {77, 76, 72, 69}, {76, 79, 77, 76}, {74, 71, 74, 79}};
    SynthBuffer b(4 * bar);
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) * bar;
        const Chord c = chords[i];
        AddChordBar(b, t, bar, c, 0.05f);
        for (int e = 0; e < 8; ++e) {
            const float at = t + static_cast<float>(e) * beat / 2;
            b.Add({at, beat * 0.35f, MidiFrequency(c.root - 24 + (e % 2 ? 12 : 0)), 0, Wave::Triangle, 0.35f,
                   Envelope{0.005f, 0.1f, 0.4f, 0.04f}},
                  true);
            // The hat falls halfway between two bass eighths, a little louder after the even ones.
            b.Add({at + beat / 4, 0.01f, 0, 0, Wave::Noise, e % 2 ? 0.05f : 0.08f,
                   Envelope{0.001f, 0.02f, 0, 0.02f}},
                  true);
        }
        for (int q = 0; q < 4; ++q) {
            b.Add({t + static_cast<float>(q) * beat, beat * 0.7f, MidiFrequency(lead[i][q]), 0, Wave::Square,
                   0.06f, Envelope{0.005f, 0.1f, 0.5f, 0.06f}},
                  true);
        }
    }
    b.Finish(0.6f, false);
    return b.Take();
}

}  // namespace

// A value outside the enum, negative ones included, since they become huge as size_t, gives an
// empty path.
std::string_view GameSoundPath(GameSound sound) {
    const auto i = static_cast<size_t>(sound);
    return i < kPaths.size() ? kPaths[i] : std::string_view{};
}

std::vector<float> SynthesizeGameSound(GameSound sound) {
    switch (sound) {
        case GameSound::Click:
            return Click();
        case GameSound::AltClick:
            return AltClick();
        case GameSound::Score:
            return Score();
        case GameSound::Full:
            return Full();
        case GameSound::Win:
            return Win();
        case GameSound::Overfill:
            return Overfill();
        case GameSound::Lose:
            return Lose();
        case GameSound::MenuMusic:
            return MenuMusic();
        case GameSound::GameMusic:
            return GameMusic();
    }
    return {};
}

}  // namespace QentGame

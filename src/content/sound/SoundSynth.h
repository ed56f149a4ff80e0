#pragma once
// A tiny additive synthesiser for the game's effects and music loops. Everything is computed from
// the note lists in GameSounds.cpp with a fixed noise seed, so every build produces the same samples.
#include <cstdint>
#include <vector>

namespace QentGame {

inline constexpr int kSynthSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds from full to the sustain level
    float sustain = 0.6f;   // level held until the note's end
    float release = 0.05f;  // seconds to silence after the note's end
};

struct Note {
    float start = 0;         // seconds
    float duration = 0.1f;   // seconds before the release begins
    float frequency = 440;   // Hz at the start
    float frequencyEnd = 0;  // Hz at the end of the duration; 0 keeps the start frequency
    Wave wave = Wave::Sine;
    float amplitude = 0.5f;
    Envelope envelope;
    float vibratoHz = 0;     // pitch wobble rate
    float vibratoDepth = 0;  // as a fraction of the frequency
};

class SynthBuffer {
public:
    explicit SynthBuffer(float seconds);

    // Adds the note; samples beyond the end wrap to the start when wrap is set (seamless loops).
    void Add(const Note& note, bool wrap = false);
    // One-pole low-pass over the whole buffer (cutoff in Hz); smooths noise into splashes and whooshes.
    void LowPass(float cutoffHz);
    // Scales to the given peak; effects also fade in and out over 2 ms so they never click (loops keep
    // their ends, which already meet).
    void Finish(float peak, bool fadeEnds = true);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
    uint32_t noiseState_ = 0x9E3779B9u;
    float NextNoise();
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiFrequency(int midiNote);

}  // namespace QentGame

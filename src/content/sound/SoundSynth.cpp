/*
 * Renders notes into a mono buffer by summing oscillator samples shaped by an envelope. Add mixes
 * into what is already there, while LowPass and Finish rewrite the whole buffer, so the order of
 * calls shapes the sound. The noise generator's state belongs to the buffer and advances with each
 * noise sample, so adding noise notes in another order changes the result.
 */
#include "content/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace QentGame {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

float EnvelopeLevel(const Envelope& e, float t, float duration) {
    if (t < 0) return 0;
    float level;
    // A zero attack or decay skips its branch, so neither division sees a zero.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        const float k = (t - e.attack) / e.decay;
        level = 1.0f + (e.sustain - 1.0f) * k;
    } else {
        level = e.sustain;
    }
    if (t > duration) {
        // The release starts from the level reached at the note's end, even in mid-decay, so the
        // volume does not jump. With attack 0.001, decay 0.02, sustain 0 and duration 0.01 that
        // level is 1 - 0.009 / 0.02 = 0.55.
        const float heldLevel = duration < e.attack ? duration / e.attack
                                : duration < e.attack + e.decay
                                    ? 1.0f + (e.sustain - 1.0f) * (duration - e.attack) / e.decay
                                    : e.sustain;
        const float r = (t - duration) / std::max(e.release, 1e-4f);
        level = r >= 1.0f ? 0.0f : heldLevel * (1.0f - r);
    }
    return level;
}

float Oscillator(Wave wave, float phase) {
    // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return 0;
    }
    return 0;
}

}  // namespace

float MidiFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

SynthBuffer::SynthBuffer(float seconds)
    : samples_(static_cast<size_t>(std::max(0.0f, seconds) * kSynthSampleRate + 0.5f), 0.0f) {}

float SynthBuffer::NextNoise() {
    // xorshift32: fixed seed, same sequence on every machine
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
}

void SynthBuffer::Add(const Note& note, bool wrap) {
    if (samples_.empty()) return;
    const float total = note.duration + note.envelope.release;
    const auto first = static_cast<int64_t>(note.start * kSynthSampleRate);
    const auto count = static_cast<int64_t>(total * kSynthSampleRate);
    const float endFreq = note.frequencyEnd > 0 ? note.frequencyEnd : note.frequency;
    double phase = 0;
    const auto size = static_cast<int64_t>(samples_.size());
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // The modulo lets a tail longer than the buffer go round more than once.
            at %= size;
        }
        const float t = static_cast<float>(i) / kSynthSampleRate;
        // The glide is finished at the note's end; the release stays at the end frequency.
        const float k = std::min(1.0f, t / std::max(note.duration, 1e-4f));
        float freq = note.frequency + (endFreq - note.frequency) * k;
        if (note.vibratoDepth > 0) freq *= 1.0f + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
        const float value =
            note.wave == Wave::Noise ? NextNoise() : Oscillator(note.wave, static_cast<float>(phase));
        samples_[static_cast<size_t>(at)] +=
            value * note.amplitude * EnvelopeLevel(note.envelope, t, note.duration);
        // Phase is summed step by step, so a glide or vibrato bends the pitch without jumps in the
        // wave. Dropping the whole part keeps it in the range Oscillator expects.
        phase += static_cast<double>(freq) / kSynthSampleRate;
        phase -= std::floor(phase);
    }
}

void SynthBuffer::LowPass(float cutoffHz) {
    const float rc = 1.0f / (kTwoPi * cutoffHz);
    const float dt = 1.0f / kSynthSampleRate;
    // Share of the distance to the input covered per sample: about 0.26 for a 2500 Hz cutoff.
    // Lower cutoffs give smaller steps and a duller sound.
    const float alpha = dt / (rc + dt);
    float y = 0;
    for (float& s : samples_) {
        y += alpha * (s - y);
        s = y;
    }
}

void SynthBuffer::Finish(float peak, bool fadeEnds) {
    float maxAbs = 0;
    for (float s : samples_) maxAbs = std::max(maxAbs, std::fabs(s));
    // An empty or silent buffer has no peak to scale by, and the division below would fail.
    if (maxAbs <= 0) return;
    const float gain = peak / maxAbs;
    for (float& s : samples_) s *= gain;
    if (!fadeEnds) return;
    // 2 ms fade at both ends
    const size_t fade = std::min<size_t>(samples_.size() / 2, kSynthSampleRate / 500);
    // The fade covers 44100 / 500 = 88 samples, or half of a very short clip so that the two ends
    // do not overlap. The outermost samples become exactly zero.
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}

}  // namespace QentGame

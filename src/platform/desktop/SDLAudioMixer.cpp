/*
 * Keeps a map of playing voices and sums them into stereo float buffers when the SDL callback, or
 * a direct caller, asks for frames. The control methods and Mix take the same mutex, so a change
 * lands between two buffers rather than inside one. A voice leaves the map when it is stopped or
 * when MixVoice reports its end.
 */
#include "platform/desktop/SDLAudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qent {

SDLAudioMixer::SDLAudioMixer(int deviceRate) : rate_(deviceRate > 0 ? deviceRate : kDefaultRate) {}

SDLAudioMixer::~SDLAudioMixer() {
    Close();
}

bool SDLAudioMixer::Open(std::string& error) {
    if (device_) return true;
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SDLAudioMixer::Callback;
    want.userdata = this;
    // Allowing no changes makes SDL convert for the hardware itself, so the callback gets the
    // rate, format and channels requested here.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SDLAudioMixer::Close() {
    if (!device_) return;
    // Waits for a running callback to finish. Holding mutex_ here could deadlock, since that
    // callback may be waiting for it in Mix.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SDLAudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
    // A stereo frame is 8 bytes, so 4096 bytes are 512 frames.
    static_cast<SDLAudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}

VoiceId SDLAudioMixer::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    const VoiceId id = ++lastId_;
    if (!clip || clip->samples() <= 0) return id;  // a valid id for a voice that is already over
    Voice v;
    v.position = std::max(0.0, static_cast<double>(settings.startTime) * clip->frequency());
    // A 22050 Hz clip on a 44100 Hz device at pitch 1 advances 0.5 samples per frame. A pitch of
    // zero or less gives step 0, which Mix treats as holding still.
    v.step = settings.pitch > 0 ? static_cast<double>(clip->frequency()) / rate_ * settings.pitch : 0.0;
    v.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    v.loop = settings.loop;
    v.clip = std::move(clip);
    // A looping voice may start past the end; MixVoice wraps its position.
    if (v.position >= v.clip->samples() && !v.loop) return id;
    voices_.emplace(id, std::move(v));
    return id;
}

void SDLAudioMixer::StopVoice(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(id);
}

void SDLAudioMixer::SetVoiceVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Voices end on their own, so an id that is no longer in the map is quietly ignored.
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SDLAudioMixer::SetVoiceLoop(VoiceId id, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
}

void SDLAudioMixer::SetVoicePaused(VoiceId id, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void SDLAudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

int SDLAudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

bool SDLAudioMixer::MixVoice(Voice& v, float* out, int frames, float gain) {
    const AudioClip& clip = *v.clip;
    const std::vector<float>& data = clip.data();
    const int channels = clip.channels();
    const int64_t length = clip.samples();
    // Past the end a looping clip continues from its start and a one-shot reads silence. A mono
    // clip feeds both outputs, because the channel is capped at its last one.
    auto sample = [&](int64_t index, int channel) -> float {
        if (index >= length) {
            if (!v.loop) return 0.0f;
            index %= length;
        }
        return data[static_cast<size_t>(index * channels + std::min(channel, channels - 1))];
    };
    for (int f = 0; f < frames; ++f) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) return false;
            // Keeps the fraction, so the loop stays in time: position 10.5 in a clip of 4 samples
            // becomes 2.5.
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        const int64_t i = static_cast<int64_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(i));
        for (int ch = 0; ch < 2; ++ch) {
            // Blends two neighbouring samples: position 3.25 takes three quarters of sample 3 and
            // one quarter of sample 4.
            const float a = sample(i, ch), b = sample(i + 1, ch);
            out[f * 2 + ch] += (a + (b - a) * t) * gain;
        }
        v.position += v.step;
    }
    return v.loop || v.position < static_cast<double>(length);
}

void SDLAudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices are added onto the buffer, so it must start out silent.
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A paused voice, or one whose pitch holds it in place, keeps its place and stays silent.
        if (v.paused || v.step <= 0.0) {
            ++it;
            continue;
        }
        if (!MixVoice(v, out, frames, v.volume * master_))
            it = voices_.erase(it);
        else
            ++it;
    }
    // Clipped after summing, so two voices at 0.8 give 1.0 rather than 1.6.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Qent

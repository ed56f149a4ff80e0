/*
 * Keeps the mixer state in function-local statics, built at first use, so other static
 * initialisers can call in.
 */
#include "platform/audio/Audio.h"

namespace Qent {

namespace {
AudioMixer*& Current() {
    static AudioMixer* current = nullptr;
    return current;
}
}  // namespace

HeadlessAudioMixer& Audio::headless() {
    static HeadlessAudioMixer mixer;
    return mixer;
}

AudioMixer& Audio::mixer() {
    return Current() ? *Current() : headless();
}

void Audio::SetMixer(AudioMixer* mixer) {
    Current() = mixer;
}

}  // namespace Qent

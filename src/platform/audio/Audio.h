#pragma once
#include "platform/audio/HeadlessAudioMixer.h"

namespace Qent {

// The mixer in use: the backend's when one is set, else a process-wide headless one.
class Audio {
public:
    static AudioMixer& mixer();
    // nullptr goes back to the headless mixer. The caller keeps ownership.
    static void SetMixer(AudioMixer* mixer);
    static HeadlessAudioMixer& headless();
};

}  // namespace Qent

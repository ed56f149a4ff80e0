#pragma once
// A short line the game says on the screen when an action's result would otherwise go unseen (the
// progress saved online, nothing there to load, the file a screenshot went to): translated, on a dark
// plate over everything the scene shows, for a few seconds, then it fades and goes. It takes no taps.
// A new notice replaces the one still shown; a scene change takes it away.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace QentGame {

class ScreenNotice : public Qent::Component {
public:
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.4f;

    // A translation key ("^online_saved") and what fills its "{0}", "{1}", ...
    static void Show(const std::string& key, const std::vector<std::string>& params = {});
    // The line shown now, as the player reads it; empty when none is.
    static std::string Shown();

    void Start() override;

private:
    Qent::Routine FadeAway();
    static inline Qent::Ref<Qent::GameObject> live_{nullptr};
};

}  // namespace QentGame

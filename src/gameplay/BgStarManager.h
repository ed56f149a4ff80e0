#pragma once
// Keeps a background object (the star field) alive across scene loads, one per object name: the
// first of a name stays, and a later scene's copy of the same name removes itself at once.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QentGame {

class BgStarManager : public Qent::Component {
public:
    static inline Qent::Ref<BgStarManager> Instance{nullptr};  // the first live one

    void Awake() override;
    void Update() override;

    static void ResetRunState();

private:
    void Keep();
};

}  // namespace QentGame

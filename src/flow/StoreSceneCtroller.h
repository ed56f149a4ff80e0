#pragma once
// The store screen: sets the camera and the banner when it opens, keeps its coin counter, and marks
// the buttons whose job is done (saving to and loading from the game services).
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Qent {
class Text;
}

namespace QentGame {

class StoreSceneCtroller : public Qent::Component {
public:
    static inline Qent::Ref<StoreSceneCtroller> Instance{nullptr};
    static constexpr const char* kDonePicture = "Qent/Images/Btn/Btn_Done";

    Qent::Ref<Qent::Text> coinText{nullptr};  // scene setting

    void Awake() override;
    void Start() override;
    void Update() override;

    // Adds to the saved balance (negative spends) and shows it; 0 only refreshes the counter.
    static void AddCoins(int amount);
    // Ends the button's pulse and shows it fully opaque; done also gives it the "done" picture, in
    // the picture's own colours.
    static void MarkButtonDone(Qent::GameObject* button, bool done);

    // The save and load buttons. True when the progress really reached the remote copy (save) or was
    // found there (load): only then is the button marked done. Either way a notice says what happened.
    static bool SaveProgress();
    static bool LoadProgress();
};

}  // namespace QentGame

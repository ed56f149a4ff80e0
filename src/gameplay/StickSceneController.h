#pragma once
// The stick selection scene: the sticks on a horizontal list that settles one page at a time, the
// settled stick's model large in the preview spot, and one of three action buttons (unlock with the
// price, choose, chosen). Keeps the owned-stick text the dispatcher appends to when a stick is bought.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "shell/BriskPanelMakerX.h"

namespace Qent {
class Button;
class Text;
}  // namespace Qent

namespace QentGame {

class StickSceneController : public Qent::Component {
public:
    static inline Qent::Ref<StickSceneController> Instance{nullptr};

    static constexpr int kNoModel = -10000;
    static constexpr const char* kRandomStickModel = "Qent/Prefabs/StickRandom";

    // Scene settings.
    Qent::Ref<BriskPanelMakerX> stickPanel{nullptr};
    Qent::TemplatePtr stickCellTemplate;  // its first child holds the model
    std::array<Qent::Ref<Qent::Button>, 3> actionButtons{
        Qent::Ref<Qent::Button>(nullptr), Qent::Ref<Qent::Button>(nullptr),
        Qent::Ref<Qent::Button>(nullptr)};  // 0 unlock, 1 choose, 2 chosen
    Qent::Ref<Qent::Text> priceText{nullptr};
    Qent::Ref<Qent::GameObject> previewHolder{nullptr};
    Qent::Ref<Qent::Text> coinText{nullptr};
    Qent::Color cameraColor = Qent::Color::black;
    Qent::Ref<Qent::GameObject> dialog{nullptr};
    std::vector<Qent::Ref<Qent::GameObject>> dialogPages;  // page 0 holds "VideoBtn"

    std::string unlockedSticks;  // ",0,7,3,": every owned stick between commas
    int chosenStick = 0;         // -1 is the random stick
    int shownStick = kNoModel;   // whose model is in previewHolder

    void Awake() override;
    void Start() override;
    void Update() override;

    void AddCoins(int amount);
    void ShowStickAction(int index, bool animate);
    int CurrentStickId() const;
    static int StickPrice(int id);
    bool Owns(int id) const;
    void OpenDialog(int page);
    void CloseDialog();
    void OnStickSettled(int page, int pageCount);
    void FillStickPage(int cellIndex, const BriskPanelMakerX::CellObjects& cellObjects);
    Qent::Routine FillStickPageRoutine(int cellIndex, BriskPanelMakerX::CellObjects cellObjects);
    Qent::Routine LoadStickModel(int id, Qent::Ref<Qent::GameObject> holder);

    // "3rd/Butterfly/Butterfly_" + (id + 1) for a stick, the random-stick model for a negative id.
    static std::string ModelPath(int id);
};

}  // namespace QentGame

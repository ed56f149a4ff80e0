#pragma once
// The sticker sheet: a vertical scrolling list whose every cell shows three lines of sticker models,
// one model per line drawn three times, each column with its own animation.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "shell/BriskPanelMaker.h"

namespace Qent {
class AnimatorController;
}

namespace QentGame {

class AppleStickerController : public Qent::Component {
public:
    static constexpr const char* kModelFolder = "Stick/Hamsto";
    static constexpr int kLastSticker = 93;
    static constexpr int kLines = 3;
    static constexpr int kColumns = 3;

    // Scene settings.
    Qent::Ref<BriskPanelMaker> stickerPanel{nullptr};
    Qent::TemplatePtr holderTemplate;
    std::array<std::shared_ptr<Qent::AnimatorController>, kColumns> stickerAnimations;

    // "Stick/Hamsto07" for model 7.
    static std::string ModelPath(int model);

    void Start() override;
    void FillStickerPage(int cellIndex, const BriskPanelCells::CellObjects& cellObjects);
};

}  // namespace QentGame

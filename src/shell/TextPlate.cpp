/*
 * Switches the Image on its own object after the frame's updates, so the plate follows the text;
 * spaces and line breaks alone count as empty.
 */
#include "shell/TextPlate.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QentGame {

void TextPlate::LateUpdate() {
    const Qent::Text* shown = text.Get();
    const bool reads = shown && shown->isActiveAndEnabled() &&
                       shown->PlainText().find_first_not_of(" \n") != std::string::npos;
    if (auto* image = GetComponent<Qent::Image>(); image && image->enabled() != reads)
        image->SetEnabled(reads);
}

}  // namespace QentGame

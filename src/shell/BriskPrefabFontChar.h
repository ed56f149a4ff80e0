#pragma once
// One character model of a glyph text: which character it draws, how big it is, and which of its
// renderers take the font's material.
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Qent {
class MeshRenderer;
}

namespace QentGame {

class BriskPrefabFontChar : public Qent::Component {
public:
    char16_t character = u' ';
    // A component of 0 or less takes the font's default size.
    Qent::Vector3 declaredSize;
    // Effective size, filled in by the font (and carried by instances of the template).
    Qent::Vector3 size;
    Qent::Ref<Qent::MeshRenderer> mainRenderer{nullptr};
    std::vector<Qent::Ref<Qent::MeshRenderer>> extraRenderers;
    bool useFontMaterial = true;
    bool materialOnExtras = true;
};

}  // namespace QentGame

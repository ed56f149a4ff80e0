#pragma once
// Text drawn in the 3D scene, through the MeshRenderer on the same object (whose material is normally the
// font's). Sizes: one font pixel is characterSize / 10 world units, so fontSize 10 with characterSize 1
// gives lines about one unit apart.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LiveList.h"
#include "platform/render/Font.h"

namespace Qent {

class TextMesh : public Component {
public:
    // Every text FindObjectsOfType<TextMesh>() would find, in the same order, without the search.
    static std::vector<TextMesh*> allTextMeshes();

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 0;  // 0: the default size below
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float tabSize = 4.0f;
    bool richText = true;
    Color color = Color::white;
    float offsetZ = 0.0f;

    static constexpr int kDefaultFontSize = 13;

    // The font in use (the default face when none is set) and the size in font pixels.
    const Font& usedFont() const { return font ? *font : *Font::Default(); }
    int usedFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The lines as drawn (split at "\n").
    std::vector<std::string> Lines() const;
    // Size of the text block in local units.
    Vector2 LocalSize() const;
    // Local offset of each line's left end from the object's origin, honouring anchor and alignment
    // (y at the line's baseline).
    std::vector<Vector2> LineOrigins() const;

private:
    LiveList<TextMesh>::Place listed_{this};
};

}  // namespace Qent

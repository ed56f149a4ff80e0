#pragma once
// A short text shown in the scene as a row of solid character models. Each character is an
// instance of a character template; the row is laid out left to right with the characters' own
// widths plus a fixed spacing, aligned on the font's origin and shrunk to fit optional limits.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Qent {
class Material;
}

namespace QentGame {

class BriskPrefabFontChar;

// A character template: the object template and the character component its builder adds (read
// from a probe instance once, when the table is built).
struct GlyphTemplate {
    Qent::TemplatePtr object;
    char16_t character = u' ';
    Qent::Vector3 declaredSize;
};

// Where a row's glyphs go and how the row container is placed; pure arithmetic.
struct GlyphRowLayout {
    std::vector<float> glyphX;  // one per drawn glyph, in text order
    Qent::Vector3 size;         // unscaled width, height, depth
    Qent::Vector3 scale;        // of the container
    float containerX = 0.0f;
};

class BriskPrefabFont : public Qent::Component {
public:
    std::vector<GlyphTemplate> chars;
    std::string text;  // UTF-8; changing it from outside rebuilds the row on the next frame
    char16_t fallbackChar = u' ';
    Qent::Vector3 defaultCharSize{1, 1, 1};
    std::shared_ptr<Qent::Material> material;
    int alignment = 0;  // 0 centred, 1 starting at the origin, 2 ending at the origin
    float spacing = 0.0f;
    Qent::Vector3 maxSize;  // a component of 0 or less: no limit
    Qent::Vector3 scale{1, 1, 1};
    Qent::Vector3 size{1, 1, 1};

    void Awake() override;
    void Update() override;

    void SetText(const std::string& newText, bool force = false);
    void BuildCharTable();
    void SetMaterial(std::shared_ptr<Qent::Material> newMaterial);
    void ApplyMaterial(BriskPrefabFontChar* glyph);

    const std::vector<Qent::Ref<BriskPrefabFontChar>>& glyphs() const { return glyphs_; }
    const std::string& builtText() const { return builtText_; }
    Qent::GameObject* container() const { return container_.Get(); }
    bool HasGlyph(char16_t c) const { return table_.count(c) != 0; }

    // Lays out a row of glyph sizes (nullopt marks a position without a template, which still
    // counts its spacing).
    static GlyphRowLayout Layout(const std::vector<std::optional<Qent::Vector3>>& glyphSizes, float spacing,
                                 int alignment, const Qent::Vector3& maxSize, const Qent::Vector3& scale);

private:
    // Effective size of a template: declared components above 0, the font default otherwise.
    Qent::Vector3 EffectiveSize(const GlyphTemplate& tpl) const;

    std::map<char16_t, GlyphTemplate> table_;
    std::vector<Qent::Ref<BriskPrefabFontChar>> glyphs_;
    std::string builtText_;
    Qent::Ref<Qent::GameObject> container_{nullptr};
};

}  // namespace QentGame

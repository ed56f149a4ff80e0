/*
 * Turns a string into a row of model instances under a fresh container object. SetText decodes the
 * text, picks a template per character from the table, lets Layout compute positions, scale and
 * alignment, then instantiates the glyphs and gives them the font's material. Update compares text
 * with builtText_, so a direct change to text triggers the same rebuild. Other settings, such as
 * spacing or alignment, take effect only at the next rebuild.
 */
#include "shell/BriskPrefabFont.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/BriskPrefabFontChar.h"

namespace QentGame {

using Qent::Vector3;

namespace {

std::u32string CodePoints(const std::string& text) {
    if (auto decoded = Qent::DecodeUtf8(text)) return *decoded;
    // Not UTF-8: show the bytes as Latin-1 rather than nothing.
    std::u32string out;
    // The unsigned loop variable matters: a signed char would widen bytes above 0x7F to huge code
    // points instead of 0x80 to 0xFF.
    for (unsigned char c : text) out.push_back(c);
    return out;
}

float AxisFit(float measure, float limit, float wanted) {
    // Shrinks only when the wanted scale overshoots: measure 8, limit 4 and wanted 1 give 0.5. A
    // measure of 0 cannot exceed a positive limit, so it is never the divisor here.
    if (limit > 0.0f && measure * wanted > limit) return limit / measure;
    return wanted;
}

}  // namespace

void BriskPrefabFont::Awake() {
    BuildCharTable();
    if (!chars.empty()) SetText(text, false);
}

void BriskPrefabFont::Update() {
    if (builtText_ != text) SetText(text, false);
}

Vector3 BriskPrefabFont::EffectiveSize(const GlyphTemplate& tpl) const {
    return Vector3(tpl.declaredSize.x > 0 ? tpl.declaredSize.x : defaultCharSize.x,
                   tpl.declaredSize.y > 0 ? tpl.declaredSize.y : defaultCharSize.y,
                   tpl.declaredSize.z > 0 ? tpl.declaredSize.z : defaultCharSize.z);
}

// Entries without an object are left out, and a later entry for the same character replaces an
// earlier one. SetText calls this only while the table is empty, so after editing chars it has to
// be called directly.
void BriskPrefabFont::BuildCharTable() {
    table_.clear();
    for (const GlyphTemplate& tpl : chars) {
        if (!tpl.object) continue;
        table_[tpl.character] = tpl;
    }
}

GlyphRowLayout BriskPrefabFont::Layout(const std::vector<std::optional<Vector3>>& glyphSizes, float spacing,
                                       int alignment, const Vector3& maxSize, const Vector3& scale) {
    GlyphRowLayout row;
    float cursor = 0.0f;
    for (size_t i = 0; i < glyphSizes.size(); ++i) {
        if (!glyphSizes[i]) continue;
        const Vector3& s = *glyphSizes[i];
        // Positions are glyph centres. Widths 1 and 2 with spacing 0.5 give centres 0.5 and 2.5
        // and a row width of 3.5.
        const float x = cursor + s.x / 2.0f;
        row.glyphX.push_back(x);
        cursor = x + s.x / 2.0f + spacing;
        row.size.y = std::max(row.size.y, s.y);
        row.size.z = std::max(row.size.z, s.z);
        if (i > 0) row.size.x += spacing;
        row.size.x += s.x;
    }
    // The axes are fitted independently, so a row that is too wide is squeezed in x while its
    // height and depth keep their scale.
    row.scale = Vector3(AxisFit(row.size.x, maxSize.x, scale.x), AxisFit(row.size.y, maxSize.y, scale.y),
                        AxisFit(row.size.z, maxSize.z, scale.z));
    // The offset uses the scaled width because the container's own position is not affected by its
    // scale. A width of 3.5 at scale 0.5 gives -1.75 for alignment 2 and -0.875 for alignment 0.
    if (alignment == 2) {
        row.containerX = -row.size.x * row.scale.x;
    } else if (alignment == 0) {
        row.containerX = -0.5f * row.size.x * row.scale.x;
    }
    return row;
}

void BriskPrefabFont::SetText(const std::string& newText, bool force) {
    if (table_.empty()) BuildCharTable();
    // Both comparisons are needed: when text was assigned directly, newText equals text but
    // builtText_ is still the old string, and the row must be rebuilt.
    if (newText == text && builtText_ == text && !force) return;
    builtText_ = newText;
    text = newText;

    Qent::Transform* own = transform();
    // Clears every child of this object, not just the old container, so nothing else should be
    // parented here. Going backwards keeps the remaining indexes valid if a child leaves the list.
    for (int i = own->childCount() - 1; i >= 0; --i) Qent::Destroy(own->GetChild(i)->gameObject());
    glyphs_.clear();

    Qent::GameObject* box = Qent::GameObject::Create("BriskPrefabFonts", own);
    box->layer = gameObject()->layer;
    container_ = Qent::Ref<Qent::GameObject>(box);

    const std::u32string cps = CodePoints(newText);
    std::vector<std::optional<Vector3>> sizes;
    std::vector<const GlyphTemplate*> picked;
    for (char32_t cp : cps) {
        // Table keys are 16 bits wide, so a code point above 0xFFFF, such as an emoji, is drawn
        // with the fallback character.
        const char16_t c = cp <= 0xFFFF ? static_cast<char16_t>(cp) : fallbackChar;
        auto it = table_.find(c);
        if (it == table_.end()) it = table_.find(fallbackChar);
        if (it == table_.end()) {
            Qent::Log("can't find char! mId " + Qent::EncodeUtf8(cp) + " data : " + newText);
            sizes.emplace_back(std::nullopt);
            continue;
        }
        sizes.emplace_back(EffectiveSize(it->second));
        picked.push_back(&it->second);
    }
    const GlyphRowLayout row = Layout(sizes, spacing, alignment, maxSize, scale);

    // picked and glyphX both omit characters without a template, so g indexes the two in step. A
    // failed instantiation leaves a gap but does not shift later glyphs.
    for (size_t g = 0; g < picked.size(); ++g) {
        Qent::GameObject* instance = Qent::Instantiate(picked[g]->object, box->transform(), false);
        if (!instance) continue;
        instance->layer = box->layer;
        for (int k = 0; k < instance->transform()->childCount(); ++k) {
            instance->transform()->GetChild(k)->gameObject()->layer = box->layer;
        }
        instance->transform()->SetLocalPosition(Vector3(row.glyphX[g], 0.0f, 0.0f));
        BriskPrefabFontChar* glyph = instance->GetComponent<BriskPrefabFontChar>();
        if (!glyph) glyph = instance->AddComponent<BriskPrefabFontChar>();
        glyph->character = picked[g]->character;
        glyph->declaredSize = picked[g]->declaredSize;
        glyph->size = EffectiveSize(*picked[g]);
        ApplyMaterial(glyph);
        glyphs_.emplace_back(glyph);
    }
    box->transform()->SetLocalScale(row.scale);
    box->transform()->SetLocalPosition(Vector3(row.containerX, 0.0f, 0.0f));
    size = row.size;
}

// Setting null leaves the glyphs with the material they already have, since ApplyMaterial returns
// early; later rebuilds then keep the templates' own materials.
void BriskPrefabFont::SetMaterial(std::shared_ptr<Qent::Material> newMaterial) {
    material = std::move(newMaterial);
    for (auto& glyph : glyphs_) {
        if (glyph) ApplyMaterial(glyph.Get());
    }
}

void BriskPrefabFont::ApplyMaterial(BriskPrefabFontChar* glyph) {
    if (!glyph || !material) return;
    if (glyph->mainRenderer && glyph->useFontMaterial) {
        glyph->mainRenderer->SetSharedMaterial(material);
        if (glyph->materialOnExtras) {
            for (auto& extra : glyph->extraRenderers) {
                if (extra) extra->SetSharedMaterial(material);
            }
        }
    }
}

}  // namespace QentGame

/*
 * Stores a material's properties in three maps keyed by name: colours, floats and texture slots.
 * Getters return a default for a missing name without adding an entry, while setters insert or
 * overwrite and mark the material changed. The texture setters leave both the insertion and the
 * marking to Slot.
 */
#include "platform/render/Material.h"

namespace Qent {

namespace {
template <class Map, class Value>
void Upsert(Map& map, std::string_view key, const Value& value) {
    // The maps compare keys as string views, so a std::string is built only when a new name is
    // inserted.
    if (auto it = map.find(key); it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(key), value);
    }
}
}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {
    // The main colour exists from the start, so HasProperty reports it before anyone sets it.
    colors_.emplace(kColor, Color::white);
}

std::shared_ptr<Material> Material::Create(std::string shader, Color color) {
    auto m = std::make_shared<Material>(std::move(shader));
    m->SetColor(color);
    return m;
}

void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    MarkChanged();
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    MarkChanged();
}

bool Material::HasProperty(std::string_view name) const {
    // The maps are independent, so one name can hold a colour and a float at the same time.
    return colors_.contains(name) || floats_.contains(name) || textures_.contains(name);
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white : it->second;
}

void Material::SetColor(std::string_view name, const Color& c) {
    Upsert(colors_, name, c);
    MarkChanged();
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float v) {
    Upsert(floats_, name, v);
    MarkChanged();
}

Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    // Marked before the caller writes to the returned slot, so callers write at once. Reads go
    // through the getters, because a call here adds an entry.
    MarkChanged();
    return it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture empties the slot but does not remove it: its offset and scale survive, and
    // HasProperty still finds the name.
    Slot(name).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vector2::zero : it->second.offset;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    // A slot created here has no texture yet and keeps scale (1, 1).
    Slot(name).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vector2::one : it->second.scale;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Slot(name).scale = scale;
}

}  // namespace Qent

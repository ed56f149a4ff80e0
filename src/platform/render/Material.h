#pragma once
// Surface settings a renderer draws with: a shader name the backend understands and named properties
// (colours, textures with their offset and scale, floats). "_Color" and "_MainTex" are the main ones.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/RenderAsset.h"
#include "platform/render/Texture.h"

namespace Qent {

class Material : public RenderAsset {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset = Vector2::zero;
        Vector2 scale = Vector2::one;
    };

    // Shader names the desktop backend knows: "Standard" (lit), "Unlit/Color", "Unlit/Texture",
    // "Unlit/Transparent", "Particles", "Text". Others draw as "Standard".
    explicit Material(std::string shader = "Standard");
    static std::shared_ptr<Material> Create(std::string shader = "Standard", Color color = Color::white);
    // A separate copy with its own id (what a renderer's own instance starts from).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& c) { SetColor(kColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset(kMainTex, o); }

    bool HasProperty(std::string_view name) const;
    // Unset colours read white, unset floats 0, unset textures empty with offset (0, 0) and scale (1, 1).
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);

    // For the backend: every property that has been set.
    const std::map<std::string, Color, std::less<>>& colorProperties() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floatProperties() const { return floats_; }
    const std::map<std::string, TextureSlot, std::less<>>& textureProperties() const { return textures_; }

private:
    TextureSlot& Slot(std::string_view name);

    std::string shader_;
    int renderQueue_ = 2000;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace Qent

#pragma once
// Draws the engine's frame with OpenGL 3.3 core: every camera by depth (its meshes lit by the main
// directional light, opaque first, then transparent ones back to front, 3D texts and particles), then
// the UI canvases and the immediate-mode GUI on top. Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/desktop/FontFaces.h"
#include "platform/desktop/GLMeshCache.h"
#include "platform/desktop/GLShader.h"
#include "platform/desktop/GLTextureCache.h"
#include "platform/desktop/GlyphAtlas.h"
#include "platform/engine/IRenderBackend.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Qent {

class Material;
class Renderer;
class TextMesh;
class ParticleSystemRenderer;
struct GUICommand;
struct UIDrawItem;

class GLRenderer : public IRenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;

    // Compiles the programs; false with the reason when the context cannot run them.
    bool Initialise(std::string& error);

    void RenderFrame() override;
    // The game's screen (Screen's size) starts at (x, y) of a drawable this big; the rest is cleared.
    void SetFrame(int x, int y, int drawableWidth, int drawableHeight);
    void RenderCamera(Camera& camera) override;
    bool ReadPixels(CapturedImage& out) override;
    bool CaptureToFile(const std::string& path) override;

    // Real advance widths for text layout (what Font::SetMetricsProvider gets).
    float Advance(const Font& font, char32_t c, int fontSize, FontStyle style);

    // Materials drawn in the transparent pass (blended, after the opaque ones, no depth writes).
    static bool IsTransparent(const Material& material);
    // Materials lit by the directional light.
    static bool IsLit(const Material& material);

    int framesDrawn() const { return framesDrawn_; }
    int lastDrawCalls() const { return drawCalls_; }
    // Of those, the draws of closed opaque surfaces that skipped their back faces.
    int lastCulledDraws() const { return culledDraws_; }
    // On by default; off draws every face of every mesh (the tests compare the two).
    void SetBackFaceCulling(bool on) { backFaceCulling_ = on; }
    // Of the draws, those of meshes without vertex colours or a texture, drawn by the plain program.
    int lastPlainDraws() const { return plainDraws_; }
    // On by default; off draws every mesh with the full program (the tests compare the two).
    void SetPlainProgram(bool on) { plainProgram_ = on; }

private:
    struct UIVertex2 {
        float x, y, u, v, r, g, b, a;
    };
    struct SceneItem;

    // Scene.
    void DrawCamera(Camera& camera, int targetWidth, int targetHeight, bool toScreen);
    void CollectScene(Camera& camera, std::vector<SceneItem>& opaque, std::vector<SceneItem>& transparent);
    void DrawItem(const SceneItem& item, const Matrix4x4& viewProjection);
    void SetMaterial(const Material* material, const Color& tint, bool forceUnlit);
    // The scene program in use: the plain one or the full one.
    GLShader& Scene() { return plainActive_ ? scenePlain_ : scene_; }
    void UseScene(bool plain);
    void DrawTextMesh(const TextMesh& text, const Matrix4x4& viewProjection, const Color& tint);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Matrix4x4& viewProjection);

    // UI.
    void BeginUIPass();
    void DrawCanvases();
    void DrawGUI();
    void DrawUIImage(const UIDrawItem& item);
    // Cuts what follows to the item's mask (a scissor box in the frame), or lifts the cut.
    void ClipUI(const UIDrawItem& item);
    void DrawUIText(const UIDrawItem& item);
    void DrawGUICommand(const GUICommand& command);
    // Puts one line of styled runs on screen with its baseline origin at `origin` (pixels), x along
    // `ux`, up along `uy`; sizes and advances are multiplied by `scale`.
    void EmitRuns(const Font& font, const std::vector<TextRun>& runs, Vector2 origin, Vector2 ux, Vector2 uy,
                  float scale);
    float MeasureRuns(const Font& font, const std::vector<TextRun>& runs);
    void BindUITexture(GLuint texture);
    void PushUIQuad(const Vector2 p[4], const Vector2 uv[4], const Color& c);
    void FlushUI();

    GLShader scene_;
    GLShader scenePlain_;
    bool plainActive_ = false;
    GLShader ui_;
    GLTextureCache textures_;
    GLMeshCache meshes_;
    std::unique_ptr<FontFaces> faces_;
    std::unique_ptr<GlyphAtlas> atlas_;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLuint uiTexture_ = 0;
    bool uiClipped_ = false;
    Rect uiClip_;
    std::vector<UIVertex2> uiBatch_;
    GLuint fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
    int fboWidth_ = 0, fboHeight_ = 0;
    int screenWidth_ = 1, screenHeight_ = 1;
    // Where the game's screen sits in the window's drawable (a portrait frame in a wide window).
    int frameX_ = 0, frameY_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    Vector3 cameraPosition_;
    Vector3 cameraRight_, cameraUp_;
    int framesDrawn_ = 0;
    int drawCalls_ = 0;
    int culledDraws_ = 0;
    int plainDraws_ = 0;
    bool backFaceCulling_ = true;
    bool plainProgram_ = true;
    bool ready_ = false;
};

}  // namespace Qent

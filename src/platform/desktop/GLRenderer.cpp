/*
 * Draws each frame with three shader programs: two variants of the scene shader and one for the
 * UI. Initialise must succeed first with the GL context current; until then ready_ is false and
 * the drawing and capture calls return without touching OpenGL. RenderFrame clears the window,
 * draws the cameras in order, then the canvases and the GUI on top. Cameras with a target texture
 * go through RenderCamera, which draws into a shared off-screen framebuffer and copies the pixels
 * back to memory. SetFrame places the game's picture within the drawable, and ReadPixels cuts the
 * same rectangle out again for captures.
 */
#include "platform/desktop/GLRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/PngWriter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace Qent {
namespace {

// Both scene programs come from these sources: the plain one (PLAIN defined) is for meshes without
// vertex colours or a texture, where the full one would multiply by white; it carries two varyings
// fewer through the rasteriser and samples nothing.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
#ifndef PLAIN
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
#endif
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormalMatrix * aNormal;
#ifndef PLAIN
    vUV = aUV;
    vColor = aColor;
#endif
}
)";

// Normals are turned towards the viewer, so lighting does not depend on the winding of a mesh.
constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
#ifndef PLAIN
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uTexST;
#endif
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
#ifdef PLAIN
    vec4 c = uColor;
#else
    vec4 c = uColor * vColor * texture(uTex, vUV * uTexST.xy + uTexST.zw);
#endif
    if (uLit == 1 && dot(vNormal, vNormal) > 1e-8) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPos - vWorld);
        if (dot(n, toEye) < 0.0) n = -n;
        float diffuse = max(dot(n, uLightDir), 0.0);
        vec3 h = normalize(uLightDir + toEye);
        float spec = pow(max(dot(n, h), 0.0), 32.0) * 0.25;
        c.rgb = c.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * spec;
    }
    fragColor = c;
}
)";

// GLSL wants #version ahead of everything but comments and blank space, so the PLAIN switch goes
// in after it rather than in front of the shared source.
std::string SceneSource(const char* body, bool plain) {
    return std::string("#version 330 core\n") + (plain ? "#define PLAIN 1\n" : "") + body;
}

// Positions are screen pixels with y up. On a 540x960 screen, (0, 0) maps to (-1, -1), the bottom
// left corner, and (270, 480) to (0, 0), the centre.
constexpr const char* kUIVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

constexpr const char* kUIFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Starting rfind at position 0 allows a match only there, so the rest of the string is not
// searched.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

GLRenderer::GLRenderer() = default;

// The GL context must still be current here, so the renderer has to go before the window closes.
GLRenderer::~GLRenderer() {
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (fboColor_) glDeleteRenderbuffers(1, &fboColor_);
    if (fboDepth_) glDeleteRenderbuffers(1, &fboDepth_);
}

bool GLRenderer::Initialise(std::string& error) {
    if (!scene_.Build(SceneSource(kSceneVertex, false), SceneSource(kSceneFragment, false), error)) return false;
    if (!scenePlain_.Build(SceneSource(kSceneVertex, true), SceneSource(kSceneFragment, true), error)) return false;
    if (!ui_.Build(kUIVertex, kUIFragment, error)) return false;
    faces_ = std::make_unique<FontFaces>();
    // The atlas is built on *faces_, so the faces must exist first.
    atlas_ = std::make_unique<GlyphAtlas>(*faces_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // A UI vertex is 8 floats, 32 bytes: position at byte 0, uv at 8, colour at 16. The vertex
    // array remembers this together with uiVbo_, which is why both are bound beforehand.
    const GLsizei stride = sizeof(UIVertex2);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // glUniform1i writes to the program in use, hence Use before each. Texture unit 0 is set once
    // and stays with the program; the plain variant has no sampler to set.
    scene_.Use();
    glUniform1i(scene_.Uniform("uTex"), 0);
    ui_.Use();
    glUniform1i(ui_.Uniform("uTex"), 0);
    // Last, so that a failed shader build leaves the renderer switched off.
    ready_ = true;
    return true;
}

// Either a render queue from 2500 up or the shader's name is enough. "Particles/Additive" counts
// as transparent even at queue 2000, and "Transparent" may stand anywhere in the name.
bool GLRenderer::IsTransparent(const Material& material) {
    const std::string& s = material.shader();
    return material.renderQueue() >= 2500 || s.find("Transparent") != std::string::npos || s == "Particles" ||
           s == "Text" || StartsWith(s, "Particles/") || StartsWith(s, "GUI/");
}

// Lit unless the name says otherwise. "Text" must match in full, so a shader called "Textured"
// stays lit, and "Transparent/Diffuse" is both lit and transparent.
bool GLRenderer::IsLit(const Material& material) {
    const std::string& s = material.shader();
    return !(StartsWith(s, "Unlit") || StartsWith(s, "Particles") || s == "Text" || StartsWith(s, "GUI/") ||
             StartsWith(s, "Sprites/"));
}

float GLRenderer::Advance(const Font& font, char32_t c, int fontSize, FontStyle style) {
    // Lets text be laid out before Initialise, or on a machine where no font file opens, using
    // estimated widths.
    if (!faces_ || !faces_->anyFace()) return Font::EstimatedAdvance(c, fontSize, style);
    return faces_->Advance(faces_->FaceFor(font, c), c, fontSize, style);
}

void GLRenderer::RenderFrame() {
    if (!ready_) return;
    // At least 1, so that sizes and divisions by the screen never meet a zero.
    screenWidth_ = std::max(1, Screen::width());
    screenHeight_ = std::max(1, Screen::height());
    drawCalls_ = 0;
    culledDraws_ = 0;
    plainDraws_ = 0;
    atlas_->TrimIfFull();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear respects the scissor box; one left over from the previous frame would keep part of
    // the window from being cleared.
    glDisable(GL_SCISSOR_TEST);
    if (drawableWidth_ > screenWidth_ || drawableHeight_ > screenHeight_) {
        // The sides beside the frame.
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(frameX_, frameY_, screenWidth_, screenHeight_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Follows the order of allCameras, so a camera drawing to a texture must come before the one
    // that shows it for the result to appear in the same frame.
    for (Camera* camera : Camera::allCameras()) {
        if (camera->targetTexture)
            RenderCamera(*camera);
        else
            DrawCamera(*camera, screenWidth_, screenHeight_, true);
    }
    // Cameras may leave another viewport or a scissor box behind; the UI needs the window and the
    // full frame again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(frameX_, frameY_, screenWidth_, screenHeight_);
    glDisable(GL_SCISSOR_TEST);
    DrawCanvases();
    DrawGUI();
    // Looking through the caches each frame would be wasted work. At 60 frames per second this
    // frees unused meshes and textures about every two seconds.
    if (++framesDrawn_ % 120 == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
}

void GLRenderer::RenderCamera(Camera& camera) {
    if (!ready_) return;
    // Null when the texture is of another kind; the camera is then still drawn, but nothing is
    // read back.
    auto* target = dynamic_cast<RenderTexture*>(camera.targetTexture.get());
    if (!camera.targetTexture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawCamera(camera, std::max(1, Screen::width()), std::max(1, Screen::height()), true);
        return;
    }
    const int w = std::max(1, camera.targetTexture->width);
    const int h = std::max(1, camera.targetTexture->height);
    // Created by the first camera that needs it, then shared by all targets.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &fboColor_);
        glGenRenderbuffers(1, &fboDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Storage is reallocated only when the size differs from the last target's, so cameras with
    // equal target sizes cost nothing extra here.
    if (w != fboWidth_ || h != fboHeight_) {
        glBindRenderbuffer(GL_RENDERBUFFER, fboColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, fboDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth_);
        fboWidth_ = w;
        fboHeight_ = h;
    }
    DrawCamera(camera, w, h, false);
    if (target) {
        std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Waits until the GPU has finished drawing, then copies w * h * 4 bytes, 262144 for a
        // 256x256 target. Rows arrive bottom first.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target->SetPixels(std::move(pixels));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Puts back the window's viewport, so a camera drawn next in RenderFrame starts from the usual
    // state.
    glViewport(frameX_, frameY_, screenWidth_, screenHeight_);
}

// Takes effect at the next RenderFrame. The picture's own size comes from Screen: a 608 pixel wide
// frame in a 1920 pixel drawable sits at x = 656, with 656 pixels left on the other side.
void GLRenderer::SetFrame(int x, int y, int drawableWidth, int drawableHeight) {
    frameX_ = std::max(0, x);
    frameY_ = std::max(0, y);
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

bool GLRenderer::ReadPixels(CapturedImage& out) {
    if (!ready_) return false;
    out.width = std::max(1, Screen::width());
    out.height = std::max(1, Screen::height());
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reads the frame just drawn, so it must be called after RenderFrame and before the swap,
    // which leaves the back buffer's contents undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Starts at the frame's corner, so the empty sides are not in the picture. Rows come bottom
    // first, and a 540x960 screen takes 2073600 bytes.
    glReadPixels(frameX_, frameY_, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // The window has no alpha to speak of: a capture is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

// Bound by the same timing as ReadPixels. Only a failed write is logged; a failed read just
// returns false.
bool GLRenderer::CaptureToFile(const std::string& path) {
    CapturedImage image;
    if (!ReadPixels(image)) return false;
    std::string error;
    if (!PngWriter::Write(path, image, &error)) {
        LogWarning("Screen capture failed: " + error);
        return false;
    }
    return true;
}

}  // namespace Qent

/*
 * Keeps a CPU-side pixel array for a texture that cameras render into, and offers a way to read
 * the screen. The active texture and the screen reader are held in one state shared by the whole
 * program. ReadScreen tries its sources in a fixed order: the installed reader, the engine's
 * renderer, then the main camera's background. Writing pixels marks the texture changed, so its
 * version moves on.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace Qent {

namespace {

struct ScreenState {
    // Holds a share of ownership, so the active texture stays alive until another, or null, is
    // set.
    std::shared_ptr<RenderTexture> active;
    RenderTexture::ScreenReader reader;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

// Both bases get the same clamped size, so a request for 0 by 5 becomes 1 by 5 in each. The pixels
// start as opaque black.
RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(width, 1), std::max(height, 1)),
      RenderTarget(std::max(width, 1), std::max(height, 1)),
      depth_(depth),
      pixels_(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 255}) {
    wrapMode = TextureWrapMode::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
    return std::make_shared<RenderTexture>(width, height, depth);
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return State().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    State().active = std::move(texture);
}

void RenderTexture::SetScreenReader(ScreenReader reader) {
    State().reader = std::move(reader);
}

bool RenderTexture::ReadScreen(int& width, int& height, std::vector<Color32>& out) {
    auto& s = State();
    // An installed reader has the final word: if it fails or its pixel count does not match its
    // size, the other sources are not tried.
    if (s.reader) {
        return s.reader(width, height, out) && width > 0 && height > 0 &&
               out.size() == static_cast<size_t>(width) * height;
    }
    if (auto* engine = Engine::Current(); engine && engine->renderer()) {
        CapturedImage image;
        // Expects four bytes per pixel; the copy below relies on this check to stay within both
        // buffers. On failure the caller's width, height and pixels are left untouched.
        if (!engine->renderer()->ReadPixels(image) || image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
            return false;
        }
        width = image.width;
        height = image.height;
        out.resize(static_cast<size_t>(width) * height);
        std::memcpy(out.data(), image.rgba.data(), image.rgba.size());
        return true;
    }
    auto* camera = Camera::main();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return false;
    width = camera->pixelWidth();
    height = camera->pixelHeight();
    Color fill = camera->backgroundColor;
    // The screen reads as opaque even if the background colour has some transparency.
    fill.a = 1.0f;
    out.assign(static_cast<size_t>(width) * height, Color32(fill));
    return true;
}

void RenderTexture::SetPixels(std::vector<Color32> pixels) {
    // A wrong count is refused whole: the old pixels and the version stay as they were.
    if (pixels.size() != pixels_.size()) {
        LogError("RenderTexture::SetPixels: pixel count does not match the texture size");
        return;
    }
    pixels_ = std::move(pixels);
    MarkChanged();
}

void RenderTexture::Clear(const Color& color) {
    std::fill(pixels_.begin(), pixels_.end(), Color32(color));
    MarkChanged();
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    // Coordinates outside the texture read the nearest edge pixel. Rows are stored one after
    // another, so in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace Qent

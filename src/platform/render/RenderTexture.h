#pragma once
// A texture cameras draw into (a camera's targetTexture). The backend fills pixels() when it renders into
// one; headless, a camera render leaves the pixels as they were. Texture2D::ReadPixels reads the active
// one, or the screen when none is.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/RenderTarget.h"
#include "platform/render/Texture.h"

namespace Qent {

class RenderTexture : public Texture, public RenderTarget {
public:
    // The texture's accessors win over the engine base's plain size fields (kept equal to them).
    using Texture::height;
    using Texture::width;

    // Reads the whole last frame of the screen as RGBA, bottom row first, with its size. Returns false when
    // there is no frame to read.
    using ScreenReader = std::function<bool(int& width, int& height, std::vector<Color32>& out)>;

    RenderTexture(int width, int height, int depth = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24);

    int depth() const { return depth_; }

    // The render texture ReadPixels reads from; empty means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // Without an installed reader the screen is read from the running engine's render backend, and
    // headless it reads as the main camera's background colour over its pixel size (what a camera that
    // only clears shows). False when there is neither.
    static void SetScreenReader(ScreenReader reader);
    static bool ReadScreen(int& width, int& height, std::vector<Color32>& out);

    const std::vector<Color32>& pixels() const { return pixels_; }
    // For the backend after rendering into this texture; marks it changed.
    void SetPixels(std::vector<Color32> pixels);
    void Clear(const Color& color);
    Color32 GetPixel32(int x, int y) const;

private:
    int depth_;
    std::vector<Color32> pixels_;
};

}  // namespace Qent

#pragma once
// A texture cameras draw into. The backend fills pixels() when it renders into one; headless, a camera
// render leaves the pixels as they were. ReadPixels reads the active one, or the screen when none is.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace Qent {

class RenderTexture : public Texture {
public:
    // Reads the whole last frame of the screen as RGBA, bottom row first, with its size. Returns false when
    // there is no frame to read.
    using ScreenReader = std::function<bool(int& width, int& height, std::vector<Color32>& out)>;

    RenderTexture(int width, int height, int depth = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24);

    int depth() const { return depth_; }

    // The render texture ReadPixels reads from; empty means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // The backend installs its framebuffer reader; tests can install their own. Without one the screen reads
    // as the frame the headless renderer keeps (see SetHeadlessScreen).
    static void SetScreenReader(ScreenReader reader);
    static bool ReadScreen(int& width, int& height, std::vector<Color32>& out);
    // The headless screen: a frame of the given size filled with one colour (what a camera that only clears
    // would show). The engine's render step keeps it at the screen size and camera background.
    static void SetHeadlessScreen(int width, int height, Color32 fill);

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

#pragma once
// Something a camera can draw into instead of the window (render's RenderTexture derives from it).
namespace Qent {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(int w, int h) : width(w), height(h) {}
    virtual ~RenderTarget() = default;

    int width = 256;
    int height = 256;
};

}  // namespace Qent

#pragma once
// What the engine needs from whatever draws the frame (the desktop backend); headless runs have none.
#include <cstdint>
#include <string>
#include <vector>

namespace Qent {

class Camera;

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top, 4 bytes a pixel
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Draws every enabled camera (by depth) and the UI into the window.
    virtual void RenderFrame() = 0;
    // Draws one camera now, into its target texture when it has one (Camera::Render).
    virtual void RenderCamera(Camera& camera) = 0;
    // Reads back the frame just drawn.
    virtual bool ReadPixels(CapturedImage& out) = 0;
    // Writes the frame just drawn as a PNG file.
    virtual bool CaptureToFile(const std::string& path) = 0;
};

}  // namespace Qent

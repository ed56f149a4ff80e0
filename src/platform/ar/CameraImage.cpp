#include "platform/ar/CameraImage.h"

#include <cmath>

#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSimulation.h"
#include "platform/render/Texture2D.h"

namespace Qent {

namespace {

struct ImageState {
    std::shared_ptr<Texture2D> texture;
    int frames = 0;
};

ImageState& S() {
    static ImageState s;
    return s;
}

Color DeskColor(const Vector3& p) {
    // Wood: warm brown with a soft grain along x.
    const float grain = 0.5f + 0.5f * std::sin(p.z * 3.0f + std::sin(p.x * 0.7f) * 2.0f);
    return Color::Lerp(Color(0.45f, 0.30f, 0.18f, 1), Color(0.55f, 0.38f, 0.22f, 1), grain);
}

Color BackgroundColor(float v) {
    return Color::Lerp(Color(0.55f, 0.57f, 0.60f, 1), Color(0.80f, 0.82f, 0.85f, 1), v);
}

}  // namespace

const std::shared_ptr<Texture2D>& CameraImage::texture() {
    if (!S().texture) {
        const ARWorldSettings& w = ARSimulation::world();
        S().texture = Texture2D::Create(w.imageWidth, w.imageHeight);
        S().texture->wrapMode = TextureWrapMode::Clamp;
    }
    return S().texture;
}

Color CameraImage::PictureColor(float u, float v) {
    const float border = 0.06f;
    if (u < border || u > 1 - border || v < border || v > 1 - border) return Color(0.1f, 0.1f, 0.12f, 1);
    const float du = u - 0.5f, dv = (v - 0.5f) * 0.75f;
    if (du * du + dv * dv < 0.02f) return Color::white;
    // A grid of coloured tiles gives the tracker corners to hold on to.
    const int cx = static_cast<int>(u * 6.0f), cy = static_cast<int>(v * 4.0f);
    return Color::HSVToRGB(static_cast<float>((cx * 3 + cy * 5) % 12) / 12.0f, 0.7f, 0.9f);
}

void CameraImage::Render() {
    Texture2D& tex = *texture();
    const ARCameraDevice& cam = ARCameraDevice::Instance();
    const int w = tex.width(), h = tex.height();
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vector2 vp((x + 0.5f) / w, (y + 0.5f) / h);
            Color c = Color::black;
            if (cam.isRunning() && cam.direction() == CameraDirection::Front) {
                c = BackgroundColor(vp.y * 0.5f);
            } else if (cam.isRunning()) {
                const auto hit = ARSimulation::RaycastDesk(ARSimulation::ViewRay(vp));
                const auto uv = hit ? ARSimulation::PictureUV(hit->position) : std::nullopt;
                c = uv ? PictureColor(uv->x, uv->y) : hit ? DeskColor(hit->position) : BackgroundColor(vp.y);
            }
            pixels[static_cast<size_t>(y) * w + x] = Color32(c);
        }
    }
    tex.SetPixels32(pixels);
    tex.Apply();
    ++S().frames;
}

int CameraImage::framesRendered() {
    return S().frames;
}

void CameraImage::Reset() {
    S() = ImageState{};
}

}  // namespace Qent

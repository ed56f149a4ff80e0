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

constexpr int kPictureCacheWidth = 160, kPictureCacheHeight = 120;

// Wood: warm brown with a soft grain along x (a triangle wave is as good as a sine here, and cheaper).
Color32 DeskColor(const Vector3& p) {
    const float f = p.z * 0.5f + p.x * 0.05f;
    const float grain = std::fabs(f - std::floor(f) - 0.5f) * 2.0f;
    return Color32::Lerp(Color32(115, 77, 46), Color32(140, 97, 56), grain);
}

Color32 BackgroundColor(float v) {
    return Color32::Lerp(Color32(140, 145, 153), Color32(204, 209, 217), v);
}

// The picture's colours, worked out once.
const std::vector<Color32>& PictureCache() {
    static const std::vector<Color32> cache = [] {
        std::vector<Color32> c(static_cast<size_t>(kPictureCacheWidth) * kPictureCacheHeight);
        for (int y = 0; y < kPictureCacheHeight; ++y)
            for (int x = 0; x < kPictureCacheWidth; ++x)
                c[static_cast<size_t>(y) * kPictureCacheWidth + x] = Color32(CameraImage::PictureColor(
                    (x + 0.5f) / kPictureCacheWidth, (y + 0.5f) / kPictureCacheHeight));
        return c;
    }();
    return cache;
}

Color32 PictureAt(const Vector2& uv) {
    const int x = Mathf::Clamp(static_cast<int>(uv.x * kPictureCacheWidth), 0, kPictureCacheWidth - 1);
    const int y = Mathf::Clamp(static_cast<int>(uv.y * kPictureCacheHeight), 0, kPictureCacheHeight - 1);
    return PictureCache()[static_cast<size_t>(y) * kPictureCacheWidth + x];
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
    const ARWorldSettings& world = ARSimulation::world();
    const int w = tex.width(), h = tex.height();
    std::vector<Color32> pixels(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
    const bool front = cam.direction() == CameraDirection::Front;
    // The view rays span the frame linearly: forward plus shares of the half-width and half-height axes.
    const float tanV = std::tan(world.cameraFieldOfView * 0.5f * Mathf::Deg2Rad);
    const Quaternion rot = ARSimulation::deviceRotation();
    const Vector3 origin = ARSimulation::devicePosition();
    const Vector3 forward = rot * Vector3::forward;
    const Vector3 right = rot * Vector3::right * (tanV * world.cameraAspect);
    const Vector3 up = rot * Vector3::up * tanV;
    for (int y = 0; y < h && cam.isRunning(); ++y) {
        const float vy = (y + 0.5f) / h;
        for (int x = 0; x < w; ++x) {
            Color32 c;
            if (front) {
                c = BackgroundColor(vy * 0.5f);
            } else {
                const Vector3 dir =
                    forward + right * ((x + 0.5f) / w * 2.0f - 1.0f) + up * (vy * 2.0f - 1.0f);
                const float t = dir.y < -1e-6f ? (world.deskHeight - origin.y) / dir.y : -1.0f;
                const Vector3 p = origin + dir * t;
                const bool onDesk = t > 0.0f && std::fabs(p.x) <= world.deskHalfExtent.x &&
                                    std::fabs(p.z) <= world.deskHalfExtent.y;
                const auto uv = onDesk ? ARSimulation::PictureUV(p) : std::nullopt;
                c = uv ? PictureAt(*uv) : onDesk ? DeskColor(p) : BackgroundColor(vy);
            }
            pixels[static_cast<size_t>(y) * w + x] = c;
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

#include "platform/ar/CameraImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ar/ARCameraDevice.h"
#include "platform/ar/ARSimulation.h"
#include "platform/render/Texture2D.h"

namespace Qent {

namespace {

// Everything the frame depends on; an unchanged view gives an unchanged frame.
struct View {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 0, aspect = 0, deskHeight = 0;
    Vector2 deskHalfExtent, pictureSize;
    Vector3 pictureCenter;
    bool running = false, front = false, torch = false;

    bool operator==(const View& o) const {
        auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        return same(position, o.position) && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
               rotation.z == o.rotation.z && rotation.w == o.rotation.w && fieldOfView == o.fieldOfView &&
               aspect == o.aspect && deskHeight == o.deskHeight && deskHalfExtent.x == o.deskHalfExtent.x &&
               deskHalfExtent.y == o.deskHalfExtent.y && pictureSize.x == o.pictureSize.x &&
               pictureSize.y == o.pictureSize.y && same(pictureCenter, o.pictureCenter) &&
               running == o.running && front == o.front && torch == o.torch;
    }
};

View CurrentView() {
    const ARWorldSettings& w = ARSimulation::world();
    const ARCameraDevice& cam = ARCameraDevice::Instance();
    return View{ARSimulation::devicePosition(),
                ARSimulation::deviceRotation(),
                w.cameraFieldOfView,
                w.cameraAspect,
                w.deskHeight,
                w.deskHalfExtent,
                w.pictureSize,
                w.pictureCenter,
                cam.isRunning(),
                cam.direction() == CameraDirection::Front,
                cam.torchOn()};
}

struct ImageState {
    std::shared_ptr<Texture2D> texture;
    View lastView;
    bool drawn = false;
    std::vector<Color32> pixels;  // kept between frames, so a frame allocates nothing
    int frames = 0;
};

ImageState& S() {
    static ImageState s;
    return s;
}

constexpr int kPictureCacheWidth = 160, kPictureCacheHeight = 120;

// Wood: warm brown with a soft grain along x (a triangle wave is as good as a sine here, and cheaper).
constexpr int kGrainLevels = 256;

// The wood's colours by grain, worked out once: a table lookup per pixel instead of a blend.
const std::array<Color32, kGrainLevels + 1>& GrainTable() {
    static const std::array<Color32, kGrainLevels + 1> table = [] {
        std::array<Color32, kGrainLevels + 1> t{};
        for (int i = 0; i <= kGrainLevels; ++i)
            t[static_cast<size_t>(i)] = Color32::Lerp(Color32(115, 77, 46), Color32(140, 97, 56),
                                                      static_cast<float>(i) / kGrainLevels);
        return t;
    }();
    return table;
}

Color32 DeskColor(const std::array<Color32, kGrainLevels + 1>& table, float x, float z) {
    const float f = z * 0.5f + x * 0.05f;
    // Floor by truncation, one down for negatives (the desk spans both signs).
    int whole = static_cast<int>(f);
    if (static_cast<float>(whole) > f) --whole;
    const float g = std::fabs(f - static_cast<float>(whole) - 0.5f) * 2.0f;
    return table[static_cast<size_t>(std::min(static_cast<int>(g * kGrainLevels), kGrainLevels))];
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

// The torch lights what the camera sees: every colour goes a third of the way toward white.
void Brighten(std::vector<Color32>& pixels) {
    const auto lift = [](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) / 3); };
    for (Color32& p : pixels) {
        p.r = lift(p.r);
        p.g = lift(p.g);
        p.b = lift(p.b);
    }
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
    const View view = CurrentView();
    if (S().drawn && S().lastView == view) return;
    S().drawn = true;
    S().lastView = view;
    std::vector<Color32>& pixels = S().pixels;
    pixels.assign(static_cast<size_t>(w) * h, Color32(0, 0, 0, 255));
    const bool front = cam.direction() == CameraDirection::Front;
    // The view rays span the frame linearly: forward plus shares of the half-width and half-height axes.
    const float tanV = std::tan(world.cameraFieldOfView * 0.5f * Mathf::Deg2Rad);
    const Quaternion rot = ARSimulation::deviceRotation();
    const Vector3 origin = ARSimulation::devicePosition();
    const Vector3 forward = rot * Vector3::forward;
    const Vector3 right = rot * Vector3::right * (tanV * world.cameraAspect);
    const Vector3 up = rot * Vector3::up * tanV;
    const float height = world.deskHeight - origin.y;
    const Vector2 half = world.deskHalfExtent;
    // Picture coordinates of a desk point, as ARSimulation::PictureUV gives them, with the divisions
    // taken out of the loop.
    const float invW = 1.0f / world.pictureSize.x, invH = 1.0f / world.pictureSize.y;
    const float u0 = 0.5f - world.pictureCenter.x * invW, v0 = 0.5f - world.pictureCenter.z * invH;
    const std::vector<Color32>& picture = PictureCache();
    const std::array<Color32, kGrainLevels + 1>& grain = GrainTable();
    for (int y = 0; y < h && cam.isRunning(); ++y) {
        const float vy = (y + 0.5f) / h;
        Color32* row = pixels.data() + static_cast<size_t>(y) * w;
        if (front) {
            std::fill(row, row + w, BackgroundColor(vy * 0.5f));
            continue;
        }
        const Color32 sky = BackgroundColor(vy);
        const Vector3 rowDir = forward + up * (vy * 2.0f - 1.0f);
        // Along a row the ray steps by a fixed share of the right axis.
        const float stepX = right.x * (2.0f / w), stepY = right.y * (2.0f / w), stepZ = right.z * (2.0f / w);
        float dx = rowDir.x + right.x * (1.0f / w - 1.0f), dy = rowDir.y + right.y * (1.0f / w - 1.0f),
              dz = rowDir.z + right.z * (1.0f / w - 1.0f);
        for (int x = 0; x < w; ++x, dx += stepX, dy += stepY, dz += stepZ) {
            if (!(dy < -1e-6f)) {
                row[x] = sky;
                continue;
            }
            const float t = height / dy;
            const float px = origin.x + dx * t, pz = origin.z + dz * t;
            if (!(t > 0.0f) || std::fabs(px) > half.x || std::fabs(pz) > half.y) {
                row[x] = sky;
                continue;
            }
            const float u = px * invW + u0, v = pz * invH + v0;
            if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
                row[x] = DeskColor(grain, px, pz);
                continue;
            }
            const int cx = std::min(static_cast<int>(u * kPictureCacheWidth), kPictureCacheWidth - 1);
            const int cy = std::min(static_cast<int>(v * kPictureCacheHeight), kPictureCacheHeight - 1);
            row[x] = picture[static_cast<size_t>(cy) * kPictureCacheWidth + cx];
        }
    }
    if (view.torch) Brighten(pixels);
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

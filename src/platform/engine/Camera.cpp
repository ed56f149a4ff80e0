/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * draws on request. Screen conversions pass through viewport coordinates, where 0 to 1 spans the
 * camera's picture, and HalfExtentAt gives both directions the same view size at a depth.
 * Projection and point conversion must agree on field of view, orthographic size and aspect, or
 * picked points drift from the drawn image.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace Qent {

namespace {
int ScreenWidth() { return Screen::width(); }
int ScreenHeight() { return Screen::height(); }
}  // namespace

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width;
    // Half of a 1920 pixel screen gives 960. The floor of 1 keeps aspect() from dividing by zero
    // when the share rounds away.
    return std::max(1, static_cast<int>(std::lround(ScreenWidth() * rect.width)));
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height;
    return std::max(1, static_cast<int>(std::lround(ScreenHeight() * rect.height)));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Camera* Camera::main() {
    return LiveList<Camera>::Of().First(
        [](const Camera& c) { return c.isActiveAndEnabled() && c.CompareTag("MainCamera"); });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = LiveList<Camera>::Of().enabled();
    // Lower depth comes first. The stable sort keeps cameras of equal depth in list order, so
    // their order doesn't flicker between calls.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Vector2 Camera::HalfExtentAt(float viewZ) const {
    const float a = aspect();
    if (orthographic) return {orthographicSize * a, orthographicSize};
    // At 60 degrees and depth 10 the half height is about 5.77. A negative depth gives negative
    // extents.
    const float h = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewZ;
    return {h * a, h};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4::identity;
    // The camera's own scale never distorts the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p = Matrix4x4::zero;
    const float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        p(0, 0) = 1.0f / (orthographicSize * aspect());
        p(1, 1) = 1.0f / orthographicSize;
        p(2, 2) = 2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        p(3, 3) = 1.0f;
    } else {
        const float cot = 1.0f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        p(0, 0) = cot / aspect();
        p(1, 1) = cot;
        // These terms send the near plane to -1 and the far plane to 1 after the divide by w. With
        // n = 1 and f = 3, z = 1 gives 2 - 3 = -1 and z = 3 gives (6 - 3) / 3 = 1.
        p(2, 2) = (f + n) / (f - n);
        p(2, 3) = -2.0f * f * n / (f - n);
        p(3, 2) = 1.0f;
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    float z = v.z;
    // Avoids dividing by zero for a point level with the camera. The returned z is the real one,
    // so its sign still tells front from behind.
    if (!orthographic && std::fabs(z) < 1e-7f) z = 1e-7f;
    const Vector2 half = HalfExtentAt(z);
    return {0.5f + 0.5f * v.x / half.x, 0.5f + 0.5f * v.y / half.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const Vector2 half = HalfExtentAt(vp.z);
    const Vector3 local{(vp.x - 0.5f) * 2.0f * half.x, (vp.y - 0.5f) * 2.0f * half.y, vp.z};
    const Transform* t = transform();
    if (!t) return local;
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    // A target texture has its own origin, so rect applies only on the screen. With rect.x 0.5 and
    // width 0.5 of 1920 pixels, screen x 1440 becomes (1440 - 960) / 960 = 0.5.
    const float ox = targetTexture ? 0.0f : rect.x * static_cast<float>(ScreenWidth());
    const float oy = targetTexture ? 0.0f : rect.y * static_cast<float>(ScreenHeight());
    return {(s.x - ox) / static_cast<float>(pixelWidth()), (s.y - oy) / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const float ox = targetTexture ? 0.0f : rect.x * static_cast<float>(ScreenWidth());
    const float oy = targetTexture ? 0.0f : rect.y * static_cast<float>(ScreenHeight());
    return {ox + v.x * static_cast<float>(pixelWidth()), oy + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Transform* t = transform();
    if (!t) return Ray(onNear, Vector3::forward);
    // Orthographic rays all run parallel to the view; perspective rays fan out from the camera's
    // position. Both start on the near plane, so hit distances count from there.
    return Ray(onNear, orthographic ? t->forward() : onNear - t->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    // Without an engine or renderer nothing is drawn, yet the OnPostRender calls below still run.
    if (Engine* e = Engine::Current(); e && e->renderer()) e->renderer()->RenderCamera(*this);
    if (!gameObject()) return;
    const auto comps = gameObject()->components();
    for (const auto& c : comps)
        if (c->isActiveAndEnabled()) c->OnPostRender();
}

}  // namespace Qent

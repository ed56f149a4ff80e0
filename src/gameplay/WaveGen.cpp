/*
 * Each frame Update lifts the mesh's vertices around a stored rest shape and shifts the texture
 * offset by camera travel and elapsed time. Start caches the mesh, the material and the camera
 * position. ScrollTexture measures travel against lastCameraPosition, so Update rewrites that
 * field last; the rest shape is read when the waves first move, and Reset writes it back.
 */
#include "gameplay/WaveGen.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

using Qent::Vector2;
using Qent::Vector3;

namespace {

Vector3 MainCameraPosition() {
    const Qent::Camera* camera = Qent::Camera::main();
    return camera ? camera->transform()->position() : Vector3::zero;
}

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : axis == 2 ? v.z : 0.0f;
}

// A flat scale on an axis makes its movement meaningless there, not infinite.
float Divide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

void WaveGen::Start() {
    if (auto* filter = GetComponent<Qent::MeshFilter>()) waveMesh = filter->mesh();
    if (auto* renderer = GetComponent<Qent::MeshRenderer>()) waveMaterial = renderer->material();
    lastCameraPosition = MainCameraPosition();
}

float WaveGen::WaveY(const Vector3& v, float t) const {
    // The coordinate sum shifts the phase, so neighbouring vertices rise at different moments; a
    // waveHeight of 0.1 keeps the sine term within 0.1 of rest.
    return v.y + std::sin(t * waveSpeed + v.x + v.y + v.z) * waveHeight +
           Qent::Mathf::PerlinNoise(v.x + noiseOffset, v.y + std::sin(t * 0.1f)) * noiseHeight;
}

void WaveGen::Update() {
    if (animate) {
        if (waveHeight != 0.0f) MoveVertices(Qent::Time::time());
        if (scrollTexture && waveMaterial) ScrollTexture(Qent::Time::deltaTime());
    }
    // Refreshed even while animate is off, so travel made during a pause does not arrive as one
    // jump afterwards.
    lastCameraPosition = MainCameraPosition();
}

void WaveGen::MoveVertices(float t) {
    if (!waveMesh) return;
    // Taken once: displacing last frame's result instead would pile the waves up.
    if (baseVertices.empty()) baseVertices = waveMesh->vertices();
    moved_.resize(baseVertices.size());
    for (size_t i = 0; i < baseVertices.size(); ++i) {
        const Vector3& v = baseVertices[i];
        moved_[i] = Vector3(v.x, WaveY(v, t), v.z);
    }
    // The buffer goes to the mesh and comes back refilled next frame.
    waveMesh->SetVertices(std::move(moved_));
    moved_.clear();
    waveMesh->RecalculateNormals();
}

void WaveGen::ScrollTexture(float dt) {
    Vector2 o = waveMaterial->GetTextureOffset(textureProperty);
    if (followCamera) {
        const Vector3 moved = MainCameraPosition() - lastCameraPosition;
        const Vector3 scale = transform()->localScale();
        const Vector3 d(Divide(moved.x, scale.x), Divide(moved.y, scale.y), Divide(moved.z, scale.z));
        // With a factor of 1, moving 2 units along an axis scaled by 4 shifts the offset by -0.5.
        o.y -= Axis(d, followAxes[1]) * followFactor;
        o.x -= Axis(d, followAxes[0]) * followFactor;
    }
    o += scrollSpeed * dt;
    if (wrapPeriod.x != 0.0f) o.x = GlobalHelper::WrapValue(o.x, wrapPeriod.x, 0);
    if (wrapPeriod.y != 0.0f) o.y = GlobalHelper::WrapValue(o.y, wrapPeriod.y, 0);
    waveMaterial->SetTextureOffset(textureProperty, o);
}

void WaveGen::Reset() {
    animate = false;
    if (baseVertices.empty() || !waveMesh) return;
    waveMesh->SetVertices(baseVertices);
    waveMesh->RecalculateNormals();
}

}  // namespace QentGame

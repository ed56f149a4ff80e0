#include "content/art/BallMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QentGame {

using Qent::Vector2;
using Qent::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

float Sphere(float y, float centre, float radius) {
    const float d = y - centre;
    return std::sqrt(std::max(0.0f, radius * radius - d * d));
}

// Smooth maximum: joins two bulbs with a waist instead of a crease.
float SmoothMax(float a, float b, float k) {
    return std::log(std::exp(k * a) + std::exp(k * b)) / k;
}

}  // namespace

std::string_view BallMeshes::ShapeName(int shape) {
    switch (shape) {
        case 0:
            return "sphere";
        case 1:
            return "egg";
        case 2:
            return "barrel";
        case 3:
            return "bell";
        case 4:
            return "pear";
        case 5:
            return "top";
        default:
            return "sphere";
    }
}

float BallMeshes::Radius(int shape, float y) {
    y = std::clamp(y, -2.0f, 2.0f);
    const float t = (y + 2.0f) / 4.0f;  // 0 at the bottom, 1 at the top
    switch (shape) {
        case 1:  // wider below, narrower above
            return Sphere(y, 0.0f, 2.0f) * (1.0f - 0.18f * y);
        case 2: {  // straight-ish sides with rounded rims and a slight belly
            const float u = std::fabs(y) / 2.0f;
            return 1.75f * std::pow(std::max(0.0f, 1.0f - std::pow(u, 6.0f)), 1.0f / 6.0f) *
                   (0.9f + 0.1f * std::cos(kPi * y / 4.0f));
        }
        case 3: {  // flared open mouth at the bottom, rounded crown at the top
            const float body = 0.6f + 1.5f * (1.0f - t) * (1.0f - t);
            return body * std::sqrt(std::max(0.0f, 1.0f - std::pow(t, 8.0f)));
        }
        case 4:  // big bulb below, small bulb above, joined by a waist
            return SmoothMax(Sphere(y, -0.65f, 1.35f), Sphere(y, 1.25f, 0.75f), 6.0f) - 0.05f;
        case 5: {  // spinning top: a point below, a wide rim low down, a cone up to a short stem
            constexpr float rim = -0.6f;
            const float r = y < rim ? 2.0f * (y + 2.0f) / (rim + 2.0f) : 2.0f * (2.0f - y) / (2.0f - rim);
            return y > 1.4f ? std::max(r, 0.25f) : r;
        }
        default:
            return Sphere(y, 0.0f, 2.0f);
    }
}

std::shared_ptr<Qent::Mesh> BallMeshes::Build(int shape) {
    return Build(shape, kRings, kSegments);
}

std::shared_ptr<Qent::Mesh> BallMeshes::Build(int shape, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const int columns = segments + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(rings * columns + 2);
    for (int ring = 0; ring < rings; ++ring) {
        const float y = -2.0f + 4.0f * static_cast<float>(ring) / static_cast<float>(rings - 1);
        const float r = std::max(0.0f, Radius(shape, y));
        for (int c = 0; c < columns; ++c) {
            // The seam column repeats the first one's positions exactly, so the surface reads as closed.
            const float a = 2.0f * kPi * static_cast<float>(c % segments) / static_cast<float>(segments);
            vertices.emplace_back(r * std::cos(a), y, r * std::sin(a));
            uv.emplace_back(static_cast<float>(c) / segments, static_cast<float>(ring) / (rings - 1));
        }
    }
    const int bottom = static_cast<int>(vertices.size());
    vertices.emplace_back(0.0f, -2.0f, 0.0f);
    uv.emplace_back(0.5f, 0.0f);
    const int top = bottom + 1;
    vertices.emplace_back(0.0f, 2.0f, 0.0f);
    uv.emplace_back(0.5f, 1.0f);

    std::vector<int> triangles;
    triangles.reserve((rings - 1) * segments * 6 + segments * 6);
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int c = 0; c < segments; ++c) {
            const int a = ring * columns + c, b = a + 1, d = a + columns, e = d + 1;
            triangles.insert(triangles.end(), {a, d, b, b, d, e});
        }
    }
    const int last = (rings - 1) * columns;
    for (int c = 0; c < segments; ++c) {
        triangles.insert(triangles.end(), {bottom, c, c + 1});
        triangles.insert(triangles.end(), {top, last + c + 1, last + c});
    }
    auto mesh = Qent::Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    // Asked once of the whole shape, so the copies the fill cut flattens keep the answer: their
    // back faces can be skipped when drawn.
    mesh->closedOutward();
    return mesh;
}

}  // namespace QentGame

/*
 * Generates meshes, materials and a chevron sprite in code. Boxes and glyphs go through a
 * MeshBuilder, which collects quads and hands them over as one mesh; Glyph looks up a digit's
 * segments by letter and lays a stroke for each, while a few other characters are drawn directly.
 * SpeedIcon instead tests each pixel of a small texture. Results are made afresh on each call, so
 * a caller that needs one often should keep it.
 */
#include "content/art/PlayArt.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Texture2D.h"

namespace QentGame {

using Qent::Color;
using Qent::Vector2;
using Qent::Vector3;

namespace {

// Quads share no vertices, so the recalculated normals stay flat on each face and the edges look
// hard.
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // A flat quad facing `outward`; the winding is picked so the face looks that way.
    void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, const Vector3& outward) {
        // Swapping the second and fourth corners reverses the order round the quad without
        // changing its outline. The first face of a box from its low to its high corner has a
        // cross product along +z against an outward -z, so it is swapped.
        if (Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), outward) < 0.0f) std::swap(p1, p3);
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {p0, p1, p2, p3});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    void Box(const Vector3& a, const Vector3& b) {
        // Corners 0 to 3 lie at a's z and 4 to 7 at b's, in the same order round.
        const Vector3 c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                              {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
        Quad(c[0], c[1], c[2], c[3], Vector3(0, 0, -1));
        Quad(c[5], c[4], c[7], c[6], Vector3(0, 0, 1));
        Quad(c[4], c[0], c[3], c[7], Vector3(-1, 0, 0));
        Quad(c[1], c[5], c[6], c[2], Vector3(1, 0, 0));
        Quad(c[3], c[2], c[6], c[7], Vector3(0, 1, 0));
        Quad(c[4], c[5], c[1], c[0], Vector3(0, -1, 0));
    }

    // A stroke of the glyph plane from p to q (x, y), `width` thick and `depth` deep.
    void Stroke(Vector2 p, Vector2 q, float width, float depth) {
        const Vector2 d = q - p;
        const float len = d.magnitude();
        // Leaves before the division by the length below.
        if (len <= 0.0f) return;
        // Half the width, square to the stroke. The ends are cut flat at p and q, with nothing
        // added beyond them.
        const Vector2 n = Vector2(-d.y, d.x) / len * (width * 0.5f);
        const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
        const Vector3 f[4] = {{p.x - n.x, p.y - n.y, z0},
                              {q.x - n.x, q.y - n.y, z0},
                              {q.x + n.x, q.y + n.y, z0},
                              {p.x + n.x, p.y + n.y, z0}};
        Vector3 k[4];
        for (int i = 0; i < 4; ++i) k[i] = Vector3(f[i].x, f[i].y, z1);
        Quad(f[0], f[1], f[2], f[3], Vector3(0, 0, -1));
        Quad(k[0], k[3], k[2], k[1], Vector3(0, 0, 1));
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const Vector3 mid = (f[i] + f[j]) * 0.5f;
            const Vector3 centre = (f[0] + f[2]) * 0.5f;
            // Outward is the way from the stroke's middle to the middle of this edge, which holds
            // whichever way the stroke runs.
            Quad(f[i], f[j], k[j], k[i], Vector3(mid.x - centre.x, mid.y - centre.y, 0));
        }
    }

    std::shared_ptr<Qent::Mesh> Finish() {
        auto mesh = Qent::Mesh::Create();
        // The lists are moved out, so one builder makes one mesh.
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateNormals();
        return mesh;
    }
};

// Seven-segment strokes: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle.
const char* Segments(char c) {
    switch (c) {
        case '0':
            return "abcdef";
        case '2':
            return "abged";
        case '3':
            return "abgcd";
        case '4':
            return "fgbc";
        case '5':
            return "afgcd";
        case '6':
            return "afgedc";
        case '7':
            return "abc";
        case '8':
            return "abcdefg";
        case '9':
            return "abcdfg";
        default:
            // The 1, the slash, the point and the percent sign also end here; Glyph draws them
            // itself.
            return "";
    }
}

}  // namespace

std::shared_ptr<Qent::Mesh> PlayArt::Box(const Vector3& min, const Vector3& max) {
    MeshBuilder b;
    b.Box(min, max);
    return b.Finish();
}

std::shared_ptr<Qent::Mesh> PlayArt::StreamBar() {
    return Box(Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 1.0f));
}

float PlayArt::GlyphWidth(char c) {
    if (c == '1') return kGlyphStroke;
    return c == '.' || c == ' ' ? kGlyphWidth * 0.5f : kGlyphWidth;
}

std::shared_ptr<Qent::Mesh> PlayArt::Glyph(char c) {
    MeshBuilder b;
    // w is 0.24; with half a stroke, 0.06, added at the side, the uprights of a digit reach 0.3,
    // half of kGlyphWidth.
    const float w = kGlyphWidth * 0.4f, t = kGlyphStroke, d = kGlyphDepth;
    const Vector2 tl(-w, 1.0f), tr(w, 1.0f), ml(-w, 0.5f), mr(w, 0.5f), bl(-w, 0.0f), br(w, 0.0f);
    for (const char* s = Segments(c); *s; ++s) {
        switch (*s) {
            case 'a':
                b.Stroke(tl, tr, t, d);
                break;
            case 'b':
                b.Stroke(tr, mr, t, d);
                break;
            case 'c':
                b.Stroke(mr, br, t, d);
                break;
            case 'd':
                b.Stroke(bl, br, t, d);
                break;
            case 'e':
                b.Stroke(ml, bl, t, d);
                break;
            case 'f':
                b.Stroke(tl, ml, t, d);
                break;
            case 'g':
                b.Stroke(ml, mr, t, d);
                break;
        }
    }
    if (c == '1') b.Stroke(Vector2(0, 1.0f), Vector2(0, 0.0f), t, d);
    if (c == '/') b.Stroke(bl, tr, t, d);
    // A 0.12 square: the stroke is as long as it is wide.
    if (c == '.') b.Stroke(Vector2(0, 0.0f), Vector2(0, 0.12f), 0.12f, d);
    if (c == '%') {
        b.Stroke(bl, tr, t * 0.8f, d);
        b.Stroke(Vector2(-w, 0.8f), Vector2(-w, 0.98f), 0.16f, d);
        b.Stroke(Vector2(w, 0.02f), Vector2(w, 0.2f), 0.16f, d);
    }
    return b.Finish();
}

std::shared_ptr<Qent::Material> PlayArt::Lit(const Color& color) {
    return Qent::Material::Create("Standard", color);
}

std::shared_ptr<Qent::Material> PlayArt::Glass(const Color& color) {
    auto material = Qent::Material::Create("Unlit/Transparent", color);
    material->SetRenderQueue(3000);
    return material;
}

std::shared_ptr<Qent::Sprite> PlayArt::SpeedIcon(bool fast) {
    constexpr int kSize = 64;
    auto texture = Qent::Texture2D::Create(kSize, kSize);
    const int chevrons = fast ? 2 : 1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance to the nearest chevron outline: |y - centre| + x == offset.
            const float fy = std::fabs(static_cast<float>(y) - kSize / 2.0f);
            bool on = false;
            for (int k = 0; k < chevrons; ++k) {
                // Fast gives offsets 14 and 30, slow a single 22. In the middle row, where fy is
                // 0, the fast icon lights x 14 to 23 and 30 to 39; 10 rows away both bands lie 10
                // further left, so the chevrons point right.
                const float offset = (fast ? 14.0f : 22.0f) + 16.0f * static_cast<float>(k);
                const float along = static_cast<float>(x) + fy - offset;
                // The limit on fy keeps the chevrons within rows 12 to 52.
                on = on || (along >= 0.0f && along <= 9.0f && fy <= 20.0f);
            }
            texture->SetPixel(x, y, on ? Color::white : Color::clear);
        }
    }
    texture->Apply();
    return Qent::Sprite::FromTexture(texture);
}

}  // namespace QentGame

/*
 * Decides whether a triangle list forms a closed surface facing outward, in passes that each rely
 * on the one before. Vertices are first welded by position into ids. The triangles that keep three
 * distinct ids then yield packed directed edges and union-find links between connected corners.
 * The sorted edges are tested for exact pairing, and last the signed volume of each connected
 * piece must be positive. The first failed test returns false.
 */
#include "platform/render/MeshTopology.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace Qent {

namespace {

// Adding 0 turns -0 into +0, so the two compare (and sort) as one position.
bool PositionLess(const Vector3& a, const Vector3& b) {
    const float ax = a.x + 0.0f, bx = b.x + 0.0f;
    if (ax != bx) return ax < bx;
    const float ay = a.y + 0.0f, by = b.y + 0.0f;
    if (ay != by) return ay < by;
    return a.z + 0.0f < b.z + 0.0f;
}

// Plain equality already treats -0 and +0 as equal, so this agrees with PositionLess on which
// positions are the same.
bool SamePosition(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Finds the representative of a connected piece. Each step also points the node at its
// grandparent, which shortens the chain for later lookups.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

}  // namespace

bool IsClosedOutward(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    const size_t n = vertices.size();
    // The smallest closed solid is a tetrahedron: 4 vertices and 4 triangles, so 12 indices.
    if (n < 4 || triangles.size() < 12 || triangles.size() % 3 != 0) return false;
    // Must come before the sort: a NaN coordinate would break the strict ordering that std::sort
    // requires.
    for (const Vector3& p : vertices)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= n) return false;

    // One id per distinct position.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return PositionLess(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]);
    });
    std::vector<int> weld(n);
    int ids = 0;
    // After sorting, equal positions are neighbours, so comparing with the previous one is enough.
    // Sorted positions P, P, Q get ids 0, 0, 1, and the increment after the loop turns the last id
    // into the count, 2.
    for (size_t k = 0; k < n; ++k) {
        const size_t v = static_cast<size_t>(order[k]);
        if (k > 0 && !SamePosition(vertices[v], vertices[static_cast<size_t>(order[k - 1])])) ++ids;
        weld[v] = ids;
    }
    ++ids;

    std::vector<uint64_t> edges;
    edges.reserve(triangles.size());
    std::vector<int> parent(static_cast<size_t>(ids));
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<size_t> faces;  // first index of each triangle that keeps three corners
    faces.reserve(triangles.size() / 3);
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const int a = weld[static_cast<size_t>(triangles[k])], b = weld[static_cast<size_t>(triangles[k + 1])],
                  c = weld[static_cast<size_t>(triangles[k + 2])];
        // A triangle with two welded corners has no area. Its edges must stay out too, or they
        // would upset the pairing test.
        if (a == b || b == c || a == c) continue;
        faces.push_back(k);
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            // Packs the edge with its start in the high 32 bits and its end in the low ones, so 2
            // to 5 becomes 0x0000000200000005. Ids are never negative, so the casts lose nothing.
            edges.push_back(static_cast<uint64_t>(from) << 32 | static_cast<uint32_t>(to));
            const int rf = Root(parent, from), rt = Root(parent, to);
            if (rf != rt) parent[static_cast<size_t>(rf)] = rt;
        }
    }
    if (faces.size() < 4) return false;

    // Each directed edge once, and its reverse once.
    std::sort(edges.begin(), edges.end());
    // A repeated directed edge means that two triangles run it the same way: either their windings
    // disagree or more than two meet there.
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
    for (uint64_t e : edges) {
        const uint64_t reverse = (e & 0xffffffffu) << 32 | (e >> 32);
        if (!std::binary_search(edges.begin(), edges.end(), reverse)) return false;
    }

    // The enclosed volume of each piece, measured from a point of the mesh to keep the sums small.
    std::vector<double> volume(static_cast<size_t>(ids), 0.0);
    std::vector<char> used(static_cast<size_t>(ids), 0);
    // For a closed piece the total does not depend on the reference point, so one point serves all
    // pieces, even those it does not belong to.
    const Vector3 o = vertices[static_cast<size_t>(triangles[faces.front()])];
    for (size_t k : faces) {
        const Vector3& pa = vertices[static_cast<size_t>(triangles[k])];
        const Vector3& pb = vertices[static_cast<size_t>(triangles[k + 1])];
        const Vector3& pc = vertices[static_cast<size_t>(triangles[k + 2])];
        const double ax = pa.x - o.x, ay = pa.y - o.y, az = pa.z - o.z;
        const double bx = pb.x - o.x, by = pb.y - o.y, bz = pb.z - o.z;
        const double cx = pc.x - o.x, cy = pc.y - o.y, cz = pc.z - o.z;
        // Dot(a, Cross(b, c)): six times the signed volume of the tetrahedron (o, a, b, c).
        const double six = ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
        // All unions are finished by now, so any corner of the triangle leads to the same root.
        const size_t piece = static_cast<size_t>(Root(parent, weld[static_cast<size_t>(triangles[k])]));
        volume[piece] += six;
        used[piece] = 1;
    }
    // Only roots that gathered faces are judged; other ids keep a zero that means nothing. The
    // negated comparison also rejects a NaN total, and a flat piece with zero volume fails.
    for (size_t piece = 0; piece < volume.size(); ++piece)
        if (used[piece] && !(volume[piece] > 0.0)) return false;
    return true;
}

}  // namespace Qent

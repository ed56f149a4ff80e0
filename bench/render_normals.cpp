// RecalculateNormals on a 2,562-vertex sphere (an icosahedron subdivided 4 times), the size of mesh the
// fill and wave effects rebuild every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/render/Mesh.h"

using namespace Qent;

namespace {

std::shared_ptr<Mesh> IcoSphere(int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = p.normalized();
    std::vector<int> tri = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                            4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                            6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(((v[a] + v[b]) * 0.5f).normalized());
            return mid[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<int> next;
        for (size_t i = 0; i < tri.size(); i += 3) {
            const int a = tri[i], b = tri[i + 1], c = tri[i + 2];
            const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tri = std::move(next);
    }
    auto m = Mesh::Create();
    m->SetVertices(v);
    m->SetTriangles(tri);
    return m;
}

void BM_RecalculateNormalsIcoSphere4(benchmark::State& state) {
    auto sphere = IcoSphere(4);
    if (sphere->vertexCount() != 2562) state.SkipWithError("the sphere should have 2,562 vertices");
    for (auto _ : state) {
        sphere->RecalculateNormals();
        benchmark::DoNotOptimize(sphere->normals().data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = sphere->vertexCount();
    state.counters["triangles"] = static_cast<double>(sphere->triangles().size() / 3);
}
BENCHMARK(BM_RecalculateNormalsIcoSphere4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// GPU copies of meshes (one interleaved vertex buffer and one index buffer each), keyed by asset id and
// uploaded again when the mesh's version moves on. Also the streaming buffer for geometry built every
// frame (particles, 3D text).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/GLHeaders.h"
#include "platform/render/Mesh.h"

namespace Qent {

// Position, normal, uv, colour: the layout of every 3D draw.
struct GLVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

class GLMeshCache {
public:
    struct Drawable {
        GLuint vao = 0;
        GLsizei indexCount = 0;
        bool colored = false;  // has a colour per vertex
    };

    GLMeshCache() = default;
    ~GLMeshCache();
    GLMeshCache(const GLMeshCache&) = delete;
    GLMeshCache& operator=(const GLMeshCache&) = delete;

    // Nothing to draw (indexCount 0) for an empty mesh or one whose channels do not match.
    Drawable Get(const std::shared_ptr<Mesh>& mesh);
    // Uploads loose triangles (three vertices each) into the streaming buffer and draws them.
    void DrawStream(const std::vector<GLVertex>& triangles);
    void Sweep();
    size_t size() const { return entries_.size(); }

    // Interleaves a mesh's channels; absent normals read (0, 0, 0) (drawn unlit), absent colours white.
    static std::vector<GLVertex> Interleave(const Mesh& mesh);

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        GLsizei indexCount = 0;
        bool colored = false;
    };
    static void SetLayout();
    void Upload(Entry& e, const Mesh& mesh);

    std::unordered_map<uint64_t, Entry> entries_;
    GLuint streamVao_ = 0, streamVbo_ = 0;
};

}  // namespace Qent

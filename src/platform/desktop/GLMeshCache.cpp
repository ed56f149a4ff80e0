/*
 * Keeps one vertex array with its buffers per mesh and refills them only when the mesh changes.
 * Get compares the stored version with the mesh's and calls Upload on a difference, which packs
 * the channels with Interleave and describes them to OpenGL with SetLayout. DrawStream uses the
 * same vertex layout for geometry that is replaced on each call. Entries hold their meshes weakly,
 * so Sweep has to be called now and then to free the buffers of meshes that are gone. All but
 * Interleave need the GL context current, the destructor included.
 */
#include "platform/desktop/GLMeshCache.h"

#include <cstddef>

namespace Qent {

GLMeshCache::~GLMeshCache() {
    for (auto& [id, e] : entries_) {
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
        glDeleteVertexArrays(1, &e.vao);
    }
    if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
    if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
}

std::vector<GLVertex> GLMeshCache::Interleave(const Mesh& mesh) {
    const size_t n = mesh.vertices().size();
    // A channel is used only when it has exactly one value per vertex; otherwise the defaults set
    // below stay.
    const bool hasNormals = mesh.normals().size() == n;
    const bool hasUv = mesh.uv().size() == n;
    const bool hasColors = mesh.colors().size() == n;
    std::vector<GLVertex> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices()[i];
        GLVertex& v = out[i];
        v = {p.x, p.y, p.z, 0, 0, 0, 0, 0, 1, 1, 1, 1};
        if (hasNormals) {
            const Vector3& nn = mesh.normals()[i];
            v.nx = nn.x, v.ny = nn.y, v.nz = nn.z;
        }
        if (hasUv) v.u = mesh.uv()[i].x, v.v = mesh.uv()[i].y;
        if (hasColors) {
            const Color& c = mesh.colors()[i];
            v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a;
        }
    }
    return out;
}

// Records into the bound vertex array and takes the bound GL_ARRAY_BUFFER as source, so both must
// be bound first. A vertex is 12 floats, 48 bytes, with normal at byte 12, uv at 24 and colour at
// 32; the numbers 0 to 3 are the locations in the scene vertex shader.
void GLMeshCache::SetLayout() {
    const GLsizei stride = sizeof(GLVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, r)));
}

void GLMeshCache::Upload(Entry& e, const Mesh& mesh) {
    // Stored before the early return, so a mesh that cannot be drawn is not tried again until its
    // version changes. Its indexCount stays 0 even if older buffers still exist.
    e.version = mesh.version();
    e.indexCount = 0;
    e.colored = !mesh.colors().empty() && mesh.colors().size() == mesh.vertices().size();
    if (!mesh.channelsMatch() || mesh.triangles().empty()) return;
    const std::vector<GLVertex> vertices = Interleave(mesh);
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    // Made on the first successful upload and kept; later versions refill the same buffers.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GLVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array, so it must happen while e.vao is bound
    // and must not be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    SetLayout();
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(indices.size());
}

GLMeshCache::Drawable GLMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return {};
    Entry& e = entries_[mesh->id()];
    if (e.version != mesh->version()) {
        // Only a weak reference: the cache does not keep a mesh alive, and Sweep notices when it
        // has expired.
        e.mesh = mesh;
        Upload(e, *mesh);
    }
    return {e.vao, e.indexCount, e.colored};
}

void GLMeshCache::DrawStream(const std::vector<GLVertex>& triangles) {
    if (triangles.empty()) return;
    if (!streamVao_) {
        glGenVertexArrays(1, &streamVao_);
        glGenBuffers(1, &streamVbo_);
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        SetLayout();
    }
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Replaces the whole storage instead of writing into it, so the driver need not wait for an
    // earlier draw still reading the old data. The draw uses whatever program and uniforms the
    // caller has set.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(GLVertex)),
                 triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
}

void GLMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // An entry whose mesh never had anything to draw owns no GL objects.
            if (it->second.vao) {
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                glDeleteVertexArrays(1, &it->second.vao);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Qent

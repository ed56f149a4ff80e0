#pragma once
// GPU copies of textures, keyed by asset id and refreshed when the asset's version moves on. Copies of
// textures that no longer exist are released by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/desktop/GLHeaders.h"
#include "platform/render/Texture.h"

namespace Qent {

class GLTextureCache {
public:
    GLTextureCache() = default;
    ~GLTextureCache();
    GLTextureCache(const GLTextureCache&) = delete;
    GLTextureCache& operator=(const GLTextureCache&) = delete;

    // The GL name to sample for a texture (a white pixel when there is none or it holds no pixels),
    // with its filter and wrap settings applied.
    GLuint Bind(const std::shared_ptr<Texture>& texture);
    GLuint white();
    // A soft round dot for particles without a texture.
    GLuint dot();
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        GLuint name = 0;
        uint64_t version = 0;
    };
    static GLuint MakeTexture(int w, int h, const void* rgba, bool linear);

    std::unordered_map<uint64_t, Entry> entries_;
    GLuint white_ = 0;
    GLuint dot_ = 0;
};

}  // namespace Qent

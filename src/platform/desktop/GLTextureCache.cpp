/*
 * Uploads engine textures to GL on first use and hands back the GL name on later ones. Bind finds
 * the entry by asset id and uploads the pixels again only when the version differs. Entries hold
 * weak pointers, so the cache does not keep an asset alive, and Sweep frees the GL side of those
 * that are gone. The white and dot textures are made on first request and live as long as the
 * cache.
 */
#include "platform/desktop/GLTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Qent {
namespace {

GLint FilterOf(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Pixels of either texture kind, bottom row first; null when there are none yet.
const void* PixelsOf(const Texture& texture) {
    if (auto* t2d = dynamic_cast<const Texture2D*>(&texture)) return t2d->rawData();
    if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
        const auto& px = rt->pixels();
        // A render texture counts as filled only when its pixel buffer matches its size; otherwise
        // GL would read past the end of the buffer during the upload.
        if (px.size() ==
            static_cast<size_t>(rt->Texture::width()) * static_cast<size_t>(rt->Texture::height()))
            return px.data();
    }
    return nullptr;
}

}  // namespace

GLTextureCache::~GLTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
    if (dot_) glDeleteTextures(1, &dot_);
}

// Leaves the new texture bound, which Bind relies on when it sets parameters right afterwards.
GLuint GLTextureCache::MakeTexture(int w, int h, const void* rgba, bool linear) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are uploaded, and GL's default minifying filter expects them, so a plain filter
    // must be set for the texture to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint GLTextureCache::white() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = MakeTexture(1, 1, px, false);
    }
    return white_;
}

GLuint GLTextureCache::dot() {
    if (!dot_) {
        constexpr int n = 32;
        std::vector<uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1 across the image: x = 0 gives 0.5 / 32 * 2 - 1
                // = -0.96875.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Only alpha varies; the colour stays white so filtering does not darken the rim.
                // The curve is a smoothstep: halfway out a = 0.5 gives 0.25 * 2 = 0.5, stored as
                // 128, and the corners, where d exceeds 1, get 0.
                px[static_cast<size_t>((y * n + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::lround(255.0f * a * a * (3 - 2 * a)));
            }
        dot_ = MakeTexture(n, n, px.data(), true);
    }
    return dot_;
}

GLuint GLTextureCache::Bind(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white());
        return white_;
    }
    const void* pixels = PixelsOf(*texture);
    // An entry made earlier for this texture is left as it is, and is used again once pixels are
    // back.
    if (!pixels) {
        glBindTexture(GL_TEXTURE_2D, white());
        return white_;
    }
    Entry& e = entries_[texture->id()];
    // GL does not hand out 0 as a texture name, so 0 marks an entry that operator[] has just
    // created.
    if (!e.name) {
        e.texture = texture;
        e.name = MakeTexture(texture->width(), texture->height(), pixels, true);
        e.version = texture->version();
    } else {
        glBindTexture(GL_TEXTURE_2D, e.name);
        if (e.version != texture->version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
            e.version = texture->version();
        }
    }
    // Set on each bind, outside the version check, so a changed filter or wrap mode takes effect
    // without a new upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture->filterMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture->filterMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture->wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture->wrapMode));
    return e.name;
}

void GLTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Qent

/*
 * Decides which font file draws a character and hands out that face at the wanted size and style.
 * ChainOf turns a font asset into an ordered list of face indices, FaceFor picks the first face in
 * it that has the character, and Advance, Ascent and Prepare take the index it returns. The opened
 * faces are shared by every font and keep their last size and style, so measuring and rendering
 * both go through Prepare. Indices stay valid for the object's lifetime because faces and chains
 * are only ever appended.
 */
#include "platform/desktop/FontFaces.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace Qent {
namespace {

int StyleBits(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default:
            return TTF_STYLE_NORMAL;
    }
}

// The newline keeps the paths apart, so "a" with fallback "b" differs from a lone "ab". Fonts with
// the same paths in the same order share one chain.
std::string ChainKey(const Font& font) {
    std::string key = font.familyPath;
    for (const auto& f : font.fallbackPaths) key += '\n' + f;
    return key;
}

}  // namespace

FontFaces::FontFaces(std::string latinPath, std::string cjkPath)
    : latinPath_(std::move(latinPath)), cjkPath_(std::move(cjkPath)) {
    Open(latinPath_);
    Open(cjkPath_);
}

// Must run before TTF_Quit, since closing a font needs the library still running.
FontFaces::~FontFaces() {
    for (auto& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
}

int FontFaces::Open(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, 0);
    if (!font) {
        LogWarning("Font " + path + " could not be opened: " + TTF_GetError());
        byPath_[path] = -1;
        return -1;
    }
    // 32 matches the size the font was just opened at, while style -1 equals no real style, so the
    // first Prepare always sets one.
    faces_.push_back({path, font, 32, -1});
    const int index = static_cast<int>(faces_.size()) - 1;
    byPath_[path] = index;
    return index;
}

int FontFaces::ChainOf(const Font& font) {
    auto it = chainByFont_.find(&font);
    // The same address may later hold another font: the path check catches that cheaply.
    if (it != chainByFont_.end() && it->second.familyPath == font.familyPath &&
        it->second.fallbacks == font.fallbackPaths.size())
        return it->second.chain;
    const std::string key = ChainKey(font);
    auto known = chainByKey_.find(key);
    int chain = 0;
    if (known != chainByKey_.end()) {
        chain = known->second;
    } else {
        std::vector<int> faces;
        // Skips empty paths, files that failed to open and faces already listed, so a font that
        // names the default Latin file itself does not get it twice.
        auto add = [&](const std::string& path) {
            if (path.empty()) return;
            const int f = Open(path);
            if (f >= 0 && std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
        };
        add(font.familyPath);
        for (const auto& f : font.fallbackPaths) add(f);
        add(latinPath_);
        add(cjkPath_);
        chains_.push_back(std::move(faces));
        chain = static_cast<int>(chains_.size()) - 1;
        chainByKey_[key] = chain;
    }
    chainByFont_[&font] = {font.familyPath, font.fallbackPaths.size(), chain};
    return chain;
}

int FontFaces::FaceFor(const Font& font, char32_t c) {
    const int chain = ChainOf(font);
    // Chain in the upper half, character in the lower: chain 2 with 'A' (0x41) gives 0x200000041.
    const uint64_t key = (static_cast<uint64_t>(chain) << 32) | c;
    auto it = faceForChar_.find(key);
    if (it != faceForChar_.end()) return it->second;
    const auto& faces = chains_[static_cast<size_t>(chain)];
    // When no face has the character, the first one still draws it, as its missing-glyph shape.
    // That choice is cached as well, so the search is not repeated.
    int chosen = faces.empty() ? -1 : faces.front();
    for (int f : faces) {
        if (TTF_GlyphIsProvided32(faces_[static_cast<size_t>(f)].font, static_cast<Uint32>(c))) {
            chosen = f;
            break;
        }
    }
    faceForChar_[key] = chosen;
    return chosen;
}

// The returned font is the shared one, so its settings hold only until the next Prepare of the
// same face; use it before asking again. Unchanged settings are skipped because a change makes
// SDL_ttf throw away its rendered glyphs.
TTF_Font* FontFaces::Prepare(int face, int size, FontStyle style) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    Face& f = faces_[static_cast<size_t>(face)];
    size = std::clamp(size, 1, kMaxSize);
    if (f.size != size) {
        TTF_SetFontSize(f.font, size);
        f.size = size;
    }
    const int bits = StyleBits(style);
    if (f.style != bits) {
        TTF_SetFontStyle(f.font, bits);
        f.style = bits;
    }
    return f.font;
}

float FontFaces::Advance(int face, char32_t c, int size, FontStyle style) {
    if (face < 0) return 0.0f;
    // Clamped before the key is built, so sizes 600 and 512 share an entry and the size always
    // fits its 16 bits.
    size = std::clamp(size, 1, kMaxSize);
    // Face from bit 48, size from 32, style from 24, character below. Face 1, size 32, bold, 'A'
    // gives 0x0001002001000041.
    const uint64_t key = (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(size) << 32) |
                         (static_cast<uint64_t>(StyleBits(style)) << 24) | (c & 0xFFFFFFu);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    TTF_Font* font = Prepare(face, size, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float value = 0.0f;
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
        value = static_cast<float>(advance);
    // A glyph without metrics is stored as 0 too, so it is asked for only once.
    advances_[key] = value;
    return value;
}

int FontFaces::Ascent(int face, int size, FontStyle style) {
    TTF_Font* font = Prepare(face, size, style);
    return font ? TTF_FontAscent(font) : 0;
}

}  // namespace Qent

#pragma once
// The font files text is drawn with, opened once each through SDL2_ttf. A font asset names a main face
// and fallbacks; a character the chain lacks falls back to the default Latin face, then the CJK face.
// Advances are cached, since layout asks for them many times per frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace Qent {

class FontFaces {
public:
    static constexpr const char* kDefaultLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr int kMaxSize = 512;

    // Needs TTF_Init to have run. Faces that fail to open are logged once and skipped.
    FontFaces(std::string latinPath = kDefaultLatin, std::string cjkPath = kDefaultCjk);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // Index of the face that draws c for this font; -1 when no face could be opened at all.
    int FaceFor(const Font& font, char32_t c);
    // Advance in pixels at a pixel size (0 for a face index of -1).
    float Advance(int face, char32_t c, int size, FontStyle style);
    // The face set to a size and style, ready to render; null for -1.
    TTF_Font* Prepare(int face, int size, FontStyle style);
    // Baseline distance from the top of a rendered glyph image.
    int Ascent(int face, int size, FontStyle style);
    bool anyFace() const { return !faces_.empty(); }

private:
    struct Face {
        std::string path;
        TTF_Font* font = nullptr;
        int size = 0;
        int style = -1;
    };
    int Open(const std::string& path);
    int ChainOf(const Font& font);

    std::vector<Face> faces_;
    std::unordered_map<std::string, int> byPath_;  // -1 remembers a file that failed
    std::vector<std::vector<int>> chains_;
    std::unordered_map<std::string, int> chainByKey_;
    struct FontChain {
        std::string familyPath;
        size_t fallbacks;
        int chain;
    };
    std::unordered_map<const Font*, FontChain> chainByFont_;
    std::unordered_map<uint64_t, int> faceForChar_;
    std::unordered_map<uint64_t, float> advances_;
    std::string latinPath_, cjkPath_;
};

}  // namespace Qent

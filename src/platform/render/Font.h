#pragma once
// A font asset: a face file the backend rasterises at any size, plus the text layout enums that UI text and
// 3D text share. Headless, widths come from a fixed per-character estimate so layout stays deterministic;
// the desktop backend installs real metrics.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

class Material;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Where a block of text sits relative to its origin (3 rows x 3 columns).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How lines line up against each other inside the block.
enum class TextAlignment { Left, Center, Right };

class Font {
public:
    // Advance width in pixels of one character at a size; installed by the backend.
    using MetricsProvider = std::function<float(const Font& font, char32_t c, int fontSize, FontStyle style)>;

    std::string name;
    // Face file (TTF/OTF) the backend opens; empty means the backend's default face.
    std::string familyPath;
    // Further faces tried for characters the main face lacks (CJK, for instance).
    std::vector<std::string> fallbackPaths;
    // What 3D text with this font renders with (a text mesh takes it when its font changes).
    std::shared_ptr<Material> material;
    // Line height and baseline position as multiples of the font size.
    float lineHeight = 1.15f;
    float ascent = 0.9f;

    Font() = default;
    Font(std::string name, std::string familyPath);
    static std::shared_ptr<Font> Create(std::string name, std::string familyPath = {});
    // The face used where no font is set.
    static const std::shared_ptr<Font>& Default();

    float CharacterAdvance(char32_t c, int fontSize, FontStyle style = FontStyle::Normal) const;
    // Width of one line of UTF-8 text (invalid bytes count as one replacement character each).
    float MeasureLine(std::string_view utf8, int fontSize, FontStyle style = FontStyle::Normal) const;
    float LineHeightPixels(int fontSize) const { return lineHeight * static_cast<float>(fontSize); }

    static void SetMetricsProvider(MetricsProvider provider);

    // The estimate used without a provider: by character class, as a fraction of the font size.
    static float EstimatedAdvance(char32_t c, int fontSize, FontStyle style);
};

}  // namespace Qent

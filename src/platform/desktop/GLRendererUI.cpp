// The 2D part of the frame: UI canvases and the immediate-mode GUI, batched by texture.
#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/engine/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UIDrawList.h"

namespace Qent {
namespace {

// Draws the canvas items and then, in a pass of its own, the GUI commands as textured, coloured
// triangles in screen pixels with y upwards. Both passes start with BeginUIPass, gather vertices
// in uiBatch_ and end with FlushUI. A batch has a single texture and a single clip, so
// BindUITexture and ClipUI flush what is pending before they change either. Canvas text and GUI
// text both go through EmitRuns, which places glyph quads along a given pair of axes.
FontStyle StyleOf(const TextRun& run, FontStyle base) {
    if (run.bold && run.italic) return FontStyle::BoldAndItalic;
    if (run.bold) return base == FontStyle::Italic ? FontStyle::BoldAndItalic : FontStyle::Bold;
    if (run.italic) return base == FontStyle::Bold ? FontStyle::BoldAndItalic : FontStyle::Italic;
    return base;
}

// Used when a GUI style leaves its font size at zero or below.
constexpr int kDefaultGUIFontSize = 14;

}  // namespace

// Call this before pushing the vertices that use the texture. It only records the name; the GL
// binding is made in FlushUI, so binds made in between, such as while fetching textures, do not
// affect the batch.
void GLRenderer::BindUITexture(GLuint texture) {
    if (texture == uiTexture_) return;
    FlushUI();
    uiTexture_ = texture;
}

// Corners run round the quad (bottom left, top left, top right, bottom right in the callers here),
// and uv must follow the same order. The quad is split along the diagonal from corner 0 to corner
// 2.
void GLRenderer::PushUIQuad(const Vector2 p[4], const Vector2 uv[4], const Color& c) {
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) uiBatch_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

void GLRenderer::FlushUI() {
    if (uiBatch_.empty()) return;
    // Zero is the state BeginUIPass leaves, and it falls back to the white texture.
    glBindTexture(GL_TEXTURE_2D, uiTexture_ ? uiTexture_ : textures_.white());
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBatch_.size() * sizeof(UIVertex2)),
                 uiBatch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiBatch_.size()));
    glBindVertexArray(0);
    uiBatch_.clear();
    ++drawCalls_;
}

// Resolves styles as EmitRuns does, so widths used for alignment match what is drawn at scale 1.
float GLRenderer::MeasureRuns(const Font& font, const std::vector<TextRun>& runs) {
    float width = 0;
    for (const TextRun& run : runs)
        width += font.MeasureLine(run.text, run.size, StyleOf(run, FontStyle::Normal));
    return width;
}

void GLRenderer::EmitRuns(const Font& font, const std::vector<TextRun>& runs, Vector2 origin, Vector2 ux,
                          Vector2 uy, float scale) {
    Vector2 pen = origin;
    for (const TextRun& run : runs) {
        auto decoded = DecodeUtf8(run.text);
        if (!decoded) continue;
        const FontStyle style = StyleOf(run, FontStyle::Normal);
        const float pixels = static_cast<float>(run.size) * scale;
        // Runs smaller than one pixel are dropped and do not advance the pen.
        if (pixels < 1.0f) continue;
        const int raster = GlyphAtlas::RasterSize(pixels);
        // Corrects for the raster size differing from the wanted one: size 20 at scale 1.5 is 30
        // pixels, so with a raster of 32, k is 0.9375 and a glyph 16 wide covers 15 pixels.
        const float k = pixels / static_cast<float>(raster);
        for (char32_t c : *decoded) {
            const int face = faces_->FaceFor(font, c);
            const GlyphImage& g = atlas_->Get(face, c, raster, style);
            if (g.visible) {
                BindUITexture(atlas_->texture());
                const Vector2 top = pen + uy * (static_cast<float>(g.ascent) * k);
                const Vector2 down = uy * (static_cast<float>(g.height) * k);
                const Vector2 across = ux * (static_cast<float>(g.width) * k);
                const Vector2 p[4] = {top - down, top, top + across, top - down + across};
                const Vector2 uv[4] = {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}};
                PushUIQuad(p, uv, run.color);
            }
            pen = pen + ux * (font.CharacterAdvance(c, run.size, style) * scale);
        }
    }
}

void GLRenderer::DrawUIImage(const UIDrawItem& item) {
    GLuint texture = textures_.white();
    if (item.sprite && item.sprite->texture()) texture = textures_.Bind(item.sprite->texture());
    BindUITexture(texture);
    const Color& c = item.color;
    // Takes whole triangles only; with 7 vertices, two triangles are drawn and the last vertex is
    // ignored.
    for (size_t i = 0; i + 2 < item.triangles.size(); i += 3)
        for (size_t j = 0; j < 3; ++j) {
            const UIVertex& v = item.triangles[i + j];
            uiBatch_.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a});
        }
}

void GLRenderer::ClipUI(const UIDrawItem& item) {
    // The clip rectangle is compared only for clipped items, so a run of unclipped ones stays in
    // one batch whatever their rectangles hold.
    if (item.clipped == uiClipped_ && (!item.clipped || item.clip == uiClip_)) return;
    // The scissor test applies when triangles are drawn, so pending ones must go out under the old
    // clip.
    FlushUI();
    uiClipped_ = item.clipped;
    uiClip_ = item.clip;
    if (!uiClipped_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The mask is in frame pixels; the scissor box counts in the window's.
    const int x0 = static_cast<int>(std::floor(uiClip_.xMin())),
              y0 = static_cast<int>(std::floor(uiClip_.yMin()));
    // Rounding outwards keeps pixels the mask covers partly: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int x1 = static_cast<int>(std::ceil(uiClip_.xMax())),
              y1 = static_cast<int>(std::ceil(uiClip_.yMax()));
    glEnable(GL_SCISSOR_TEST);
    // An empty or inverted mask becomes size zero, which hides everything; glScissor rejects
    // negative sizes.
    glScissor(frameX_ + x0, frameY_ + y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GLRenderer::DrawUIText(const UIDrawItem& item) {
    const Vector2 along = item.corners[3] - item.corners[0];
    const Vector2 upward = item.corners[1] - item.corners[0];
    // A box collapsed in either direction has no axis to normalise.
    if (along.sqrMagnitude() <= 0 || upward.sqrMagnitude() <= 0) return;
    const Vector2 ux = along.normalized(), uy = upward.normalized();
    const Font& font = item.font ? *item.font : *Font::Default();
    for (const PlacedRun& placed : item.runs) {
        const Vector2 origin =
            item.corners[0] + ux * (placed.position.x * item.scale) + uy * (placed.position.y * item.scale);
        EmitRuns(font, {placed.run}, origin, ux, uy, item.scale);
    }
}

void GLRenderer::BeginUIPass() {
    ui_.Use();
    glUniform2f(ui_.Uniform("uScreen"), static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The tracked texture and clip are reset together with the GL state, since BindUITexture and
    // ClipUI compare against them to decide whether anything changed.
    uiTexture_ = 0;
    uiClipped_ = false;
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::DrawCanvases() {
    const auto items = UIDrawList::Collect();
    if (items.empty()) return;
    BeginUIPass();
    for (const UIDrawItem& item : items) {
        ClipUI(item);
        if (item.kind == UIDrawItem::Kind::Image)
            DrawUIImage(item);
        else
            DrawUIText(item);
    }
    // The last batch must be drawn while its own clip is still in force, before the scissor test
    // is turned off.
    FlushUI();
    if (uiClipped_) glDisable(GL_SCISSOR_TEST);
    uiClipped_ = false;
}

void GLRenderer::DrawGUICommand(const GUICommand& command) {
    const GUIStyle& style = command.style;
    // Used to flip y for GL: on a screen 600 high, a rect at y 10 with height 30 spans 560 to 590.
    const float h = static_cast<float>(screenHeight_);
    const Rect& r = command.rect;
    // Immediate-mode rectangles count y from the top.
    const Vector2 bl(r.x, h - r.y - r.height), tl(r.x, h - r.y), tr(r.x + r.width, h - r.y),
        br(r.x + r.width, h - r.y - r.height);
    const Vector2 quad[4] = {bl, tl, tr, br};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // A background texture replaces the built-in fill and the hover colour; a label without one
    // gets no box at all.
    if (style.normal.background) {
        BindUITexture(textures_.Bind(style.normal.background));
        PushUIQuad(quad, uv, Color::white);
    } else if (command.kind != GUICommandKind::Label) {
        Color fill = command.kind == GUICommandKind::Window   ? Color(0.86f, 0.87f, 0.90f, 0.96f)
                     : command.kind == GUICommandKind::Button ? Color(0.74f, 0.76f, 0.80f, 1.0f)
                                                              : Color(0.80f, 0.81f, 0.84f, 0.85f);
        if (command.kind == GUICommandKind::Button) {
            const Vector3 m = Input::mousePosition();
            // The mouse is compared with the flipped corners, so its y is taken as counting from
            // the bottom.
            if (m.x >= bl.x && m.x <= tr.x && m.y >= bl.y && m.y <= tr.y)
                fill = Color(0.84f, 0.86f, 0.90f, 1.0f);
        }
        BindUITexture(textures_.white());
        PushUIQuad(quad, uv, fill);
    }
    if (command.text.empty()) return;
    const Font& font = style.font ? *style.font : *Font::Default();
    const int size = style.fontSize > 0 ? style.fontSize : kDefaultGUIFontSize;
    // The text box stays in top-down coordinates through layout; y is flipped only when the lines
    // are emitted.
    const float left = r.x + static_cast<float>(style.padding.left);
    const float right = r.x + r.width - static_cast<float>(style.padding.right);
    const float top = r.y + static_cast<float>(style.padding.top);
    const float bottom = r.y + r.height - static_cast<float>(style.padding.bottom);
    TextAnchor anchor = style.alignment;
    // Windows put their title at the top centre, buttons their caption in the middle, as players expect.
    if (command.kind == GUICommandKind::Window) anchor = TextAnchor::UpperCenter;
    // A button with its own background keeps the alignment from its style.
    if (command.kind == GUICommandKind::Button && !style.normal.background) anchor = TextAnchor::MiddleCenter;

    // Lines: explicit breaks, then word wrap to the width when asked.
    std::vector<std::vector<TextRun>> lines;
    for (const TextLine& line : RichText::Parse(command.text, style.normal.textColor, size, style.richText)) {
        if (!style.wordWrap) {
            lines.push_back(line.runs);
            continue;
        }
        std::vector<TextRun> current;
        float width = 0;
        for (const TextRun& run : line.runs) {
            size_t start = 0;
            while (start < run.text.size()) {
                size_t end = run.text.find(' ', start);
                // A word keeps its trailing space: "go home" splits into "go " and "home". The
                // space therefore counts towards the width when deciding whether the word fits.
                end = end == std::string::npos ? run.text.size() : end + 1;
                TextRun word = run;
                word.text = run.text.substr(start, end - start);
                const float w = font.MeasureLine(word.text, word.size, StyleOf(word, FontStyle::Normal));
                // A word wider than the box is placed on a line of its own and overflows; the
                // emptiness check stops it from leaving a blank line before it.
                if (width + w > right - left && !current.empty()) {
                    lines.push_back(std::move(current));
                    current.clear();
                    width = 0;
                }
                current.push_back(word);
                width += w;
                start = end;
            }
        }
        // Pushed even when empty, so a blank line in the text still takes up height.
        lines.push_back(std::move(current));
    }
    const float lineHeight = font.LineHeightPixels(size);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on the anchors being numbered row by row, three to a row: value 4 is row 1, column 1,
    // the centre.
    const int row = static_cast<int>(anchor) / 3, column = static_cast<int>(anchor) % 3;
    // With top 10, bottom 50 and a block 16 high, the middle row starts at 22. A block taller than
    // the box overflows equally at both ends there.
    float y = row == 0 ? top : row == 1 ? (top + bottom - blockHeight) * 0.5f : bottom - blockHeight;
    for (const auto& line : lines) {
        const float width = MeasureRuns(font, line);
        const float x = column == 0 ? left : column == 1 ? (left + right - width) * 0.5f : right - width;
        // font.ascent is a fraction of the font size, so this steps from the top of the line down
        // to its baseline.
        const float baseline = y + font.ascent * static_cast<float>(size);
        EmitRuns(font, line, Vector2(x, h - baseline), Vector2(1, 0), Vector2(0, 1), 1.0f);
        y += lineHeight;
    }
}

void GLRenderer::DrawGUI() {
    const auto& commands = GUI::Commands();
    if (commands.empty()) return;
    BeginUIPass();
    for (const GUICommand& command : commands) DrawGUICommand(command);
    FlushUI();
}

}  // namespace Qent

// The 3D part of the frame: cameras, meshes, 3D texts and particles.
#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TextMesh.h"

namespace Qent {

// Draws one camera's view of the 3D scene in two passes. DrawCamera clears its viewport, loads the
// light uniforms into both scene programs and has CollectScene turn the visible renderers and
// texts into sorted lists of these items, which DrawItem then draws by kind. Opaque items go first
// with depth writes on, then transparent ones are blended over them with depth writes off. The
// program in use is tracked by plainActive_, so UseScene has to come before the uniforms of an
// item are set. The camera axes stored by DrawCamera are what DrawParticles builds its quads from.
struct GLRenderer::SceneItem {
    enum class Kind { Mesh, Text, Particles } kind = Kind::Mesh;
    // Null for a text whose object has no MeshRenderer.
    const Renderer* renderer = nullptr;
    const TextMesh* text = nullptr;
    // A bare pointer that does not keep the material alive, so its owner must hold it until the
    // item is drawn. Null means no material.
    const Material* material = nullptr;
    GLMeshCache::Drawable drawable;
    Matrix4x4 model;
    // Signed depth of the item's origin along the camera's forward axis, not the straight-line
    // distance; negative behind the eye.
    float distance = 0;
    int queue = 2000;
    int sortingOrder = 0;
    bool cullBack = false;  // a closed opaque surface wholly beyond the near plane
};

namespace {

// Tests the camera's culling mask bit for the object's layer: layer 5 needs bit value 32. A null
// object counts as layer 0, and a layer outside 0 to 31 has no bit, so it passes.
bool InMask(const Camera& camera, const GameObject* go) {
    const int layer = go ? go->layer : 0;
    return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) != 0;
}

// Whether every corner of the mesh's box, carried into the world, lies beyond the near plane: then
// no part of the surface is cut away by it, and from every point of view a ray meets the surface
// first on a front face.
bool BeyondNearPlane(const Bounds& local, const Matrix4x4& model, const Vector3& eye, const Vector3& forward,
                     float nearPlane) {
    // Depth along forward is linear over the box, so its smallest value is at a corner and testing
    // the eight corners covers everything inside.
    const Vector3 lo = local.min(), hi = local.max();
    // The margin sits slightly past the plane to absorb rounding: a near plane of 0.3 gives
    // 0.3031. A wrong "beyond" would let culling open a hole in a surface the plane cuts.
    const float margin = std::max(nearPlane, 0.0f) * 1.01f + 1e-4f;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the counter choose the high or low x, y and z; corner 5 (binary 101)
        // is hi.x, lo.y, hi.z.
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        if (Vector3::Dot(model.MultiplyPoint3x4(p) - eye, forward) <= margin) return false;
    }
    return true;
}

// The material's main texture slot when it holds a texture, else null.
const Material::TextureSlot* MainTexture(const Material* material) {
    if (!material) return nullptr;
    const auto slot = material->textureProperties().find(Material::kMainTex);
    // A slot can exist without a texture, so both the entry and its texture are checked. The
    // pointer refers into the material's own map and should not be kept past changes to it.
    return slot != material->textureProperties().end() && slot->second.texture ? &slot->second : nullptr;
}

// Upper 3x3 of the inverse transpose, what normals are carried with.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // With a scale of 2 along x the inverse holds 0.5 there, which keeps normals perpendicular to
    // the stretched surface. The result is not of unit length.
    const Matrix4x4 inv = model.inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv(c, r);
}

}  // namespace

// Fills the two lists from two sources: the renderers (meshes and particle systems), then the 3D
// texts. An object with both a MeshRenderer and a TextMesh is left to the second loop, so it is
// not drawn twice.
void GLRenderer::CollectScene(Camera& camera, std::vector<SceneItem>& opaque,
                              std::vector<SceneItem>& transparent) {
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - eye, forward); };
    for (Renderer* r : Renderer::allRenderers()) {
        if (!r->isVisible() || !InMask(camera, r->gameObject())) continue;
        SceneItem item;
        item.renderer = r;
        item.sortingOrder = r->sortingOrder;
        auto material = r->sharedMaterial();
        item.material = material.get();
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            if (r->GetComponent<TextMesh>()) continue;  // drawn as text below
            const std::shared_ptr<Mesh> mesh = mr->drawnMesh();
            item.drawable = meshes_.Get(mesh);
            if (item.drawable.indexCount == 0) continue;
            item.model = r->transform()->localToWorldMatrix();
            item.distance = depthOf(item.model.GetPosition());
            // A mesh without a material is treated as opaque in queue 2000.
            item.queue = material ? material->renderQueue() : 2000;
            // The pass depends on IsTransparent alone; the queue number only orders items within
            // their list.
            if (material && IsTransparent(*material)) {
                transparent.push_back(item);
            } else {
                // The back faces of a closed opaque surface are always hidden behind its front faces;
                // skipping them spares the rasteriser half the triangles and changes no pixel.
                item.cullBack = backFaceCulling_ && mesh->closedOutward() &&
                                BeyondNearPlane(mesh->bounds(), item.model, eye, forward, camera.nearClipPlane);
                opaque.push_back(item);
            }
        } else if (dynamic_cast<ParticleSystemRenderer*>(r)) {
            item.kind = SceneItem::Kind::Particles;
            item.distance = depthOf(r->transform()->position());
            // Particles never sort before queue 3000: a material in queue 2000 is raised to 3000,
            // while one in 3100 keeps its place.
            item.queue = std::max(3000, material ? material->renderQueue() : 3000);
            transparent.push_back(item);
        }
    }
    for (TextMesh* t : TextMesh::allTextMeshes()) {
        if (!t->isActiveAndEnabled() || t->text.empty() || !InMask(camera, t->gameObject())) continue;
        // The MeshRenderer is optional for a text. When present it supplies visibility, material
        // and sorting order; when absent the text is still drawn, in white tint and order 0.
        auto* mr = t->GetComponent<MeshRenderer>();
        if (mr && !mr->isVisible()) continue;
        SceneItem item;
        item.kind = SceneItem::Kind::Text;
        item.text = t;
        item.renderer = mr;
        auto material = mr ? mr->sharedMaterial() : nullptr;
        item.material = material.get();
        item.model = t->transform()->localToWorldMatrix();
        item.distance = depthOf(item.model.GetPosition());
        item.queue = std::max(3000, material ? material->renderQueue() : 3000);
        item.sortingOrder = mr ? mr->sortingOrder : 0;
        transparent.push_back(item);
    }
    // Within a queue, items sharing a material end up adjacent, and among those the nearest come
    // first so that the depth test can reject hidden fragments behind them. Comparing material
    // addresses only groups them, so the order of the groups has no meaning.
    std::sort(opaque.begin(), opaque.end(), [](const SceneItem& a, const SceneItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return a.material < b.material;
        return a.distance < b.distance;
    });
    // Blending depends on order, so the farther item goes first: with equal queue and
    // sortingOrder, depth 9 is drawn before depth 5. The stable sort keeps full ties in collection
    // order, so they do not swap places from frame to frame while that order holds.
    std::stable_sort(transparent.begin(), transparent.end(), [](const SceneItem& a, const SceneItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

void GLRenderer::DrawCamera(Camera& camera, int targetWidth, int targetHeight, bool toScreen) {
    // The camera's rect is a fraction of the screen; when not drawing to the screen the camera
    // fills the whole target and the frame offset is left out.
    const Rect r = toScreen ? camera.rect : Rect(0, 0, 1, 1);
    // On a 1280 wide target with frameX_ at 100, a rect starting at 0.5 begins at pixel 740.
    const int vx = static_cast<int>(std::lround(r.x * static_cast<float>(targetWidth))) + (toScreen ? frameX_ : 0);
    const int vy = static_cast<int>(std::lround(r.y * static_cast<float>(targetHeight))) + (toScreen ? frameY_ : 0);
    // Kept at one pixel or more, so a zero-sized rect still gives a valid viewport.
    const int vw = std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(targetWidth))));
    const int vh = std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(targetHeight))));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor box; without it, one camera's clear would
    // wipe the areas of the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    GLbitfield clear = 0;
    // Skybox is cleared to the background colour just like SolidColor. Depth keeps the colours
    // already drawn, and other flags clear nothing.
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear) {
        // glClear leaves the depth buffer untouched while the depth mask is off.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    glDisable(GL_SCISSOR_TEST);

    // The view matrix applies first and the projection second; DrawItem multiplies the model
    // matrix on the right of this product.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    cameraPosition_ = camera.transform()->position();
    cameraRight_ = camera.transform()->right();
    cameraUp_ = camera.transform()->up();

    Light* light = Light::MainDirectional();
    Vector3 toLight;
    Color lightColor(0.7f, 0.7f, 0.7f);
    if (light) {
        // uLightDir points from the surface towards the light, hence the reversed forward axis.
        toLight = (light->transform()->forward() * -1.0f).normalized();
        // Intensity scales the colour without a clamp: red 0.8 at intensity 1.5 becomes 1.2.
        const float k = light->intensity;
        lightColor = Color(light->color.r * k, light->color.g * k, light->color.b * k);
    } else {
        // Without a light, lit surfaces are shaded from the viewer's side so shapes still read.
        toLight = (camera.transform()->forward() * -1.0f + camera.transform()->up() * 0.5f).normalized();
    }
    const Color amb = Light::ambientLight;
    // Uniform values belong to each program, so both are loaded here and items can switch between
    // them freely. scene_ comes last because it must be the one left in use when plainActive_ is
    // set to false below.
    for (GLShader* program : {&scenePlain_, &scene_}) {
        program->Use();
        glUniform3f(program->Uniform("uLightDir"), toLight.x, toLight.y, toLight.z);
        glUniform3f(program->Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(program->Uniform("uAmbient"), amb.r, amb.g, amb.b);
        glUniform3f(program->Uniform("uCameraPos"), cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
    }
    plainActive_ = false;
    glActiveTexture(GL_TEXTURE0);

    std::vector<SceneItem> opaque, transparent;
    CollectScene(camera, opaque, transparent);

    glEnable(GL_DEPTH_TEST);
    // A fragment at exactly the stored depth passes, so a later draw on the same surface still
    // shows.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Mirrors the GL_CULL_FACE state, so GL is only called when two neighbouring items differ. It
    // starts false to match the glDisable above.
    bool culling = false;
    for (const SceneItem& item : opaque) {
        if (item.cullBack != culling) {
            culling = item.cullBack;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        DrawItem(item, viewProjection);
    }
    glDisable(GL_CULL_FACE);
    // DrawItem may have left the winding at GL_CW for a mirrored mesh, so the default is put back.
    glFrontFace(GL_CCW);
    // Hands what is drawn so far to the rasteriser: a software one then fills the opaque scene on
    // its worker threads while this thread goes on with the transparent pass and the interface.
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth, but write none, so they cannot
    // hide one another.
    glDepthMask(GL_FALSE);
    for (const SceneItem& item : transparent) DrawItem(item, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glFlush();
}

// Does nothing when the wanted program is already tracked as active, which holds only while
// plainActive_ matches GL. The UI pass switches programs without updating it; DrawCamera restores
// the match at its start.
void GLRenderer::UseScene(bool plain) {
    if (plain == plainActive_) return;
    plainActive_ = plain;
    Scene().Use();
}

// Loads colour, lighting and texture into the program chosen by the last UseScene, as Scene()
// picks where the uniforms go. Colour and tint multiply per channel. A null material gives the
// tint alone, lit unless forceUnlit is set, with the white texture.
void GLRenderer::SetMaterial(const Material* material, const Color& tint, bool forceUnlit) {
    Color c = material ? material->color() : Color::white;
    c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    glUniform4f(Scene().Uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform1i(Scene().Uniform("uLit"), (!forceUnlit && (!material || IsLit(*material))) ? 1 : 0);
    if (const Material::TextureSlot* s = MainTexture(material)) {
        textures_.Bind(s->texture);
        // uTexST packs the scale in xy and the offset in zw; the untextured case below uses scale
        // 1 and offset 0.
        glUniform4f(Scene().Uniform("uTexST"), s->scale.x, s->scale.y, s->offset.x, s->offset.y);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    glUniform4f(Scene().Uniform("uTexST"), 1, 1, 0, 0);
}

void GLRenderer::DrawItem(const SceneItem& item, const Matrix4x4& viewProjection) {
    switch (item.kind) {
        case SceneItem::Kind::Mesh: {
            // The plain program is used only when the mesh has no vertex colours and the material
            // no texture, as those are what it leaves out.
            const bool plain = plainProgram_ && !item.drawable.colored && !MainTexture(item.material);
            UseScene(plain);
            if (plain) ++plainDraws_;
            SetMaterial(item.material, Color::white, false);
            const Matrix4x4 mvp = viewProjection * item.model;
            if (item.cullBack) {
                // Front faces (Cross(b - a, c - a) outward) turn anticlockwise on screen when the whole
                // transform's determinant is negative, as the projection's alone is; a flip in the
                // view or a mirroring scale makes it positive and turns them clockwise.
                glFrontFace(mvp.determinant() < 0.0f ? GL_CCW : GL_CW);
                ++culledDraws_;
            }
            float normal[9];
            NormalMatrix(item.model, normal);
            glUniformMatrix4fv(Scene().Uniform("uMVP"), 1, GL_FALSE, mvp.m);
            glUniformMatrix4fv(Scene().Uniform("uModel"), 1, GL_FALSE, item.model.m);
            glUniformMatrix3fv(Scene().Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
            glBindVertexArray(item.drawable.vao);
            // The null pointer is an offset of zero into the index buffer recorded in the vertex
            // array.
            glDrawElements(GL_TRIANGLES, item.drawable.indexCount, GL_UNSIGNED_INT, nullptr);
            glBindVertexArray(0);
            ++drawCalls_;
            break;
        }
        case SceneItem::Kind::Text:
            // Glyph quads carry a texture and run colours in their vertices, so they need the full
            // program.
            UseScene(false);
            DrawTextMesh(*item.text, viewProjection, item.material ? item.material->color() : Color::white);
            break;
        case SceneItem::Kind::Particles:
            UseScene(false);
            // The cast holds because CollectScene sets this kind only after a dynamic_cast to the
            // same type succeeded.
            DrawParticles(*static_cast<const ParticleSystemRenderer*>(item.renderer), viewProjection);
            break;
    }
}

// Builds the text's quads in its local space, two triangles per visible glyph, and draws them in
// one call with the glyph atlas.
void GLRenderer::DrawTextMesh(const TextMesh& text, const Matrix4x4& viewProjection, const Color& tint) {
    const Font& font = text.usedFont();
    const int fontSize = text.usedFontSize();
    // Glyphs are rasterised at about three times the font size so they stay sharp up close, with
    // the request held to 32 to 96: size 8 asks for 32, size 20 for 60 and size 40 for 96.
    const int raster = GlyphAtlas::RasterSize(std::clamp(static_cast<float>(fontSize) * 3.0f, 32.0f, 96.0f));
    const float unitsPerFontPixel = text.characterSize / 10.0f;
    // Cancels the raster size out of the final size. With characterSize 1, font size 20 and a
    // raster of 40, one raster pixel is 0.1 * 20 / 40 = 0.05 units.
    const float unitsPerRasterPixel =
        unitsPerFontPixel * static_cast<float>(fontSize) / static_cast<float>(raster);
    const auto lines = text.Lines();
    const auto origins = text.LineOrigins();
    std::vector<GLVertex> tris;
    for (size_t i = 0; i < lines.size() && i < origins.size(); ++i) {
        const auto parsed = RichText::Parse(lines[i], text.color, fontSize, text.richText);
        // The pen is set once per entry of lines, and every run parsed from that entry continues
        // from it on the same baseline.
        float penX = origins[i].x;
        const float baseline = origins[i].y;
        for (const TextLine& line : parsed)
            for (const TextRun& run : line.runs) {
                auto decoded = DecodeUtf8(run.text);
                // A run that is not valid UTF-8 is skipped whole and does not move the pen.
                if (!decoded) continue;
                const FontStyle style = run.bold ? (run.italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                                                 : (run.italic ? FontStyle::Italic : text.fontStyle);
                for (char32_t c : *decoded) {
                    const int face = faces_->FaceFor(font, c);
                    const GlyphImage& g = atlas_->Get(face, c, raster, style);
                    if (g.visible) {
                        const float x0 = penX, x1 = penX + static_cast<float>(g.width) * unitsPerRasterPixel;
                        // The ascent is measured up from the baseline: at 0.05 units per pixel,
                        // ascent 30 and height 40 put the top 1.5 above it and the bottom 0.5
                        // below.
                        const float y1 = baseline + static_cast<float>(g.ascent) * unitsPerRasterPixel;
                        const float y0 = y1 - static_cast<float>(g.height) * unitsPerRasterPixel;
                        const Color& k = run.color;
                        auto v = [&](float x, float y, float u, float vv) {
                            return GLVertex{x, y, text.offsetZ, 0, 0, 0, u, vv, k.r, k.g, k.b, k.a};
                        };
                        const GLVertex a = v(x0, y0, g.u0, g.v1), b = v(x0, y1, g.u0, g.v0),
                                       c2 = v(x1, y1, g.u1, g.v0), d = v(x1, y0, g.u1, g.v1);
                        tris.insert(tris.end(), {a, b, c2, a, c2, d});
                    }
                    // Advances use the font size, not the raster size, so spacing does not depend
                    // on the raster chosen. Invisible glyphs advance too.
                    penX += font.CharacterAdvance(c, fontSize, style) * unitsPerFontPixel;
                }
            }
    }
    if (tris.empty()) return;
    const Matrix4x4 model = text.transform()->localToWorldMatrix();
    const Matrix4x4 mvp = viewProjection * model;
    glUniform4f(Scene().Uniform("uColor"), tint.r, tint.g, tint.b, tint.a);
    glUniform1i(Scene().Uniform("uLit"), 0);
    glUniform4f(Scene().Uniform("uTexST"), 1, 1, 0, 0);
    glUniformMatrix4fv(Scene().Uniform("uMVP"), 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(Scene().Uniform("uModel"), 1, GL_FALSE, model.m);
    glBindTexture(GL_TEXTURE_2D, atlas_->texture());
    meshes_.DrawStream(tris);
    ++drawCalls_;
}

// Turns each particle into a square facing the camera and draws them all in one call, in the order
// the system lists them. It relies on the camera axes DrawCamera stored for the current camera.
void GLRenderer::DrawParticles(const ParticleSystemRenderer& renderer, const Matrix4x4& viewProjection) {
    const ParticleSystem* system = renderer.system();
    if (!system || system->particleCount() == 0) return;
    const bool local = system->simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& toWorld = renderer.transform()->localToWorldMatrix();
    std::vector<GLVertex> tris;
    tris.reserve(static_cast<size_t>(system->particleCount()) * 6);
    for (const Particle& p : system->particles()) {
        // Local particles are carried into the world here, but only their centres: the transform's
        // scale does not change the size of the squares.
        const Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const float half = p.size * 0.5f;
        const Vector3 rx = cameraRight_ * half, uy = cameraUp_ * half;
        const Color& k = p.color;
        auto v = [&](const Vector3& q, float u, float vv) {
            return GLVertex{q.x, q.y, q.z, 0, 0, 0, u, vv, k.r, k.g, k.b, k.a};
        };
        const GLVertex a = v(centre - rx - uy, 0, 0), b = v(centre - rx + uy, 0, 1),
                       c = v(centre + rx + uy, 1, 1), d = v(centre + rx - uy, 1, 0);
        tris.insert(tris.end(), {a, b, c, a, c, d});
    }
    auto material = renderer.sharedMaterial();
    SetMaterial(material.get(), Color::white, true);
    // Must follow SetMaterial, which binds the white texture when there is none; this replaces it
    // with the dot.
    if (!material || !material->mainTexture()) glBindTexture(GL_TEXTURE_2D, textures_.dot());
    const Matrix4x4 identity = Matrix4x4::identity;
    // The corners are already in world space, so the model matrix is the identity and
    // view-projection alone serves as the MVP.
    glUniformMatrix4fv(Scene().Uniform("uMVP"), 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(Scene().Uniform("uModel"), 1, GL_FALSE, identity.m);
    meshes_.DrawStream(tris);
    ++drawCalls_;
}

}  // namespace Qent

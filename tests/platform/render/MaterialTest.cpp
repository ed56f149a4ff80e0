/*
 * Checks that a material keeps colours, numbers and texture slots by name, answers with defaults
 * for names never set, and can be cloned without sharing later changes.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

using namespace Qent;

namespace {

TEST(MaterialTest, PropertiesByNameWithDefaults) {
    auto m = Material::Create("Unlit/Texture", Color::red);
    EXPECT_EQ(m->color(), Color::red);
    // The colour given at creation sets the main colour alone, so another name still reads white.
    EXPECT_EQ(m->GetColor("_Tint"), Color::white);
    EXPECT_FALSE(m->HasProperty("_Waves"));
    EXPECT_EQ(m->GetTextureOffset("_Waves"), Vector2::zero);
    EXPECT_EQ(m->GetTextureScale("_Waves"), Vector2::one);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.0f);

    auto tex = Texture2D::Create(2, 2);
    m->SetTextureOffset("_Waves", {1.25f, -0.5f});
    EXPECT_TRUE(m->HasProperty("_Waves"));
    EXPECT_FALSE(m->GetTexture("_Waves"));  // an offset alone sets no texture
    m->SetTexture("_Waves", tex);
    EXPECT_EQ(m->GetTexture("_Waves"), tex);
    EXPECT_EQ(m->GetTextureOffset("_Waves"), (Vector2{1.25f, -0.5f}));  // kept when the texture changes
    m->SetMainTexture(tex);
    m->SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(m->GetTextureOffset(Material::kMainTex), (Vector2{0.5f, 0}));
    // The two are _Waves and kMainTex, the slot that the main-texture setters write to.
    EXPECT_EQ(m->textureProperties().size(), 2u);
}

TEST(MaterialTest, CloneIsIndependent) {
    auto a = Material::Create();
    a->name = "Glass";
    a->SetFloat("_Alpha", 0.5f);
    auto b = a->Clone();
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(b->name, "Glass");
    // Taken before the setters run; the test asks only that the version grows, not by how much.
    const auto v = b->version();
    b->SetColor(Color::blue);
    b->SetFloat("_Alpha", 1.0f);
    EXPECT_GT(b->version(), v);
    EXPECT_EQ(a->color(), Color::white);
    EXPECT_FLOAT_EQ(a->GetFloat("_Alpha"), 0.5f);
}

}  // namespace

/*
 * Checks that a picture can be read back into a Texture2D, from the screen when no render texture
 * is active and from the render texture when one is. ReadPixels goes by the active render texture,
 * which is static, so each test sets it before reading and the fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/engine/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

using namespace Qent;

namespace {

class SnapshotTest : public RenderTesting::EngineTest {
protected:
    // Runs before the base class destroys the engine, so the texture is let go while the engine
    // still exists.
    ~SnapshotTest() override { RenderTexture::SetActive(nullptr); }
};

TEST_F(SnapshotTest, HeadlessTheScreenReadsAsTheMainCameraBackground) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color(1, 0, 0, 0);  // alpha is not part of the frame
    const int w = cam->pixelWidth(), h = cam->pixelHeight();
    ASSERT_GT(w, 0);

    // This camera was given no target, so the cast yields null and the read goes to the screen.
    RenderTexture::SetActive(std::dynamic_pointer_cast<RenderTexture>(cam->targetTexture));
    cam->Render();
    engine.Step();
    auto shot = Texture2D::Create(w, h, TextureFormat::RGB24);
    shot->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    shot->Apply();
    EXPECT_EQ(shot->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel32(w - 1, h - 1), (Color32{255, 0, 0, 255}));
}

TEST_F(SnapshotTest, ARenderTextureIsACameraTarget) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    auto rt = RenderTexture::Create(64, 32);
    cam->targetTexture = rt;
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_EQ(cam->pixelHeight(), 32);
    rt->Clear(Color::blue);
    RenderTexture::SetActive(std::dynamic_pointer_cast<RenderTexture>(cam->targetTexture));
    auto shot = Texture2D::Create(64, 32);
    shot->ReadPixels(Rect(0, 0, 64, 32), 0, 0);
    EXPECT_EQ(shot->GetPixel32(63, 31), (Color32{0, 0, 255, 255}));
}

}  // namespace

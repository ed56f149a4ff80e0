/*
 * Checks how Camera is chosen as main, sizes its picture, converts between world, viewport and
 * screen space, builds its projection and triggers OnPostRender. All tests build their camera with
 * the one fixture helper, so expectations such as "below the middle" or "on the left" rest on that
 * single pose. Conversions are checked as round trips or by geometry, which keeps the tests
 * independent of the real screen size.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Camera.h"

using namespace Qent;
using namespace QentTest;

namespace {

class CameraTest : public ::testing::Test, public EngineFixture {
protected:
    // Looks towards -z and 30 degrees down. The origin lies 12 below and 12 ahead, which is 45
    // degrees down, so it shows 15 degrees under the view axis. Changing the pose changes what the
    // conversion tests may expect.
    Camera* MakeGameCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 12, 12});
        go->transform()->SetEulerAngles({30, 180, 0});
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // Made before the tagged camera, so that it is the older one when both carry the tag further
    // down.
    Camera* other = GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* cam = MakeGameCamera();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->SetEnabled(true);
    other->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), other);  // the first made wins
    DestroyImmediate(other->gameObject());
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, PixelSizeComesFromTheTargetTextureOrTheScreenShare) {
    Camera* cam = MakeGameCamera();
    EXPECT_GT(cam->pixelWidth(), 0);
    EXPECT_GT(cam->pixelHeight(), 0);
    const int fullWidth = cam->pixelWidth();
    cam->rect = Rect(0, 0, 0.5f, 1);
    // A tolerance of 1 absorbs rounding when the full width is odd.
    EXPECT_NEAR(cam->pixelWidth(), fullWidth / 2, 1);
    cam->targetTexture = std::make_shared<RenderTarget>(256, 128);
    // rect still covers half the width here, yet the answer is 256 and not 128: a target texture
    // overrides the screen share.
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenWorldAndViewportConversionsAgree) {
    Camera* cam = MakeGameCamera();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The board centre sits on the vertical midline, below the middle of the view.
        const Vector3 v = cam->WorldToViewportPoint(Vector3::zero);
        EXPECT_NEAR(v.x, 0.5f, 1e-4f);
        EXPECT_LT(v.y, 0.5f);
        EXPECT_GT(v.z, 0);
        // +x of the world appears on the left: the camera faces -z.
        EXPECT_LT(cam->WorldToViewportPoint({1, 0, 0}).x, 0.5f);

        const Vector3 worlds[] = {{0, 0, 0}, {2, 1, -3}, {-4, 0.5f, 1}};
        for (const Vector3& w : worlds) {
            // The round trip works because the screen point carries its depth in z; x and y alone
            // would only fix a ray.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 1e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 1e-3f);
            const Vector3 s = cam->WorldToScreenPoint(w);
            const Ray ray = cam->ScreenPointToRay(s);
            // The ray through a point's screen position passes through the point.
            const Vector3 toPoint = w - ray.origin;
            // A zero cross product also fits a ray pointing the opposite way, so the dot product
            // check below is needed too.
            ExpectNear(Vector3::Cross(ray.direction, toPoint), Vector3::zero, 1e-2f);
            EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0);
        }
        const Vector3 centre = cam->ViewportToScreenPoint({0.5f, 0.5f, 0});
        ExpectNear(cam->ScreenPointToRay(centre).direction, cam->transform()->forward(), 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionMatrixMapsTheClipRangeToMinusOneAndOne) {
    Camera* cam = MakeGameCamera();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const Matrix4x4 p = cam->projectionMatrix();
        const Vector3 nearPt = p.MultiplyPoint({0, 0, cam->nearClipPlane});
        const Vector3 farPt = p.MultiplyPoint({0, 0, cam->farClipPlane});
        EXPECT_NEAR(nearPt.z, -1, 1e-3f);
        EXPECT_NEAR(farPt.z, 1, 1e-3f);
        // A point at the top edge of the view lands on y = 1.
        const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
        // Viewport 0..1 becomes clip -1..1, so (0.5, 1) must give x = 0 and y = 1.
        const Vector3 clip = p.MultiplyPoint(cam->worldToCameraMatrix().MultiplyPoint3x4(top));
        EXPECT_NEAR(clip.y, 1, 1e-3f);
        EXPECT_NEAR(clip.x, 0, 1e-3f);
    }
}

class PostRenderProbe : public Component {
public:
    int calls = 0;
    void OnPostRender() override { ++calls; }
};

TEST_F(CameraTest, RenderOnceAndEveryFrameCallPostRenderOnTheCameraObject) {
    Camera* cam = MakeGameCamera();
    auto* probe = cam->gameObject()->AddComponent<PostRenderProbe>();
    auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<PostRenderProbe>();
    cam->Render();
    EXPECT_EQ(probe->calls, 1);
    engine.RunFrames(2);
    // One call from the explicit Render plus one for each of the two frames.
    EXPECT_EQ(probe->calls, 3);
    EXPECT_EQ(elsewhere->calls, 0);
}

}  // namespace

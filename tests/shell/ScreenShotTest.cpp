// The screenshot component on a camera: no capture while none is requested, one wait for the picture
// after every render while one is.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "shell/GlobalHelper.h"
#include "shell/ScreenShot.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

TEST_F(ShellTest, TheScreenshotComponentWaitsForAPictureAfterEveryRenderWhileOneIsAsked) {
    Qent::GameObject* go = Qent::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Qent::Camera>();
    go->AddComponent<ScreenShot>();
    // A numbered capture counts each wait it starts, which makes them visible here.
    GlobalHelper::captureMode = -1;
    for (int i = 0; i < 5; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::captureCounter, 0);

    GlobalHelper::captureMode = 2;
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::captureCounter, 3);  // one wait after every render

    GlobalHelper::captureMode = -1;
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::captureCounter, 3);
}

}  // namespace
}  // namespace QentGame::Testing

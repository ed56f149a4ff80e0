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

// Five idle frames leave the counter at 0, three frames in numbered mode bring it to 3, and three
// more idle frames leave it at 3. The count must follow the mode when it is switched on and when
// it is switched off again.
TEST_F(ShellTest, TheScreenshotComponentWaitsForAPictureAfterEveryRenderWhileOneIsAsked) {
    Qent::GameObject* go = Qent::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Qent::Camera>();
    go->AddComponent<ScreenShot>();
    // A numbered capture counts each wait it starts, which makes them visible here.
    GlobalHelper::run.captureMode = kCaptureIdle;
    for (int i = 0; i < 5; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::run.captureCounter, 0);

    GlobalHelper::run.captureMode = kCaptureNumbered;
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::run.captureCounter, 3);  // one wait after every render

    GlobalHelper::run.captureMode = kCaptureIdle;
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(GlobalHelper::run.captureCounter, 3);
}

}  // namespace
}  // namespace QentGame::Testing

#ifdef QENT_TEST_HAS_STB
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/engine/IRenderBackend.h"
#include "platform/engine/Input.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "flow/BtnManager.h"

namespace QentGame::Testing {
namespace {

// Draws nothing; a capture is a small picture written the way the desktop backend writes one, next
// to its name first and renamed into place.
class PictureBackend : public Qent::IRenderBackend {
public:
    // Cleared to play a backend that takes the request and delivers nothing: CaptureToFile then
    // returns false before it touches the disk.
    bool writes = true;
    // Counts calls, not finished pictures. It is raised before the check of writes, so failed
    // tries show up here too, and the time-out test depends on that.
    int captures = 0;
    void RenderFrame() override {}
    void RenderCamera(Qent::Camera&) override {}
    bool ReadPixels(Qent::CapturedImage&) override { return false; }
    bool CaptureToFile(const std::string& path) override {
        ++captures;
        if (!writes) return false;
        // Four pixels by four at three bytes each is 48 bytes. The twelve given are the top row,
        // red, green, blue and white; the language fills the remaining 36 with zero, which is
        // black. The 12 passed below is the length of a row in bytes, 4 × 3.
        const unsigned char pixels[4 * 4 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
        const std::string temp = path + ".part";
        if (!stbi_write_png(temp.c_str(), 4, 4, 3, pixels, 12)) return false;
        // The final name appears in one step with the whole picture behind it, so code that polls
        // for that name cannot read a half-written file. std::rename returns 0 on success.
        return std::rename(temp.c_str(), path.c_str()) == 0;
    }
};

class CaptureTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The base set-up has to run first, because it makes the engine that takes the renderer.
        // Restart would build a new engine without this backend, so a test that calls it must set
        // the renderer again.
        engine->SetRenderer(&backend);
        Qent::GameObject* go = Qent::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->AddComponent<Qent::Camera>();
        go->AddComponent<ScreenShot>();
        helper = Qent::GameObject::Create("GlobalHelper")->AddComponent<GlobalHelper>();
        Qent::ShareSheet::ResetForTests();
        Frames(1);
        helper->StartAdverts();  // the share button reaches the capture through it
    }

    void TearDown() override {
        // The engine holds a plain pointer to a member of this fixture; it is detached before the
        // base class destroys the engine.
        engine->SetRenderer(nullptr);
        ShellTest::TearDown();
        Qent::Services::ResetForTests();
    }

    // stbi_load gives null for a missing or unreadable file, which makes this false. The 4 by 4
    // size ties the result to the picture PictureBackend writes.
    static bool Decodes(const std::string& path) {
        int w = 0, h = 0, n = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &n, 3),
                                                             stbi_image_free);
        return data && w == 4 && h == 4;
    }

    // The key is down for one frame, then released so that the next call counts as a new press.
    // The three frames after the release give the capture time to finish before another one is
    // asked for.
    void PressKeypadOne() {
        Qent::InputFeed::Key(Qent::KeyCode::Keypad1, true);
        Frames(1);
        Qent::InputFeed::Key(Qent::KeyCode::Keypad1, false);
        Frames(3);
    }

    PictureBackend backend;
    GlobalHelper* helper = nullptr;
};

TEST_F(CaptureTest, TheNumberPadsOneWritesNumberedPicturesThatDecode) {
    PressKeypadOne();
    PressKeypadOne();
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle);
    EXPECT_EQ(GlobalHelper::run.captureCounter, 2);
    EXPECT_EQ(backend.captures, 2) << "one picture a press";
    for (int n : {1, 2}) {
        const std::string path = dataDir + "/ScreenShot_" + std::to_string(n) + ".png";
        EXPECT_TRUE(Decodes(path)) << path;
        // No leftover temporary name means that the rename was reached for this picture.
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty()) << "numbered pictures are not shared";
}

TEST_F(CaptureTest, TheShareButtonSharesOneDecodablePicture) {
    BtnManager* share = Qent::GameObject::Create("ShareButton")->AddComponent<BtnManager>();
    share->StartRoutine(share->ShareRoutine());
    Frames(5);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle);
    ASSERT_EQ(Qent::ShareSheet::Requests().size(), 1u);
    EXPECT_TRUE(Decodes(dataDir + "/ScreenShot.png"));
    // Half a second more, to show that the finished request is not shared or captured a second
    // time.
    Frames(30);
    EXPECT_EQ(Qent::ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(backend.captures, 1);
}

TEST_F(CaptureTest, APictureThatNeverComesEndsTheRequestAfterFiveSeconds) {
    backend.writes = false;
    GlobalHelper::run.captureMode = kCaptureAndShare;
    // At 1/60 second a frame this is 240 frames, or four seconds: one short of the limit. The 120
    // frames below bring the total to six seconds, one past it, so neither check depends on the
    // exact frame in which the request ends.
    Frames(60 * 4);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureAndShare) << "still waiting, a new try after every frame";
    const int tries = backend.captures;
    Frames(60 * 2);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle);
    const int atTheEnd = backend.captures;
    // Captures went on after the fourth second, so the request ended by running out of time and
    // not by an earlier halt in the tries.
    EXPECT_GT(atTheEnd, tries);
    Frames(60);
    EXPECT_EQ(backend.captures, atTheEnd) << "no more tries once abandoned";
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty());
}

}  // namespace
}  // namespace QentGame::Testing
#endif

// What the store's save and load buttons and the result's share button did is said on the screen: a
// short translated line, readable over the screen it shows on and clear of its buttons, gone a few
// seconds later.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "platform/engine/IRenderBackend.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "shell/I18N.h"
#include "shell/ScreenNotice.h"
#include "support/LayoutCheck.h"

namespace QentGame::Testing {
namespace {

// Draws nothing; a capture is a file that starts as a PNG does, which is all the share needs of it, or
// it fails as a full disk would make it.
class PictureWriter : public Qent::IRenderBackend {
public:
    bool writes = false;
    void RenderFrame() override {}
    void RenderCamera(Qent::Camera&) override {}
    bool ReadPixels(Qent::CapturedImage&) override { return false; }
    bool CaptureToFile(const std::string& path) override {
        if (!writes) return false;
        static const char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 0};
        std::ofstream(path, std::ios::binary).write(kPng, sizeof kPng);
        return true;
    }
};

class Notices : public MainSceneTest {
protected:
    void TearDown() override {
        if (engine) engine->SetRenderer(nullptr);
        Qent::ShareSheet::ResetForTests();
        MainSceneTest::TearDown();
        Qent::Services::ResetForTests();
    }

    void EnterStore() {
        EnterMainScene();
        Qent::SceneManager::LoadScene("StoreScene");
        ASSERT_TRUE(RunUntil([] { return Qent::SceneManager::GetActiveSceneName() == "StoreScene"; }, 30));
        Frames(Seconds(1));
    }

    static std::string Said(const char* key, const std::vector<std::string>& params = {}) {
        return I18N::Instance()->Translate(key, params);
    }

    // The notice reads on its screen and stands clear of everything else, then it goes.
    void ExpectNoticeThatGoes(const std::string& wanted) {
        EXPECT_EQ(ScreenNotice::Shown(), wanted);
        EXPECT_EQ(LayoutCheck::Describe(LayoutCheck::Run()), "");
        Frames(Seconds(ScreenNotice::kShownSeconds + ScreenNotice::kFadeSeconds + 0.2f));
        EXPECT_EQ(ScreenNotice::Shown(), "") << "the notice stays";
    }
};

TEST_F(Notices, SavingAndLoadingOnlineSayWhatHappened) {
    struct Case {
        const char* language;
        bool services;                                             // a remote store the game services keep
        std::vector<std::pair<const char*, const char*>> presses;  // button, what it says
    };
    const Case cases[] = {
        {"EN", false, {{"SaveButton", "^online_save_failed"}, {"LoadButton", "^online_nothing"}}},
        {"EN",
         true,
         {{"LoadButton", "^online_nothing"},
          {"SaveButton", "^online_saved"},
          {"LoadButton", "^online_loaded"}}},
        {"JP", true, {{"SaveButton", "^online_saved"}, {"LoadButton", "^online_loaded"}}},
        {"RU", false, {{"LoadButton", "^online_nothing"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.services ? " with" : " without") + " game services");
        Restart();
        FakeRemoteStore store;
        if (c.services) store.Install();
        Qent::PlayerPrefs::SetString(PrefKeys::kGameLanguage, c.language);
        Qent::PlayerPrefs::Save();
        EnterStore();
        if (HasFatalFailure()) return;
        for (const auto& [button, key] : c.presses) {
            SCOPED_TRACE(button);
            EXPECT_EQ(ScreenNotice::Shown(), "");
            ASSERT_TRUE(Click(button));
            const std::string wanted = Said(key);
            EXPECT_FALSE(wanted.starts_with("^")) << "no translation for " << key;
            ExpectNoticeThatGoes(wanted);
        }
    }
}

TEST_F(Notices, TheShareButtonSaysWhichFileThePictureWentToOrThatNoneCame) {
    for (const char* language : {"EN", "JP", "RU"}) {
        SCOPED_TRACE(language);
        Restart();
        // The share goes through the advert glue, as in the game.
        GlobalHelper::run.advertSetup = [](GlobalHelper& helper) { helper.StartAdverts(); };
        Qent::PlayerPrefs::SetString(PrefKeys::kGameLanguage, language);
        Qent::PlayerPrefs::Save();
        Qent::ShareSheet::ResetForTests();
        EnterMainScene();
        StartRoundByHand();
        LoseBallByHand();
        ASSERT_TRUE(RunUntil([&] { return flow->state == kStateResult; }, Seconds(10)));
        Frames(Seconds(3.2f));
        PictureWriter window;
        engine->SetRenderer(&window);
        // No picture ever comes: after the capture's five seconds the game says so.
        ASSERT_TRUE(Click("ShareButton"));
        Frames(Seconds(4.5f));
        EXPECT_EQ(ScreenNotice::Shown(), "");
        Frames(Seconds(1.0f));
        ExpectNoticeThatGoes(Said("^screenshot_failed"));
        EXPECT_TRUE(Qent::ShareSheet::Requests().empty());
        // The picture comes: the share goes out and the notice names the file.
        window.writes = true;
        ASSERT_TRUE(Click("ShareButton"));
        Frames(5);
        ASSERT_EQ(Qent::ShareSheet::Requests().size(), 1u);
        ExpectNoticeThatGoes(Said("^screenshot_saved", {"ScreenShot.png"}));
        engine->SetRenderer(nullptr);
    }
}

}  // namespace
}  // namespace QentGame::Testing

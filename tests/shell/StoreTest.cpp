// The store screen on the real scenes: the balance with four digits, the save and load buttons
// through the remote copy of the progress (marked done only when the copy really took part), and the
// ways out to the selection scenes.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/GlobalHelper.h"
#include "shell/ShellFixture.h"
#include "flow/StoreSceneCtroller.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;
using Qent::SceneManager;

class Store : public ShellTest {
protected:
    // Resources and scenes are registered before the first LoadScene, because scenes are loaded by
    // name. The test body then starts from IntroScene, so every store visit is a real scene
    // change.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
        SceneManager::LoadScene("IntroScene");
        Frames(2);
    }

    // Can be called again within one test. The controller is fetched anew on each call, because
    // loading the scene again may leave the pointer from the last visit stale. The frames must run
    // before the scene name and Instance are looked at.
    void OpenStore() {
        SceneManager::LoadScene("StoreScene");
        Frames(2);
        ASSERT_EQ(SceneManager::GetActiveSceneName(), "StoreScene");
        store = StoreSceneCtroller::Instance.Get();
        ASSERT_NE(store, nullptr);
    }

    // Gives null when the button or its Image is missing. PressFading checks for that, while
    // ShowsDone reads the sprite straight away, so call ShowsDone only for a button known to be in
    // the scene.
    static Qent::Image* ImageOf(const char* button) {
        GameObject* go = GameObject::Find(button);
        return go ? go->GetComponent<Qent::Image>() : nullptr;
    }

    // Presses a button that was fading out, and lets the press's own fade run.
    void PressFading(const char* button) {
        Qent::Image* image = ImageOf(button);
        ASSERT_NE(image, nullptr);
        // Starts from alpha 0.3 with a two-second fade towards 0 still running. If the press did
        // not take over from that fade, alpha would go on falling and the later checks for 1.0
        // would fail.
        image->color.a = 0.3f;
        Qent::Tween::Fade(image, 0.0f, 2.0f);
        GameObject::Find(button)->GetComponent<BtnManager>()->DoAction();
        Frames(12);
    }

    static bool ShowsDone(const char* button) {
        return ImageOf(button)->sprite ==
               Qent::Resources::Load<Qent::Sprite>(StoreSceneCtroller::kDonePicture);
    }

    StoreSceneCtroller* store = nullptr;
};

TEST_F(Store, OpensWithTheBalanceInFourDigitsAndTheCameraReset) {
    // The coins are saved before the scene opens, so the label has to come from the stored
    // balance: 42 is padded to "0042". Adding 1000 while the store is open must change both the
    // label and the COINS preference, and 1042 fills the four digits without padding.
    GlobalHelper::AddSavedCoins(42);
    OpenStore();
    EXPECT_EQ(store->coinText->text, "0042");
    Qent::Camera* camera = Qent::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->position(), Qent::Vector3(0, 12, 12));
    StoreSceneCtroller::AddCoins(1000);
    EXPECT_EQ(store->coinText->text, "1042");
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 1042);
}

TEST_F(Store, SavingPushesEveryKindOfProgressAndMarksTheButtonDone) {
    FakeRemoteStore remote;
    remote.Install();
    PlayerPrefs::SetString("StickUnlocked", ",0,5,");
    PlayerPrefs::SetInt("WorldMax", 1);
    // World 0 is never written, so it adds its default 1 to the pushed list, and world 1 adds its
    // second number, 7, not the 3. That gives "1,7," with one entry for each world up to WorldMax.
    GlobalHelper::SetWorldRecord(1, 3, 7, 0, true);
    OpenStore();
    PressFading("SaveButton");
    EXPECT_EQ(remote.values["StickUnlocked"], ",0,5,");
    EXPECT_EQ(remote.values["WorldMax"], "1");
    EXPECT_EQ(remote.values["WorldLevelData"], "1,7,");
    EXPECT_TRUE(ShowsDone("SaveButton"));
    EXPECT_FLOAT_EQ(ImageOf("SaveButton")->color.a, 1.0f);
}

TEST_F(Store, LoadingMergesTheRemoteProgressAndMarksTheButtonDone) {
    FakeRemoteStore remote;
    // The remote list names 0 after 3, yet the merged list must be ",0,3,", with 0 held once and
    // placed first. WorldLevelData has a single entry although WorldMax is 2, so a list shorter
    // than the worlds must still be taken, here as level 9 for world 0.
    remote.values = {{"StickUnlocked", ",3,0,"}, {"WorldMax", "2"}, {"WorldLevelData", "9,"}};
    remote.Install();
    OpenStore();
    PressFading("LoadButton");
    EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", ""), ",0,3,");
    EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), 2);
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).reachedLevel, 9);
    EXPECT_TRUE(ShowsDone("LoadButton"));
    EXPECT_FLOAT_EQ(ImageOf("LoadButton")->color.a, 1.0f);
}

TEST_F(Store, WithoutARemoteCopyNeitherButtonClaimsSuccess) {
    // The platform's store keeps nothing (the default on the desktop): no "done" picture, and the
    // local progress stays as it was.
    GlobalMarketHelper::run.remoteRead = [](std::string_view) { return std::string(); };
    // The write is dropped and the read gives an empty string, so success can only be told by
    // looking at what the remote copy returns. Alpha must still come back to 1.0, since the press
    // restores the button whether or not the copy worked.
    GlobalMarketHelper::run.remoteWrite = [](std::string_view, std::string_view) {};
    PlayerPrefs::SetInt("WorldMax", 3);
    OpenStore();
    for (const char* button : {"SaveButton", "LoadButton"}) {
        PressFading(button);
        EXPECT_FALSE(ShowsDone(button)) << button;
        EXPECT_FLOAT_EQ(ImageOf(button)->color.a, 1.0f) << button;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), 3);
}

TEST_F(Store, ItsButtonsLeadToTheSelectionScenes) {
    for (const auto& [button, scene] :
         {std::pair{"LevelsButton", "LevelScene"}, std::pair{"SticksButton", "StickScene"},
          std::pair{"HomeButton", "IntroScene"}}) {
        // The store is reopened in each round, because the press in the round before has left it.
        OpenStore();
        GameObject::Find(button)->GetComponent<BtnManager>()->DoAction();
        Frames(2);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), scene) << button;
    }
}

}  // namespace
}  // namespace QentGame::Testing

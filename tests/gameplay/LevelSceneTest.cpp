// The level selection scene on the real scenes: the world list of a fresh installation, buying a
// world with enough and too few coins and what is saved, the level list of a chosen world and its
// limits, choosing a level (the main scene gets the right world record) and the list switch.
#include <gtest/gtest.h>

#include "SelectionFixture.h"
#include "gameplay/LevelSceneController.h"
#include "gameplay/PlayerController.h"
#include "platform/core/Format.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GlobalHelper.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;
using Qent::SceneManager;
using Qent::Vector3;

// Opens the level scene and finds buttons the way a player knows them, worlds by their label and
// levels by their place. Presses mostly go straight to BtnManager::DoAction; ExpectLocked is the
// exception and sends real pointer input. A purchase rebuilds the list, so tests look a button up
// again afterwards instead of keeping the pointer.
class LevelScene : public SelectionTest {
protected:
    void OpenLevels() {
        Open("LevelScene");
        scene = LevelSceneController::Instance.Get();
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_NE(scene, nullptr);
        // The scene came before the intro's loader was done: its curtain would cover the buttons.
        if (GameObject* curtain = GameObject::Find("LoadingPanel")) Qent::Destroy(curtain);
        // Gives the destroyed curtain a frame to go before a test looks for what lies under the
        // pointer.
        Frames(1);
    }

    // Panel numbers are the same as the values of listMode: 0 for the worlds, 1 for the levels.
    BriskPanelMaker* Worlds() const { return scene->Panel(0); }
    BriskPanelMaker* Levels() const { return scene->Panel(1); }

    GameObject* WorldButton(int w) const {
        // World labels have two digits, so world 1 is looked up as "01". The result is null when
        // no cell shows that world.
        return ButtonLabelled(Worlds()->cells, Qent::Format("{0:D2}", w));
    }

    // Levels by place: cell (l - 1) / 16 holds levels in order.
    GameObject* LevelButton(int l) const {
        // Levels start at 1, hence l - 1. With 16 per cell, level 21 is in cell 20 / 16 = 1 at
        // place 20 % 16 = 4, its fifth button.
        const int per = Levels()->itemsPerRow;
        for (const auto& cell : Levels()->cells) {
            // Empty and destroyed cells are skipped before the name is read. The name gives the
            // cell's number, so the order within the vector does not matter.
            if (cell && !Qent::IsDestroyed(cell.Get()) && cell->name == std::to_string((l - 1) / per)) {
                const auto buttons = ButtonsUnder({cell});
                const size_t at = static_cast<size_t>((l - 1) % per);
                return at < buttons.size() ? buttons[at] : nullptr;
            }
        }
        // No cell for this level exists at the moment.
        return nullptr;
    }

    // Passes null on, so that a missing button fails a test's ASSERT_NE and does not crash here.
    static BtnManager* Dispatcher(GameObject* go) { return go ? go->GetComponent<BtnManager>() : nullptr; }
    static bool Clickable(GameObject* go) { return go->GetComponent<Qent::Button>()->IsInteractable(); }

    // Coins can only be added to, so the difference is added: with 30 saved, SetCoins(120) adds
    // 90, and a lower target adds a negative amount.
    void SetCoins(int coins) { GlobalHelper::AddSavedCoins(coins - GlobalHelper::GetCoins()); }

    // A locked button is disabled and carries no action: a player's tap on its middle (where nothing
    // covers it) does not click it, and the list and the scene stay.
    void ExpectLocked(GameObject* go) {
        auto* button = go->GetComponent<Qent::Button>();
        BtnManager* b = Dispatcher(go);
        auto* rect = dynamic_cast<Qent::RectTransform*>(go->transform());
        Qent::Canvas* canvas = go->GetComponentInParent<Qent::Canvas>();
        ASSERT_TRUE(button && b && rect && canvas);
        EXPECT_FALSE(Clickable(go));
        EXPECT_EQ(b->actionId, 0);
        Qent::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Qent::Vector2 at = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        // Without this check a covered button would pass as a locked one, because the tap would
        // end on something else and fired would stay 0 for the wrong reason.
        ASSERT_EQ(Qent::EventSystem::HandlerOf(Qent::EventSystem::RaycastTop(at)), button);
        int fired = 0;
        // Counts clicks on the button itself. Looking only at the effects would not do, since a
        // click with action 0 might leave no trace.
        button->onClick.Add([&fired] { ++fired; });
        const int mode = scene->listMode;
        Qent::InputFeed::PointerDown(at.x, at.y);
        // Press and release get separate frames, so that the input is seen as a tap with a
        // beginning and an end.
        Frames(1);
        Qent::InputFeed::PointerUp(at.x, at.y);
        Frames(2);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(scene->listMode, mode);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");
    }

    // Chooses world w through its button, then waits for the level list.
    void ChooseWorld(int w) {
        BtnManager* b = Dispatcher(WorldButton(w));
        ASSERT_NE(b, nullptr) << "world " << w;
        // Stops a test whose world is still for sale or locked, before the press could do
        // something other than choose.
        ASSERT_EQ(b->actionId, LevelSceneController::kChooseWorldAction);
        b->DoAction();
        // A list switch is ignored while the slides of the last one run, so they have to finish
        // before a caller switches again.
        Frames(6);
    }

    // Goes back to the world list through the scene's own button and, as in ChooseWorld, waits
    // until another switch is possible.
    void ChooseWorldBack() {
        GameObject::Find("WorldsButton")->GetComponent<BtnManager>()->DoAction();
        Frames(6);
    }

    LevelSceneController* scene = nullptr;
};

TEST_F(LevelScene, AFreshInstallationOwnsWorldZeroAndOffersWorldOneWhichBlinks) {
    OpenLevels();
    // The visit marks the help as used at once, while helpShown keeps the 0 found on entry. That
    // is why world 1 still blinks now and no longer does on the second visit.
    EXPECT_EQ(PlayerPrefs::GetInt("HelpLevelUsed", 0), 1);
    EXPECT_EQ(scene->helpShown, 0);
    GameObject* w0 = WorldButton(0);
    ASSERT_NE(w0, nullptr);
    EXPECT_EQ(Dispatcher(w0)->actionId, LevelSceneController::kChooseWorldAction);
    EXPECT_EQ(Dispatcher(w0)->actionArg, 0);
    EXPECT_EQ(w0->GetComponent<Qent::Image>()->color, scene->currentWorldColor);
    // The state labels all stay in the button and are shown or hidden by their scale, so one means
    // visible and zero means hidden.
    EXPECT_EQ(ScaleOf(w0, "Unlocked"), Vector3::one);

    GameObject* w1 = WorldButton(1);
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(Dispatcher(w1)->actionId, LevelSceneController::kBuyWorldAction);
    EXPECT_EQ(Dispatcher(w1)->actionArg, 1);
    EXPECT_EQ(TextOf(w1, "Unlock"), "50");
    EXPECT_EQ(ScaleOf(w1, "Unlock"), Vector3::one);
    EXPECT_TRUE(Qent::Tween::IsTweening(w1->GetComponent<Qent::Image>()));

    // Only the world right after WorldMax is for sale; with WorldMax 0 that is world 1, and those
    // after it are locked.
    for (int w : {2, 3}) {
        GameObject* locked = WorldButton(w);
        ASSERT_NE(locked, nullptr) << w;
        ExpectLocked(locked);
        EXPECT_EQ(ScaleOf(locked, "Locked"), Vector3::one);
        EXPECT_EQ(ScaleOf(locked, "Unlock"), Vector3::zero);
    }
    // Colours go by the place within the cell and repeat every six buttons.
    EXPECT_EQ(WorldButton(2)->GetComponent<Qent::Image>()->color, scene->buttonColors[2]);

    // The second visit no longer blinks.
    Open("IntroScene");
    OpenLevels();
    EXPECT_EQ(scene->helpShown, 1);
    EXPECT_FALSE(Qent::Tween::IsTweening(WorldButton(1)->GetComponent<Qent::Image>()));
}

TEST_F(LevelScene, BuyingAWorldNeedsItsPriceAndSavesTheWorldWithThePayment) {
    struct Case {
        int worldMax;
        int coins;
        bool bought;
    };
    // World w costs 50 * w, but at most 200: world 1 costs 50, world 4 costs 200, and world 11
    // costs 200 instead of 550. Each price is tried with too few coins and with exactly enough.
    for (const Case& c : {Case{0, 49, false}, Case{0, 50, true}, Case{3, 150, false}, Case{3, 200, true},
                          Case{10, 199, false}, Case{10, 200, true}}) {
        SCOPED_TRACE("WorldMax " + std::to_string(c.worldMax) + ", coins " + std::to_string(c.coins));
        // Created anew in each turn, so a value found in it was sent by this case.
        FakeRemoteStore remote;
        remote.Install();
        PlayerPrefs::SetInt("WorldMax", c.worldMax);
        PlayerPrefs::SetInt("World", 0);
        SetCoins(c.coins);
        OpenLevels();
        const int w = c.worldMax + 1;
        scene->Panel(0)->ScrollBy(10000.0f);  // the buyable world may sit further down
        Frames(6);
        BtnManager* buy = Dispatcher(WorldButton(w));
        ASSERT_NE(buy, nullptr);
        ASSERT_EQ(buy->actionId, LevelSceneController::kBuyWorldAction);
        // Read after the scroll has settled, because the purchase rebuilds the list and must not
        // throw the player back to the top.
        const float shown = scene->Panel(0)->position;
        buy->DoAction();
        Frames(6);
        // The dialog is the answer to a refused purchase, so it is open exactly when nothing was
        // bought.
        EXPECT_EQ(scene->dialog->activeSelf(), !c.bought);
        EXPECT_FLOAT_EQ(scene->Panel(0)->position, shown) << "the rebuilt list stays where it was";
        Restart();  // what reached the disk
        EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), c.bought ? w : c.worldMax);
        EXPECT_EQ(PlayerPrefs::GetInt("World", 0), c.bought ? w : 0);
        const int price = std::min(50 * w, 200);
        // World and payment have to reach the disk together: a refusal changes none of the saved
        // values, and a purchase changes all of them.
        EXPECT_EQ(GlobalHelper::GetCoins(), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(remote.values["WorldMax"], c.bought ? std::to_string(w) : "");
        // The next turn opens LevelScene again, which needs the resources and scenes registered
        // after the restart.
        RegisterResources();
        RegisterScenes();
    }
}

TEST_F(LevelScene, AfterABuyTheNewWorldIsOwnedAndTheNextOneIsForSale) {
    SetCoins(120);
    OpenLevels();
    Dispatcher(WorldButton(1))->DoAction();
    Frames(6);
    EXPECT_EQ(LevelSceneController::run.worldMax, 1);
    EXPECT_EQ(Dispatcher(WorldButton(1))->actionId, LevelSceneController::kChooseWorldAction);
    // Still blinking on this first visit, in the chosen world's colour.
    const Qent::Color bought = WorldButton(1)->GetComponent<Qent::Image>()->color;
    // Blinking changes the alpha, so the colour is compared with its alpha set to 1.
    EXPECT_EQ(Qent::Color(bought.r, bought.g, bought.b, 1.0f), scene->currentWorldColor);
    EXPECT_EQ(Dispatcher(WorldButton(2))->actionId, LevelSceneController::kBuyWorldAction);
    // World 2 is offered at 50 * 2 = 100 although only 120 - 50 = 70 coins are left: the offer
    // depends on the worlds owned, and the coins are checked at the press.
    EXPECT_EQ(TextOf(WorldButton(2), "Unlock"), "100");
    EXPECT_EQ(scene->coinText->text, "0070");
}

TEST_F(LevelScene, AStalePressOnAnOwnedWorldNeverChargesNorLowersTheOwnedWorlds) {
    PlayerPrefs::SetInt("WorldMax", 4);
    SetCoins(500);
    OpenLevels();
    BtnManager* stale = Dispatcher(WorldButton(0));
    // Turns the button into a purchase of world 2, which is already owned. The 500 coins would
    // cover its price of 100, so only the ownership can stop it; otherwise WorldMax would drop
    // from 4 to 2.
    stale->actionId = LevelSceneController::kBuyWorldAction;
    stale->actionArg = 2;
    stale->DoAction();
    EXPECT_EQ(PlayerPrefs::GetInt("WorldMax", 0), 4);
    EXPECT_EQ(GlobalHelper::GetCoins(), 500);
}

TEST_F(LevelScene, NoWorldIsForSaleOnceTheLastIsOwned) {
    PlayerPrefs::SetInt("WorldMax", 11);
    PlayerPrefs::SetInt("World", 11);
    OpenLevels();
    Worlds()->ScrollBy(10000.0f);
    Frames(6);
    for (GameObject* b : ButtonsUnder(Worlds()->cells)) {
        EXPECT_EQ(Dispatcher(b)->actionId, LevelSceneController::kChooseWorldAction) << TextOf(b, "Text");
    }
    // World 11 is the last one, and what follows it has no button at all, not even a locked one.
    EXPECT_EQ(WorldButton(12), nullptr);
    EXPECT_NE(WorldButton(11), nullptr);
}

TEST_F(LevelScene, AChosenWorldShowsItsLevelsUpToTheReachedOne) {
    PlayerPrefs::SetInt("WorldMax", 3);
    // Stores level 17 as the current one, 20 as the highest reached and 4 attempts, the three
    // values checked in run below.
    GlobalHelper::SetWorldRecord(3, 17, 20, 4, true);
    SetCoins(45);
    OpenLevels();
    EXPECT_EQ(scene->coinText->text, "0045");
    ChooseWorld(3);
    EXPECT_EQ(PlayerPrefs::GetInt("World", 0), 3);
    EXPECT_EQ(scene->listMode, 1);
    EXPECT_EQ(scene->titleText->text, "03-017");
    EXPECT_EQ(LevelSceneController::run.level, 17);
    EXPECT_EQ(LevelSceneController::run.levelMax, 20);
    EXPECT_EQ(LevelSceneController::run.levelAttempts, 4);
    // One more than the highest level reached: 20 open levels and a single locked one as a
    // preview.
    EXPECT_EQ(Levels()->lastIndex, 21);
    GameObject* current = LevelButton(17);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(TextOf(current, "Text"), "17");
    EXPECT_EQ(current->GetComponent<Qent::Image>()->color, scene->currentLevelColor);
    EXPECT_EQ(Dispatcher(LevelButton(20))->actionArg, 20);
    EXPECT_TRUE(Clickable(LevelButton(20)));
    GameObject* locked = LevelButton(21);
    ASSERT_NE(locked, nullptr);
    ExpectLocked(locked);
    EXPECT_EQ(ScaleOf(locked, "Text"), Vector3::zero);
    EXPECT_EQ(ScaleOf(locked, "Locked"), Vector3(1, 1, 0));
    // One colour per line of four.
    EXPECT_EQ(LevelButton(18)->GetComponent<Qent::Image>()->color, scene->buttonColors[0]);
    // Cell 1 begins with level 17, so level 18 is in its first line of four and level 21 opens the
    // second.
    EXPECT_EQ(LevelButton(21)->GetComponent<Qent::Image>()->color, scene->buttonColors[1]);
}

TEST_F(LevelScene, DamagedRecordsOpenOnlyLevelsThatExist) {
    // The first two values are stored in the record, the other three are what the scene must make
    // of them.
    struct Case {
        int current, reached;
        int level, levelMax, lastIndex;
    };
    // The current level is brought into 1 to 100, and the reached one is raised to at least the
    // current and limited to 100. The list shows one level more, but never beyond 100. So 9/4
    // becomes 9/9 with a list up to 10, while 3/150 becomes 3/100 with a list that ends at 100.
    for (const Case& c : {Case{0, 0, 1, 1, 2}, Case{3, 150, 3, 100, 100}, Case{9, 4, 9, 9, 10},
                          Case{150, 150, 100, 100, 100}}) {
        GlobalHelper::SetWorldRecord(0, c.current, c.reached, 0, true);
        OpenLevels();
        ChooseWorld(0);
        EXPECT_EQ(LevelSceneController::run.level, c.level) << c.current << "/" << c.reached;
        EXPECT_EQ(LevelSceneController::run.levelMax, c.levelMax) << c.current << "/" << c.reached;
        EXPECT_EQ(Levels()->lastIndex, c.lastIndex) << c.current << "/" << c.reached;
    }
}

TEST_F(LevelScene, ThePlayButtonOfTheLevelListPlaysTheWorldItShows) {
    PlayerPrefs::SetInt("WorldMax", 3);
    OpenLevels();
    ChooseWorld(1);
    ChooseWorldBack();
    ChooseWorld(3);
    GameObject* go = GameObject::Find("PlayWorldButton");
    ASSERT_NE(go, nullptr);
    BtnManager* play = Dispatcher(go);
    EXPECT_EQ(play->actionId, 51);
    // World 1 was chosen first, so a button that kept its first argument would show 1 here.
    EXPECT_EQ(play->actionArg, 3);
    // Choosing world 3 has already saved it. With the value set back to 0, the 3 found after the
    // restart can only come from the play button.
    PlayerPrefs::SetInt("World", 0);  // the press saves the world again
    play->DoAction();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("World", 0), 3);
}

TEST_F(LevelScene, ChoosingALevelPlaysItInTheMainSceneWithTheWorldRecord) {
    PlayerPrefs::SetInt("WorldMax", 2);
    GlobalHelper::SetWorldRecord(2, 5, 9, 3, true);
    OpenLevels();
    ChooseWorld(2);
    BtnManager* choose = Dispatcher(LevelButton(7));
    ASSERT_NE(choose, nullptr);
    choose->DoAction();
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    const WorldRecord r = GlobalHelper::GetWorldRecord(2);
    // Choosing a level moves only the current one; the reached level and the attempts stay as they
    // were.
    EXPECT_EQ(r.currentLevel, 7);
    EXPECT_EQ(r.reachedLevel, 9);
    EXPECT_EQ(r.attempts, 3);
    PlayerController* play = PlayerController::Instance.Get();
    ASSERT_NE(play, nullptr);
    // Reads the stored record into run, so the next checks show what the main scene will really
    // play.
    play->LoadLevelRecord();
    EXPECT_EQ(PlayerController::run.world, 2);
    EXPECT_EQ(PlayerController::run.level, 7);
    EXPECT_EQ(PlayerController::run.levelMax, 9);
}

TEST_F(LevelScene, RefusedLevelPressesStayInTheSceneSilently) {
    GlobalHelper::SetWorldRecord(0, 2, 6, 0, true);
    OpenLevels();
    ChooseWorld(0);
    BtnManager* choose = Dispatcher(LevelButton(3));
    ASSERT_NE(choose, nullptr);
    choose->actionArg = 0;  // levels start at 1
    choose->DoAction();
    // A refused press sets soundMode to 0, which keeps the button quiet.
    EXPECT_EQ(choose->soundMode, 0);
    choose->actionArg = 3;
    // Level 3 is open, so the gliding list is the only reason left to refuse it. A tap that merely
    // stops the list must not start a level.
    Levels()->inertia = 2.0f;  // still gliding
    choose->DoAction();
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LevelScene");
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0).currentLevel, 2);
}

TEST_F(LevelScene, ASecondSwitchBeforeTheSlidesEndIsIgnored) {
    OpenLevels();
    scene->SwitchList(1);
    EXPECT_EQ(scene->slidesRunning, 2);
    scene->SwitchList(0);  // too early
    // listMode changes as soon as a switch begins and not when the slides end, so here it is
    // already 1 and the refused call leaves it there.
    EXPECT_EQ(scene->listMode, 1);
    Frames(2);
    EXPECT_EQ(scene->slidesRunning, 0);
    auto anchoredX = [](const Qent::Ref<GameObject>& go) {
        return static_cast<Qent::RectTransform*>(go->transform())->anchoredPosition().x;
    };
    // The list in view rests at x = 512 together with its header, and the hidden one waits at
    // -512.
    EXPECT_FLOAT_EQ(anchoredX(Levels()->viewport), 512.0f);
    EXPECT_FLOAT_EQ(anchoredX(scene->panelHeaders[1]), 512.0f);
    EXPECT_FLOAT_EQ(anchoredX(Worlds()->viewport), -512.0f);
    // The hidden list takes no input, so a drag meant for the visible one cannot scroll it.
    EXPECT_FALSE(Worlds()->inputEnabled);
    EXPECT_EQ(scene->background->color, Levels()->backgroundColor);
    scene->SwitchList(0);
    Frames(2);
    EXPECT_EQ(scene->listMode, 0);
    EXPECT_FLOAT_EQ(anchoredX(Worlds()->viewport), 512.0f);
    EXPECT_TRUE(Worlds()->inputEnabled);
    EXPECT_FALSE(Levels()->inputEnabled);
}

TEST_F(LevelScene, TheDialogOffersTheVideoOnlyWhenOneIsReady) {
    OpenLevels();
    scene->OpenDialog(0);
    EXPECT_TRUE(scene->dialog->activeSelf());
    GameObject* video = scene->dialogPages[0]->transform()->Find("VideoBtn")->gameObject();
    // No advert is ready in a test run.
    EXPECT_FALSE(video->GetComponent<Qent::Button>()->enabled());
    // The picture is faded as well, so that the disabled button also looks unavailable.
    EXPECT_FLOAT_EQ(video->transform()->Find("Image")->gameObject()->GetComponent<Qent::Image>()->color.a,
                    0.25f);
    // Once the advert package has a video, the button asks for it with the coins purpose.
    Qent::Services::ResetForTests();
    ASSERT_NE(GlobalHelper::Instance.Get(), nullptr);
    GlobalHelper::Instance->StartAdverts();
    Frames(3);
    video->GetComponent<BtnManager>()->DoAction();
    // The press only puts in the request. The purpose is kept beside the pending flag, so that a
    // finished video can be matched with what it was watched for.
    EXPECT_TRUE(GlobalHelper::run.rewardPending);
    EXPECT_EQ(GlobalHelper::run.rewardPurpose, kRewardContinue);
    scene->CloseDialog();
    EXPECT_FALSE(scene->dialog->activeSelf());
    // Services outlive the scene, so the video made ready here is cleared away before another test
    // runs.
    Qent::Services::ResetForTests();
}

}  // namespace
}  // namespace QentGame::Testing

namespace QentGame::Testing {
namespace {

TEST_F(LevelScene, TheSceneActionsWithoutAListButton) {
    PlayerPrefs::SetInt("WorldMax", 2);
    OpenLevels();
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_NE(sound, nullptr);

    // A button without an action answers with the other click, and keeps doing so.
    GameObject* go = GameObject::Find("HomeButton");
    ASSERT_NE(go, nullptr);
    // A newly added dispatcher has no action yet, which makes it the button without an action;
    // further down it is given one.
    BtnManager* silent = go->AddComponent<BtnManager>();
    const int alt = sound->altClickSound.simultaneousPlayCount;
    silent->DoAction();
    // The press itself sets -1 for the other click, and the value stays for later presses.
    EXPECT_EQ(silent->soundMode, -1);
    // Measured as a difference, because the counter need not start at 0.
    EXPECT_EQ(sound->altClickSound.simultaneousPlayCount - alt, 1);

    // Back to the worlds (action 1) from the level list.
    ChooseWorld(1);
    ASSERT_EQ(scene->listMode, 1);
    GameObject::Find("WorldsButton")->GetComponent<BtnManager>()->DoAction();
    EXPECT_EQ(scene->listMode, 0);

    // Playing a world straight away (action 51) saves it and loads the main scene.
    silent->actionId = 51;
    // World 2 is owned, as WorldMax is 2. Choosing world 1 above saved a 1, so the 2 read after
    // the restart must come from this press.
    silent->actionArg = 2;
    silent->DoAction();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("World", 0), 2);
}

}  // namespace
}  // namespace QentGame::Testing

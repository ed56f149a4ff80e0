// The stick selection scene on the real scenes: the action button of each settled stick, the owned
// stick text, buying a stick with enough and too few coins and what is saved, choosing a stick, the
// preview model and paging through the sticks to the last one.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "SelectionFixture.h"
#include "gameplay/StickSceneController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GlobalHelper.h"
#include "shell/SoundManager.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::PlayerPrefs;
using Qent::SceneManager;

// Plays through the stick selection scene by paging its strip, pressing the action buttons and
// reading back what is shown and saved. Preferences and coins are set before OpenSticks, which
// loads the scene and fetches the controller and list used by the other helpers. SettleOn then
// brings a stick to rest, and the action shown depends on whether that stick is owned and chosen.
// Tests about saving call Restart before they read the values again.
class StickScene : public SelectionTest {
protected:
    void OpenSticks() {
        Open("StickScene");
        scene = StickSceneController::Instance.Get();
        ASSERT_NE(scene, nullptr);
        list = scene->stickPanel.Get();
        ASSERT_NE(list, nullptr);
    }

    // Moves the strip to a stick's page and lets it settle there.
    void SettleOn(int id) {
        // ScrollBy takes a distance, so the current position is subtracted from the page's own.
        // The first index is -1 for the random stick, so stick 3 lies four cell widths along.
        list->ScrollBy(static_cast<float>(id - list->firstIndex) * list->cellWidth - list->position);
        // Snap ends the glide, during which presses are ignored; the frame after it lets the scene
        // update its buttons, price and preview.
        list->Snap();
        Frames(1);
    }

    // The one action button shown: 0 unlock, 1 choose, 2 chosen (-1 for none or several).
    int ShownAction() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (scene->actionButtons[static_cast<size_t>(i)]->gameObject()->activeSelf()) {
                if (shown >= 0) return -1;
                shown = i;
            }
        }
        return shown;
    }

    // Returns the button whether it is shown or not, which lets a test press one that the page has
    // already hidden.
    BtnManager* Action(int i) const {
        return scene->actionButtons[static_cast<size_t>(i)]->GetComponent<BtnManager>();
    }

    // Joins the names of all live children, so two previews at once would show as a longer name.
    // Destroyed ones still attached to the holder are left out.
    std::string PreviewModel() const {
        Qent::Transform* holder = scene->previewHolder->transform();
        std::string names;
        for (int i = 0; i < holder->childCount(); ++i) {
            GameObject* child = holder->GetChild(i)->gameObject();
            if (!Qent::IsDestroyed(child)) names += child->name;
        }
        return names;
    }

    // AddSavedCoins takes a change and not a total, so the difference is passed, negative when
    // coins must go down.
    void SetCoins(int coins) { GlobalHelper::AddSavedCoins(coins - GlobalHelper::GetCoins()); }

    StickSceneController* scene = nullptr;
    BriskPanelMakerX* list = nullptr;
};

TEST_F(StickScene, AFreshInstallationStartsOnTheChosenStickZero) {
    OpenSticks();
    // Owned ids are kept as one text with a comma on both sides of each id.
    EXPECT_EQ(scene->unlockedSticks, ",0,");
    EXPECT_EQ(scene->CurrentStickId(), 0);
    EXPECT_EQ(list->rowCount, 58);  // the random stick, then sticks 0 to 56
    EXPECT_EQ(ShownAction(), 2);
    EXPECT_EQ(PreviewModel(), "Stick 0");
    EXPECT_EQ(scene->coinText->text, "0000");

    struct Case {
        int id;
        int action;
        const char* price;
    };
    // The price is 50 plus 10 for each id, up to 100: stick 1 costs 60, stick 5 reaches 100 and
    // stick 9 stays there. The random stick can be chosen at once although the owned text does not
    // list it.
    for (const Case& c : {Case{1, 0, "60"}, Case{5, 0, "100"}, Case{9, 0, "100"}, Case{-1, 1, nullptr},
                          Case{0, 2, nullptr}}) {
        SettleOn(c.id);
        EXPECT_EQ(scene->CurrentStickId(), c.id);
        EXPECT_EQ(ShownAction(), c.action) << "stick " << c.id;
        if (c.price) {
            EXPECT_EQ(scene->priceText->text, c.price) << "stick " << c.id;
        }
    }
    EXPECT_EQ(PreviewModel(), "Stick 0");
}

TEST_F(StickScene, TheRandomStickChosenStartsOnItsPage) {
    // Set before the scene opens, because the chosen stick decides the page the strip starts on.
    PlayerPrefs::SetInt("StickId", -1);
    OpenSticks();
    EXPECT_EQ(list->currentIndex, 0);
    EXPECT_EQ(scene->CurrentStickId(), -1);
    EXPECT_EQ(ShownAction(), 2);
    EXPECT_EQ(PreviewModel(), "StickRandom");
}

TEST_F(StickScene, OwnedSticksAreMatchedBetweenCommas) {
    // 1 and 2 are digits of 12, so a search for the bare number would take both for owned. Looking
    // for the id with its commas finds only 0 and 12.
    PlayerPrefs::SetString("StickUnlocked", ",0,12,");
    OpenSticks();
    for (const auto& [id, action] : {std::pair{12, 1}, std::pair{1, 0}, std::pair{2, 0}, std::pair{0, 2}}) {
        SettleOn(id);
        EXPECT_EQ(ShownAction(), action) << "stick " << id;
    }
}

TEST_F(StickScene, BuyingAStickNeedsItsPriceAndSavesTheStickAtOnce) {
    struct Case {
        int id;
        int ownPrice;  // the unlock button's own value
        int coins;
        bool bought;
        int left;
    };
    // The pairs sit on either side of the price: 70 coins buy stick 2 and 69 do not. A button
    // value of 30 replaces the usual 100 for stick 9, while a value of 5 on stick 3 leaves its
    // usual 80 in force.
    for (const Case& c : {Case{2, 0, 70, true, 0}, Case{2, 0, 69, false, 69}, Case{9, 0, 100, true, 0},
                          Case{9, 30, 30, true, 0}, Case{9, 30, 29, false, 29}, Case{3, 5, 80, true, 0}}) {
        SCOPED_TRACE("stick " + std::to_string(c.id) + ", own price " + std::to_string(c.ownPrice) +
                     ", coins " + std::to_string(c.coins));
        // A new store for each case, so a purchase sent in one cannot be found in the next.
        FakeRemoteStore remote;
        remote.Install();
        PlayerPrefs::SetString("StickUnlocked", ",0,");  // the cases share the data folder
        SetCoins(c.coins);
        OpenSticks();
        SettleOn(c.id);
        ASSERT_EQ(ShownAction(), 0);
        // Set after the page has settled and just before the press, which reads it as the button's
        // own price.
        Action(0)->actionArg = c.ownPrice;
        Action(0)->DoAction();
        // Too few coins open the dialog and leave the unlock button in place; a purchase moves the
        // same page on to the choose button without paging.
        EXPECT_EQ(scene->dialog->activeSelf(), !c.bought);
        EXPECT_EQ(ShownAction(), c.bought ? 1 : 0);
        // A bought id is appended with its closing comma, so the text stays searchable in the same
        // way: buying 2 turns ,0, into ,0,2,.
        const std::string owned = c.bought ? ",0," + std::to_string(c.id) + "," : ",0,";
        EXPECT_EQ(scene->unlockedSticks, owned);
        Restart();  // what reached the disk
        EXPECT_EQ(PlayerPrefs::GetString("StickUnlocked", ",0,"), owned);
        EXPECT_EQ(GlobalHelper::GetCoins(), c.left);
        EXPECT_EQ(remote.values["StickUnlocked"], c.bought ? owned : "");
        // The next pass opens the scene without going through SetUp, so the registration done
        // there is repeated after the restart.
        RegisterResources();
        RegisterScenes();
    }
}

TEST_F(StickScene, PressesWhileGlidingOrOnSticksNotForSaleChangeNothing) {
    PlayerPrefs::SetString("StickUnlocked", ",0,4,");
    SetCoins(500);
    OpenSticks();
    SettleOn(7);
    // 500 coins would pay for stick 7, so the glide alone is what stops this press.
    list->inertia = 0.5f;  // still gliding
    Action(0)->DoAction();
    Action(1)->DoAction();
    EXPECT_EQ(scene->unlockedSticks, ",0,4,");
    // Cleared so that the presses below are refused because of the stick and not because of the
    // glide.
    list->inertia = 0.0f;
    // A stale unlock press on an owned stick or on the random stick.
    for (int id : {4, -1}) {
        SettleOn(id);
        Action(0)->DoAction();
        EXPECT_EQ(scene->unlockedSticks, ",0,4,") << id;
    }
    EXPECT_EQ(GlobalHelper::GetCoins(), 500);
    // A scene load takes effect on a later frame, so a wrongly accepted choose press would show
    // only after these.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "StickScene");
}

TEST_F(StickScene, AnUnlockOrChoosePressClicksOnce) {
    PlayerPrefs::SetString("StickUnlocked", ",0,");
    SetCoins(500);
    OpenSticks();
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_NE(sound, nullptr);
    SettleOn(2);
    // The unlock press buys stick 2, and the same page then offers choose, so the second pass
    // needs no paging.
    for (int button : {0, 1}) {
        ASSERT_EQ(ShownAction(), button);
        // Taken afresh before each press, since the count also holds earlier clicks.
        const int clicks = sound->clickSound.simultaneousPlayCount;
        Action(button)->DoAction();
        EXPECT_EQ(sound->clickSound.simultaneousPlayCount - clicks, 1) << "button " << button;
    }
}

TEST_F(StickScene, ChoosingAStickSavesItAndPlays) {
    PlayerPrefs::SetString("StickUnlocked", ",0,3,");
    OpenSticks();
    SettleOn(3);
    ASSERT_EQ(ShownAction(), 1);
    Action(1)->DoAction();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    Restart();
    // The fallback 0 differs from the chosen 3, so a choice that was not saved cannot pass.
    EXPECT_EQ(PlayerPrefs::GetInt("StickId", 0), 3);
}

// The blue stick bought and chosen here is the stick the board shows, before and during play.
TEST_F(StickScene, TheBoughtStickIsTheOneOnTheBoard) {
    // Exactly the price of stick 1.
    SetCoins(60);
    OpenSticks();
    SettleOn(1);
    ASSERT_EQ(ShownAction(), 0);
    Action(0)->DoAction();
    // Buying does not choose: the stick needs a second press before it is used in play.
    ASSERT_EQ(ShownAction(), 1);
    Action(1)->DoAction();
    Frames(3);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
    PlayerController* play = PlayerController::Instance.Get();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(BoardStickModel(*play), "Stick 1");
    play->StartRound();
    Frames(1);
    EXPECT_EQ(play->stickId, 1);
    EXPECT_EQ(BoardStickModel(*play), "Stick 1");
}

TEST_F(StickScene, PagingShowsEachStickModelAndThePreviewLoadsOnlyOnChange) {
    OpenSticks();
    const std::string first = PreviewModel();
    Qent::Transform* holder = scene->previewHolder->transform();
    // Comparing the object itself shows whether the preview was loaded again; an equal name would
    // not.
    GameObject* model = holder->GetChild(0)->gameObject();
    SettleOn(0);  // the same stick again
    EXPECT_EQ(holder->GetChild(0)->gameObject(), model);
    SettleOn(56);
    // The strip makes and fills its cells over several frames, so they are not complete right
    // after the jump.
    Frames(8);
    EXPECT_EQ(PreviewModel(), "Stick 56");
    // The last page (id 56) holds one copy with the last model.
    GameObject* last = nullptr;
    // Cells are named by page, and page 0 is the random stick, so stick 56 is on page 57.
    for (const auto& cell : list->cells) {
        if (cell && cell->name == "57") last = cell.Get();
    }
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->transform()->childCount(), 1);
    Qent::Transform* slot = last->transform()->GetChild(0)->GetChild(0);
    ASSERT_EQ(slot->childCount(), 1);
    EXPECT_EQ(slot->GetChild(0)->gameObject()->name, "Stick 56");
    // Model files are numbered from 1, so the file number is the id plus one; the random stick has
    // a path of its own.
    EXPECT_EQ(StickSceneController::ModelPath(56), "3rd/Butterfly/Butterfly_57");
    EXPECT_EQ(StickSceneController::ModelPath(0), "3rd/Butterfly/Butterfly_1");
    EXPECT_EQ(StickSceneController::ModelPath(-1), "Qent/Prefabs/StickRandom");

    // Four sticks a page: the last page holds sticks 55 and 56, the last one included.
    list->Clear();
    list->itemsPerRow = 4;
    list->startIndex = 56;
    list->Build();
    Frames(8);
    GameObject* tail = nullptr;
    for (const auto& cell : list->cells) {
        // 58 entries at four a page fill 14 pages and leave two for page 14. Cells dropped by
        // Clear can carry the same name, hence the check for destroyed ones.
        if (cell && !Qent::IsDestroyed(cell.Get()) && cell->name == "14") tail = cell.Get();
    }
    ASSERT_NE(tail, nullptr);
    ASSERT_EQ(tail->transform()->childCount(), 2);
    EXPECT_EQ(tail->transform()->GetChild(1)->GetChild(0)->GetChild(0)->gameObject()->name, "Stick 56");
}

}  // namespace
}  // namespace QentGame::Testing

/*
 * Runs the game's start-up from the intro scene on a real data folder and checks what the managers
 * leave behind: identifiers, coins, records, language, files and log lines. StartGame loads the
 * scene and steps the engine, after which the tests read the static run values, the manager
 * instances and the preferences. Restart begins a second run on the same folder, and the scenes
 * are registered again before that run is started. The tests for damaged or custom files write
 * into the folder before the start that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "content/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskGlobalManager.h"
#include "shell/I18N.h"
#include "flow/MainController.h"
#include "flow/MainSceneController.h"
#include "shell/ScoreManager.h"

using namespace QentGame;
using namespace QentGame::Testing;
using Qent::PlayerPrefs;

namespace {

class Startup : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
    }

    // Ten frames carry the start far enough for the loading screen to have settled the language.
    // Tests that just need the managers pass 1 or 2.
    void StartGame(int frames = 10) {
        Qent::SceneManager::LoadScene("IntroScene");
        engine->RunFrames(frames);
    }

    // Log lines that say which manager woke, in the order they appeared.
    static std::vector<std::string> WakeOrder(const Qent::LogCapture& log) {
        std::vector<std::string> order;
        for (const auto& e : log.Entries()) {
            const auto at = e.message.find(" awake");
            // The marker is six characters long and has to end the message, so a line that merely
            // mentions it is skipped. What stands before it is the manager's name: "GlobalHelper
            // awake" gives GlobalHelper.
            if (at != std::string::npos && at + 6 == e.message.size())
                order.push_back(e.message.substr(0, at));
        }
        return order;
    }
};

}  // namespace

TEST_F(Startup, FreshDataFolder) {
    // Set before the start, because the language is picked and stored during it. It also has to
    // follow SetUp, which resets the application's values.
    Qent::Application::SetSystemLanguageOverride(Qent::SystemLanguage::German);
    Qent::LogCapture log;
    StartGame();
    EXPECT_EQ(WakeOrder(log),
              (std::vector<std::string>{"BriskGlobalConfig", "BriskGlobalManager", "GlobalGameHelper",
                                        "GlobalHelper", "GlobalMarketHelper"}));
    EXPECT_EQ(GlobalGameHelper::run.packId, "qent.classic");
    EXPECT_EQ(GlobalHelper::run.levelDataPath, ProgressFilePath());
    // The progress file is created by the start itself, before there is any record to store.
    EXPECT_TRUE(std::filesystem::exists(ProgressFilePath()));
    EXPECT_EQ(GlobalHelper::run.coins, 0);
    EXPECT_EQ(GlobalHelper::run.playTimes, 0);
    // A new installation begins at -1 here, not at 0 like the counters above.
    EXPECT_EQ(GlobalHelper::run.playsSinceInterstitial, -1);
    EXPECT_TRUE(BriskGlobalConfig::Instance);
    EXPECT_TRUE(BriskGlobalManager::Instance);
    // The localisation settled the language on its first use by the loading screen.
    EXPECT_EQ(PlayerPrefs::GetString("game_language", ""), "DE");
    EXPECT_TRUE(ScoreManager::Instance);
    EXPECT_EQ(log.Count(Qent::LogLevel::Error), 0);
}

TEST_F(Startup, ASecondStartKeepsEverything) {
    StartGame(1);
    I18N* i18n = I18N::Instance();
    ASSERT_NE(i18n, nullptr);
    // Chosen after the first frame, when the localisation exists; the nine frames below complete
    // the usual ten. The second start must then keep PL and not settle on a language again.
    i18n->SetLanguage(GameLanguage::PL);
    engine->RunFrames(9);
    GlobalHelper::AddSavedCoins(75);
    GlobalHelper::SetWorldRecord(1, 4, 8, 2, true);
    Restart();
    RegisterScenes();
    StartGame();
    EXPECT_EQ(GlobalHelper::GetCoins(), 75);
    // The arguments after the world number come back as the record, so world 1 holds 4, 8 and 2.
    EXPECT_EQ(GlobalHelper::GetWorldRecord(1), (WorldRecord{4, 8, 2}));
    EXPECT_TRUE(GlobalHelper::CheckLevelData(false));
    EXPECT_EQ(PlayerPrefs::GetString("game_language", ""), "PL");
}

TEST_F(Startup, ManagersInALaterSceneRemoveThemselves) {
    StartGame(2);
    GlobalHelper* first = GlobalHelper::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->useLevelDataFile = true;
    GlobalHelper::AddSavedCoins(30);
    const std::string path = GlobalHelper::run.levelDataPath;
    Qent::SceneManager::Register("ShellTestLaterScene", [] {
        auto* copy = Qent::GameObject::Create("GlobalHelper")->AddComponent<GlobalHelper>();
        // The opposite of the value on the first helper, so a copy that replaced it or passed on
        // its settings would be noticed below.
        copy->useLevelDataFile = false;
        Qent::GameObject::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
        Qent::GameObject::Create("BriskGlobalConfig")->AddComponent<BriskGlobalConfig>();
        Qent::GameObject::Create("BriskGlobalManager")->AddComponent<BriskGlobalManager>();
    });
    Qent::SceneManager::LoadScene("ShellTestLaterScene");
    engine->RunFrames(3);
    EXPECT_EQ(Qent::SceneManager::GetActiveSceneName(), "ShellTestLaterScene");
    EXPECT_EQ(GlobalHelper::Instance.Get(), first);
    // The first manager travels with the scene change while the copy made by the new scene is
    // gone, so one of each kind is left.
    EXPECT_EQ(Qent::FindObjectsOfType<GlobalHelper>().size(), 1u);
    EXPECT_EQ(Qent::FindObjectsOfType<GlobalGameHelper>().size(), 1u);
    EXPECT_EQ(Qent::FindObjectsOfType<BriskGlobalConfig>().size(), 1u);
    EXPECT_EQ(Qent::FindObjectsOfType<BriskGlobalManager>().size(), 1u);
    EXPECT_TRUE(first->useLevelDataFile);
    EXPECT_EQ(GlobalHelper::run.levelDataPath, path);
    EXPECT_EQ(GlobalHelper::GetCoins(), 30);
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(GlobalGameHelper::run.packId, "qent.classic");
}

TEST_F(Startup, ADamagedProgressFileIsEmptiedWithALogLine) {
    StartGame();
    GlobalHelper::SetWorldRecord(0, 5, 5, 0, true);
    // The length is given so that exactly these three bytes are written. The stream is a
    // temporary, so it is closed at the end of this statement and the bytes are in the file before
    // the next run.
    std::ofstream(ProgressFilePath(), std::ios::binary | std::ios::trunc) << std::string("\x01\xfe\xff", 3);
    Restart();
    RegisterScenes();
    Qent::LogCapture log;
    StartGame();
    // The damaged file is kept and emptied, not deleted: file_size would throw for a missing file.
    EXPECT_EQ(std::filesystem::file_size(ProgressFilePath()), 0u);
    // With nothing stored, a world's record reads as 1, 1, 0, and the 5, 5, 0 set before the
    // damage is lost.
    EXPECT_EQ(GlobalHelper::GetWorldRecord(0), (WorldRecord{1, 1, 0}));
    EXPECT_TRUE(log.Contains("digest"));
}

TEST_F(Startup, ADamagedPreferenceFileStartsFromDefaults) {
    // The old run ends first, so that nothing it might save while closing can replace the damaged
    // file. The reset inside Restart then finds no engine and does nothing.
    engine.reset();
    std::ofstream(dataDir + "/prefs.tsv", std::ios::binary) << "COINS\ti\tnot a number\n\x00\xff\tq\n"
                                                            << std::string(3, '\0');
    Restart();
    RegisterScenes();
    Qent::LogCapture log;
    StartGame();
    EXPECT_EQ(GlobalHelper::GetCoins(), 0);
    EXPECT_GE(log.Count(Qent::LogLevel::Warning), 1);
    // Preferences must still take new values after the fallback: 0 plus 5 has to read back as 5.
    GlobalHelper::AddSavedCoins(5);
    EXPECT_EQ(GlobalHelper::GetCoins(), 5);
}

TEST_F(Startup, SettingsFromTheDataFolder) {
    // Written before the start, which is when the settings are read. The third line has no equals
    // sign; it is reported with the file name and line number, and the two good lines still count.
    std::ofstream(dataDir + "/qent.conf") << "packTextA=qent.custom\nrecordSalt=Zz9!qQ1\nthis line is bad\n";
    Qent::LogCapture log;
    StartGame();
    EXPECT_EQ(GlobalGameHelper::run.packId, "qent.custom");
    EXPECT_EQ(GlobalHelper::run.recordSalt, "Zz9!qQ1");
    EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "qent.conf:3"));
}

TEST_F(Startup, ShareTextFollowsTheLanguage) {
    StartGame();
    BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    ASSERT_NE(config, nullptr);
    config->shareText = "default";
    config->shareTexts = {{GameLanguage::EN, "english"}, {GameLanguage::DE, "deutsch"}};
    // Adds the localisation just when the start has not left one behind; the loop below needs it.
    if (I18N::Instance() == nullptr) Qent::GameObject::Create("I18N")->AddComponent<I18N>();
    I18N* i18n = I18N::Instance();
    ASSERT_NE(i18n, nullptr);
    // French has no text of its own and falls back to the default. It stands between two languages
    // that have one, so a text remembered from the language before would show up as deutsch.
    const std::vector<std::pair<GameLanguage, std::string>> cases = {
        {GameLanguage::DE, "deutsch"}, {GameLanguage::FR, "default"}, {GameLanguage::EN, "english"}};
    for (const auto& [lang, expected] : cases) {
        i18n->SetLanguage(lang);
        EXPECT_EQ(GlobalGameHelper::GetShareText(), expected);
        EXPECT_EQ(config->GetShareText(), expected);
    }
}

TEST_F(Startup, NamedConfigTexts) {
    StartGame(1);
    EXPECT_EQ(GlobalGameHelper::GetNamedConfigText("levelPackA"), "qent.classic");
    EXPECT_EQ(GlobalGameHelper::GetNamedConfigText("levelPackB"), "qent.extra");
    // An unknown name and an empty one both give an empty text, not an error.
    EXPECT_EQ(GlobalGameHelper::GetNamedConfigText("other"), "");
    EXPECT_EQ(GlobalGameHelper::GetNamedConfigText(""), "");
    EXPECT_EQ(GlobalGameHelper::RewardVideoCoins(), 20);
}

TEST_F(Startup, StoreLinkPerPlatform) {
    StartGame(1);
    Qent::Application::SetPlatform(Qent::RuntimePlatform::Android);
    EXPECT_EQ(GlobalGameHelper::GetStoreLink(), "market://details?id=com.qentgame.qent");
    Qent::Application::SetPlatform(Qent::RuntimePlatform::Desktop);
    EXPECT_EQ(GlobalGameHelper::GetStoreLink(), "https://qentgame.example/store");
    EXPECT_FALSE(GlobalHelper::IsApplePlatform());
    Qent::Application::SetPlatform(Qent::RuntimePlatform::IPhone);
    EXPECT_TRUE(GlobalHelper::IsApplePlatform());
    // The platform is a static value, so it is put back for whatever runs next in this process.
    Qent::Application::SetPlatform(Qent::RuntimePlatform::Desktop);
}

TEST_F(Startup, SleepTimeoutIsHandedToTheScreenUnlessZero) {
    for (int timeout : {0, -1, 45}) {
        // Without this, a timeout set in one pass could still be there in the next. The value 0
        // means that the screen is left at the system setting, while -1 and 45 are passed on
        // unchanged.
        Qent::Screen::ResetForTests();
        auto* go = Qent::GameObject::Create("BriskGlobalConfig");
        // Set after the component is added and before the step, which is when the value reaches
        // the screen.
        go->AddComponent<BriskGlobalConfig>()->sleepTimeout = timeout;
        engine->Step();
        EXPECT_EQ(Qent::Screen::sleepTimeout(), timeout == 0 ? Qent::Screen::kSystemSetting : timeout)
            << timeout;
        Qent::DestroyImmediate(go);
        // The object is destroyed at once and the instance cleared, because a config that finds
        // another one in place removes itself, and the next pass would then test nothing.
        BriskGlobalConfig::Instance = nullptr;
    }
}

// The later Parts of the start-up (advert set-up, game-services sign-in) plug into these seams.
TEST_F(Startup, SeamsRunAfterTheProgressIsReady) {
    std::vector<std::string> calls;
    GlobalHelper::run.advertSetup = [&](GlobalHelper&) {
        // Records what the hook can see at the moment it runs: the 9 saved coins must be loaded
        // and the progress file must exist by then. The shared list also fixes the order, adverts
        // before sign-in.
        calls.push_back("adverts, coins " + std::to_string(GlobalHelper::run.coins) + ", file " +
                        (std::filesystem::exists(ProgressFilePath()) ? "ready" : "missing"));
    };
    GlobalMarketHelper::run.signIn = [&](GlobalMarketHelper&) { calls.push_back("sign-in"); };
    PlayerPrefs::SetInt("COINS", 9);
    StartGame(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adverts, coins 9, file ready", "sign-in"}));
}

TEST_F(Startup, TheMainSceneStartsInTheReadyState) {
    {
        Qent::LogCapture log;
        // This part has its own block so that its log capture ends before the flow controller is
        // added.
        Qent::GameObject::Create("MainSceneController")->AddComponent<MainSceneController>();
        engine->Step();  // no flow controller: a warning, nothing else
        EXPECT_TRUE(log.Contains(Qent::LogLevel::Warning, "flow controller"));
    }
    auto* flow = Qent::GameObject::Create("MainController")->AddComponent<MainController>();
    Qent::GameObject* ready = Qent::GameObject::Create("ReadyPanel");
    // Hidden beforehand, and startEnabled is zeroed further down, so both final checks can be met
    // just by what the step does.
    ready->SetActive(false);
    // Order matters: the overlay is at index 0 and the ready panel at index 1.
    flow->panels = {Qent::Ref<Qent::GameObject>(Qent::GameObject::Create("Overlay")),
                    Qent::Ref<Qent::GameObject>(ready)};
    Qent::GameObject::Create("MainSceneController")->AddComponent<MainSceneController>();
    flow->startEnabled = 0;
    engine->Step();
    EXPECT_EQ(flow->startEnabled, 1);
    EXPECT_TRUE(ready->activeSelf());
}

TEST(BriskGlobalConfigDefaults, AsConstructed) {
    const BriskGlobalConfig c;
    EXPECT_EQ(c.namedTextA, "");
    EXPECT_EQ(c.namedTextB, "");
    // Not 0, so a config left at its defaults does hand its timeout to the screen.
    EXPECT_EQ(c.sleepTimeout, -1);
    EXPECT_EQ(c.rewardVideoCoins, 20);
    EXPECT_EQ(c.continueCoins, 20);
    EXPECT_EQ(c.hintPrice, 10);
    EXPECT_EQ(c.hintsPerReward, 1);
    EXPECT_EQ(c.bannerMinPlays, 30);
    EXPECT_EQ(c.bannerMinPlaysLevelEnd, 15);
    EXPECT_EQ(c.interstitialEvery, 4);
}

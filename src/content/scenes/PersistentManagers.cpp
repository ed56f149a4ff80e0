/*
 * Creates the run-long manager objects in one fixed sequence. The configuration comes first and is
 * filled completely before the next object is created, so managers made later can find the pack
 * texts, share texts and store links in place. Nothing here checks for managers already alive: a
 * call creates the full set, and sorting out duplicates is left to the components.
 */
#include "content/scenes/PersistentManagers.h"

#include "content/sound/SoundContent.h"
#include "flow/RewardPayout.h"
#include "platform/engine/GameObject.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskGlobalManager.h"
#include "shell/GlobalGameHelper.h"
#include "shell/GlobalHelper.h"
#include "shell/QentConfig.h"
#include "shell/ScoreManager.h"

using namespace Qent;

namespace QentGame {

namespace {

// Which deciphered name selects the pack is fixed by the shipped names; the texts themselves are
// deployment settings.
constexpr const char* kDefaultPackTextA = "qent.classic";
constexpr const char* kDefaultPackTextB = "qent.extra";

void AddConfig() {
    auto* config = GameObject::Create("BriskGlobalConfig")->AddComponent<BriskGlobalConfig>();
    const QentConfig& settings = QentConfig::Current();
    // The constants count only as defaults: with neither key set, the pair is "qent.classic" and
    // "qent.extra".
    config->namedTextA = settings.Get("packTextA", kDefaultPackTextA);
    config->namedTextB = settings.Get("packTextB", kDefaultPackTextB);
    config->shareText = "Pour the streams, fill the balls: play Qent with me!";
    config->shareTexts = {
        {GameLanguage::EN, "Pour the streams, fill the balls: play Qent with me!"},
        {GameLanguage::DE, "Ströme gießen, Kugeln füllen: spiel Qent mit mir!"},
        {GameLanguage::FR, "Verse les flots, remplis les boules : joue à Qent avec moi !"},
    };
    config->storeLinks = {"https://qentgame.example/store", "market://details?id=com.qentgame.qent"};
}

}  // namespace

// The configuration wakes before the pack id lookup, the pack id before the progress file check.
void AddPersistentManagers() {
    AddConfig();
    GameObject::Create("BriskGlobalManager")->AddComponent<BriskGlobalManager>();
    auto* gameHelper = GameObject::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
    gameHelper->backgroundColors = {Color(0.93f, 0.42f, 0.36f), Color(0.31f, 0.62f, 0.87f),
                                    Color(0.45f, 0.78f, 0.47f), Color(0.96f, 0.75f, 0.30f),
                                    Color(0.62f, 0.46f, 0.85f)};
    // The payout shares the helper's object, so destroying that object takes both components with
    // it.
    GameObject* helper = GameObject::Create("GlobalHelper");
    helper->AddComponent<GlobalHelper>();
    helper->AddComponent<RewardPayout>();
    GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    AddSoundManager();
}

}  // namespace QentGame

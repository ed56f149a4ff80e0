// The loader: the progress text and bar while a scene loads, the first load's panel, the snapshot
// curtain of later loads, spinners, and the one-loader rule.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LoadSceneManager.h"

namespace QentGame {
namespace {

using namespace Qent;

TEST(LoadSceneProgress, TheLabelShowsOneLessThanThePercentUntilTheHold) {
    struct Case {
        float progress;
        const char* label;
    };
    const Case cases[] = {{0.0f, "-1%"}, {0.5f, "49%"}, {0.3f, "29%"},
                          {0.6f, "59%"}, {0.9f, "99%"}, {1.0f, "110%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadSceneManager::ProgressLabel(c.progress), c.label) << c.progress;
}

// Raw pointers to the parts, null when the loader is made without them. A test that outlives a
// part has to hold a Ref, which turns false once the object is destroyed.
struct LoaderParts {
    LoadSceneManager* loader = nullptr;
    Text* text = nullptr;
    Image* bar = nullptr;
    GameObject* panel = nullptr;
    GameObject* spinner = nullptr;
    GameObject* hide = nullptr;
};

class LoadSceneTest : public Testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Each scene leaves a marker object, so a test can tell that the scene was really built
        // and not just named active.
        SceneManager::Register("LoaderTestTarget", [] { GameObject::Create("TargetMarker"); });
        SceneManager::Register("LoaderTestOther", [] { GameObject::Create("OtherMarker"); });
    }

    // What the intro scene holds: a canvas with the loading panel (text, bar, spinner) that loads `scene`.
    LoaderParts MakeLoader(const std::string& scene, bool withParts = true) {
        LoaderParts p;
        GameObject* root = GameObject::CreateUI("Loader");
        root->AddComponent<Canvas>();
        // Kept inactive until the fields are filled, because the loader starts loading sceneToLoad
        // once the root is switched on.
        root->SetActive(false);
        p.loader = root->AddComponent<LoadSceneManager>();
        p.loader->sceneToLoad = scene;
        if (withParts) {
            p.panel = GameObject::CreateUI("LoadingPanel", root->transform());
            // The height of 1820 is the distance the panel later slides up.
            static_cast<RectTransform*>(p.panel->transform())->SetSizeDelta(Vector2(1024, 1820));
            p.text = GameObject::CreateUI("Progress", p.panel->transform())->AddComponent<Text>();
            p.bar = GameObject::CreateUI("Bar", p.panel->transform())->AddComponent<Image>();
            p.spinner = GameObject::CreateUI("Spinner", p.panel->transform());
            p.hide = GameObject::CreateUI("HideMe", root->transform());
            p.loader->progressText = Ref<Text>(p.text);
            p.loader->progressBar = Ref<Image>(p.bar);
            p.loader->loadingPanel = Ref<GameObject>(p.panel);
            p.loader->hideWhenLoaded = Ref<GameObject>(p.hide);
            // The empty second entry checks that the loader steps over a spinner that is not
            // there.
            p.loader->spinners = {Ref<GameObject>(p.spinner), Ref<GameObject>(nullptr)};
        }
        root->SetActive(true);
        return p;
    }
};

TEST_F(LoadSceneTest, TheFirstLoadCountsUpThenShowsAHundredAndSlidesThePanelAway) {
    LoaderParts p = MakeLoader("LoaderTestTarget");
    std::vector<std::string> labels;
    std::vector<float> fills;
    // One sample a frame until the target is active; the limit of 8 frames keeps a load that hangs
    // from looping for ever.
    for (int frame = 0; frame < 8 && SceneManager::GetActiveSceneName() != "LoaderTestTarget"; ++frame) {
        engine->RunFrames(1);
        if (p.text) {
            labels.push_back(p.text->text);
            fills.push_back(p.bar->fillAmount);
        }
    }
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestTarget");
    ASSERT_GE(labels.size(), 3u);
    // Progress runs 0, 0.3, 0.6, 0.9. The first three give -1, 29 and 59; at 0.9 the load is held
    // and the text is 100%, not the 99% of ProgressLabel.
    EXPECT_EQ(labels, (std::vector<std::string>{"-1%", "29%", "59%", "100%"}))
        << "the engine rises by 0.3 a frame";
    EXPECT_EQ(labels.front(), "-1%");  // progress 0 when the loader starts
    EXPECT_EQ(labels.back(), "100%");  // at the hold
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    for (size_t i = 1; i + 1 < labels.size(); ++i) {
        EXPECT_NE(labels[i], "100%");
        EXPECT_GE(fills[i], fills[i - 1]);
    }
    EXPECT_FALSE(p.loader->loading);
    // The loader lets go of its panel when the load ends, while the object itself lives on for the
    // slide.
    EXPECT_FALSE(p.loader->loadingPanel);
    EXPECT_FALSE(p.hide->activeSelf());
    EXPECT_NE(GameObject::Find("TargetMarker"), nullptr);
    EXPECT_EQ(LoadSceneManager::Instance.Get(), p.loader);

    // the panel slides up by its own height and is gone after 2 s
    const Ref<GameObject> panel(p.panel);
    engine->RunFrames(100);
    // The slide has reached its end here but the panel still exists; the next 40 frames take it
    // past the 2 s.
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->transform()->localPosition().y, 1820.0f, 1.0f);
    engine->RunFrames(40);
    EXPECT_FALSE(panel);
}

TEST_F(LoadSceneTest, SpinnersTurnWhileTheSceneLoads) {
    LoaderParts p = MakeLoader("LoaderTestTarget");
    engine->RunFrames(1);
    ASSERT_TRUE(p.loader->loading);
    const float turned = p.spinner->transform()->localEulerAngles().z;
    EXPECT_NE(turned, 0.0f);
    const Ref<GameObject> spinner(p.spinner);
    engine->RunFrames(8);
    EXPECT_FALSE(p.loader->loading);
}

TEST_F(LoadSceneTest, LaterLoadsShowTheSnapshotCurtainAndLeaveTextAndBarAlone) {
    LoaderParts p = MakeLoader("LoaderTestTarget");
    engine->RunFrames(10);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestTarget");
    engine->RunFrames(130);  // the first panel is gone
    // The loader outlives the scene change, so a fresh text can be hung on it to show whether a
    // later load writes to it.
    p.text = GameObject::CreateUI("LaterText", p.loader->transform())->AddComponent<Text>();
    p.loader->progressText = Ref<Text>(p.text);

    p.loader->Load("LoaderTestOther", 4);
    std::string last;
    bool curtainSeen = false;
    for (int frame = 0; frame < 10 && SceneManager::GetActiveSceneName() != "LoaderTestOther"; ++frame) {
        engine->RunFrames(1);
        last = p.text->text;
        // The curtain may appear during the load or in the frames after it, so it is looked for at
        // both times.
        if (p.loader->transform()->Find("LoadScreenImage")) curtainSeen = true;
    }
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestOther");
    EXPECT_NE(last, "100%");
    engine->RunFrames(2);
    Transform* curtain = p.loader->transform()->Find("LoadScreenImage");
    curtainSeen = curtainSeen || curtain;
    ASSERT_TRUE(curtainSeen);
    if (curtain) {
        auto* image = curtain->gameObject()->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->normalizedPivot().x, 0.0f);
        // The sprite is a picture of the screen, so its texture is as wide as the screen.
        EXPECT_EQ(image->sprite->texture()->width(), Screen::width());
    }
    engine->RunFrames(70);  // slid away and destroyed after 1 s
    EXPECT_EQ(p.loader->transform()->Find("LoadScreenImage"), nullptr);
}

TEST_F(LoadSceneTest, ASecondLoaderRemovesItselfAndTheFirstKeepsItsState) {
    LoaderParts first = MakeLoader("LoaderTestTarget");
    engine->RunFrames(1);
    LoaderParts second = MakeLoader("LoaderTestOther", false);
    // The Ref can be tested after the second loader has destroyed itself; the raw pointer could
    // not.
    const Ref<LoadSceneManager> secondRef(second.loader);
    engine->RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LoadSceneManager::Instance.Get(), first.loader);
    engine->RunFrames(8);
    // The scene asked for by the second loader is not loaded: the first load goes on to its own
    // target.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestTarget");
}

TEST_F(LoadSceneTest, ALoaderWithoutPartsOrWithAnUnknownSceneCarriesOn) {
    LoaderParts bare = MakeLoader("LoaderTestTarget", false);
    engine->RunFrames(10);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestTarget");
    EXPECT_FALSE(bare.loader->loading);

    LogCapture log;
    bare.loader->Load("NoSuchScene");
    engine->RunFrames(5);
    EXPECT_FALSE(bare.loader->loading);
    // An unknown scene is reported by name, the loading flag is cleared and the current scene
    // stays active.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoaderTestTarget");
}

}  // namespace
}  // namespace QentGame

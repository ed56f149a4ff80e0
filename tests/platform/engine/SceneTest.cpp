/*
 * Checks how scenes are registered, loaded and replaced. A scene is a named builder function; a
 * load request is only recorded, and the switch takes place during a later engine.Step, which
 * destroys the old scene's objects, builds the new ones and then announces the load. Objects
 * marked to survive are carried across. Components write to a shared journal, from which the tests
 * read the order of events.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"

using namespace Qent;
using namespace QentTest;

namespace {

class SceneTest : public ::testing::Test, public EngineFixture {
protected:
    // Base classes are constructed before this body runs, so EngineFixture is already in place
    // when the scenes are registered. GoogleTest makes a new fixture object for each test, which
    // registers them again.
    SceneTest() {
        SceneManager::Register("SceneOne", [] { GameObject::Create("one")->AddComponent<Noter>("one"); });
        SceneManager::Register("SceneTwo", [] {
            GameObject* root = GameObject::Create("two");
            GameObject::Create("two child", root->transform());
        });
    }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAndObjectsKnowTheirScene) {
    SceneManager::LoadScene("SceneOne");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "");
    engine.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneOne");
    ASSERT_NE(GameObject::Find("one"), nullptr);
    EXPECT_EQ(GameObject::Find("one")->sceneName(), "SceneOne");

    // A Ref turns false once its object is destroyed, so it can be tested after the switch, when a
    // raw pointer would dangle.
    Ref<GameObject> one = GameObject::Find("one");
    SceneManager::LoadScene("SceneTwo");
    EXPECT_TRUE(one);  // still there during the frame
    engine.Step();
    EXPECT_FALSE(one);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SceneTwo");
    EXPECT_EQ(GameObject::Find("two/two child")->sceneName(), "SceneTwo");
    // Made after the switch: in the active scene, or in the parent's.
    EXPECT_EQ(GameObject::Create("fresh")->sceneName(), "SceneTwo");
}

TEST_F(SceneTest, SwitchKeepsOnlySurvivorsWithTheirChildren) {
    SceneManager::LoadScene("SceneOne");
    engine.Step();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keptChild = GameObject::Create("kept child", keeper->transform());
    // Called on the child, yet keeper reports the special scene below, and both objects survive
    // the switch.
    DontDestroyOnLoad(keptChild);  // applies to the whole tree from its root
    GameObject* loose = GameObject::Create("loose");
    Ref<GameObject> k = keeper, kc = keptChild, l = loose;
    EXPECT_EQ(keeper->sceneName(), "DontDestroyOnLoad");

    SceneManager::LoadScene("SceneTwo");
    engine.Step();
    EXPECT_TRUE(k);
    EXPECT_TRUE(kc);
    EXPECT_FALSE(l);
    EXPECT_EQ(CountOf("OnDestroy one"), 1);
    // Moving a kept object under a scene object puts it in that scene.
    keeper->transform()->SetParent(GameObject::Find("two")->transform());
    // The child was not moved itself; it follows its parent into the new scene.
    EXPECT_EQ(keptChild->sceneName(), "SceneTwo");
}

TEST_F(SceneTest, AsyncLoadRisesHoldsAtNinetyPercentAndSwitchesOnceAllowed) {
    SceneManager::LoadScene("SceneOne");
    engine.Step();
    Ref<GameObject> old = GameObject::Find("one");
    auto op = SceneManager::LoadSceneAsync("SceneTwo");
    // Must be cleared before the first step, or the load could finish and switch scenes during the
    // loop.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        engine.Step();
        seen.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(old);
    }
    // Progress may pause but must never fall. It starts below 0.9 and stays there at most until
    // activation is allowed.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneOne");

    bool completed = false;
    // Records isDone as seen from inside the callback, so the later check also proves that the
    // operation was already done when it was called.
    op->completed = [&](AsyncOperation& o) { completed = o.isDone(); };
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneTwo");
    EXPECT_FALSE(old);
}

TEST_F(SceneTest, AsyncLoadWithActivationAllowedTakesAFewFrames) {
    auto op = SceneManager::LoadSceneAsync("SceneOne");
    int frames = 0;
    // The limit of 20 keeps a load that never completes from hanging the test.
    while (!op->isDone() && frames < 20) {
        engine.Step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);
}

TEST_F(SceneTest, SceneLoadedRunsAfterAwakeAndBeforeStart) {
    const int id = SceneManager::sceneLoaded.Add([](const std::string& name) { Note("loaded " + name); });
    SceneManager::LoadScene("SceneOne");
    // The switch comes at the end of the first frame and Start follows in the second, so both are
    // needed to see the whole order.
    engine.RunFrames(2);
    EXPECT_LT(IndexOf("OnEnable one"), IndexOf("loaded SceneOne"));
    EXPECT_LT(IndexOf("loaded SceneOne"), IndexOf("Start one"));
    SceneManager::sceneLoaded.Remove(id);
    SceneManager::LoadScene("SceneOne");
    engine.Step();
    // The scene is loaded twice but the handler was removed in between, so the count stays at 1.
    EXPECT_EQ(CountOf("loaded SceneOne"), 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    SceneManager::LoadScene("SceneOne");
    engine.Step();
    // Created after the valid load, so it captures what the two failing requests log.
    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    engine.RunFrames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneOne");
    EXPECT_NE(GameObject::Find("one"), nullptr);
    ASSERT_NE(op, nullptr);
    // An unknown name still gives a usable operation object, but one that is not done after five
    // frames; waiting for it without a limit would not have ended by then.
    EXPECT_FALSE(op->isDone());
}

class LoadsInAwake : public Component {
public:
    void Awake() override { SceneManager::LoadScene("SceneTwo"); }
};

TEST_F(SceneTest, LoadRequestedWhileBuildingHappensNextFrame) {
    // The builder's Awake asks for another scene while this one is still being switched in. The
    // request must wait: handling it at once would replace a scene that is only half built.
    SceneManager::Register("SceneBounce", [] { GameObject::Create("bouncer")->AddComponent<LoadsInAwake>(); });
    SceneManager::LoadScene("SceneBounce");
    engine.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneBounce");
    engine.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneTwo");
}

}  // namespace

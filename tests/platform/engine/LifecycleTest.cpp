/*
 * Checks the order and number of component lifecycle calls by running a real engine frame by frame
 * and reading the journal that Noter components write. EngineFixture gives each test its own
 * engine and an empty journal, so a line's index is its place in the call order. IndexOf returns
 * -1 for a missing line, so the order checks are paired or arranged so that a call that never came
 * fails them. Scenes are registered as builder functions and appear only after a Step, because a
 * load takes effect at the end of the frame.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

using namespace Qent;
using namespace QentTest;

namespace {

class LifecycleTest : public ::testing::Test, public EngineFixture {};

TEST_F(LifecycleTest, SceneBuildAwakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    SceneManager::Register("LifecycleA", [] {
        for (const char* id : {"a", "b", "c"}) GameObject::Create(id)->AddComponent<Noter>(id);
        // Made inside the build too: still held back until the builder returns.
        GameObject::Find("a")->AddComponent<Noter>("a2");
    });
    // The load is only requested here. The first Step ends with the switch, so the journal then
    // holds just the build's calls: four Awake and four OnEnable, no Start.
    SceneManager::LoadScene("LifecycleA");
    engine.Step();  // the switch happens at the end of this frame
    EXPECT_EQ(IndexOf("Start a"), -1);
    // A copy, because the later Steps keep adding to the shared journal.
    const std::vector<std::string> afterBuild(JournalLines());
    ASSERT_EQ(afterBuild.size(), 8u);
    // rfind with position 0 can match only at the start, so it works as a prefix test. The order
    // among the four components is left open, but each Awake must come before the first OnEnable.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(afterBuild[static_cast<size_t>(i)].rfind("Awake", 0), 0u) << afterBuild[i];
    for (int i = 4; i < 8; ++i) EXPECT_EQ(afterBuild[static_cast<size_t>(i)].rfind("OnEnable", 0), 0u);

    engine.Step();
    for (const char* id : {"a", "b", "c", "a2"}) {
        // A missing Start gives -1 and fails here, since "OnEnable c" has a real index. That makes
        // the next comparison meaningful.
        EXPECT_GT(IndexOf(std::string("Start ") + id), IndexOf("OnEnable c"));
        EXPECT_LT(IndexOf(std::string("Start ") + id), IndexOf("Update a"));
        EXPECT_EQ(CountOf(std::string("Start ") + id), 1);
    }
    engine.Step();
    EXPECT_EQ(CountOf("Start a"), 1);
    // Three Steps but two updates: the scene did not exist until the end of the first one.
    EXPECT_EQ(CountOf("Update a"), 2);
}

class Spawner : public Component {
public:
    // Keeps the spawn to a single frame. Without it the second Step would create another "late"
    // object.
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Noter>("late");
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    engine.Step();
    // Spawner writes nothing itself, so index 0 shows that Awake ran inside AddComponent, in the
    // middle of the update pass.
    EXPECT_EQ(IndexOf("Awake late"), 0);
    EXPECT_EQ(IndexOf("OnEnable late"), 1);
    EXPECT_EQ(IndexOf("Start late"), -1);
    EXPECT_EQ(IndexOf("Update late"), -1);
    EXPECT_EQ(IndexOf("LateUpdate late"), -1);
    engine.Step();
    // Needed before the order check: with Start missing, -1 would still be less than the index of
    // Update.
    EXPECT_GE(IndexOf("Start late"), 0);
    EXPECT_GT(IndexOf("Update late"), IndexOf("Start late"));
}

TEST_F(LifecycleTest, EnableFollowsOwnAndParentActiveFlags) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* n = child->AddComponent<Noter>("c");
    // Drops the Awake and OnEnable lines that adding the component to an active object has just
    // written.
    JournalLines().clear();

    struct Case {
        GameObject* target;
        bool active;
        std::vector<std::string> expected;
        bool childActiveInHierarchy;
    };
    // The rows run in order on the same two objects, each from the state the last one left. After
    // row 1 the parent is off, row 2 turns the child's own flag off, so row 3 brings no call even
    // though the parent is on again. Inserting or moving a row changes what the later ones should
    // expect.
    const std::vector<Case> cases = {
        {parent, false, {"OnDisable c"}, false},
        {child, false, {}, false},          // already off through the parent
        {parent, true, {}, false},          // the child itself is still off
        {child, true, {"OnEnable c"}, true},
        {child, true, {}, true},            // no change, no call
        {child, false, {"OnDisable c"}, false},
        {child, true, {"OnEnable c"}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        JournalLines().clear();
        cases[i].target->SetActive(cases[i].active);
        EXPECT_EQ(JournalLines(), cases[i].expected) << "case " << i;
        EXPECT_EQ(child->activeInHierarchy(), cases[i].childActiveInHierarchy) << "case " << i;
        // The component's own enabled flag stays on through the whole table, so this must equal
        // the object's state in the hierarchy.
        EXPECT_EQ(n->isActiveAndEnabled(), cases[i].childActiveInHierarchy) << "case " << i;
    }

    JournalLines().clear();
    n->SetEnabled(false);
    // The repeated call must add no line, as only a real change of state calls a hook.
    n->SetEnabled(false);
    n->SetEnabled(true);
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"OnDisable c", "OnEnable c"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenItFirstBecomesActive) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Noter>("n");
    // Two full frames pass without even an Awake, because the child is inactive through its parent
    // although its own flag is on.
    engine.RunFrames(2);
    EXPECT_TRUE(JournalLines().empty());
    parent->SetActive(true);
    // Both calls happen inside SetActive, before any further frame. Start waits for the next Step.
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Awake n", "OnEnable n"}));
    engine.Step();
    EXPECT_EQ(JournalLines().back(), "LateUpdate n");
    EXPECT_EQ(CountOf("Start n"), 1);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Noter>("n");
    JournalLines().clear();
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"OnDisable n"}));
    EXPECT_FALSE(go->activeInHierarchy());
    // With no parent only the object's own flag counts, and that was never turned off, so it is
    // enabled again.
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(JournalLines().back(), "OnEnable n");
}

// The usual singleton: a second copy removes itself at once in Awake.
class Manager : public Component {
public:
    // Static, so it outlives scenes and engines. The test that uses it sets it to null at both
    // ends.
    static inline Ref<Manager> Instance;
    int value = 0;
    void Awake() override {
        if (Instance && Instance.Get() != this) {
            Note("duplicate removed");
            DestroyImmediate(gameObject());
            // Without this return the duplicate would take over Instance and mark itself to
            // survive scene loads.
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

// Added after Manager on the same object, so its line shows whether waking went on past a Manager
// that destroyed its object.
class AfterManager : public Component {
public:
    void Awake() override { Note("AfterManager awake"); }
};

TEST_F(LifecycleTest, SecondInstanceRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Manager::Instance = nullptr;
    SceneManager::Register("SingletonScene", [] {
        GameObject* go = GameObject::Create("Manager");
        go->AddComponent<Manager>();
        go->AddComponent<AfterManager>();  // on the duplicate this one never wakes
        GameObject::Create("Other")->AddComponent<Noter>("other");
    });
    SceneManager::LoadScene("SingletonScene");
    engine.Step();
    // Stops the test here if no Manager woke, since the pointer is used right below.
    ASSERT_TRUE(Manager::Instance);
    Manager* first = Manager::Instance.Get();
    first->value = 42;
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");

    // Removes the first load's lines, including its "AfterManager awake", so the counts below
    // concern the second load alone.
    JournalLines().clear();
    SceneManager::LoadScene("SingletonScene");
    engine.RunFrames(2);
    EXPECT_EQ(CountOf("duplicate removed"), 1);
    EXPECT_EQ(CountOf("AfterManager awake"), 0);
    EXPECT_EQ(Manager::Instance.Get(), first);
    // The value set before the second load proves that this is the same object with its state, not
    // a rebuilt one.
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Noter>().size(), 1u);  // the old "Other" went with the old scene
    EXPECT_EQ(CountOf("OnDestroy other"), 1);
    Manager::Instance = nullptr;
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersStillRun) {
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Noter>("good");
    // The hook throws in both frames. Two updates of "good" show that neither the frame nor the
    // following one was cut short.
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(CountOf("Update good"), 2);
}

// Both Noters hang below root as root/a/b. Turning off "a" also hides "b", whose own flag stays
// on, so searches without the true argument find nothing.
TEST_F(LifecycleTest, FindObjectsAndComponentsInChildrenRespectInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    a->AddComponent<Noter>("a");
    auto* nb = b->AddComponent<Noter>("b");
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Noter>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Noter>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Noter>(true)->id, "a");
    // The search upwards begins at the component's own object, hence "b" and not its parent "a".
    EXPECT_EQ(nb->GetComponentInParent<Noter>(true)->id, "b");
    EXPECT_EQ(FindObjectOfType<Noter>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Noter>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive objects are not found
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(GameObject::Find("root/a/b"), b);
    EXPECT_EQ(GameObject::Find("/a"), nullptr);  // "a" is not a root
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->transform()->Find("b"), nullptr);  // direct children only
    EXPECT_EQ(FindObjectOfType<Noter>()->id, "a");
}

}  // namespace

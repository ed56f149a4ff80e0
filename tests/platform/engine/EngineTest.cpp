/*
 * Checks the engine's frame loop: the order of phases, the clock, lifetime, pause and quit,
 * captures, hooks and the saving of preferences. Tests on the fixture share its engine and a text
 * journal that callbacks append to through Note. The three plain TEST cases build their own
 * Engine, because only one may exist at a time and they need special options or must watch it
 * being torn down.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Journal.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Timers.h"

using namespace Qent;
using namespace QentTest;

namespace {

class EngineTest : public ::testing::Test, public EngineFixture {};

// Notes each callback under its own name. The texts are compared literally in the phase order
// test, so renaming one means changing the expected list.
class PhaseProbe : public Component {
public:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnPostRender() override { Note("OnPostRender"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Uses a text of its own so that a destroy requested by the test can be told apart from the
// probe's teardown by the scene switch.
class DestroyNote : public Component {
public:
    void OnDestroy() override { Note("OnDestroy doomed"); }
};

// Waits before its first note, so starting it writes nothing; a note appears only when a later
// frame resumes it.
Routine ResumeEachFrame() {
    for (;;) {
        co_await NextFrame{};
        Note("routine");
    }
}
Routine AtEnd() {
    for (;;) {
        co_await EndOfFrame{};
        Note("end-of-frame routine");
    }
}

// Render backend that draws nothing and records that it was called. The engine is given a plain
// pointer to it, so tests that keep it on the stack detach it with SetRenderer(nullptr) before it
// goes out of scope.
class RecordingRenderer : public IRenderBackend {
public:
    int frames = 0, cameras = 0;
    void RenderFrame() override { Note("backend draws"); ++frames; }
    void RenderCamera(Camera&) override { ++cameras; }
    bool ReadPixels(CapturedImage& out) override {
        out.width = 2;
        out.height = 1;
        // 2 x 1 pixels at 4 bytes each make 8 bytes.
        out.rgba.assign(8, 255);
        return true;
    }
    bool CaptureToFile(const std::string& path) override {
        Note("capture " + path);
        return true;
    }
};

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
    SceneManager::Register("OrderScene", [] { Note("scene built"); });
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::Input, "input hook"},         {FramePhase::ARStep, "ar hook"},
        {FramePhase::FixedStep, "fixed hook"},     {FramePhase::Update, "update hook"},
        {FramePhase::Tweens, "tween hook"},        {FramePhase::LateUpdate, "late hook"},
        {FramePhase::BeforeGUI, "gui begins"},     {FramePhase::AfterGUI, "gui ends"},
        {FramePhase::Render, "render hook"},       {FramePhase::EndOfFrame, "end hook"},
    };
    for (const auto& [phase, text] : hooks) {
        std::string t = text;
        // Captures the string by value, since the hook runs long after this loop pass has ended.
        engine.AddFrameHook(phase, [t] { Note(t); });
    }
    RecordingRenderer renderer;
    engine.SetRenderer(&renderer);
    GameObject* camObj = GameObject::Create("cam");
    camObj->AddComponent<Camera>();
    auto* probe = camObj->AddComponent<PhaseProbe>();
    probe->StartRoutine(ResumeEachFrame());
    probe->StartRoutine(AtEnd());
    engine.Step();  // the probe starts in this frame
    // Drops the notes of the warm-up frame, Start among them, so the list below describes one
    // ordinary frame.
    JournalLines().clear();

    // Due after 0.01 s, so it fires in the first fixed step of 0.02 s, ahead of that step's hook,
    // and only once.
    Timers::ScheduleFixed(0.01f, [] { Note("timer"); });
    engine.CaptureScreenshot("shot.png");
    Destroy(GameObject::Create("doomed")->AddComponent<DestroyNote>());
    // Only asks for the switch; the scene is built at the very end of the next step, after the
    // pending destroy.
    SceneManager::LoadScene("OrderScene");
    engine.Step();
    const std::vector<std::string> expected = {
        "input hook", "ar hook",     "timer",         "fixed hook",  // five fixed steps of 0.02 s
        "fixed hook", "fixed hook",  "fixed hook",    "fixed hook", "Update",      "update hook",
        "routine",    "tween hook",  "LateUpdate",    "late hook",  "gui begins",  "OnGUI",
        "gui ends",   "render hook", "backend draws", "OnPostRender", "capture shot.png",
        "end-of-frame routine",      "end hook",      "OnDestroy doomed",
        "OnDestroy",  "scene built",  // the switch tears the probe down, then builds
    };
    // Comparing whole lists also catches extra and missing notes, not just a wrong order.
    EXPECT_EQ(JournalLines(), expected);
    engine.SetRenderer(nullptr);
}

TEST_F(EngineTest, FixedStepClockAdvancesExactly) {
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    Time::SetTimeScale(0.5f);
    engine.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Ten full steps give 1.0 s. The halved step adds 0.05 to scaled time but 0.1 to unscaled
    // time, hence 1.05 and 1.1.
    EXPECT_NEAR(Time::time(), 1.05f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-5f);
    Time::SetTimeScale(-3);
    // A negative scale is clamped to zero, so time can stop but not run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::FrameDeltaTime(), Time::deltaTime());
}

TEST(EngineClockTest, WallClockStepIsCappedAndRealtimeFollowsTheClock) {
    double now = 100.0;
    EngineOptions o;
    // Reads now by reference, so the test moves time by hand; now is declared before the engine
    // and therefore outlives it.
    o.clock = [&] { return now; };
    o.maxDeltaTime = 0.25f;
    o.savePrefsOnExit = false;
    Engine engine(o);
    engine.Step();  // the first frame takes a nominal step
    EXPECT_GT(Time::deltaTime(), 0.0f);
    EXPECT_LE(Time::deltaTime(), 0.25f);
    struct Case {
        double advance;
        float dt;
    };
    // A jump of 3 s is cut to the 0.25 s maximum, and a clock that stands still gives a step of
    // exactly zero.
    for (const Case& c : {Case{0.016, 0.016f}, Case{0.05, 0.05f}, Case{3.0, 0.25f}, Case{0.0, 0.0f}}) {
        now += c.advance;
        engine.Step();
        EXPECT_NEAR(Time::deltaTime(), c.dt, 1e-6f) << c.advance;
    }
    now += 0.5;
    // The advances add up to 0.016 + 0.05 + 3 + 0 + 0.5 = 3.566. No step follows the last one, so
    // the value is read from the clock and not from frame state.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.566f, 1e-4f);  // real time is never capped
}

TEST(EngineLifetimeTest, OnlyOneEngineAtATimeAndTeardownEmptiesEveryHandle) {
    EngineOptions o;
    o.fixedDt = 0.1f;
    o.savePrefsOnExit = false;
    // This test has no fixture, so it clears the journal itself; an "OnDestroy n" left by an
    // earlier test would spoil the count.
    JournalLines().clear();
    Ref<GameObject> kept;
    {
        Engine engine(o);
        EXPECT_EQ(Engine::Current(), &engine);
        // The refused second engine must leave the first one working, which the rest of this block
        // relies on.
        EXPECT_THROW(Engine{o}, std::logic_error);
        GameObject* go = GameObject::Create("kept");
        go->AddComponent<Noter>("n");
        // Protects the object from scene changes only; the end of the engine still destroys it.
        DontDestroyOnLoad(go);
        kept = go;
        engine.Step();
    }
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_FALSE(kept);
    EXPECT_EQ(CountOf("OnDestroy n"), 1);
    Engine again(o);  // a fresh one starts empty
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
}

class AppEvents : public Component {
public:
    void OnApplicationPause(bool p) override { Note(p ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Note("quit"); }
};

TEST_F(EngineTest, PauseQuitAndShutdownReachEveryComponent) {
    GameObject::Create("a")->AddComponent<AppEvents>();
    engine.SetPaused(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    // The repeated SetPaused(true) adds no note, because only a change of state is reported.
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"paused", "resumed"}));
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
    engine.RunFrames(5);  // a quit request ends a run
    // The quit request came before the run, so not even one of the five frames is played.
    EXPECT_EQ(Time::frameCount(), 0);
    engine.Shutdown();
    engine.Shutdown();
    // The second Shutdown does nothing, so components hear of the quit once.
    EXPECT_EQ(CountOf("quit"), 1);
}

TEST_F(EngineTest, HeadlessCaptureReportsFailureAndHooksCanBeRemoved) {
    LogCapture log;
    // ok starts as true so that a false afterwards can only come from the callback.
    bool called = false, ok = true;
    engine.CaptureScreenshot("x.png", [&](bool r) {
        called = true;
        ok = r;
    });
    int hookCalls = 0;
    const int id = engine.AddFrameHook(FramePhase::Update, [&] { ++hookCalls; });
    engine.Step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    engine.RemoveFrameHook(id);
    engine.Step();
    EXPECT_EQ(hookCalls, 1);

    RecordingRenderer renderer;
    engine.SetRenderer(&renderer);
    CapturedImage got;
    engine.ReadPixelsAfterRender([&](bool r, const CapturedImage& img) {
        // Copies the image, so it can be examined after the callback has returned.
        if (r) got = img;
    });
    engine.Step();
    EXPECT_EQ(got.width, 2);
    EXPECT_EQ(renderer.frames, 1);
    engine.SetRenderer(nullptr);
}

}  // namespace

namespace {

TEST(EngineExitTest, NormalExitWritesChangedPreferencesAndApplicationQuitReachesTheEngine) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/qent-engine-exit-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    Application::SetDataDirOverride(dir);
    {
        // The block ends the engine's life before the file is read, since preferences are written
        // when the engine goes away.
        EngineOptions o;
        o.fixedDt = 0.1f;
        Engine engine(o);
        PlayerPrefs::SetInt("Coins", 7);  // not saved by hand
        Application::Quit();
        EXPECT_TRUE(engine.quitRequested());
    }
    std::ifstream in(dir + "/prefs.tsv");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Coins\ti\t7"), std::string::npos) << text.str();
    // Preferences and the directory override are static, so they are reset to keep this test's
    // values out of later ones.
    PlayerPrefs::ResetForTests();
    Application::ResetForTests();
    std::filesystem::remove_all(dir);
}

}  // namespace

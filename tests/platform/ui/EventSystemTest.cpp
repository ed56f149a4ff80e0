/*
 * Checks which graphic a screen point hits and how presses and releases turn into button clicks.
 * The hit tests ask the event system directly about points over overlapping boxes, while the click
 * tests send pointer frames and count the listeners' calls. Both depend on drawing order: canvases
 * are compared by sorting order, and within a canvas a later sibling lies on top. Fixture members
 * are built in their declared order from the base fixture's helpers, so the canvas already exists
 * when the first box is made.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace Qent;
using QentTest::UITest;

namespace {

// Two overlapping boxes: `back` made first, `front` made second (so drawn on top), overlapping in the middle.
class HitTest : public UITest {
public:
    // At 200 units wide, back covers x from -150 to 50 and front from -50 to 150. They share -50
    // to 50, and the points at -120 and 120 lie on one box each.
    Image* back = Box("back", Vector2(-50, 0), Vector2(200, 200));
    Image* front = Box("front", Vector2(50, 0), Vector2(200, 200));
    Vector2 overlap = Screen(Vector2(0, 0));
    Vector2 backOnly = Screen(Vector2(-120, 0));
    Vector2 frontOnly = Screen(Vector2(120, 0));
    Vector2 nowhere = Screen(Vector2(400, 400));
};

TEST_F(HitTest, TopmostRaycastTargetWinsAndTheOthersAreSkipped) {
    struct Case {
        const char* name;
        std::function<void(HitTest&)> setup;
        const char* atOverlap;  // name of the hit object, or "" for none
        const char* atBackOnly;
    };
    const Case cases[] = {
        {"plain", [](HitTest&) {}, "front", "back"},
        {"front inactive", [](HitTest& t) { t.front->gameObject()->SetActive(false); }, "back", "back"},
        {"front disabled", [](HitTest& t) { t.front->SetEnabled(false); }, "back", "back"},
        {"front not a target", [](HitTest& t) { t.front->raycastTarget = false; }, "back", "back"},
        {"front lets the pointer through",
         [](HitTest& t) { t.front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "back", "back"},
        {"back moved to the top", [](HitTest& t) { t.back->transform()->SetAsLastSibling(); }, "back",
         "back"},
        {"parent inactive",
         [](HitTest& t) {
             // Keeps its place on the screen while moving under front, so the only reason for
             // missing it is the inactive parent.
             t.back->transform()->SetParent(t.front->transform(), true);
             t.front->gameObject()->SetActive(false);
         },
         "", ""},
        {"canvas disabled", [](HitTest& t) { t.canvas->SetEnabled(false); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitTest* self = this;
        // Each case starts from the same two boxes.
        self->back->gameObject()->SetActive(true);
        c.setup(*self);
        Graphic* hit = EventSystem::RaycastTop(overlap);
        EXPECT_EQ(hit ? hit->gameObject()->name : std::string(), c.atOverlap);
        Graphic* hit2 = EventSystem::RaycastTop(backOnly);
        EXPECT_EQ(hit2 ? hit2->gameObject()->name : std::string(), c.atBackOnly);
        EXPECT_EQ(EventSystem::RaycastTop(nowhere), nullptr);
        // Put things back for the next case.
        canvas->SetEnabled(true);
        front->gameObject()->SetActive(true);
        front->SetEnabled(true);
        front->raycastTarget = true;
        if (auto* g = front->gameObject()->GetComponent<CanvasGroup>()) Destroy(g);
        // Destroy is deferred, so a frame has to pass before the CanvasGroup is gone; otherwise it
        // would still let the pointer through in the next case.
        engine.Step();
        // The parent has to be restored before the sibling index, since the index counts within
        // the current parent. First sibling puts back beneath front again.
        if (back->transform()->parent() != Root()) back->transform()->SetParent(Root(), true);
        back->transform()->SetAsFirstSibling();
    }
}

TEST_F(HitTest, RaycastAllListsEveryTargetTopFirst) {
    auto hits = EventSystem::RaycastAll(overlap);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], front);
    EXPECT_EQ(hits[1], back);
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    // Both canvases are made after the fixture's own, so creation order alone would put Under
    // above front. With the overlay off, the answer has to be front.
    Canvas* overlay = MakeCanvas("Overlay", 5);
    Canvas* under = MakeCanvas("Under", -1);
    Box("over", Vector2(0, 0), Vector2(50, 50), overlay->transform());
    Box("under", Vector2(0, 0), Vector2(50, 50), under->transform());
    EXPECT_EQ(EventSystem::RaycastTop(overlap)->gameObject()->name, "over");
    overlay->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(overlap)->gameObject()->name, "front");
}

TEST_F(HitTest, PointerOverUiAsksForRaycastTargetsOnly) {
    EXPECT_TRUE(EventSystem::IsPointerOver(frontOnly));
    EXPECT_FALSE(EventSystem::IsPointerOver(nowhere));
    auto* label =
        GameObject::CreateUI("label", Root())->AddComponent<Text>();  // texts take no pointer by default
    RT(label->gameObject())->SetSizeDelta(Vector2(100, 100));
    RT(label->gameObject())->SetAnchoredPosition(Vector2(400, 400));
    EXPECT_FALSE(EventSystem::IsPointerOver(nowhere));
    // The same label in the same place now counts, so being a raycast target makes the difference,
    // not having something drawn there.
    label->raycastTarget = true;
    EXPECT_TRUE(EventSystem::IsPointerOver(nowhere));
}

TEST_F(HitTest, RotatedElementIsHitInsideItsTurnedQuadOnly) {
    Image* diamond = Box("diamond", Vector2(0, -400), Vector2(100, 100));
    diamond->transform()->SetLocalEulerAngles(Vector3(0, 0, 45));
    // Turned by 45 degrees, the 100 unit square reaches about 70.7 along the vertical, so 65 is
    // inside. The point 45, 45 was inside the unturned square but now lies outside, since 45 + 45
    // is more than 70.7.
    EXPECT_TRUE(diamond->ContainsScreenPoint(Screen(Vector2(0, -400 + 65))));    // along the diagonal
    EXPECT_FALSE(diamond->ContainsScreenPoint(Screen(Vector2(45, -400 + 45))));  // where the corner was
}

// Counts clicks of two overlapping buttons.
class ClickTest : public UITest {
public:
    // The buttons cover x from -250 to -50 and from 50 to 250, so they never overlap unless a test
    // moves one.
    Button* a = MakeButton("a", Vector2(-150, 0));
    Button* b = MakeButton("b", Vector2(150, 0));
    int clicksA = 0;
    int clicksB = 0;
    Vector2 onA = Screen(Vector2(-150, 0));
    Vector2 onB = Screen(Vector2(150, 0));
    Vector2 off = Screen(Vector2(0, 500));

    ClickTest() {
        a->onClick.Add([this] { ++clicksA; });
        b->onClick.Add([this] { ++clicksB; });
    }
    Button* MakeButton(const char* name, Vector2 pos) {
        Image* img = Box(name, pos, Vector2(200, 100));
        return img->gameObject()->AddComponent<Button>();
    }
};

TEST_F(ClickTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vector2>> steps;  // 'p' press, 'd' drag, 'r' release
        int expectA, expectB;
    };
    ClickTest& t = *this;
    // The button under the press is the one that counts: leaving it and coming back before the
    // release still clicks, while a release over another button or without a press on it does
    // nothing.
    const Case cases[] = {
        {"tap on a", {{'p', t.onA}, {'r', t.onA}}, 1, 0},
        {"press a, release b", {{'p', t.onA}, {'d', t.onB}, {'r', t.onB}}, 0, 0},
        {"press a, leave and come back", {{'p', t.onA}, {'d', t.off}, {'d', t.onA}, {'r', t.onA}}, 1, 0},
        {"press off, release a", {{'p', t.off}, {'d', t.onA}, {'r', t.onA}}, 0, 0},
        {"release without press", {{'r', t.onA}}, 0, 0},
    };
    for (const Case& c : cases) {
        // The buttons are shared by the cases, so the counts start from zero in each.
        clicksA = clicksB = 0;
        for (auto [kind, at] : c.steps) {
            if (kind == 'p') Press(at);
            if (kind == 'd') Drag(at);
            if (kind == 'r') Release(at);
        }
        EXPECT_EQ(clicksA, c.expectA) << c.name;
        EXPECT_EQ(clicksB, c.expectB) << c.name;
    }
}

TEST_F(ClickTest, PressAndReleaseInOneFrameIsAClick) {
    PointerFrame f;
    f.position = onB;
    // Both flags in one frame must be handled as press first, then release; the other order would
    // lose the click.
    f.down = f.up = true;
    EventSystem::Process(f);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ClickTest, ClickOnAChildGraphicReachesTheButtonAbove) {
    // The icon takes the hit because it lies on top, but it has no button of its own, so the click
    // goes up to its parent.
    Box("icon", Vector2::zero, Vector2(20, 20), a->transform());
    Tap(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ClickTest, DisabledButtonIgnoresClicksAndStillCoversWhatIsBehind) {
    // b is moved over a; a disabled b swallows the click without passing it on.
    RT(b->gameObject())->SetAnchoredPosition(Vector2(-150, 0));
    struct Case {
        const char* name;
        std::function<void()> disable;
        std::function<void()> enable;
    };
    const Case cases[] = {
        {"interactable off", [&] { b->interactable = false; }, [&] { b->interactable = true; }},
        {"group not interactable",
         [&] { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         [&] { b->gameObject()->GetComponent<CanvasGroup>()->interactable = true; }},
    };
    for (const Case& c : cases) {
        clicksA = clicksB = 0;
        c.disable();
        Tap(onA);
        EXPECT_EQ(clicksB, 0) << c.name;
        EXPECT_EQ(clicksA, 0) << c.name;
        // Enabling again proves that the earlier silence came from the disabled state and not from
        // a missed tap. It also leaves b usable for the next case.
        c.enable();
        Tap(onA);
        EXPECT_EQ(clicksB, 1) << c.name;
        EXPECT_EQ(clicksA, 0) << c.name;
    }
}

TEST_F(ClickTest, ButtonTintsItsTargetGraphicWhilePressedAndWhenDisabled) {
    // MakeButton never sets a target graphic, so the button must have found one by itself.
    Graphic* g = a->targetGraphic.Get();
    ASSERT_NE(g, nullptr);
    Press(onA);
    EXPECT_EQ(g->tint, a->colors.pressedColor);
    // The state colour goes into tint, and the graphic's own colour stays as it was.
    EXPECT_EQ(g->color, Color::white);
    Release(onA);
    EXPECT_EQ(g->tint, a->colors.normalColor);
    a->interactable = false;
    // Reports a pointer that is neither over nor pressing, so that the button works out its tint
    // again after the change.
    a->SetPointerState(false, false);
    EXPECT_EQ(g->tint, a->colors.disabledColor);
    // The drawn colour includes the tint, so the disabled state shows as partly transparent.
    EXPECT_LT(g->DrawColor().a, 1.0f);
}

TEST_F(ClickTest, ListenerThatDestroysItsButtonDoesNotBreakTheFrame) {
    // Added after the counting listener of the fixture. The button's object is destroyed while its
    // click is still being handled.
    a->onClick.Add([this] { Destroy(a->gameObject()); });
    Tap(onA);
    EXPECT_EQ(clicksA, 1);
    engine.Step();
    // After the step the object is gone, so a tap in the same place must not reach its listeners.
    Tap(onA);
    EXPECT_EQ(clicksA, 1);
}

}  // namespace

// The AR view's screens in the real main scene, at the portrait frames the window gives at 540x960,
// 1000x700 and 400x400: no text or button that shows stands on another, and none stands on what the
// player reads on the board (the ball count, the fill percentage, the pour markers). A panel either
// hides the AR controls under it or covers them whole with an opaque card.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ARSceneFixture.h"
#include "ar/MenuAnimator.h"
#include "gameplay/PlayerGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "shell/I18N.h"

using namespace Qent;

namespace QentGame::Testing {
namespace {

struct Shape {
    const char* name;   // the window
    int width, height;  // the portrait frame the game gets in it
};

const Shape kShapes[] = {{"540x960", 540, 960}, {"1000x700", 394, 700}, {"400x400", 225, 400}};

// Something the player reads or presses, as a rectangle in screen pixels.
struct Shown {
    std::string name;
    Rect rect;
    Transform* owner = nullptr;  // the interface object (null for the board's parts)
    int drawn = -1;              // its last draw item: what comes later is drawn over it
};

Rect Bounding(const Vector2* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0.5f && h > 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

std::string PathOf(const Transform* t) {
    std::string path;
    for (; t != nullptr && t->parent() != nullptr; t = t->parent()) path = "/" + t->gameObject()->name + path;
    return path.empty() ? std::string() : path.substr(1);
}

class ARLayoutTest : public ARSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ARSceneTest::SetUp();
        Screen::SetResolution(GetParam().width, GetParam().height);
        Frames(2);  // the canvases lay themselves out for the new shape
    }
    void TearDown() override {
        ARSceneTest::TearDown();
        Screen::ResetForTests();
    }

    // The texts and buttons drawn now and not covered by an opaque card drawn after them, and the
    // board's readable parts on screen.
    std::vector<Shown> Visible() const {
        const std::vector<UIDrawItem> items = UIDrawList::Collect();
        std::vector<Shown> out;
        for (size_t i = 0; i < items.size(); ++i) {
            const Graphic* g = items[i].graphic.Get();
            const auto* text = dynamic_cast<const Text*>(g);
            const bool shows = text ? text->text.find_first_not_of(" \n") != std::string::npos
                                    : IsMarker(g->gameObject()->name);
            if (!shows || items[i].color.a < 0.05f) continue;
            out.push_back(
                {PathOf(g->transform()), Bounding(items[i].corners, 4), g->transform(), static_cast<int>(i)});
        }
        for (Selectable* b : FindObjectsOfType<Selectable>()) {
            if (!b->isActiveAndEnabled()) continue;
            Shown s{PathOf(b->transform()), {}, b->transform(), -1};
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].color.a < 0.05f || !items[i].graphic->transform()->IsChildOf(b->transform()))
                    continue;
                s.drawn = static_cast<int>(i);
            }
            auto* rect = dynamic_cast<RectTransform*>(b->transform());
            Canvas* nearest = b->GetComponentInParent<Canvas>();
            Canvas* canvas = nearest ? nearest->rootCanvas() : nullptr;
            if (s.drawn < 0 || !rect || !canvas) continue;
            Vector3 w[4];
            rect->GetWorldCorners(w);
            Vector2 p[4];
            for (int k = 0; k < 4; ++k) p[k] = canvas->WorldToScreen(w[k]);
            s.rect = Bounding(p, 4);
            out.push_back(s);
        }
        AddBoardParts(out);
        std::erase_if(out, [&](const Shown& s) { return Covered(s, items); });
        return out;
    }

    // Pictures that say something: the coin counter's coin, the status light, the placed mark.
    static bool IsMarker(const std::string& name) {
        return name == "CoinIcon" || name == "Status" || name == "PlacedIndicator";
    }

    // The ball count, the fill percentage and each pour marker, where the camera shows them.
    void AddBoardParts(std::vector<Shown>& out) const {
        Camera* cam = ar->arCamera.Get();
        if (!ar->inAR || !ar->board->gameObject()->activeInHierarchy() || cam == nullptr) return;
        const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        for (Transform* part : ar->board->GetComponentsInChildren<Transform>()) {
            const std::string& name = part->gameObject()->name;
            if (name != "BallCount" && name != "FillPercent" && name != "PourIndicator") continue;
            std::vector<Vector2> points;
            for (Renderer* r : part->GetComponentsInChildren<Renderer>()) {
                if (!r->enabled()) continue;
                const Bounds b = r->bounds();
                for (int i = 0; i < 8; ++i) {
                    const Vector3 c{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                    i & 4 ? b.max().z : b.min().z};
                    const Vector3 s = cam->WorldToScreenPoint(c);
                    if (s.z > 0) points.emplace_back(s.x, s.y);
                }
            }
            if (points.empty()) continue;
            const Rect r = Bounding(points.data(), static_cast<int>(points.size()));
            // Cut by the screen's edge (a board grown past the screen) it cannot be read whatever the
            // layout does.
            if (Inside(r, screen)) out.push_back({"board " + name, r, nullptr, -1});
        }
    }

    // Under an opaque plain card drawn after it that holds it whole.
    static bool Covered(const Shown& s, const std::vector<UIDrawItem>& items) {
        for (size_t j = static_cast<size_t>(s.drawn + 1); j < items.size(); ++j) {
            const auto* image = dynamic_cast<const Image*>(items[j].graphic.Get());
            if (!image || image->sprite || image->type != ImageType::Simple || items[j].color.a < 0.9f)
                continue;
            if (s.owner && items[j].graphic->transform()->IsChildOf(s.owner)) continue;
            if (Inside(s.rect, Bounding(items[j].corners, 4))) return true;
        }
        return false;
    }

    // The AR view's own: its controls, help and hints, its options menu, and the board it places.
    static bool OfTheARView(const Shown& s) {
        if (s.owner == nullptr) return true;
        const Canvas* canvas = s.owner->GetComponentInParent<Canvas>();
        const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        const std::string name = root ? root->gameObject()->name : std::string();
        return name == "ARCanvas" || name == "AROptionsCanvas";
    }

    // Every pair that overlaps where the AR view takes part (the flow's panels among themselves are the
    // flow's own layout, the same in the normal view), but a button and what it holds (its caption,
    // icon, count). A shade that takes taps over the whole screen is a backdrop, not a control.
    std::string Overlaps() const {
        std::vector<Shown> shown = Visible();
        const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        std::erase_if(shown, [&](const Shown& s) { return Inside(screen, s.rect); });
        std::ostringstream out;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Shown &a = shown[i], &b = shown[j];
                if (!a.owner && !b.owner) continue;  // the board's parts among themselves
                if (!OfTheARView(a) && !OfTheARView(b)) continue;
                if (a.owner && b.owner && (a.owner->IsChildOf(b.owner) || b.owner->IsChildOf(a.owner)))
                    continue;
                if (Overlap(a.rect, b.rect)) out << "\n  " << a.name << "  over  " << b.name;
            }
        return out.str();
    }

    void ExpectClear(const char* state) {
        const std::string found = Overlaps();
        EXPECT_TRUE(found.empty()) << state << " at " << GetParam().name << ":" << found;
    }

    void PlaceOnDeskAndDismissTheCard() {
        EnterByButton();
        TapDesk();
        Frames(30);
        ExpectClear("the mission card over the placed board");
        WaitForBall();
        Frames(5);
    }
};

TEST_P(ARLayoutTest, SearchingOnTheDeskAndOnThePicture) {
    EnterByButton();
    LookAtDesk();
    Frames(120);  // the help panel has faded in
    ExpectClear("searching the desk");
    ASSERT_TRUE(TapObject("Mode"));
    LookAtWholePicture();
    Frames(5);
    ExpectClear("searching the picture");
    OpenMenuByDoubleTap();
    ExpectClear("the AR options menu over the search");
}

TEST_P(ARLayoutTest, ARoundOnTheDeskWithTheSliderAndTheFlowsPanels) {
    PlaceOnDeskAndDismissTheCard();
    ExpectClear("the first ball, with its help");
    PlayerGameManager* slider = play->gameManager.Get();
    ASSERT_TRUE(TapObject("ScaleButton"));
    ExpectClear("the board-size slider open");
    slider->slider->SetNormalizedValue(1.0f);
    Frames(2);
    ExpectClear("the slider at its largest");
    slider->slider->SetNormalizedValue(0.0f);
    Frames(2);
    ExpectClear("the slider at its smallest");
    slider->slider->SetNormalizedValue((1.0f - 0.2f) / (3.0f - 0.2f));
    ASSERT_TRUE(TapObject("ScaleButton"));
    Frames(2);
    flow->ChangeState(kStateOptions);
    Frames(30);
    ExpectClear("the options over the round");
    flow->ChangeState(kStateLanguages);
    Frames(30);
    ExpectClear("the language list over the round");
    flow->ClosePopup();
    Frames(30);
    play->hintPanel->SetActive(true);
    Frames(5);
    ExpectClear("the hint dialog");
    play->hintPanel->SetActive(false);
}

// The window's own starting view (the keyboard's orbit around the picture), placed with a click in
// the middle, as the player at the desktop first meets it.
TEST_P(ARLayoutTest, ARoundPlacedFromTheWindowsStartingView) {
    ARSimulation::world().poseFromInput = true;
    EnterByButton();
    flow->startEnabled = 1;
    TapAt(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f));
    ASSERT_TRUE(RunUntil([&] { return flow->startEnabled == 0; }, 30)) << "no round started";
    WaitForBall();
    ExpectClear("the first ball in the window's view");
    ASSERT_TRUE(TapObject("ScaleButton"));
    play->gameManager->slider->SetNormalizedValue(1.0f);
    Frames(2);
    ExpectClear("the slider at its largest in the window's view");
}

TEST_P(ARLayoutTest, TheEndOfARoundAndTheMenuOverIt) {
    PlaceOnDeskAndDismissTheCard();
    flow->ChangeState(kStateContinueOffer);
    Frames(30);
    ExpectClear("the continue offer");
    flow->playPhase = kRoundOver;
    flow->ChangeState(kStateResult);
    Frames(60);
    ExpectClear("the result");
    OpenMenuByDoubleTap();
    ExpectClear("the AR options menu over the result");
    FindObjectOfType<MenuAnimator>(true)->Hide();
    Frames(30);
    flow->ChangeState(kStateReady);
    Frames(30);
    ExpectClear("the ready panel in the AR view");
    for (const char* lang : {"ZH", "RU", "GR"}) {
        I18N::Instance()->SetLanguage(ParseGameLanguage(lang).value());
        flow->ChangeState(kStateResult);
        Frames(30);
        OpenMenuByDoubleTap();
        ExpectClear((std::string("the AR options menu over the result in ") + lang).c_str());
        FindObjectOfType<MenuAnimator>(true)->Hide();
        Frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ARLayoutTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), 'x', '_');
    return "w" + n;
});

}  // namespace
}  // namespace QentGame::Testing

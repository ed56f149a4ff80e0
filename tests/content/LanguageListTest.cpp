// The language list of the options as a player meets it: whatever language was saved, it opens with
// that language in view and nothing of it outside its panel; dragged to either end it stops with its
// first or last row at the panel's edge; rows scrolled out of view take no taps, and a drag across the
// rows never switches the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MainSceneFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIDrawList.h"
#include "shell/BriskPanelMaker.h"
#include "shell/GameLanguage.h"
#include "shell/I18N.h"

namespace QentGame::Testing {
namespace {

using Qent::Rect;
using Qent::Vector2;

class LanguageList : public MainSceneTest {
protected:
    void Open(const char* savedLanguage) {
        Qent::PlayerPrefs::SetString(PrefKeys::kGameLanguage, savedLanguage);
        Qent::PlayerPrefs::Save();
        EnterMainScene();
        ASSERT_TRUE(Click("ReadyOptionsButton"));
        Frames(Seconds(0.6f));
        ASSERT_TRUE(Click("LanguageButton"));
        Frames(Seconds(0.6f));
        list = flow->languagePanel.Get();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(flow->PanelShown(6));
    }

    static Rect OnScreen(Qent::GameObject* go) {
        auto* rect = static_cast<Qent::RectTransform*>(go->transform());
        Qent::Canvas* canvas = go->GetComponentInParent<Qent::Canvas>();
        Qent::Vector3 c[4];
        rect->GetWorldCorners(c);
        const Vector2 a = canvas->WorldToScreen(c[0]), b = canvas->WorldToScreen(c[2]);
        return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
    }

    Rect Viewport() const { return OnScreen(list->viewport.Get()); }

    // The row of a language, when it is alive.
    Qent::GameObject* Row(int language) const {
        for (BtnManager* b : flow->panels[6]->GetComponentsInChildren<BtnManager>()) {
            if (b->actionId == MainAction::kFirstLanguage + language && !Qent::IsDestroyed(b->gameObject()))
                return b->gameObject();
        }
        return nullptr;
    }

    // Everything the list draws, as the screen shows it (cut by its masks).
    std::vector<std::string> DrawnOutsideTheViewport() const {
        std::vector<std::string> out;
        const Rect view = Viewport();
        const Qent::Transform* content = list->content->transform();
        for (const Qent::UIDrawItem& item : Qent::UIDrawList::Collect()) {
            const Qent::Graphic* g = item.graphic.Get();
            if (!g || g->transform() == content || !g->transform()->IsChildOf(content)) continue;
            Rect drawn =
                Rect::MinMaxRect(item.corners[0].x, item.corners[0].y, item.corners[2].x, item.corners[2].y);
            if (item.clipped) drawn = Qent::RectMask::Intersect(drawn, item.clip);
            if (drawn.width <= 0 || drawn.height <= 0) continue;
            if (drawn.yMax() > view.yMax() + 1 || drawn.yMin() < view.yMin() - 1)
                out.push_back(g->gameObject()->name + " of row " +
                              g->transform()->parent()->gameObject()->name);
        }
        return out;
    }

    // The real pointer dragged from `from` by `dy` pixels over `frames` frames, then let go.
    void Drag(Vector2 from, float dy, int frames) {
        Qent::InputFeed::PointerDown(from.x, from.y);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Qent::InputFeed::PointerMove(from.x,
                                         from.y + dy * static_cast<float>(i) / static_cast<float>(frames));
            Frames(1);
        }
        Qent::InputFeed::PointerUp(from.x, from.y + dy);
        Frames(2);
    }

    // Drags until the list stops moving (it glides a little after each drag).
    void DragToTheEnd(float dy) {
        const Rect view = Viewport();
        const Vector2 middle(view.center().x, view.center().y - dy * 0.5f);
        for (int i = 0; i < 12; ++i) {
            Drag(middle, dy, 8);
            Frames(Seconds(1.5f));
        }
    }

    BriskPanelMaker* list = nullptr;
};

TEST_F(LanguageList, OpensWithTheSavedLanguageInViewAndNothingOutsideThePanel) {
    for (const char* code : {"EN", "JP", "RU", "ZH_TW"}) {
        SCOPED_TRACE(code);
        Open(code);
        if (HasFatalFailure()) return;
        const int index = GameLanguageIndex(*ParseGameLanguage(code));
        Qent::GameObject* chosen = Row(index);
        ASSERT_NE(chosen, nullptr) << "the saved language has no row";
        const Rect row = OnScreen(chosen), view = Viewport();
        EXPECT_GE(row.yMin(), view.yMin() - 1) << "the saved language is below the panel";
        EXPECT_LE(row.yMax(), view.yMax() + 1) << "the saved language is above the panel";
        EXPECT_EQ(DrawnOutsideTheViewport(), std::vector<std::string>{});
        // Over the card's title, where rows scrolled out of view may lie: the tap does nothing.
        const GameLanguage before = I18N::Instance()->currentLanguage();
        Vector2 title;
        ASSERT_TRUE(CentreOf(flow->panels[6]->transform()->Find("Card")->Find("Title")->gameObject(), title));
        TapAt(title);
        EXPECT_EQ(I18N::Instance()->currentLanguage(), before);
        EXPECT_TRUE(flow->PanelShown(6)) << "a tap beside the rows closed the list";
        Restart();
    }
}

TEST_F(LanguageList, DraggedToEitherEndItsFirstOrLastRowStandsAtThePanelsEdge) {
    Open("RU");
    const int last = static_cast<int>(I18N::Instance()->languages.size()) - 1;
    const float unit = static_cast<float>(Qent::Screen::width()) / 1024.0f;  // pixels per canvas unit
    // Upwards to the end: the last language shows, with little of the panel left empty below it.
    DragToTheEnd(300.0f);
    Qent::GameObject* lastRow = Row(last);
    ASSERT_NE(lastRow, nullptr);
    Rect view = Viewport();
    const float below = OnScreen(lastRow).yMin() - view.yMin();
    EXPECT_GE(below, -1.0f) << "the last row is cut off";
    EXPECT_LE(below, 220.0f * unit) << "the list leaves " << below / view.height * 100
                                    << "% of the panel empty";
    EXPECT_EQ(DrawnOutsideTheViewport(), std::vector<std::string>{});
    // Down to the start: English heads the list again.
    DragToTheEnd(-300.0f);
    Qent::GameObject* first = Row(0);
    ASSERT_NE(first, nullptr);
    view = Viewport();
    const float above = view.yMax() - OnScreen(first).yMax();
    EXPECT_GE(above, -1.0f) << "the first row is cut off";
    EXPECT_LE(above, 110.0f * unit);
    EXPECT_EQ(DrawnOutsideTheViewport(), std::vector<std::string>{});
}

TEST_F(LanguageList, ADragAcrossTheRowsNeverSwitchesTheLanguage) {
    Open("EN");
    const Rect view = Viewport();
    // Short and long drags, up and down, starting on a row of another language.
    for (float dy : {20.0f, 60.0f, 150.0f, -20.0f, -60.0f, -150.0f}) {
        SCOPED_TRACE(dy);
        Qent::GameObject* start = Row(5);
        ASSERT_NE(start, nullptr);
        const Rect on = OnScreen(start);
        ASSERT_TRUE(view.Contains(on.center()));
        Drag(on.center(), dy, 6);
        Frames(Seconds(1.5f));
        EXPECT_EQ(I18N::Instance()->currentLanguage(), GameLanguage::EN);
        ASSERT_TRUE(flow->PanelShown(6)) << "the drag closed the list";
        list->ScrollBy(-10000.0f);
        Frames(3);
    }
    // A tap is still a tap.
    Qent::GameObject* german = Row(GameLanguageIndex(GameLanguage::DE));
    ASSERT_NE(german, nullptr);
    Vector2 at;
    ASSERT_TRUE(CentreOf(german, at));
    TapAt(at);
    EXPECT_EQ(I18N::Instance()->currentLanguage(), GameLanguage::DE);
}

}  // namespace
}  // namespace QentGame::Testing

// The horizontal scrolling panel: pages and their range, the window of live pages, the snap to the
// nearest page when a glide ends (halves to the even page), glides stopped at either end, and drags
// too small to leave a glide.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/BriskPanelMakerX.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {
namespace {

using Qent::GameObject;
using Qent::RectTransform;

class HorizontalPanel : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Qent::Canvas>();
        GameObject* viewport = GameObject::CreateUI("Viewport", canvas->transform());
        content = GameObject::CreateUI("Content", viewport->transform());
        panel = viewport->AddComponent<BriskPanelMakerX>();
        panel->viewport = Qent::Ref<GameObject>(viewport);
        panel->content = Qent::Ref<GameObject>(content);
        panel->onCellCreated = [this](int cell, const BriskPanelMakerX::CellObjects&) {
            fills.push_back(cell);
        };
        panel->onPageChanged = [this](int page, int count) { reports.emplace_back(page, count); };
    }

    // Sticks -1 to 56 one a page, as the stick scene lays them out.
    void BuildSticks(int start) {
        panel->firstIndex = -1;
        panel->itemsPerRow = 1;
        panel->lastIndex = 56;
        panel->startIndex = start;
        panel->Build();
    }

    std::set<std::string> LiveCells() const {
        std::set<std::string> names;
        for (const auto& cell : panel->cells) {
            if (cell && !Qent::IsDestroyed(cell.Get())) names.insert(cell->name);
        }
        return names;
    }

    float ContentX() const { return static_cast<RectTransform*>(content->transform())->anchoredPosition().x; }

    BriskPanelMakerX* panel = nullptr;
    GameObject* content = nullptr;
    std::vector<int> fills;
    std::vector<std::pair<int, int>> reports;
};

TEST_F(HorizontalPanel, PagesRunOverTheWholeListAndTheStartPageIsInView) {
    BuildSticks(3);  // stick 3 stands on page 4
    EXPECT_EQ(panel->rowCount, 58);
    EXPECT_FLOAT_EQ(panel->minPosition, 0.0f);
    EXPECT_FLOAT_EQ(panel->maxPosition, 57000.0f);
    EXPECT_EQ(panel->currentIndex, 4);
    EXPECT_FLOAT_EQ(panel->position, 4000.0f);
    EXPECT_FLOAT_EQ(ContentX(), 4000.0f);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"2", "3", "4", "5", "6"}));
    // Cells stand a page apart against the direction the content moves.
    GameObject* page4 = content->transform()->Find("4")->gameObject();
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(page4->transform())->anchoredPosition().x, -4000.0f);

    // Upward lists run the other way.
    panel->Clear();
    panel->direction = 1;
    BuildSticks(3);
    EXPECT_FLOAT_EQ(panel->maxPosition, 0.0f);
    EXPECT_FLOAT_EQ(panel->minPosition, -57000.0f);
    EXPECT_FLOAT_EQ(panel->position, -4000.0f);
}

TEST_F(HorizontalPanel, EveryNewPageIsFilledOnceOneFrameAfterItIsMade) {
    BuildSticks(-1);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(fills.empty());
    engine->Step();
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2}));
    panel->ScrollBy(3000.0f);  // page 3: pages 1 to 5 live, 0 goes
    engine->Step();
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"1", "2", "3", "4", "5"}));
    // Pages 1 and 2 stayed and are not filled again.
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(HorizontalPanel, SnapsToTheNearestPageAndReportsIt) {
    struct Case {
        float position;
        int page;
    };
    // 2.5 and 3.5 pages are halves: they go to the even page.
    for (const Case& c :
         {Case{2300.0f, 2}, Case{2700.0f, 3}, Case{2500.0f, 2}, Case{3500.0f, 4}, Case{0.0f, 0}}) {
        reports.clear();
        BuildSticks(-1);
        panel->ScrollBy(c.position);
        panel->Snap();
        EXPECT_EQ(panel->currentIndex, c.page) << c.position;
        EXPECT_FLOAT_EQ(panel->position, 1000.0f * static_cast<float>(c.page)) << c.position;
        EXPECT_FLOAT_EQ(ContentX(), panel->position);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], std::make_pair(c.page, 58));
        panel->Clear();
    }
    // Without snapping the panel stays where the glide left it but still reports.
    reports.clear();
    panel->snapToPage = false;
    BuildSticks(-1);
    panel->ScrollBy(2300.0f);
    panel->Snap();
    EXPECT_FLOAT_EQ(panel->position, 2300.0f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(HorizontalPanel, AGlideEndsInASnapAndAGlideAtAnEndStopsAndSnapsAtOnce) {
    BuildSticks(10);
    panel->inputEnabled = true;
    panel->ScrollBy(420.0f);  // released between pages 11 and 12, nearer 11
    panel->inertia = 0.05f;
    panel->inertiaSign = 1.0f;
    engine->Step();  // the glide's last step ends it
    EXPECT_LE(panel->inertia, 0.0f);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{11, 58}}));
    EXPECT_FLOAT_EQ(panel->position, 11000.0f);

    reports.clear();
    panel->ScrollBy(-11000.0f + 0.5f);  // half a unit from the first page
    panel->inertia = 1.0f;
    panel->inertiaSign = -1.0f;
    engine->Step();
    EXPECT_FLOAT_EQ(panel->inertia, 0.0f);
    EXPECT_FLOAT_EQ(panel->position, 0.0f);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 58}}));
}

TEST_F(HorizontalPanel, ADragTooSmallForAGlideMovesThePanelWithoutASnap) {
    BuildSticks(10);
    panel->inputEnabled = true;
    Qent::InputFeed::PointerDown(500, 500);
    engine->Step();
    Qent::InputFeed::PointerMove(500.4f, 500);  // an axis of 0.04
    engine->Step();
    EXPECT_NEAR(panel->position, 11000.0f + 0.04f * 50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(panel->inertia, 0.0f);
    Qent::InputFeed::PointerUp(500.4f, 500);
    for (int i = 0; i < 5; ++i) engine->Step();
    EXPECT_TRUE(reports.empty());

    // A clear drag leaves a glide that ends on a whole page.
    Qent::InputFeed::PointerDown(500, 500);
    engine->Step();
    Qent::InputFeed::PointerMove(480, 500);  // an axis of about -2
    engine->Step();
    EXPECT_FLOAT_EQ(panel->inertia, 1.0f);
    EXPECT_FLOAT_EQ(panel->inertiaSign, -1.0f);
    Qent::InputFeed::PointerUp(480, 500);
    for (int i = 0; i < 60 && reports.empty(); ++i) engine->Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(panel->position, 1000.0f * static_cast<float>(reports[0].first));
}

TEST_F(HorizontalPanel, AStartBeyondTheListShowsUntilTheNextScrollLimitsIt) {
    panel->itemsPerRow = 1;
    panel->lastIndex = 4;
    panel->startIndex = 9;
    panel->Build();
    EXPECT_FLOAT_EQ(panel->position, 9000.0f);
    EXPECT_TRUE(LiveCells().empty());
    panel->ScrollBy(0.0f);
    EXPECT_FLOAT_EQ(panel->position, 4000.0f);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"2", "3", "4"}));
}

}  // namespace
}  // namespace QentGame::Testing

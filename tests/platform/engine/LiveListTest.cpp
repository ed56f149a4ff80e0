// A pass over a live list may change the list: whatever a visited component does to the others (or to
// itself), the pass never visits a component that has left, and one that joins waits for the next pass.
#include "platform/engine/LiveList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Journal.h"

using namespace Qent;
using namespace QentTest;

namespace {

// Listed while enabled, like the animators.
class Member : public Component {
public:
    void OnEnable() override { listed_.Join(this); }
    void OnDisable() override { listed_.Leave(); }

private:
    LiveList<Member>::Place listed_;
};

using List = LiveList<Member>;

Member* Make(const char* name) { return GameObject::Create(name)->AddComponent<Member>(); }

// Names in the order one pass visits them; `visit` runs on each before it is noted.
std::vector<std::string> Pass(const std::function<void(Member&)>& visit = {}) {
    std::vector<std::string> names;
    List::Of().ForEach([&](Member& m) {
        names.push_back(m.gameObject()->name);
        if (visit) visit(m);
    });
    return names;
}

struct Scene {
    Member* a = Make("a");
    Member* b = Make("b");
    Member* c = Make("c");
};

TEST(LiveList, APassSeesWhatWasListedWhenItBeganLessWhatLeft) {
    struct Case {
        const char* what;
        std::function<void(Scene&, Member&)> onVisit;
        std::vector<std::string> during, after;
    };
    const Case cases[] = {
        {"nothing changes", [](Scene&, Member&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"a disables c",
         [](Scene& s, Member& m) {
             if (&m == s.a) s.c->SetEnabled(false);
         },
         {"a", "b"},
         {"a", "b"}},
        {"a destroys b at once",
         [](Scene& s, Member& m) {
             if (&m == s.a) DestroyImmediate(s.b);
         },
         {"a", "c"},
         {"a", "c"}},
        {"b leaves itself",
         [](Scene& s, Member& m) {
             if (&m == s.b) m.SetEnabled(false);
         },
         {"a", "b", "c"},
         {"a", "c"}},
        {"a makes d: it waits",
         [](Scene& s, Member& m) {
             if (&m == s.a) Make("d");
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"a turns b off and on: b joins again, last",
         [](Scene& s, Member& m) {
             if (&m != s.a) return;
             s.b->SetEnabled(false);
             s.b->SetEnabled(true);
         },
         {"a", "c"},
         {"a", "c", "b"}},
        {"a leaves and runs a pass of its own: the outer pass goes on where it was",
         [](Scene& s, Member& m) {
             if (&m != s.a) return;
             m.SetEnabled(false);
             Pass();
         },
         {"a", "b", "c"},
         {"b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EngineFixture fixture;
        Scene scene;
        EXPECT_EQ(Pass([&](Member& m) { k.onVisit(scene, m); }), k.during);
        EXPECT_EQ(Pass(), k.after);
    }
    // A torn-down engine leaves nothing listed.
    EXPECT_TRUE(Pass().empty());
}

// Listed for its whole life, like the cameras: it never leaves by itself.
class Lifelong : public Component {
    LiveList<Lifelong>::Place listed_{this};
};

TEST(LiveList, APlaceJoinsOnceAndLeavesWithItsOwner) {
    EngineFixture fixture;
    Scene scene;
    scene.b->OnEnable();
    EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "b", "c"}));
    auto* first = GameObject::Create("first")->AddComponent<Lifelong>();
    auto* second = GameObject::Create("second")->AddComponent<Lifelong>();
    DestroyImmediate(first);
    std::vector<Lifelong*> left;
    LiveList<Lifelong>::Of().ForEach([&](Lifelong& l) { left.push_back(&l); });
    EXPECT_EQ(left, std::vector<Lifelong*>{second});
}

}  // namespace

#pragma once
// The real intro on a fresh data folder, then one of the selection scenes; helpers run frames and
// read the buttons the lists made.
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "flow/BtnManager.h"
#include "shell/ShellFixture.h"

namespace QentGame::Testing {

class SelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterResources();
        RegisterScenes();
        Qent::SceneManager::LoadScene("IntroScene");
        Frames(2);
    }

    void Open(const char* scene) {
        Qent::SceneManager::LoadScene(scene);
        Frames(6);  // the switch, then the cells one a frame and their fills
        ASSERT_EQ(Qent::SceneManager::GetActiveSceneName(), scene);
    }

    static std::string TextOf(Qent::GameObject* go, const char* child) {
        Qent::Transform* t = go ? go->transform()->Find(child) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<Qent::Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    }

    static Qent::Vector3 ScaleOf(Qent::GameObject* go, const char* child) {
        Qent::Transform* t = go->transform()->Find(child);
        return t ? t->localScale() : Qent::Vector3(-1, -1, -1);
    }

    // Live buttons under the live cells of a list's content.
    static std::vector<Qent::GameObject*> ButtonsUnder(
        const std::vector<Qent::Ref<Qent::GameObject>>& cells) {
        std::vector<Qent::GameObject*> out;
        for (const auto& cell : cells) {
            if (!cell || Qent::IsDestroyed(cell.Get())) continue;
            Qent::Transform* t = cell->transform();
            for (int i = 0; i < t->childCount(); ++i) {
                Qent::GameObject* child = t->GetChild(i)->gameObject();
                if (!Qent::IsDestroyed(child) && child->GetComponent<BtnManager>()) out.push_back(child);
            }
        }
        return out;
    }

    static Qent::GameObject* ButtonLabelled(const std::vector<Qent::Ref<Qent::GameObject>>& cells,
                                            const std::string& label) {
        for (Qent::GameObject* b : ButtonsUnder(cells)) {
            if (TextOf(b, "Text") == label) return b;
        }
        return nullptr;
    }
};

}  // namespace QentGame::Testing

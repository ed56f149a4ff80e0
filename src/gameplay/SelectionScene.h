#pragma once
// What the stick and level selection scenes share: the one-live-copy rule of their controllers,
// the coin counter, the named children of their buttons and the not-enough-coins dialog.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Qent {
class Text;
}

namespace QentGame {

class SelectionScene {
public:
    // Adds to the saved balance (negative spends; 0 only refreshes) and shows it with four digits.
    static void AddCoins(int amount, const Qent::Ref<Qent::Text>& coinText);

    template <class T>
    static T* ChildComponent(Qent::GameObject* go, std::string_view child) {
        Qent::Transform* t = go ? go->transform()->Find(child) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Children hidden in a template have a scale of zero; showing one gives it its scale back.
    static void ShowChild(Qent::GameObject* go, std::string_view child, const Qent::Vector3& scale);

    // Shows the dialog at a page; page 0's "VideoBtn" works (and looks it) only when a video is ready.
    static void OpenDialog(const Qent::Ref<Qent::GameObject>& dialog,
                           const std::vector<Qent::Ref<Qent::GameObject>>& pages, int page);
};

}  // namespace QentGame

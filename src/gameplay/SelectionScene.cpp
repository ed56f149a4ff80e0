/*
 * Helpers shared by the selection scenes for coins, named children and the paged dialog. They keep
 * no state of their own: the balance is held by GlobalHelper and the scene objects are passed in.
 * Missing objects are skipped.
 */
#include "gameplay/SelectionScene.h"

#include "gameplay/PlayServices.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

using namespace Qent;

void SelectionScene::AddCoins(int amount, const Ref<Text>& coinText) {
    GlobalHelper::AddSavedCoins(amount);
    // The balance is read back after the change, so the text shows what was saved; 7 appears as
    // 0007.
    if (Text* text = coinText.Get()) text->text = Format("{0:D4}", GlobalHelper::GetCoins());
}

void SelectionScene::ShowChild(GameObject* go, std::string_view child, const Vector3& scale) {
    if (Transform* t = go ? go->transform()->Find(child) : nullptr) t->SetLocalScale(scale);
}

void SelectionScene::OpenDialog(const Ref<GameObject>& dialog, const std::vector<Ref<GameObject>>& pages,
                                int page) {
    GameObject* d = dialog.Get();
    if (!d) return;
    d->SetActive(true);
    d->transform()->SetLocalScale(Vector3::one);
    // Exactly the page with the given index is shown; an index outside the list hides them all.
    for (size_t i = 0; i < pages.size(); ++i) {
        GameObject* p = pages[i].Get();
        if (!p) continue;
        const bool shown = static_cast<int>(i) == page;
        p->SetActive(shown);
        if (shown) p->transform()->SetLocalScale(Vector3::one);
    }
    if (page != 0 || pages.empty() || !pages[0]) return;
    Transform* video = pages[0]->transform()->Find("VideoBtn");
    if (!video) return;
    // Readiness is read once per opening, so a video that becomes ready later needs the dialog to
    // be opened again.
    const bool ready = PlayServices::IsRewardedVideoReady();
    if (auto* button = video->gameObject()->GetComponent<Button>()) button->SetEnabled(ready);
    if (Image* image = ChildComponent<Image>(video->gameObject(), "Image")) {
        // A quarter of the opacity makes the disabled button look unavailable.
        image->color = Color(1, 1, 1, ready ? 1.0f : 0.25f);
    }
}

}  // namespace QentGame

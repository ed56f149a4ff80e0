/*
 * Carries a background object over scene loads and removes a later duplicate by name. Awake
 * compares the new object with the run's shared persistent list while an Instance is live, and
 * Keep adds it to that list. Update refills an empty Instance from a surviving component.
 */
#include "gameplay/BgStarManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "shell/GlobalHelper.h"

namespace QentGame {

namespace {

bool MatchesName(const Qent::Ref<Qent::GameObject>& kept, const std::string& name) {
    // An entry whose object is gone yields null and matches no name.
    const Qent::GameObject* go = kept.Get();
    return go && go->name == name;
}

}  // namespace

void BgStarManager::Awake() {
    if (Instance) {
        const auto& kept = GlobalHelper::run.persistentObjects;
        const std::string& name = gameObject()->name;
        // This object joins the list only in Keep, so it cannot match itself here.
        if (std::any_of(kept.begin(), kept.end(), [&](const auto& o) { return MatchesName(o, name); })) {
            Qent::DestroyImmediate(gameObject());
            return;
        }
        Keep();  // Instance stays the earlier one
        return;
    }
    Instance = Qent::Ref<BgStarManager>(this);
    Keep();
}

void BgStarManager::Keep() {
    Qent::DontDestroyOnLoad(gameObject());
    GlobalHelper::run.persistentObjects.emplace_back(gameObject());
}

void BgStarManager::Update() {
    if (!Instance) Instance = Qent::Ref<BgStarManager>(this);
}

void BgStarManager::ResetRunState() {
    Instance = Qent::Ref<BgStarManager>(nullptr);
}

}  // namespace QentGame

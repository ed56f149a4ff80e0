/*
 * Picks the share text by language and applies the sleep timeout from the one component that holds
 * Instance.
 */
#include "shell/BriskGlobalConfig.h"

#include "platform/core/Log.h"
#include "platform/engine/Screen.h"
#include "shell/I18N.h"
#include "shell/ClaimInstance.h"

namespace QentGame {

std::string BriskGlobalConfig::GetShareText() const {
    const I18N* i18n = I18N::Instance();
    // Without an I18N instance the language falls back to English. The first matching entry wins,
    // even if its text is empty.
    const GameLanguage current = i18n ? i18n->currentLanguage() : GameLanguage::EN;
    for (const auto& entry : shareTexts) {
        if (entry.language == current) return entry.txt;
    }
    return shareText;
}

void BriskGlobalConfig::Awake() {
    if (!ClaimInstance(Instance, this, InstanceLife::kWholeRun)) return;
    Qent::Log("BriskGlobalConfig awake");
}

void BriskGlobalConfig::Start() {
    // Ownership is checked again here, so a component that lost the claim in Awake leaves the
    // screen alone.
    if (Instance.Get() == this && sleepTimeout != 0) Qent::Screen::SetSleepTimeout(sleepTimeout);
}

void BriskGlobalConfig::Update() {
    ReclaimInstanceIfEmpty(Instance, this);
}

}  // namespace QentGame

/*
 * Loads the translation table and two fonts into the resource registry and sets up I18N components
 * from them. Each registration is skipped when its path already holds something, so the function
 * can run again. ConfigureI18N() only looks the resources up, so RegisterLocalisationAssets() has
 * to come first.
 */
#include "content/text/LocalisationContent.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Font.h"

namespace QentGame {

using namespace Qent;

namespace {

// Debian's fonts-dejavu-core and fonts-noto-cjk (scripts/deps.sh).
constexpr const char* kDejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// ConfigureI18N() makes one font entry per element, so a language added here gets the CJK face
// without further code.
constexpr GameLanguage kCjkLanguages[] = {GameLanguage::ZH, GameLanguage::JP, GameLanguage::KO,
                                          GameLanguage::ZH_TW};

std::string TableFile() {
    return std::string(QENT_ASSETS_DIR) + "/text/translations.tsv";
}

}  // namespace

void RegisterLocalisationAssets() {
    if (!Resources::Load<Font>(kDefaultFontPath)) {
        Resources::Add<Font>(kDefaultFontPath, Font::Create("DejaVuSans", kDejaVuFile));
    }
    if (!Resources::Load<Font>(kCjkFontPath)) {
        auto cjk = Font::Create("NotoSansCJK", kCjkFile);
        // Characters the CJK face lacks can then be drawn from DejaVu.
        cjk->fallbackPaths = {kDejaVuFile};
        Resources::Add<Font>(kCjkFontPath, cjk);
    }
    if (Resources::Load<TextAsset>(kTranslationTablePath)) return;
    std::ifstream in(TableFile(), std::ios::binary);
    if (!in) {
        // Nothing is registered on failure, so a later call tries the file again.
        LogError("Translation table " + TableFile() + " could not be read; texts show their keys");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    Resources::Add<TextAsset>(kTranslationTablePath, std::make_shared<TextAsset>("translations", text.str()));
}

void ConfigureI18N(I18N& i18n) {
    i18n._languageFile = Resources::Load<TextAsset>(kTranslationTablePath);
    i18n._useCustomFonts = true;
    // Cleared first, so a second call leaves four entries and not eight.
    i18n._langFonts.clear();
    const std::shared_ptr<Font> cjk = Resources::Load<Font>(kCjkFontPath);
    for (GameLanguage lang : kCjkLanguages) {
        I18NFonts entry;
        entry.lang = lang;
        entry.font = cjk;
        i18n._langFonts.push_back(entry);
    }
}

I18N* AddI18N(Transform* parent) {
    auto* i18n = GameObject::Create("I18N", parent)->AddComponent<I18N>();
    ConfigureI18N(*i18n);
    return i18n;
}

}  // namespace QentGame

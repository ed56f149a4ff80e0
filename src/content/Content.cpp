/*
 * Gathers the content modules' registration calls in one place, resources in one function and
 * scenes in the other, where each scene name is paired with its builder function.
 */
#include "content/Content.h"

#include "content/art/ButtonIcons.h"
#include "content/scenes/Scenery.h"
#include "content/sound/GameSounds.h"
#include "content/templates/PlayTemplates.h"
#include "content/text/LoadingScreen.h"
#include "content/text/LocalisationContent.h"
#include "platform/engine/SceneManager.h"

namespace QentGame {

void RegisterResources() {
    // Add each resource folder's registration here, one call per line.
    PlayTemplates::Register();
    RegisterGameSounds();
    RegisterLocalisationAssets();
    RegisterLoadingScreenAssets();
    ButtonIcons::Register();
    RegisterStickModels();
    RegisterStickerModels();
}

void RegisterScenes() {
    using Qent::SceneManager;
    SceneManager::Register("IntroScene", BuildIntroScene);
    // ARStart and AutoplayBot compare the active scene's name with this exact text, and the bot
    // loads it by name too, so rename it in all three; otherwise the bot takes the play scene for
    // the intro.
    SceneManager::Register("MainScene", BuildMainScene);
    SceneManager::Register("1-About", BuildAboutScene);
    SceneManager::Register("LevelScene", BuildLevelScene);
    SceneManager::Register("StickScene", BuildStickScene);
    SceneManager::Register("StoreScene", BuildStoreScene);
}

}  // namespace QentGame

#pragma once
// The loader as the intro scene places it: a canvas kept for the whole run with the loading panel
// (background, the translated "Loading" title, percentage, bar and a spinner), and the template of
// the snapshot curtain's image.
#include <string>

#include "shell/LoadSceneManager.h"

namespace QentGame {

inline constexpr const char* kLoadScreenImagePath = "Qent/Prefabs/LoadScreenImage";

// Registers the curtain image template under "Qent/Prefabs/LoadScreenImage".
void RegisterLoadingScreenAssets();

// Builds the loader canvas and its panel; the loader starts loading sceneToLoad when the scene starts.
LoadSceneManager* AddLoader(const std::string& sceneToLoad = "MainScene");

}  // namespace QentGame

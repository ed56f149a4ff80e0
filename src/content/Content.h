#pragma once
// The one place that knows which scenes and resources the game has. The program calls
// RegisterResources() and RegisterScenes() once, before the first scene loads.
namespace QentGame {

// Every resource path the game loads, with its procedural asset.
void RegisterResources();
// Every scene name with its builder.
void RegisterScenes();

// Scene builders (one file each under content/scenes/).
void BuildIntroScene();
// The board, the level play controller and the in-game flow (content/scenes/MainScene.cpp).
void BuildMainScene();
// "1-About": name, version and credits (content/scenes/AboutScene.cpp).
void BuildAboutScene();
// "LevelScene", "StickScene" and "StoreScene" (content/scenes/LevelScene.cpp, StickScene.cpp,
// StoreScene.cpp).
void BuildLevelScene();
void BuildStickScene();
void BuildStoreScene();
// The stick models the stick scene shows (content/scenes/StickScene.cpp).
void RegisterStickModels();

// Attaches the autoplay bot to the running game (content/Autoplay.cpp).
bool InstallAutoplay();

}  // namespace QentGame

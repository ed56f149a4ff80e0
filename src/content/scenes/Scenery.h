#pragma once
// The scenes' decoration: the star field behind every scene (one copy lives on across loads), the
// flyer that wanders over the home screen, the sea under the stick strip, and the sticker sheet of
// the store with its sticker models.
namespace Qent {
class GameObject;
}

namespace QentGame {

// "StarField", in every scene; the first one stays for the whole run, and is the one returned.
Qent::GameObject* AddStarField();
// The wandering flyer above the board of the main scene's home screen; returns its looks (the object
// to hide while the wanderer flies on).
Qent::GameObject* AddHomeWanderer();
// The sea below the stick strip of the stick scene.
void AddSea();
// The scrolling sticker sheet in the band between the store's buttons, drawn by its own camera.
void AddStickerSheet();
// The sticker models "Stick/Hamsto00" to "Stick/Hamsto95".
void RegisterStickerModels();

}  // namespace QentGame

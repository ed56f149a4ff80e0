#pragma once
// SDL key codes to the engine's key codes.
#include "platform/engine/Input.h"

namespace Qent {

class SDLKeyMap {
public:
    // KeyCode::None for keys the game has no name for. Takes an SDL_Keycode.
    static KeyCode FromSDL(int sdlKey);
};

}  // namespace Qent

#pragma once
// The play board of the main scene: the board root that the AR layer hangs on its anchor, the
// round's playRoot, the stick with its tip, the pour indicators and effects, the board counters,
// and the board settings of the level play controller.
#include "platform/core/Math.h"
#include "platform/engine/Transform.h"

namespace QentGame {

class PlayerController;

// Board-local numbers, chosen together: markers stay on the board and clear of the stick and the
// ball, and a steady hold pours stream into a ball at streamSpeed x fillPerLength = 3 pi per second
// (the first ball, 3 x 3 x pi, fills in 3 s).
struct MainSceneBoardSettings {
    static constexpr float kBoardHalfWidth = 12.0f;
    static constexpr float kBoardHalfDepth = 8.0f;
    static inline const Qent::Vector3 markerAreaMin{-1.5f, 1.0f, -4.0f};
    static inline const Qent::Vector3 markerAreaMax{6.0f, 5.0f, 3.0f};
    static inline const Qent::Vector3 ballPosition{-7.0f, 4.2f, 0.0f};
    static inline const Qent::Vector3 pathEnd{-7.0f, 9.0f, 0.0f};
    static inline const Qent::Vector3 liftPosition{-7.0f, 11.0f, -5.0f};
    static inline const Qent::Vector3 shelfOrigin{9.0f, 1.6f, -7.0f};
    static inline const Qent::Vector3 shelfParams{0.35f, 3.6f, 0.0f};
    static inline const Qent::Vector3 stickPivot{10.0f, 1.0f, 5.0f};
    static constexpr float kStickLength = 2.5f;
    static constexpr float kStreamSpeed = 10.0f;
    static constexpr float kFillPerLength = 0.94247780f;  // 0.3 pi
    static constexpr int kBallMeshCount = 5;
};

// Builds the board under `parent` and sets every board field of `play`; returns the board root.
Qent::Transform* BuildMainSceneBoard(PlayerController& play, Qent::Transform* parent);

}  // namespace QentGame

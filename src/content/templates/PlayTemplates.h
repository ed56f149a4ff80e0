#pragma once
// The object templates of a round and their resource paths: the ball, the marker, the stream
// piece, the four effects and the glyphs of the board counters.
#include <vector>

#include "platform/engine/Template.h"
#include "shell/BriskPrefabFont.h"

namespace QentGame {

class PlayTemplates {
public:
    static constexpr const char* kBallPath = "Qent/Prefabs/PlayBall";
    static constexpr const char* kMarkerPath = "Qent/Prefabs/PlayMarker";
    static constexpr const char* kStreamPath = "Qent/Prefabs/PlayStream";
    static constexpr const char* kScoreEffectPath = "Qent/Prefabs/ScoreEffect";
    static constexpr const char* kOverflowEffectPath = "Qent/Prefabs/OverflowEffect";
    static constexpr const char* kWinEffectPath = "Qent/Prefabs/WinEffect";
    static constexpr const char* kBreakEffectPath = "Qent/Prefabs/BreakEffect";
    static constexpr const char* kHintIconOwned = "Qent/Images/Btn/SpeedFast";
    static constexpr const char* kHintIconNone = "Qent/Images/Btn/SpeedNormal";
    // Half the width of the ball's collider box: the ball meshes reach out to 2 units.
    static constexpr float kBallColliderSize = 4.0f;

    static Qent::TemplatePtr Ball();
    static Qent::TemplatePtr Marker();
    static Qent::TemplatePtr Stream();
    static Qent::TemplatePtr ScoreEffect();
    static Qent::TemplatePtr OverflowEffect();
    static Qent::TemplatePtr WinEffect();
    static Qent::TemplatePtr BreakEffect();
    // Digits, "/", "%", "." and space.
    static std::vector<GlyphTemplate> Glyphs();

    // Templates, ball meshes and hint icons into the resource registry.
    static void Register();
};

}  // namespace QentGame

#pragma once
// The picture of every button and icon the scenes show, painted at start-up in the palette's colours and
// registered as sprite resources: "Qent/Images/Btn/Btn_<Name>" for the buttons, and
// "Qent/Images/Btn/SpeedFast" / "SpeedNormal" for the hint button (hints at hand / none owned), and
// "Qent/Images/Btn/Coin" for the coin counters. Each button is a rounded tile in its accent colour with a
// white glyph, in a dark outline.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace QentGame {

class ButtonIcons {
public:
    static constexpr int kSize = 128;
    static constexpr const char* kFolder = "Qent/Images/Btn/";

    // Button names, in the order they are registered: Play, Levels, Sticks, Store, Back, Options,
    // SoundOn, MusicOff, SoundOff, Share, Rate, Leaderboard, WatchAd0, CoinContinue, Done, and the hint
    // icons SpeedFast and SpeedNormal, Coin and TwoPlayers.
    static const std::vector<std::string>& Names();
    // Resource path of a name ("Btn_" is added for every name but the hint icons).
    static std::string PathOf(std::string_view name);
    // Paints one icon; empty for an unknown name.
    static std::shared_ptr<Qent::Sprite> Paint(std::string_view name);
    // Registers every icon under its path (replacing what was there).
    static void Register();
};

}  // namespace QentGame

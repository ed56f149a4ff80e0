// The procedural button pictures: every resource path the scenes load is there, and each picture is a
// rounded tile in its own accent with a white glyph, different from every other.
#include "content/art/ButtonIcons.h"

#include <gtest/gtest.h>

#include <set>

#include "content/art/Palette.h"
#include "platform/engine/Resources.h"

namespace QentGame {
namespace {

using Qent::Color32;

TEST(ButtonIcons, EveryPathTheGameLoadsIsRegistered) {
    Qent::Resources::Clear();
    ButtonIcons::Register();
    // Paths the game code asks for by name.
    const char* paths[] = {
        "Qent/Images/Btn/Btn_WatchAd0", "Qent/Images/Btn/Btn_CoinContinue", "Qent/Images/Btn/Btn_Done",
        "Qent/Images/Btn/Btn_SoundOn",  "Qent/Images/Btn/Btn_MusicOff",     "Qent/Images/Btn/Btn_SoundOff",
        "Qent/Images/Btn/SpeedFast",    "Qent/Images/Btn/SpeedNormal",      "Qent/Images/Btn/Btn_Play",
        "Qent/Images/Btn/Btn_Levels",   "Qent/Images/Btn/Btn_Sticks",       "Qent/Images/Btn/Btn_Store",
        "Qent/Images/Btn/Btn_Back",     "Qent/Images/Btn/Btn_Options",      "Qent/Images/Btn/Btn_Share",
        "Qent/Images/Btn/Btn_Rate",     "Qent/Images/Btn/Btn_Leaderboard",  "Qent/Images/Btn/Btn_AR",
        "Qent/Images/Btn/Btn_ARImage",  "Qent/Images/Btn/Btn_ARSurface",    "Qent/Images/Btn/Btn_Scale",
        "Qent/Images/Btn/Coin",         "Qent/Images/Btn/Btn_TwoPlayers",
    };
    for (const char* path : paths) {
        auto sprite = Qent::Resources::Load<Qent::Sprite>(path);
        ASSERT_TRUE(sprite) << path;
        ASSERT_TRUE(sprite->texture()) << path;
        EXPECT_EQ(sprite->texture()->width(), ButtonIcons::kSize) << path;
        EXPECT_EQ(sprite->rect().width, static_cast<float>(ButtonIcons::kSize)) << path;
    }
    EXPECT_EQ(ButtonIcons::Names().size(), std::size(paths));
    EXPECT_FALSE(ButtonIcons::Paint("NoSuchButton"));
    Qent::Resources::Clear();
}

TEST(ButtonIcons, TilesHaveRoundCornersAccentFacesWhiteGlyphsAndDifferFromEachOther) {
    std::set<std::vector<uint8_t>> seen;
    for (const std::string& name : ButtonIcons::Names()) {
        if (name == "Coin") continue;  // a coin, not a tile
        auto sprite = ButtonIcons::Paint(name);
        ASSERT_TRUE(sprite) << name;
        const auto& tex = *sprite->texture();
        EXPECT_EQ(tex.GetPixel32(0, ButtonIcons::kSize - 1).a, 0) << name << ": the corner is rounded off";
        // Just inside the top edge, the face shows its accent, fully opaque and not white.
        const Color32 face = tex.GetPixel32(ButtonIcons::kSize / 2, ButtonIcons::kSize - 12);
        EXPECT_EQ(face.a, 255) << name;
        EXPECT_FALSE(face.r > 240 && face.g > 240 && face.b > 240) << name;
        int white = 0;
        for (const Color32& c : tex.GetPixels32())
            if (c.r > 245 && c.g > 245 && c.b > 245 && c.a == 255) ++white;
        // The done picture's tick is dark: a button's caption reads over it.
        if (name != "Done") {
            EXPECT_GT(white, 100) << name << ": the glyph shows";
        }
        const uint8_t* raw = tex.rawData();
        EXPECT_TRUE(seen.insert(std::vector<uint8_t>(raw, raw + tex.width() * tex.height() * 4)).second)
            << name << " looks like another icon";
    }
}

}  // namespace
}  // namespace QentGame

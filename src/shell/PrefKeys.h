#pragma once
// Every key the game keeps in the preference store, and the keys of the remote copy of the progress
// in the game services' key-value store. Saved games are read back under exactly these texts, so a
// key never changes its spelling.

namespace QentGame {
namespace PrefKeys {

// Owned sticks in the order bought: a leading comma and each number followed by a comma (",0,7,3,").
inline constexpr const char* kStickUnlocked = "StickUnlocked";
inline constexpr const char* kStickId = "StickId";    // the chosen stick; -1 a random owned one per level
inline constexpr const char* kWorld = "World";        // the world last chosen
inline constexpr const char* kWorldMax = "WorldMax";  // the highest owned world
inline constexpr const char* kTotalLevel = "TotalLevel";
inline constexpr const char* kHintTotal = "HintTotal";
inline constexpr const char* kCoins = "COINS";
inline constexpr const char* kPlayTimes = "playTimes";
inline constexpr const char* kHighScore = "HIGHSCORE";
inline constexpr const char* kHelpLevelUsed = "HelpLevelUsed";
inline constexpr const char* kHelpP2PRuleReaded = "HelpP2PRuleReaded";
inline constexpr const char* kSound = "Sound";  // 0 all on, -1 music off, 1 all off
inline constexpr const char* kGameLanguage = "game_language";
inline constexpr const char* kP2PUserName = "P2PUserName";
inline constexpr const char* kP2PPort = "P2PPort";
// Followed by the pop-up's id.
inline constexpr const char* kRatePopAdDataPrefix = "RatePopAdData_";
// Followed by the world index: a world's record when records live in the store.
inline constexpr const char* kLevelRecordPrefix = "DATA:LEVEL:";
inline constexpr const char* kLevelDataHash = "LevelDataHash";

// Remote copy of the progress. "StickUnlocked" and "WorldMax" share the local spelling.
inline constexpr const char* kRemoteStickUnlocked = kStickUnlocked;
inline constexpr const char* kRemoteWorldMax = kWorldMax;
// The reached level of every world from 0 to "WorldMax", each followed by a comma.
inline constexpr const char* kRemoteWorldLevelData = "WorldLevelData";

}  // namespace PrefKeys
}  // namespace QentGame

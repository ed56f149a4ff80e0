#pragma once
// Names for the numbers a button carries (BtnManager's targetScene and actionId). The scenes set them
// and the dispatcher reads them, so each value is fixed; the same action number means different
// things in different scenes, hence one namespace per scene.

namespace QentGame {

// targetScene: 1 to 5 load a scene; 6 to 99 do nothing; the two negatives destroy; any other value
// performs the action.
namespace SceneTarget {
inline constexpr int kNone = 0;
inline constexpr int kMainScene = 1;
inline constexpr int kStickScene = 2;
inline constexpr int kLevelScene = 3;
inline constexpr int kStoreScene = 4;
inline constexpr int kIntroScene = 5;
inline constexpr int kInertFirst = 6;
inline constexpr int kInertLast = 99;
inline constexpr int kDestroyParent = -100;
inline constexpr int kDestroySelf = -99;
}  // namespace SceneTarget

// "MainScene".
namespace MainAction {
inline constexpr int kNone = 0;
inline constexpr int kBackToReady = 1;
inline constexpr int kPlayAgain = 2;
inline constexpr int kOptions = 10;
inline constexpr int kLeaderboards = 11;
inline constexpr int kShare = 12;
inline constexpr int kRate = 13;
inline constexpr int kSound = 15;
inline constexpr int kRefuseContinue = 20;
inline constexpr int kAdvertContinue = 21;
inline constexpr int kCoinContinue = 22;
inline constexpr int kHelpToTwoPlayerMenu = 47;
inline constexpr int kCloseHelp = 48;
inline constexpr int kRestart = 49;
inline constexpr int kHint = 50;
inline constexpr int kHintForCoins = 51;
inline constexpr int kHintForAdvert = 52;
inline constexpr int kMissionCard = 80;
inline constexpr int kEnterAR = 90;
inline constexpr int kPlaceBoard = 91;
inline constexpr int kPlacementMode = 92;
inline constexpr int kLeaveTwoPlayerChoice = 98;
inline constexpr int kLeaveMatch = 99;
inline constexpr int kQuickMatch = 100;
inline constexpr int kPrivateRoom = 101;
inline constexpr int kCreateRoom = 102;
inline constexpr int kJoinRoom = 103;
inline constexpr int kInvite = 104;
inline constexpr int kStartRoomMatch = 105;
inline constexpr int kCloseLanguages = 599;
// Language entry i of the list is kFirstLanguage + i.
inline constexpr int kFirstLanguage = 600;
inline constexpr int kLastLanguage = 700;
}  // namespace MainAction

// "IntroScene".
namespace IntroAction {
inline constexpr int kPlay = 1;
inline constexpr int kMakerPage = 2;
inline constexpr int kMusicCredits = 3;
inline constexpr int kAbout = 4;
inline constexpr int kRate = 13;
}  // namespace IntroAction

// "StickScene".
namespace StickAction {
inline constexpr int kAdvertForCoins = 10;
inline constexpr int kBuy = 99;
inline constexpr int kChoose = 100;  // and every number above
}  // namespace StickAction

// "StoreScene".
namespace StoreAction {
inline constexpr int kLoadProgress = 2;
inline constexpr int kSaveProgress = 3;
}  // namespace StoreAction

// "LevelScene".
namespace LevelAction {
inline constexpr int kOtherClick = 0;
inline constexpr int kWorldList = 1;
// The not-enough-coins dialog is the same in both selection scenes.
inline constexpr int kAdvertForCoins = StickAction::kAdvertForCoins;
inline constexpr int kBuyWorld = 49;
inline constexpr int kOpenWorld = 50;
inline constexpr int kPlayWorld = 51;
inline constexpr int kPlayLevel = 60;
}  // namespace LevelAction

}  // namespace QentGame

// Adverts through the real scenes: the rewards of a watched (or skipped) video, the banner and
// interstitial pacing, and the screenshot that goes to the share sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gameplay/StickSceneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Adverts.h"
#include "platform/services/NativePopup.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Image.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/FlowFixture.h"
#include "shell/GlobalHelper.h"
#include "shell/I18N.h"

namespace QentGame::Testing {
namespace {

using Qent::Adverts;

// Runs the game's flow against a scripted advert service and reads the outcome from the service's
// call log, from the run state in GlobalHelper::run and from the saved coins and hints. A test
// sets its switches and settings, calls StartAdverts, triggers an action and then steps frames
// until the scripted answer has come in. Captures work the same way: a routine waits for a
// picture, and the test writes the file itself. Service and run state is static, so the fixtures
// reset the services around each test. CountCalls compares whole log entries, so arguments belong
// to the text, as in "ShowBanner Bottom".
int CountCalls(const std::string& call) {
    const auto& calls = Adverts::Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class AdvertsFlowTest : public FlowTest {
protected:
    void SetUp() override {
        // The services are reset before the base set-up builds on them, so calls and scripts from
        // an earlier test cannot reach this one.
        Qent::Services::ResetForTests();
        FlowTest::SetUp();
        helper = GlobalHelper::Instance.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use helper
        // without checking it again.
        ASSERT_NE(helper, nullptr);
    }

    void TearDown() override {
        // The reverse of SetUp: the base is torn down first, and the reset then clears whatever
        // that still did to the services.
        FlowTest::TearDown();
        Qent::Services::ResetForTests();
    }

    // The adverts as the start-up would set them up, with the loads answered.
    void StartAdverts() {
        helper->StartAdverts();
        Frames(3);
    }

    // Prepares the state just before a play is counted. The total goes into the saved preferences
    // as plays of earlier runs, and the run's own counter goes to -1, so no play counts as made in
    // this run.
    void SetPlays(int total, int sinceInterstitial) {
        Qent::PlayerPrefs::SetInt("playTimes", total);
        GlobalHelper::run.playTimes = -1;
        GlobalHelper::run.playsSinceInterstitial = sinceInterstitial;
    }

    // Asks for a video and lets it end as scripted.
    void WatchVideo(RewardPurpose purpose, bool completed) {
        // The script must be set before the video is shown, because it decides how the next one
        // ends.
        Adverts::Script().nextRewardResult =
            completed ? Qent::RewardResult::Completed : Qent::RewardResult::Skipped;
        // An ASSERT in a helper returns from the helper only. If no video is ready, the failure is
        // recorded and the calling test goes on without a video having been shown.
        ASSERT_TRUE(GlobalHelper::IsRewardedVideoReady());
        GlobalHelper::ShowRewardedVideo(purpose);
        // The answer arrives over the next frames; callers read coins, hints and flow state
        // straight after this.
        Frames(4);
    }

    // Borrowed from GlobalHelper::Instance in SetUp; the fixture does not own or delete it.
    GlobalHelper* helper = nullptr;
};

// One purpose with one ending. The gains are differences from the balance before the video, so the
// starting amounts do not matter.
struct RewardCase {
    RewardPurpose purpose;
    bool completed;
    int coinsGained;
    int hintsGained;
};

class RewardTable : public AdvertsFlowTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, CoinsAndHintsOnlyForAWatchedVideo) {
    const RewardCase c = GetParam();
    StartAdverts();
    const int coins = GlobalHelper::GetCoins();
    const int hints = Qent::PlayerPrefs::GetInt("HintTotal", 0);
    // A start value other than 0 keeps the two endings apart: a completed video must bring 3 down
    // to 0, a skipped one must leave it at 3.
    GlobalHelper::run.playsSinceInterstitial = 3;
    WatchVideo(c.purpose, c.completed);
    EXPECT_EQ(GlobalHelper::GetCoins() - coins, c.coinsGained);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("HintTotal", 0) - hints, c.hintsGained);
    // A watched video counts as the full-screen advert of the pacing.
    EXPECT_EQ(GlobalHelper::run.playsSinceInterstitial, c.completed ? 0 : 3);
    // Counts videos put on screen, not rewards paid, so a skipped video counts too.
    EXPECT_EQ(helper->rewardedShown, 1);
    // The next video is fetched after every answer.
    EXPECT_TRUE(GlobalHelper::IsRewardedVideoReady());
}

// A completed video pays either 20 coins or 1 hint, never both. Each purpose also has a skipped
// run that must pay nothing.
INSTANTIATE_TEST_SUITE_P(Purposes, RewardTable,
                         ::testing::Values(RewardCase{kRewardCoins, true, 20, 0}, RewardCase{kRewardCoins, false, 0, 0},
                                           RewardCase{kRewardHints, true, 0, 1}, RewardCase{kRewardHints, false, 0, 0}));

TEST_F(AdvertsFlowTest, TheContinueVideoContinuesWhenWatchedAndShowsTheResultWhenSkipped) {
    StartAdverts();
    // The offer is entered from a finished round, so the phase is set by hand instead of playing a
    // round to its end.
    flow->playPhase = kRoundOver;
    flow->ChangeState(2);
    ASSERT_EQ(flow->state, kStateContinueOffer);
    WatchVideo(kRewardContinue, false);
    EXPECT_EQ(flow->state, kStateResult);

    // The skipped video has left the flow in the result state; the round is marked as over again
    // to get a second offer in the same test.
    flow->playPhase = kRoundOver;
    flow->ChangeState(2);
    WatchVideo(kRewardContinue, true);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);
    EXPECT_EQ(flow->state, kStateInRound);
}

TEST_F(AdvertsFlowTest, TheContinueButtonShowsTheVideoAndMutesUntilItEnds) {
    StartAdverts();
    flow->playPhase = kRoundOver;
    flow->ChangeState(2);
    BtnManager* advert = ButtonUnderPanel(3, "Card/AdvertButton");
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->actionId, 21) << "a ready video keeps the advert button on the video";
    advert->DoAction();
    // Checked before a frame is stepped, so both the video and the mute must take effect inside
    // DoAction itself.
    EXPECT_TRUE(Adverts::IsShowingFullScreen());
    EXPECT_TRUE(sound->effectSource->mute);
    // No ending is scripted here. The round resumes below, so the service's default answer counts
    // as a watched video.
    Frames(4);
    EXPECT_FALSE(sound->effectSource->mute);
    EXPECT_EQ(flow->playPhase, kRoundPlaying);
}

TEST_F(AdvertsFlowTest, AVideoThatNeverAnswersEndsAsNotWatchedAndUnmutes) {
    StartAdverts();
    Adverts::Script().useOverlay = true;  // headless, nobody presses the overlay's buttons
    flow->playPhase = kRoundOver;
    flow->ChangeState(2);
    const int coins = GlobalHelper::GetCoins();
    BtnManager* advert = ButtonUnderPanel(3, "Card/AdvertButton");
    ASSERT_NE(advert, nullptr);
    advert->DoAction();  // stops the offer's own countdown and asks for the video
    ASSERT_TRUE(sound->effectSource->mute);
    // The two runs bracket the limit: the first stops one second before kRewardedVideoTimeout, the
    // second ends about one second after it. A change to the constant moves both checks with it.
    RunSeconds(GlobalHelper::kRewardedVideoTimeout - 1.0f);
    EXPECT_TRUE(sound->effectSource->mute) << "still within the time a video may take";
    EXPECT_EQ(flow->state, kStateContinueOffer);
    RunSeconds(2.0f);
    EXPECT_FALSE(sound->effectSource->mute);
    EXPECT_FALSE(sound->musicSource->mute);
    // The request must no longer be pending once time is up; the late answer sent below then finds
    // nothing to pay out.
    EXPECT_FALSE(GlobalHelper::run.rewardPending);
    EXPECT_EQ(flow->state, kStateResult) << "the continue offer ends as for a skipped video";
    EXPECT_EQ(GlobalHelper::GetCoins(), coins);
    // An answer arriving after all grants nothing.
    Adverts::EndFullScreen(true);
    Frames(3);
    EXPECT_EQ(flow->state, kStateResult);
    EXPECT_NE(flow->playPhase, kRoundPlaying);
}

// Raises the result event directly, with no call to ShowRewardedVideo before it.
TEST_F(AdvertsFlowTest, AResultWithoutARequestGrantsNothing) {
    StartAdverts();
    const int coins = GlobalHelper::GetCoins();
    // Sets a purpose that does pay coins, so the unchanged balance shows that a purpose alone is
    // not enough without a request.
    GlobalHelper::run.rewardPurpose = kRewardCoins;
    Adverts::rewardedResult.Invoke(true);
    EXPECT_EQ(GlobalHelper::GetCoins(), coins);
}

TEST_F(AdvertsFlowTest, AVideoThatCannotShowLeavesTheSoundOn) {
    StartAdverts();
    ASSERT_TRUE(GlobalHelper::IsRewardedVideoReady());
    GlobalHelper::ShowRewardedVideo(kRewardCoins);  // the one loaded video is now up
    Frames(4);
    // Availability is withdrawn only after the first video has had its frames to end, so the mute
    // checked below belongs to the second request.
    Adverts::Script().rewardedAvailable = false;
    GlobalHelper::ShowRewardedVideo(kRewardCoins);
    // Read with no frame in between: a mute set by the failed request would still be on here.
    EXPECT_FALSE(sound->effectSource->mute);
}

TEST_F(AdvertsFlowTest, TheVideoHintButtonAddsAHint) {
    StartAdverts();
    ASSERT_TRUE(play->hintAdvertImage);
    // The button sits on the same object as the image. Pressing it covers the path from the action
    // number to the hint, which the reward table skips by calling ShowRewardedVideo itself.
    BtnManager* video = play->hintAdvertImage->GetComponent<BtnManager>();
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(video->actionId, 52);
    const int hints = Qent::PlayerPrefs::GetInt("HintTotal", 0);
    video->DoAction();
    Frames(4);
    EXPECT_EQ(Qent::PlayerPrefs::GetInt("HintTotal", 0), hints + 1);
}

// Both counts as they stand before the play. Entering the result adds one to each before they are
// compared, so the limits are met one play earlier than the numbers suggest.
struct PacingCase {
    int playsBefore;
    int sinceBefore;
    bool shown;
};

class InterstitialPacing : public AdvertsFlowTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacing, TheResultShowsOneWhenBothCountsAreReached) {
    const PacingCase c = GetParam();
    StartAdverts();
    SetPlays(c.playsBefore, c.sinceBefore);
    flow->ChangeState(1);  // counts the play first
    // The log is not cleared after StartAdverts, so this also fails if the start-up itself shows
    // an interstitial.
    EXPECT_EQ(CountCalls("ShowInterstitial"), c.shown ? 1 : 0);
    EXPECT_EQ(helper->interstitialsShown, c.shown ? 1 : 0);
    // A shown advert restarts the count at 0. Otherwise the play just counted stays in it: the
    // case {40, 2} ends at 3, while {40, 10} reaches 11 and goes back to 0.
    EXPECT_EQ(GlobalHelper::run.playsSinceInterstitial, c.shown ? 0 : c.sinceBefore + 1);
    if (c.shown) {
        Frames(4);
        EXPECT_TRUE(Adverts::IsInterstitialReady()) << "the next one is fetched";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, InterstitialPacing,
                         ::testing::Values(PacingCase{8, 3, true},    // 9 > 8 and 4 >= 4
                                           PacingCase{7, 3, false},   // 8 is not above 8
                                           PacingCase{40, 2, false},  // 3 since the last one
                                           PacingCase{40, 10, true}));

TEST_F(AdvertsFlowTest, InterstitialsSwitchedOffRestartTheCountWithoutShowing) {
    // Set before StartAdverts, as are the other switches in these tests, so that the start-up
    // already sees it.
    helper->interstitialEnabled = false;
    StartAdverts();
    // Both limits are well passed after the play is counted, 21 plays and 11 since the last
    // advert, so only the switch can hold the advert back. The count still ends at 0, not 11.
    SetPlays(20, 10);
    flow->ChangeState(1);
    EXPECT_EQ(CountCalls("ShowInterstitial"), 0);
    EXPECT_EQ(GlobalHelper::run.playsSinceInterstitial, 0);
}

TEST_F(AdvertsFlowTest, TheBannerLoadsHiddenAndAppearsOnlyWhenAsked) {
    StartAdverts();
    EXPECT_EQ(GlobalHelper::run.bannerLoaded, 1);
    EXPECT_GE(GlobalHelper::run.networkReadyCount, 1);
    EXPECT_FALSE(Qent::Adverts::IsBannerVisible());
    GlobalHelper::ShowBanner();
    EXPECT_TRUE(Qent::Adverts::IsBannerVisible());
    EXPECT_EQ(Qent::Adverts::bannerPosition(), Qent::BannerPosition::Bottom);
    // Entering the ready state hides the banner without a call to HideBanner from the test.
    flow->ChangeState(0);
    EXPECT_FALSE(Qent::Adverts::IsBannerVisible());
}

TEST_F(AdvertsFlowTest, WithTheBannerOffShowAndHideDoNothing) {
    helper->bannerEnabled = false;
    StartAdverts();
    // Drops the calls made during start-up, so the log holds only what the next two lines cause.
    Adverts::ClearCalls();
    GlobalHelper::ShowBanner();
    GlobalHelper::HideBanner();
    EXPECT_FALSE(Qent::Adverts::IsBannerVisible());
    // Neither count can be negative, so a sum of 0 means that neither call was made.
    EXPECT_EQ(CountCalls("ShowBanner Bottom") + CountCalls("HideBanner"), 0);
}

TEST_F(AdvertsFlowTest, WithAdvertsOffNothingIsRequestedAndTheBannerIsDestroyed) {
    helper->adsEnabled = false;
    StartAdverts();
    // Even with adverts off the start-up makes this one call, while it loads no interstitial and
    // no video.
    EXPECT_EQ(CountCalls("DestroyBanner"), 1);
    EXPECT_EQ(CountCalls("LoadInterstitial"), 0);
    EXPECT_FALSE(GlobalHelper::IsRewardedVideoReady());
}

TEST_F(AdvertsFlowTest, ALevelStartKeepsTheBannerHiddenUntilAPlayIsCountedInThisRun) {
    StartAdverts();
    // A high saved total must not be enough: the banner depends on a play counted in the current
    // run.
    SetPlays(100, -1);  // plays of earlier runs only
    play->StartRound();
    Frames(2);
    EXPECT_FALSE(Qent::Adverts::IsBannerVisible());

    flow->playPhase = kRoundOver;
    flow->ChangeState(1);  // counts a play in this run
    // Marks the round as over once more before the way back to the ready state, from which the
    // second round starts.
    flow->playPhase = kRoundOver;
    flow->ChangeState(0);
    Frames(20);
    play->StartRound();
    Frames(2);
    EXPECT_TRUE(Qent::Adverts::IsBannerVisible());
}

// --- capture and share ---

void WritePng(const std::string& path) {
    // Binary mode keeps the newline bytes as they are on platforms that translate line ends in
    // text files.
    std::ofstream out(path, std::ios::binary);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};
    // The stream is closed when the function returns, so the whole file is on disk before the
    // caller steps the next frame. It holds no picture data; the tests only need the file to
    // exist.
    out.write(reinterpret_cast<const char*>(signature), sizeof(signature));
}

TEST_F(AdvertsFlowTest, TheShareButtonSharesTheCapturedScreenOnce) {
    StartAdverts();
    flow->ChangeState(1);
    BtnManager* share = ButtonUnderPanel(4, "ShareButton");
    ASSERT_NE(share, nullptr);
    share->DoAction();
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureAndShare);
    // A screenshot component on the camera may start a second wait on the same picture.
    helper->StartRoutine(GlobalHelper::StartScreenCapture());
    Frames(3);
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty()) << "nothing to share before the picture exists";
    // Headless there is no renderer: the picture appears as a backend would write it.
    WritePng(dataDir + "/ScreenShot.png");
    Frames(4);
    // Two routines were waiting for the same file, yet just one request may come out of it.
    ASSERT_EQ(Qent::ShareSheet::Requests().size(), 1u);
    const auto& request = Qent::ShareSheet::Requests()[0];
    EXPECT_FALSE(request.keptImagePath.empty());
    EXPECT_EQ(request.text, GlobalGameHelper::GetShareText() + " " + GlobalGameHelper::GetStoreLink());
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle);
}

TEST_F(AdvertsFlowTest, ACaptureThatNeverAppearsIsAbandonedAfterFiveSeconds) {
    // The mode is set before the routine starts, since a capture started while idle shares
    // nothing. StartAdverts is not needed for captures.
    GlobalHelper::run.captureMode = kCaptureAndShare;
    helper->StartRoutine(GlobalHelper::StartScreenCapture());
    RunSeconds(4.9f);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureAndShare) << "still waiting";
    // 4.9 and 0.6 seconds make 5.5, which is past the five-second limit; the check before it lies
    // just inside.
    RunSeconds(0.6f);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle) << "an abandoned capture ends the request";
    // A picture that turns up after the wait was given up must not be shared by a routine still
    // looking for it.
    WritePng(dataDir + "/ScreenShot.png");
    Frames(3);
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty());
}

TEST_F(AdvertsFlowTest, NumberedCapturesStayInTheDataFolderAndShareNothing) {
    GlobalHelper::run.captureMode = kCaptureNumbered;
    helper->StartRoutine(GlobalHelper::StartScreenCapture());
    // The number in the name is the counter after it was raised: it ends at 1 here, so the picture
    // is ScreenShot_1.png.
    WritePng(dataDir + "/ScreenShot_1.png");
    Frames(3);
    EXPECT_EQ(GlobalHelper::run.captureCounter, 1);
    EXPECT_EQ(GlobalHelper::run.captureMode, kCaptureIdle);
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty());
}

TEST_F(AdvertsFlowTest, ThePublisherIdComesFromTheSettings) {
    // Must come before StartAdverts, which passes the identifier on when it starts the service.
    QentConfig::Current().Set("advertPublisherId", "pub-123");
    StartAdverts();
    EXPECT_EQ(CountCalls("Start pub-123 1"), 1);
}

TEST_F(AdvertsFlowTest, NoCaptureWhileIdle) {
    helper->StartRoutine(GlobalHelper::StartScreenCapture());
    // The picture does exist here, so the idle mode is the only thing that keeps it from being
    // shared.
    WritePng(dataDir + "/ScreenShot.png");
    Frames(3);
    EXPECT_TRUE(Qent::ShareSheet::Requests().empty());
}

struct ShareCase {
    const char* language;
    const char* expected;
};

class ShareTextTable : public AdvertsFlowTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareTextTable, TheMessageOfTheCurrentLanguageWithTheStoreLink) {
    const ShareCase c = GetParam();
    // The store link depends on the platform; Android gives the market address expected below.
    Qent::Application::SetPlatform(Qent::RuntimePlatform::Android);
    I18N* i18n = I18N::Instance();
    ASSERT_NE(i18n, nullptr);
    ASSERT_TRUE(i18n->SetLanguage(std::string_view(c.language)));
    // StartShare is run directly, without a capture, so the picture has to be there before the
    // routine starts.
    WritePng(dataDir + "/ScreenShot.png");
    helper->StartRoutine(GlobalHelper::StartShare());
    Frames(2);
    ASSERT_EQ(Qent::ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(Qent::ShareSheet::Requests()[0].text,
              std::string(c.expected) + " market://details?id=com.qentgame.qent");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShareTextTable,
    ::testing::Values(ShareCase{"EN", "Pour the streams, fill the balls: play Qent with me!"},
                      ShareCase{"DE", "Ströme gießen, Kugeln füllen: spiel Qent mit mir!"},
                      ShareCase{"FR", "Verse les flots, remplis les boules : joue à Qent avec moi !"},
                      // No message of its own: the default one.
                      ShareCase{"PL", "Pour the streams, fill the balls: play Qent with me!"}));

TEST_F(AdvertsFlowTest, AMessageBoxWithoutALabelGetsTheDefaultOne) {
    GlobalHelper::ShowMessage("Service is 404!");
    ASSERT_NE(Qent::NativePopup::Top(), nullptr);
    EXPECT_EQ(Qent::NativePopup::Top()->message, "Service is 404!");
    EXPECT_EQ(Qent::NativePopup::Top()->title, "");
    // ShowMessage passes neither title nor label: the title stays empty, and the button gets the
    // default text.
    EXPECT_EQ(Qent::NativePopup::Top()->buttons, std::vector<std::string>{"O.O"});
    GlobalHelper::ShowNativePopup("Can't Create Room!", "Room", "OK");
    // The first box was not dismissed by the test, so Top must now give the newer one.
    EXPECT_EQ(Qent::NativePopup::Top()->buttons, std::vector<std::string>{"OK"});
}

// The selection scenes pay a watched video out as coins, whatever the purpose.
class SelectionSceneReward : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Resetting after the base set-up is early enough here, because no scene is loaded until
        // OpenScene.
        Qent::Services::ResetForTests();
    }
    void TearDown() override {
        ShellTest::TearDown();
        Qent::Services::ResetForTests();
    }

    // The real scene, with the adverts started by the intro's manager.
    void OpenScene(const char* scene) {
        RegisterResources();
        RegisterScenes();
        // Has to be in place before the intro loads, as the manager of that scene runs it. The
        // scene under test then finds the adverts already started.
        GlobalHelper::run.advertSetup = [](GlobalHelper& helper) { helper.StartAdverts(); };
        Qent::SceneManager::LoadScene("IntroScene");
        Frames(3);
        Qent::SceneManager::LoadScene(scene);
        Frames(5);
        ASSERT_EQ(Qent::SceneManager::GetActiveSceneName(), scene);
    }
};

TEST_F(SelectionSceneReward, AWatchedVideoInTheStickSceneClosesTheDialogAndAddsTheCoins) {
    OpenScene("StickScene");
    StickSceneController* stick = StickSceneController::Instance.Get();
    ASSERT_NE(stick, nullptr);
    // Opens the dialog first, so that its closing after the video can be seen.
    stick->OpenDialog(0);
    ASSERT_TRUE(GlobalHelper::IsRewardedVideoReady());
    const int coins = GlobalHelper::GetCoins();
    // The purpose is deliberately one that resumes a round in the main flow; in this scene it pays
    // 20 coins.
    GlobalHelper::ShowRewardedVideo(kRewardContinue);
    Frames(4);
    EXPECT_EQ(GlobalHelper::GetCoins(), coins + 20);
    // The dialog is only switched off, so the object must still exist before its active flag is
    // read.
    ASSERT_TRUE(stick->dialog);
    EXPECT_FALSE(stick->dialog->activeSelf());
}

TEST_F(SelectionSceneReward, ASkippedVideoInTheLevelSceneAddsNothing) {
    OpenScene("LevelScene");
    Qent::Adverts::Script().nextRewardResult = Qent::RewardResult::Skipped;
    const int coins = GlobalHelper::GetCoins();
    GlobalHelper::ShowRewardedVideo(kRewardContinue);
    Frames(4);
    EXPECT_EQ(GlobalHelper::GetCoins(), coins);
}

}  // namespace
}  // namespace QentGame::Testing

/*
 * Builds the main scene's interface in code: a canvas, a row of full-size panels indexed by
 * number, their cards, labels and buttons, and the dialogs that hang on the canvas beside them.
 * BuildMainScenePanels drives it: it creates the panels first, lets one helper fill each screen,
 * then settles the drawing order and switches off the panels after the first. The helpers keep no
 * state; what must change later is stored as references on the flow or on the round's controller.
 * Buttons carry an action, a target scene or a panel state as data, so no handlers are written
 * here. Sibling order decides what covers what, so the order of creation matters throughout.
 */
#include "content/scenes/MainScenePanels.h"

#include <string>

#include "content/art/ButtonIcons.h"
#include "content/art/IconMotions.h"
#include "content/scenes/RatePopupContent.h"
#include "content/scenes/SceneWidgets.h"
#include "content/text/LocalisationContent.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BriskGlobalConfig.h"
#include "shell/BriskPanelMaker.h"
#include "flow/BtnManager.h"
#include "shell/I18NText.h"
#include "flow/MainController.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

// Anchors are fractions of the parent, with y growing upward, and the positions passed beside them
// are offsets from that point. Under kTop an offset of -90 therefore goes down into the parent,
// while under kBottom +90 goes up into it.
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);
const Vector2 kWide(460, 130);
// The result's buttons stand on a row a fifth of the way up.
const Vector2 kResultRow(0.5f, 0.2f);

// The cast is unchecked, so it may be used just on objects made as UI objects, whose transform is
// a RectTransform.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// Neither the index nor the reference is checked: the panel list has to be filled before the first
// call, which is why BuildMainScenePanels creates all panels before any content.
Transform* PanelAt(MainController& flow, int index) {
    return flow.panels[static_cast<size_t>(index)]->transform();
}

// A centred card over a shade that takes the pointer, so taps do not reach the board below.
GameObject* Card(Transform* panel, Vector2 size, bool shade = true) {
    // Created before the card so that it lies beneath it. Callers pass false when they bring their
    // own shade, as the options do, or want the board to stay undimmed, as the continue offer
    // does.
    if (shade) Widgets::Fill(Stretch("Shade", panel), kShade, true);
    // The two-player setup looks this child up by the name "Card" to add its fields, and falls
    // back to the whole panel without it. Renaming it would move those fields off the card.
    GameObject* card = Place("Card", panel, kCentre, Vector2(0, 0), size);
    Widgets::Fill(card, kCard, true);
    return card;
}

// Reads the price from the shared config, or from a default-constructed one when no instance
// exists, so the badge always has a number to show.
int ContinuePrice() {
    const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get();
    return config ? config->continueCoins : BriskGlobalConfig().continueCoins;
}

void BuildOverlay(MainController& flow, Transform* overlay) {
    // The counter and the options stand on plates of their own: they show over the AR camera's
    // picture too, which may be of any shade.
    Transform* counter = Plate("CoinPlate", overlay, kTopLeft, Vector2(165, -80), Vector2(290, 90))->transform();
    CoinIcon(counter, kCentre, Vector2(-85, 0), 70);
    Text* coins = Label("CoinText", counter, kCentre, Vector2(45, 0), Vector2(180, 80), 52, "00");
    // Left-aligned so that the number starts at the same place beside the coin and grows to the
    // right, rather than shifting as digits are added.
    coins->alignment = TextAnchor::MiddleLeft;
    flow.coinText = Ref<Text>(coins);
    GameObject* options = Plate("OptionsPlate", overlay, kTopRight, Vector2(-90, -80), Vector2(130, 130));
    ActionButton(options->transform(),
                 {"OptionsButton", kCentre, Vector2(0, 0), Vector2(110, 110), Color::clear, "", true, "Options"},
                 {.actionId = MainAction::kOptions});
}

// The two backings are created before the title and the buttons so that they are drawn behind
// them. No field keeps them, so other code has to reach them through the panel's children; their
// names matter for that.
void BuildReadyPanel(Transform* ready) {
    // Over the camera's picture in the AR view the ready screen stands on backings of its own: a light
    // one for the dark title, a dark one for the buttons.
    GameObject* titleBacking = Place("ARTitlePlate", ready, kCentre, Vector2(0, 420), Vector2(900, 160));
    // The plate repeats the anchor, offset and size of the title label below. Change the two
    // together, or the title will run off its backing.
    Widgets::Fill(titleBacking, Color(1, 1, 1, 0.85f));
    titleBacking->SetActive(false);
    GameObject* buttonsBacking =
        Place("ARButtonsPlate", ready, Vector2(0.5f, 0.3f), Vector2(0, -160), Vector2(780, 480));
    // Sized to hold the whole button block, which shares its anchor. Around its centre at -160 it
    // reaches from +80 to -400, while the buttons run from +65 (top of Play) to -385 (bottom of
    // Two Players). Sideways it reaches 390 and the outer buttons 360. A button added or moved
    // needs these sums again.
    Widgets::Fill(buttonsBacking, kPlate);
    buttonsBacking->SetActive(false);
    // Dark on the bright background (a plate would hide the home screen's flyer passing behind it).
    Label("Title", ready, kCentre, Vector2(0, 420), Vector2(900, 160), 72, "^tap_to_play")->color = kInk;
    ActionButton(ready, {"PlayButton", Vector2(0.5f, 0.3f), Vector2(0, 0), kWide, kGreen, "^play"},
                 {.actionId = MainAction::kPlayAgain});
    ActionButton(ready,
                 {"ReadyOptionsButton", kTopRight, Vector2(-90, -80), Vector2(110, 110), Color::clear, "",
                  true, "Options"},
                 {.actionId = MainAction::kOptions});
    // Carries a scene to load where the buttons above carry an action; the fields not named in the
    // braces keep their defaults.
    ActionButton(
        ready,
        {"LevelsButton", Vector2(0.5f, 0.3f), Vector2(-250, -180), Vector2(220, 110), kBlue, "^levels"},
        {.targetScene = SceneTarget::kLevelScene});
    ActionButton(ready,
                 {"SticksButton", Vector2(0.5f, 0.3f), Vector2(0, -180), Vector2(220, 110), kBlue, "^sticks"},
                 {.targetScene = SceneTarget::kStickScene});
    ActionButton(ready,
                 {"StoreButton", Vector2(0.5f, 0.3f), Vector2(250, -180), Vector2(220, 110), kBlue, "^store"},
                 {.targetScene = SceneTarget::kStoreScene});
    // Opens another panel of the same scene, so it carries a panel state and needs neither an
    // action nor a scene. The manager is kept to reach the button's children below.
    BtnManager* two = ActionButton(
        ready, {"TwoPlayersButton", Vector2(0.5f, 0.3f), Vector2(0, -320), kWide, kBlue, "^two_players"},
        {.panelState = kStateTwoPlayerMenu});
    // Its picture stands at the left end, the caption in the rest of the button.
    GameObject* icon = Place("Image", two->transform(), Vector2(0, 0.5f), Vector2(70, 0), Vector2(96, 96));
    Widgets::Fill(icon, Color::white)->sprite = Resources::Load<Sprite>(ButtonIcons::PathOf("TwoPlayers"));
    IconMotions::Animate(*icon, IconMotions::TwoPlayers());
    // The caption is stretched over the button, so a size delta of -130 makes it 130 narrower than
    // the 460 wide button, that is 330. Moving it right by 65, half of that, puts the whole gap on
    // the left, where the picture takes 22 to 118.
    if (Transform* caption = two->transform()->Find("Text")) {
        Rect(caption->gameObject())->SetSizeDelta(Vector2(-130, 0));
        Rect(caption->gameObject())->SetAnchoredPosition(Vector2(65, 0));
    }
    ActionButton(ready,
                 {"LeaderboardButton", kTopLeft, Vector2(90, -80), Vector2(110, 110), Color::clear, "", true,
                  "Leaderboard"},
                 {.actionId = MainAction::kLeaderboards});
    ActionButton(ready,
                 {"ARButton", kTopLeft, Vector2(230, -80), Vector2(110, 110), Color::clear, "", true, "AR"},
                 {.actionId = MainAction::kEnterAR});
}

// Builds the labels and the hint button shown during a round and hands them to the round's
// controller. The flow gets none of them, so updating their text and state is left to that
// controller.
void BuildPlayPanel(Transform* playPanel, PlayerController& play) {
    play.levelLabel =
        Ref<Text>(PlatedLabel("LevelLabel", playPanel, kTop, Vector2(0, -80), Vector2(400, 100), 56, ""));
    play.scoreText =
        Ref<Text>(PlatedLabel("ScoreText", playPanel, kTop, Vector2(0, -170), Vector2(400, 80), 44, ""));
    // Silent itself: a used hint clicks after the action, the hint dialog opens without a sound.
    BtnManager* hint = ActionButton(
        playPanel, {"HintButton", kTopRight, Vector2(-90, -220), Vector2(120, 120), kFaint, "", true},
        {.actionId = MainAction::kHint, .soundMode = kClickSilent});
    play.hintButton = Ref<Button>(hint->GetComponent<Button>());
    if (Transform* icon = hint->transform()->Find("Image")) IconMotions::Animate(*icon->gameObject(), IconMotions::Hint());
    // A child of the hint button, so it moves and disappears together with it.
    play.hintCountText = Ref<Text>(
        PlatedLabel("HintCount", hint->transform(), kBottom, Vector2(0, -30), Vector2(120, 50), 32, ""));
}

// The hint dialog of the round: buy a hint for coins or watch a video for one.
void BuildHintPanel(Transform* canvas, PlayerController& play) {
    // Hangs on the canvas itself and is not in the flow's panel list, so the loop that switches
    // the panels off at the end of the build does not touch it. The round's controller gets the
    // reference instead.
    GameObject* root = Stretch("HintPanel", canvas);
    GameObject* card = Card(root->transform(), Vector2(760, 700));
    Label("Title", card->transform(), kTop, Vector2(0, -90), Vector2(700, 100), 56, "^hint_title");
    Label("Info", card->transform(), kCentre, Vector2(0, 110), Vector2(680, 160), 36, "^hint_info");
    BtnManager* buy = ActionButton(card->transform(),
                                   {"BuyHintButton", kCentre, Vector2(0, -70), kWide, kAmber, "^buy_hint"},
                                   {.actionId = MainAction::kHintForCoins});
    // The faces of the two buttons are kept as images, which lets the round's controller recolour
    // each offer separately.
    play.hintCoinImage = Ref<Image>(buy->GetComponent<Image>());
    Text* price = Label("Price", buy->transform(), kBottom, Vector2(0, -30), Vector2(400, 50), 30, "^price");
    if (const BriskGlobalConfig* config = BriskGlobalConfig::Instance.Get()) {
        // The caption is a localised text with a placeholder, so the number goes in as a
        // parameter. Writing it into the text directly would be lost on the next translation. The
        // component is used unchecked, so the label has to keep its "^" key.
        price->GetComponent<I18NText>()->_params = {std::to_string(config->hintPrice)};
    } else {
        price->GetComponent<I18NText>()->_params = {std::to_string(BriskGlobalConfig().hintPrice)};
    }
    play.hintPriceText = Ref<Text>(price);
    BtnManager* video = ActionButton(
        card->transform(), {"VideoHintButton", kCentre, Vector2(0, -230), kWide, kBlue, "^video_hint"},
        {.actionId = MainAction::kHintForAdvert});
    play.hintAdvertImage = Ref<Image>(video->GetComponent<Image>());
    // Pressing the hint button again closes the dialog; so does this one.
    ActionButton(
        card->transform(),
        {"CloseButton", kTopRight, Vector2(-60, -60), Vector2(90, 90), Color::clear, "", true, "Back"},
        {.actionId = MainAction::kHint});
    play.hintPanel = Ref<GameObject>(root);
}

// The countdown ring over a continue button; the flow reads the button from the ring's parent.
Image* TimerRing(BtnManager* button) {
    // Stretched over the button as its child, so it follows the button's size. The parent link is
    // part of the contract: putting the ring anywhere else would break the flow's way back to its
    // button.
    GameObject* ring = Stretch("Timer", button->transform());
    Image* image = Widgets::Fill(ring, Color(1, 1, 1, 0.35f));
    // The radial method below takes effect just for a filled image; with it the ring can be drawn
    // down by changing the fill amount, without touching its size.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;
    return image;
}

// Builds the two ways to continue, by advert or by coins, each with its own ring, and the refusal.
// The panel has no shade, so the lost board stays visible around the card.
void BuildContinueOffer(MainController& flow, Transform* offer) {
    GameObject* card = Card(offer, Vector2(800, 900), false);
    Label("Title", card->transform(), kTop, Vector2(0, -100), Vector2(700, 110), 64, "^continue_title");
    BtnManager* advert = ActionButton(
        card->transform(), {"AdvertButton", kCentre, Vector2(0, 90), Vector2(300, 300), kGreen, "", true},
        {.actionId = MainAction::kAdvertContinue});
    flow.adTimer = Ref<Image>(TimerRing(advert));
    BtnManager* coin = ActionButton(
        card->transform(), {"CoinButton", kCentre, Vector2(0, -170), Vector2(180, 180), kAmber, "", true},
        {.actionId = MainAction::kCoinContinue});
    flow.coinTimer = Ref<Image>(TimerRing(coin));
    // Stands beside the coin button and not in it: the button ends 90 to the right of the centre
    // and the badge starts at 100. Being a sibling, it has to be coloured separately, hence the
    // second pair of colours below.
    GameObject* badge = Place("PriceBadge", card->transform(), kCentre, Vector2(180, -170), Vector2(160, 70));
    flow.priceImage = Ref<Image>(Widgets::Fill(badge, kAmber));
    Text* price = Widgets::Caption(badge, "^price", 30);
    price->GetComponent<I18NText>()->_params = {std::to_string(ContinuePrice())};
    ActionButton(card->transform(),
                 {"NoThanksButton", kBottom, Vector2(0, 90), Vector2(360, 100), kGrey, "^no_thanks"},
                 {.actionId = MainAction::kRefuseContinue});
    // The "on" colours equal those the coin button and the badge were built with, so switching
    // back to them restores the first look. Change both places together.
    flow.buttonOnColor = kAmber;
    flow.buttonOffColor = kGrey;
    flow.priceOnColor = kAmber;
    flow.priceOffColor = kGrey;
}

// Builds one result screen for several kinds of round. Two groups share the middle of the panel,
// one for a level's result and one for the score figures, and the flow holds both so that it can
// show the one that fits.
void BuildResultPanel(MainController& flow, Transform* result) {
    // The title and the numbers stand on plates of their own: the title's win and loss colours and
    // the white numbers read whatever colour the background took.
    GameObject* banner = Place("ResultBanner", result, kTop, Vector2(0, -330), Vector2(820, 200));
    Widgets::Fill(banner, kPlate);
    flow.resultBanner = Ref<GameObject>(banner);
    flow.resultTitle = Ref<Text>(
        Label("ResultTitle", banner->transform(), kCentre, Vector2(0, 0), Vector2(800, 180), 84, "^result"));

    GameObject* levelGroup = Place("LevelResultGroup", result, kCentre, Vector2(0, 180), Vector2(900, 300));
    flow.levelResultGroup = Ref<GameObject>(levelGroup);
    flow.levelResultText = Ref<Text>(PlatedLabel("LevelResultText", levelGroup->transform(), kCentre,
                                                 Vector2(0, 0), Vector2(900, 160), 72, ""));

    // Placed at the same offset as the level group, so the two would overlap if both were shown.
    // The offset is also stored below as the flow's normal place for the figures and has to stay
    // equal to it.
    GameObject* scoreGroup = Place("EndlessResultGroup", result, kCentre, Vector2(0, 180), Vector2(900, 420));
    flow.endlessResultGroup = Ref<GameObject>(scoreGroup);
    // Above the board the two-player banner and the counters need the room: the figures go below it.
    flow.scoresAt = Vector2(0, 180);
    // The flow moves the group as a whole: the labels are placed relative to it, so going from 180
    // to -320 lowers all of them by 500 and keeps their layout.
    flow.twoPlayerScoresAt = Vector2(0, -320);
    Transform* group = scoreGroup->transform();
    PlatedLabel("BestLabel", group, kCentre, Vector2(-200, 120), Vector2(360, 80), 40, "^best");
    PlatedLabel("ScoreLabel", group, kCentre, Vector2(200, 120), Vector2(360, 80), 40, "^score");
    flow.bestText =
        Ref<Text>(PlatedLabel("BestText", group, kCentre, Vector2(-200, 20), Vector2(360, 120), 84, "000"));
    flow.scoreText =
        Ref<Text>(PlatedLabel("ScoreText", group, kCentre, Vector2(200, 20), Vector2(360, 120), 84, "000"));
    flow.recordText =
        Ref<Text>(PlatedLabel("RecordText", group, kCentre, Vector2(0, -130), Vector2(900, 90), 44, ""));
    // Starts hidden while the level group stays on, so a freshly built panel shows one set of
    // results.
    scoreGroup->SetActive(false);

    ActionButton(result, {"NextButton", kResultRow, Vector2(0, 0), kWide, kBlue, "^play"},
                 {.actionId = MainAction::kPlayAgain});
    // Back, Levels and Share form one line below Play. Back reaches 180 to each side, and its
    // neighbours, 260 wide and centred 330 away, begin at 200, which leaves gaps of 20. A wider
    // button needs the offsets moved as well.
    ActionButton(result, {"BackButton", kResultRow, Vector2(0, -160), Vector2(360, 110), kGrey, "^back"},
                 {.actionId = MainAction::kBackToReady});
    BtnManager* levels = ActionButton(
        result, {"LevelsButton", kResultRow, Vector2(-330, -160), Vector2(260, 110), kBlue, "^levels"},
        {.targetScene = SceneTarget::kLevelScene});
    // Of this panel's buttons just Levels and Share are handed to the flow, as whole objects, so
    // that it can show or hide them to suit the round. The others stay as built.
    flow.levelsButton = Ref<GameObject>(levels->gameObject());
    BtnManager* share = ActionButton(
        result, {"ShareButton", kResultRow, Vector2(330, -160), Vector2(260, 110), kBlue, "^share"},
        {.actionId = MainAction::kShare});
    flow.resultExtra = Ref<GameObject>(share->gameObject());
    ActionButton(
        result,
        {"ResultLeaderboardButton", kResultRow, Vector2(0, -280), Vector2(360, 100), kBlue, "^leaderboard"},
        {.actionId = MainAction::kLeaderboards});
    // Light enough to read on the dark result card.
    flow.winColor = Color(0.40f, 0.86f, 0.52f, 1.0f);
    flow.loseColor = Color(1.0f, 0.50f, 0.45f, 1.0f);
}

// Builds its shade by hand because the invisible closing area has to lie in it, under the card.
// From back to front the order is shade, closing area, card.
void BuildOptions(MainController& flow, Transform* options) {
    GameObject* shade = Stretch("Shade", options);
    Widgets::Fill(shade, kShade, true);
    // A tap beside the card closes the menu.
    ActionButton(shade->transform(),
                 {"CloseArea", kCentre, Vector2(0, 0), Vector2(1024, 2400), Color::clear, ""},
                 {.panelState = kPanelStateClosePopup});
    // Comes after the closing area and takes the pointer itself, so a tap on an empty part of the
    // card does not fall through and close the menu.
    GameObject* card = Card(options, Vector2(720, 1100), false);
    Transform* c = card->transform();
    Label("Title", c, kTop, Vector2(0, -90), Vector2(680, 100), 60, "^options");
    BtnManager* sound =
        ActionButton(c, {"SoundButton", kTop, Vector2(-160, -250), Vector2(160, 160), Color::clear, "", true},
                     {.actionId = MainAction::kSound, .soundMode = kClickSilent});
    Label("SoundLabel", sound->transform(), kBottom, Vector2(0, -30), Vector2(240, 50), 30, "^sound");
    ActionButton(c, {"LanguageButton", kTop, Vector2(160, -250), Vector2(260, 130), kBlue, "^language"},
                 {.panelState = kStateLanguages});
    BtnManager* retry = ActionButton(c, {"RetryButton", kCentre, Vector2(0, -20), kWide, kGreen, "^retry"},
                                     {.actionId = MainAction::kRestart});
    // Kept so that the flow can offer the button or take it away, since the menu can be opened
    // when there is no round to restart.
    flow.retryButton = Ref<GameObject>(retry->gameObject());
    ActionButton(c, {"MenuButton", kCentre, Vector2(0, -170), kWide, kBlue, "^menu"},
                 {.actionId = MainAction::kBackToReady});
    ActionButton(c, {"RateButton", kCentre, Vector2(0, -320), kWide, kBlue, "^rate_now"},
                 {.actionId = MainAction::kRate});
    ActionButton(c, {"HomeButton", kBottom, Vector2(-170, 90), Vector2(300, 100), kGrey, "^home"},
                 {.targetScene = SceneTarget::kIntroScene});
    ActionButton(c, {"CloseButton", kBottom, Vector2(170, 90), Vector2(300, 100), kGrey, "^close"},
                 {.panelState = kPanelStateClosePopup});
}

// Prepares a scrolling list without its rows: a viewport, a content object that moves inside it,
// and the panel maker that creates cells around the visible position. The rows come later, from
// the item template and height stored on the flow.
void BuildLanguageList(MainController& flow, Transform* panel) {
    GameObject* card = Card(panel, Vector2(760, 1500));
    Transform* c = card->transform();
    Label("Title", c, kTop, Vector2(0, -70), Vector2(700, 90), 52, "^choose_language");
    GameObject* viewport = Place("Viewport", c, kCentre, Vector2(0, -10), Vector2(640, 1200));
    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    // Content and cells are anchored at the bottom left, so both count from the same corner. The
    // content starts with no height, because the number of languages is not known here.
    Rect(content)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    Rect(content)->SetPivot(Vector2(0, 0));
    Rect(content)->SetSize(Vector2(640, 0));
    Rect(content)->SetAnchoredPosition(Vector2(0, 0));
    auto* list = viewport->AddComponent<BriskPanelMaker>();
    list->viewport = Ref<GameObject>(viewport);
    list->content = Ref<GameObject>(content);
    list->direction = -1;
    // One language a row, and enough rows alive to fill the viewport from the row at its top.
    list->itemsPerRow = 1;
    // The viewport is 1200 high and a row takes 100, so 12 rows fit; 13 also covers the row that
    // is partly in view while scrolling. A taller viewport or lower rows need a larger radius.
    list->windowRadius = 13;
    list->cellWidth = 640.0f;
    // Half the cell width of 640: the cells pivot on their horizontal middle, so this centres them
    // in the content.
    list->cellOffset = Vector2(320.0f, 0.0f);
    list->cellTemplate = MakeUITemplate("LanguageCell", [](GameObject& root) {
        Rect(&root)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        Rect(&root)->SetPivot(Vector2(0.5f, 0.0f));
    });
    flow.languagePanel = Ref<BriskPanelMaker>(list);
    flow.languageItemTemplate = LanguageItemTemplate();
    // The same constant sizes the item template, so the spacing of the rows and the height of
    // their faces stay in step.
    flow.languageItemHeight = kLanguageItemHeight;
    flow.selectedLanguageColor = kAmber;
    ActionButton(c, {"CloseButton", kBottom, Vector2(0, 70), Vector2(300, 90), kGrey, "^close"},
                 {.actionId = MainAction::kCloseLanguages});
}

// Both pages fill the same card, so one has to be hidden whenever the other is shown. Each has its
// own OK button because closing them leads to different places.
void BuildHelpDialog(MainController& flow, Transform* canvas) {
    GameObject* dialog = Stretch("HelpDialog", canvas);
    GameObject* card = Card(dialog->transform(), Vector2(840, 900));
    Label("Title", card->transform(), kTop, Vector2(0, -90), Vector2(760, 100), 60, "^help_title");
    // Page 0: the two-player rules, closed into the two-player menu; page 1: the rules of a round.
    GameObject* rules2 = Stretch("Page0", card->transform());
    Label("Text", rules2->transform(), kCentre, Vector2(0, 40), Vector2(740, 500), 40, "^help_p2p");
    ActionButton(rules2->transform(), {"OkButton", kBottom, Vector2(0, 90), Vector2(300, 100), kGreen, "^ok"},
                 {.actionId = MainAction::kHelpToTwoPlayerMenu});
    GameObject* rules = Stretch("Page1", card->transform());
    Label("Text", rules->transform(), kCentre, Vector2(0, 40), Vector2(740, 500), 40, "^help_rules");
    ActionButton(rules->transform(), {"OkButton", kBottom, Vector2(0, 90), Vector2(300, 100), kGreen, "^ok"},
                 {.actionId = MainAction::kCloseHelp});
    flow.helpDialog = Ref<GameObject>(dialog);
    // The position in this list is the page number: 0 for the two-player rules, 1 for those of a
    // round.
    flow.helpPages = {Ref<GameObject>(rules2), Ref<GameObject>(rules)};
    // The dialog is a child of the canvas and not one of the flow's panels, so it has to be
    // switched off here; the loop over the panels would miss it.
    dialog->SetActive(false);
}

// Panels 8 to 11: the two-player screens, laid out for the two-player mode that fills them.
void BuildTwoPlayerPanels(MainController& flow) {
    Transform* menu = Card(PanelAt(flow, Panel::kTwoPlayerMenu), Vector2(760, 900))->transform();
    Label("Title", menu, kTop, Vector2(0, -90), Vector2(700, 100), 60, "^two_players");
    ActionButton(menu, {"QuickMatchButton", kCentre, Vector2(0, 120), kWide, kGreen, "^quick_match"},
                 {.actionId = MainAction::kQuickMatch});
    ActionButton(menu, {"PrivateRoomButton", kCentre, Vector2(0, -40), kWide, kBlue, "^join_room"},
                 {.actionId = MainAction::kPrivateRoom});
    ActionButton(menu, {"BackButton", kBottom, Vector2(0, 90), Vector2(300, 100), kGrey, "^back"},
                 {.panelState = kStateReady});

    // The two-player setup later adds input fields to this card, and the gaps are cut for them.
    // The name and port fields end at 233, just above the room line's top at 230; the room entry
    // takes -215 to -295, between Join, which ends at -205, and Back, which starts at -310. Moving
    // anything here means checking those positions too.
    Transform* room = Card(PanelAt(flow, Panel::kTwoPlayerRoom), Vector2(760, 900))->transform();
    Label("Title", room, kTop, Vector2(0, -90), Vector2(700, 100), 56, "^room_id_hint");
    Label("RoomId", room, kCentre, Vector2(0, 180), Vector2(600, 100), 52, "");
    ActionButton(room, {"CreateRoomButton", kCentre, Vector2(0, 20), kWide, kGreen, "^create_room"},
                 {.actionId = MainAction::kCreateRoom});
    ActionButton(room, {"JoinRoomButton", kCentre, Vector2(0, -140), kWide, kBlue, "^join_room"},
                 {.actionId = MainAction::kJoinRoom});
    ActionButton(room, {"BackButton", kBottom, Vector2(0, 90), Vector2(300, 100), kGrey, "^back"},
                 {.actionId = MainAction::kLeaveTwoPlayerChoice});

    Transform* wait = Card(PanelAt(flow, Panel::kTwoPlayerWaiting), Vector2(760, 900))->transform();
    Label("Title", wait, kTop, Vector2(0, -90), Vector2(700, 100), 52, "^waiting_players");
    // Found by the name "Players" when the two-player setup connects the list of players; under
    // another name that text would never be connected. The same setup adds the room id above it
    // and the player count below.
    Label("Players", wait, kCentre, Vector2(0, 180), Vector2(600, 100), 44, "");
    ActionButton(wait, {"InviteButton", kCentre, Vector2(0, 20), kWide, kBlue, "^share_room"},
                 {.actionId = MainAction::kInvite});
    ActionButton(wait, {"StartMatchButton", kCentre, Vector2(0, -140), kWide, kGreen, "^start_match"},
                 {.actionId = MainAction::kStartRoomMatch});
    ActionButton(wait, {"LeaveButton", kBottom, Vector2(0, 90), Vector2(300, 100), kGrey, "^leave"},
                 {.actionId = MainAction::kLeaveMatch});

    // This screen lies over a running match, so it has no card or shade. The setup puts the
    // standings, the result text and the opponent's score straight on the panel.
    Transform* match = PanelAt(flow, Panel::kTwoPlayerPlay);
    // No taller than its line: the standings start right below it.
    PlatedLabel("Ranking", match, kTopLeft, Vector2(220, -300), Vector2(400, 48), 36, "^ranking");
    ActionButton(match, {"LeaveMatchButton", kTopLeft, Vector2(120, -200), Vector2(200, 90), kGrey, "^leave"},
                 {.actionId = MainAction::kLeaveMatch});
}

// Turns the whole screen into one button that dismisses the mission. The shade has to be filled
// first, because the button takes the image that this creates as its target graphic.
void BuildMissionCard(Transform* canvas, PlayerController& play) {
    GameObject* overlay = Stretch("MissionOverlay", canvas);
    Widgets::Fill(overlay, kShade, true);
    auto* button = overlay->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(overlay->GetComponent<Image>());
    overlay->AddComponent<BtnManager>()->actionId = MainAction::kMissionCard;
    // Beside the overlay, not in it: the card slides away while the overlay is already gone.
    GameObject* card = Place("MissionCard", canvas, kCentre, Vector2(0, 0), Vector2(820, 520));
    Widgets::Fill(card, kCard);
    play.missionLevelText =
        Ref<Text>(Label("MissionLevel", card->transform(), kTop, Vector2(0, -90), Vector2(700, 110), 72, ""));
    play.missionText = Ref<Text>(
        Label("MissionText", card->transform(), kCentre, Vector2(0, -60), Vector2(740, 260), 40, ""));
    // The overlay also waits over a lost round (the card has slid away then): say what it wants.
    Label("TapHint", overlay->transform(), kBottom, Vector2(0, 260), Vector2(900, 100), 48,
          "^tap_to_continue");
    play.missionOverlay = Ref<GameObject>(overlay);
    play.missionCard = Ref<RectTransform>(Rect(card));
    // Overlay and card are siblings, so hiding one does not hide the other and each is switched
    // off separately.
    overlay->SetActive(false);
    card->SetActive(false);
}

}  // namespace

TemplatePtr CoinPopupTemplate() {
    // Built on the first call and shared afterwards, so callers receive the same template.
    static const TemplatePtr tpl = MakeUITemplate("CoinPopup", [](GameObject& root) {
        Rect(&root)->SetAnchors(kTopLeft, kTopLeft);
        Rect(&root)->SetSize(Vector2(240, 90));
        Rect(&root)->SetAnchoredPosition(Vector2(330, -100));
        // On its own plate: the gold of coins would vanish on the yellow background.
        Image* plate = Widgets::Fill(&root, kPlate);
        auto* text = Stretch("Text", root.transform())->AddComponent<Text>();
        text->fontSize = 64;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = kGold;
        text->text = "+0";
        // Relative, so the popup rises 60 from wherever it stands. The move lasts 2 s; the fade
        // waits 1.5 s and takes 1 s, so the popup is fully clear at 2.5 s, half a second after it
        // stops.
        Tween::LocalMoveY(root.transform(), 60.0f, 2.0f).SetRelative();
        Tween::Fade(text, 0.0f, 1.0f).SetDelay(1.5f);
        // Text and plate are separate graphics and fade separately; keep the delay and length
        // equal, or an empty plate or a bare number will be left behind for a moment.
        Tween::Fade(plate, 0.0f, 1.0f).SetDelay(1.5f);
    });
    return tpl;
}

TemplatePtr LanguageItemTemplate() {
    static const TemplatePtr tpl = MakeUITemplate("LanguageItem", [](GameObject& root) {
        // Anchored to the parent's bottom edge but pivoted at its own top, so at a zero position
        // the row hangs down from that edge.
        Rect(&root)->SetAnchors(kBottom, kBottom);
        Rect(&root)->SetPivot(Vector2(0.5f, 1.0f));
        // The row is 88 high in a step of 100, which leaves 12 between neighbours.
        Rect(&root)->SetSize(Vector2(600, kLanguageItemHeight - 12.0f));
        Image* face = Widgets::Fill(&root, kBlue, true);
        auto* button = root.AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(face);
        Widgets::Edge(&root);
        Widgets::Caption(&root, "", 40);
        // Added without an action: the template is the same for each language, so what a row does
        // has to be set on the instance.
        root.AddComponent<BtnManager>();
    });
    return tpl;
}

void BuildMainScenePanels(MainController& flow, PlayerController& play) {
    // Done before the first label with a "^" key is built, and just when no such object is found,
    // so that a scene which already has one does not get a second.
    if (!FindObjectOfType<I18N>(true)) AddI18N();
    // The two-player setup finds this object by the name "Canvas" to hang its screen on, so the
    // name has to stay and that setup has to run after this one.
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();
    // Emptied first so that building again cannot leave old references in front: the index in this
    // list has to match the panel numbers.
    flow.panels.clear();
    for (int i = 0; i < MainController::kPanelCount; ++i) {
        flow.panels.emplace_back(Stretch(("Panel" + std::to_string(i)).c_str(), canvas));
    }
    BuildReadyPanel(PanelAt(flow, Panel::kReady));
    BuildPlayPanel(PanelAt(flow, Panel::kPlay), play);
    BuildContinueOffer(flow, PanelAt(flow, Panel::kContinueOffer));
    BuildResultPanel(flow, PanelAt(flow, Panel::kResult));
    BuildOptions(flow, PanelAt(flow, Panel::kOptions));
    BuildLanguageList(flow, PanelAt(flow, Panel::kLanguages));
    play.helpText = Ref<Text>(PlatedLabel("HelpText", PanelAt(flow, Panel::kHelp), Vector2(0.5f, 0.3f),
                                    Vector2(0, 0), Vector2(900, 200), 40, ""));
    BuildTwoPlayerPanels(flow);
    // The options and the language list open over every other panel (the two-player screens come
    // later in the list), and the overlay comes after the panels it sits over.
    PanelAt(flow, Panel::kOptions)->SetAsLastSibling();
    PanelAt(flow, Panel::kLanguages)->SetAsLastSibling();
    // The overlay's panel is moved last among the panels, so the coin counter and the options
    // button stay in reach above them, the open menus included. The hint and help dialogs are
    // created after it and so cover it.
    BuildOverlay(flow, PanelAt(flow, Panel::kCommon));
    PanelAt(flow, Panel::kCommon)->SetAsLastSibling();
    BuildHintPanel(canvas, play);
    BuildHelpDialog(flow, canvas);
    BuildMissionCard(canvas, play);
    // The card and the overlay over a lost round lie under the options and the language list (which
    // the player may have opened a moment before) and under the coin counter with its options button.
    const int options = PanelAt(flow, Panel::kOptions)->GetSiblingIndex();
    // Inserting at an index pushes what was there one place up. With options at 9, the card takes
    // 9 and options goes to 10; the overlay then takes 9, the card 10 and options 11. The result
    // is overlay, card, options; swapping these two calls would put the shade over the card.
    play.missionCard->SetSiblingIndex(options);
    play.missionOverlay->transform()->SetSiblingIndex(options);
    AddRatePopAd();
    // Starts at 1, so panel 0 stays on and the rest wait until the flow shows them.
    for (int i = 1; i < MainController::kPanelCount; ++i)
        flow.panels[static_cast<size_t>(i)]->SetActive(false);

    flow.coinPopupTemplate = CoinPopupTemplate();
    flow.disabledColor = kGrey;
    flow.hintButtonColors = {kBlue, kAmber};
    // A background set earlier is kept. Otherwise the main camera's object serves, and with no
    // main camera the field stays empty, so its users have to allow for that.
    if (!play.background) {
        if (Camera* camera = Camera::main()) play.background = Ref<GameObject>(camera->gameObject());
    }
}

}  // namespace QentGame

#include "content/scenes/MainSceneTwoPlayer.h"

#include "content/art/PlayArt.h"
#include "content/scenes/SceneWidgets.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/GlobalGameHelper.h"
#include "flow/MainController.h"

namespace QentGame {

using namespace Qent;
using namespace Widgets;

namespace {

const Vector2 kTop(0.5f, 1.0f);
const Vector2 kBottom(0.5f, 0.0f);

Transform* PanelCard(MainController& flow, int index) {
    if (static_cast<size_t>(index) >= flow.panels.size() || !flow.panels[static_cast<size_t>(index)])
        return nullptr;
    Transform* panel = flow.panels[static_cast<size_t>(index)]->transform();
    Transform* card = panel->Find("Card");
    return card ? card : panel;
}

InputField* Field(const char* name, Transform* parent, Vector2 at, Vector2 size, const std::string& hint,
                  InputContentType type) {
    GameObject* box = Place(name, parent, kCentre, at, size);
    Image* face = Widgets::Fill(box, Color(1, 1, 1, 0.9f), true);
    auto* field = box->AddComponent<InputField>();
    field->targetGraphic = Ref<Graphic>(face);
    field->contentType = type;
    Text* shown = Widgets::Caption(box, "", 36);
    shown->color = Color::black;
    field->textComponent = Ref<Text>(shown);
    Text* placeholder = Widgets::Caption(box, hint, 32);
    placeholder->color = Color(0, 0, 0, 0.55f);
    field->placeholder = Ref<Graphic>(placeholder);
    return field;
}

// The screen lies behind every panel: its shade keeps the board from taking touches while a search or a
// lobby waits, and the panels above it stay usable.
void BuildScreen(PlayerP2PNet& two, Transform* canvas) {
    GameObject* screen = Stretch("TwoPlayerScreen", canvas);
    screen->transform()->SetAsFirstSibling();
    two.twoPlayerScreen = Ref<GameObject>(screen);
    GameObject* waiting = Stretch("WaitingPanel", screen->transform());
    Widgets::Fill(waiting, kShade, true);
    Label("Searching", waiting->transform(), kCentre, Vector2(0, 300), Vector2(900, 100), 52, "^searching");
    ActionButton(waiting->transform(),
                 {"LeaveButton", kBottom, Vector2(0, 200), Vector2(300, 100), kGrey, "^leave"},
                 {.actionId = MainAction::kLeaveMatch});
    two.waitingPanel = Ref<GameObject>(waiting);

    // Under the search line, clear of the overlay and the round panel's standings above.
    GameObject* room = Place("RoomView", screen->transform(), kTop, Vector2(0, -720), Vector2(800, 120));
    Label("Title", room->transform(), kCentre, Vector2(0, 0), Vector2(800, 100), 52, "^waiting_players");
    two.roomView = Ref<GameObject>(room);
}

// The models on the other players' figures, one colour per stick: a short upright bar over the ball.
void RegisterStickModels() {
    constexpr int kSticks = GlobalGameHelper::maxStick + 1;
    if (Resources::Load<const ObjectTemplate>("3rd/Stick/Stick_0")) return;
    const auto mesh = PlayArt::Box(Vector3(-0.3f, 2.2f, -0.3f), Vector3(0.3f, 4.6f, 0.3f));
    for (int n = 0; n < kSticks; ++n) {
        const auto material =
            PlayArt::Lit(Color::HSVToRGB(static_cast<float>(n) / static_cast<float>(kSticks), 0.6f, 0.95f));
        const std::string name = "Stick_" + std::to_string(n);
        Resources::Add<const ObjectTemplate>(
            "3rd/Stick/" + name, MakeTemplate(name, [mesh, material](GameObject& root) {
                root.AddComponent<MeshFilter>()->sharedMesh = mesh;
                root.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
            }));
    }
}

}  // namespace

void BuildMainSceneTwoPlayer(MainController& flow, PlayerController& play) {
    RegisterStickModels();
    GameObject* host = GameObject::Create("P2PNet");
    auto* transport = host->AddComponent<BriskP2PNet>();
    auto* two = host->AddComponent<PlayerP2PNet>();
    two->net = Ref<BriskP2PNet>(transport);
    (void)play;

    if (GameObject* canvas = GameObject::Find("Canvas")) BuildScreen(*two, canvas->transform());

    if (Transform* room = PanelCard(flow, 9)) {
        two->nameField = Ref<InputField>(Field("NameField", room, Vector2(-110, 265), Vector2(420, 64),
                                               "^player_name", InputContentType::Standard));
        two->nameField->characterLimit = 15;
        two->portField = Ref<InputField>(Field("PortField", room, Vector2(250, 265), Vector2(180, 64),
                                               "^port", InputContentType::IntegerNumber));
        two->portField->characterLimit = 5;
        two->roomIdEntryText = Ref<InputField>(Field("RoomIdEntry", room, Vector2(0, -255), Vector2(460, 80),
                                                     "^room_id_hint", InputContentType::DecimalNumber));
        two->roomIdEntryText->characterLimit = 20;
    }
    if (Transform* wait = PanelCard(flow, 10)) {
        two->roomIdText =
            Ref<Text>(Label("RoomIdText", wait, kCentre, Vector2(0, 300), Vector2(600, 70), 44, ""));
        if (Transform* players = wait->Find("Players"))
            two->roomPlayersText = Ref<Text>(players->GetComponent<Text>());
        two->playerCountText =
            Ref<Text>(Label("PlayerCount", wait, kCentre, Vector2(0, 110), Vector2(600, 50), 32, ""));
    }
    if (static_cast<size_t>(11) < flow.panels.size() && flow.panels[11]) {
        Transform* match = flow.panels[11]->transform();
        // Wide enough for the longest name with its count on one line.
        two->rankingText = Ref<Text>(
            Label("RankingList", match, Vector2(0, 1), Vector2(320, -520), Vector2(600, 400), 36, ""));
        two->rankingText->alignment = TextAnchor::UpperLeft;
        // The match's result banner stands over the board, below the standings and the counters: the
        // result panel's own banner gives way to it in a two-player round.
        Text* result = Label("ResultText", match, kTop, Vector2(0, -710), Vector2(900, 160), 96, "");
        two->resultText = Ref<Text>(result);
        two->resultFontSize = 96;
        two->winnerNameFontSize = 56;
        result->gameObject()->SetActive(false);
        // The opponent's score stays in view while the duel is played, on the round panel.
        GameObject* duel = Place("DuelView", match, Vector2(1, 1), Vector2(-140, -330), Vector2(200, 120));
        // On a plate no larger than the number, clear of the hint button above: it reads on every
        // background colour and over the search's shade.
        Text* score = Widgets::PlatedLabel("Text", duel->transform(), kCentre, Vector2(0, 0),
                                           Vector2(160, 80), 60, "0");
        two->opponentScoreText = Ref<Text>(score);
        two->duelView = Ref<GameObject>(duel);
    }
}

}  // namespace QentGame

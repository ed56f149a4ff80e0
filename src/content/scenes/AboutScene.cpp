// "1-About": the game's name and version, what it is built with and under which licences, and the
// way back to the intro screen.
#include "content/Content.h"
#include "content/scenes/PersistentManagers.h"
#include "content/scenes/SceneWidgets.h"
#include "content/text/LocalisationContent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shell/I18NText.h"

namespace QentGame {

using namespace Qent;
using Widgets::ActionButton;
using Widgets::Label;

// Builds the scene in one pass: managers, camera and localisation first, then a canvas whose
// labels are given as keys starting with ^ rather than as finished text.
void BuildAboutScene() {
    AddPersistentManagers();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.12f, 0.14f, 0.20f, 1.0f);
    AddI18N();

    GameObject* canvasObject = GameObject::CreateUI("AboutCanvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();
    // Shared by the labels, so their y offsets are negative and count down from the top edge. Rows
    // are placed by hand: making one taller means moving those below it.
    const Vector2 top(0.5f, 1.0f);
    Label("Title", canvas, top, Vector2(0, -200), Vector2(900, 200), 120, "^game_name");
    Text* version = Label("Version", canvas, top, Vector2(0, -330), Vector2(900, 80), 40, "^version");
    // Hands the running version to the ^version text as its parameter. This relies on Label having
    // put an I18NText on the object.
    version->GetComponent<I18NText>()->_params = {Application::version()};
    Label("AboutText", canvas, top, Vector2(0, -470), Vector2(900, 160), 40, "^about_text");
    Label("CreditsTitle", canvas, top, Vector2(0, -640), Vector2(900, 90), 56, "^credits");
    Label("CreditsList", canvas, top, Vector2(0, -860), Vector2(940, 320), 34, "^credits_list");
    // Anchored to the bottom edge instead, so its 200 counts upward.
    ActionButton(
        canvas,
        {"BackButton", Vector2(0.5f, 0.0f), Vector2(0, 200), Vector2(400, 130), Widgets::kBlue, "^back"},
        {.targetScene = SceneTarget::kIntroScene});
}

}  // namespace QentGame

// The renderer, window and input against a real window. They need a display: CTest runs them under
// a virtual one of their own (tests/CMakeLists.txt); without one they skip.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "content/art/BallMeshes.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Qent {
namespace {

constexpr int kW = 200;
constexpr int kH = 300;

// Gives each test a fresh engine with a real window on top of it, and helpers to build a small
// scene, draw it and read pixels back. Screen and Input keep static state, so SetUp resets both
// before the engine exists. Canvas positions and capture samples both count from the lower left
// corner.
class DesktopWindowed : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp and drops the test body, but TearDown still runs, with an app that
        // was not opened and a null engine_.
        if (!DesktopApp::DisplayAvailable()) GTEST_SKIP() << "no display";
        Screen::ResetForTests();
        Input::ResetForTests();
        EngineOptions eo;
        eo.fixedDt = 1.0f / 60.0f;
        eo.savePrefsOnExit = false;
        engine_ = std::make_unique<Engine>(eo);
        PlatformRuntime::Install(*engine_);
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.paced = false;
        std::string error;
        ASSERT_TRUE(app_.Open(*engine_, std::move(o), error)) << error;
    }
    void TearDown() override {
        // Close comes first because the app was opened on a reference to the engine.
        app_.Close();
        engine_.reset();
    }

    // With orthographicSize as half the visible height, 10 units fill 300 pixels, so one unit is
    // 30 pixels and the world origin lands at pixel (100, 150). A quad at x 2.5 with half size 1
    // therefore spans pixels 145 to 205.
    Camera* OrthoCamera(const Color& background) {
        GameObject* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // A square quad facing the camera at depth z, centred at (x, y).
    GameObject* Quad(const char* name, float x, float y, float z, float half, std::shared_ptr<Material> m) {
        auto mesh = Mesh::Create();
        mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(x, y, z));
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
        return go;
    }

    // With both anchors and the pivot at the lower left corner, at and size describe a plain
    // rectangle measured from the parent's lower left: at 10 and size 40 cover 10 to 50.
    Image* UIImage(Transform* canvas, Vector2 at, Vector2 size, const Color& color) {
        GameObject* go = GameObject::CreateUI("Image", canvas);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSize(size);
        rt->SetAnchoredPosition(at);
        auto* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // The reference width equals the window's width, so one canvas unit is one pixel and the tests
    // can sample at the numbers they lay out with.
    Transform* PixelCanvas() {
        GameObject* go = GameObject::CreateUI("Canvas");
        go->AddComponent<Canvas>()->referenceWidth = static_cast<float>(kW);
        return go->transform();
    }

    // Frame steps the engine and shows the result; RenderFrame then draws once more without
    // another Frame. Renderer counters read after Draw therefore belong to that second pass. The
    // read is checked with EXPECT because ASSERT needs a function returning void.
    CapturedImage Draw() {
        app_.Frame();
        CapturedImage image;
        // The frame just swapped is gone; draw again and read before the next swap.
        app_.renderer()->RenderFrame();
        EXPECT_TRUE(app_.renderer()->ReadPixels(image));
        return image;
    }

    // Rows run from the bottom up with 4 bytes a pixel: (30, 30) in a 200 wide image starts at
    // byte (30 * 200 + 30) * 4 = 24120. There is no range check, so x and y must lie inside the
    // image.
    static Color32 At(const CapturedImage& im, int x, int y) {
        const uint8_t* p =
            &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
        return Color32(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<Engine> engine_;
    DesktopApp app_;
};

::testing::AssertionResult Close(Color32 got, Color32 want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

TEST_F(DesktopWindowed, BackgroundOpaqueTransparentAndUIInDrawingOrder) {
    OrthoCamera(Color(0.2f, 0.0f, 0.0f));
    // Opaque blue in the upper half, nearer transparent white over its right part.
    Quad("Blue", 0, 2.5f, 5, 2.4f, Material::Create("Unlit/Color", Color(0, 0, 1)));
    // Half of white over blue gives (127.5, 127.5, 255), hence the expected 128, 128, 255. The
    // quad at depth 4 lies in front of the blue one at 5 and covers it only between pixels 145 and
    // 172, where the blue one ends.
    auto glass = Material::Create("Unlit/Transparent", Color(1, 1, 1, 0.5f));
    Quad("Glass", 2.5f, 2.5f, 4, 1.0f, glass);
    Transform* canvas = PixelCanvas();
    UIImage(canvas, Vector2(10, 10), Vector2(40, 40), Color(0, 1, 0));
    // Half transparent through its group: the background shows through.
    GameObject* group = GameObject::CreateUI("Group", canvas);
    static_cast<RectTransform*>(group->transform())->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    static_cast<RectTransform*>(group->transform())->SetSizeDelta(Vector2(0, 0));
    // The group halves its white child: 0.5 * 255 + 0.5 * 51 = 153 in red, where the background
    // has 51, and 127.5 in green and blue.
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIImage(group->transform(), Vector2(100, 10), Vector2(40, 40), Color(1, 1, 1));

    const CapturedImage im = Draw();
    ASSERT_EQ(im.width, kW);
    ASSERT_EQ(im.height, kH);
    EXPECT_TRUE(Close(At(im, 170, 100), Color32(51, 0, 0))) << "background";
    EXPECT_TRUE(Close(At(im, 70, 225), Color32(0, 0, 255))) << "opaque quad";
    EXPECT_TRUE(Close(At(im, 150, 225), Color32(128, 128, 255), 4)) << "glass over blue";
    EXPECT_TRUE(Close(At(im, 30, 30), Color32(0, 255, 0))) << "UI image";
    EXPECT_TRUE(Close(At(im, 120, 30), Color32(153, 128, 128), 4)) << "group alpha over the background";
}

// The renderer's two shortcuts change no pixel: skipping the back faces of closed opaque surfaces, and
// the plain program for meshes without vertex colours or a texture. The scene has balls seen whole,
// mirrored and flattened by the fill cut, beside an open bowl that must keep both sides and a ball
// with a colour per vertex, all inside a ball the camera stands in (its inside shows around them).
TEST_F(DesktopWindowed, RenderingShortcutsChangeNoPixel) {
    GameObject* eye = GameObject::Create("Camera");
    eye->tag = "MainCamera";
    auto* cam = eye->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0);
    eye->transform()->SetPosition(Vector3(0, 0, -12));
    auto ball = [](const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 scale, Quaternion turn,
                   Color color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        go->transform()->SetRotation(turn);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", color));
    };
    using QentGame::BallMeshes;
    const Quaternion tilt = Quaternion::Euler(-35, 20, 0);  // shows the top and a side
    ball("Whole", BallMeshes::Build(0), Vector3(-2.2f, 3, 0), Vector3(0.5f, 0.5f, 0.5f), tilt, Color(1, 0.2f, 0.2f));
    // A negative x scale reverses the winding of the triangles, so the culling has to swap front
    // and back here, or the near side would vanish.
    ball("Mirrored", BallMeshes::Build(3), Vector3(2.2f, 3, 0), Vector3(-0.5f, 0.5f, 0.5f), tilt,
         Color(0.2f, 1, 0.2f));
    auto flat = BallMeshes::Build(1)->Clone();
    flat->EditInPlace(
        [](std::vector<Vector3>& v, std::vector<Vector3>& n) {
            // Vertices above -0.5 drop to that height, so 0.8 becomes -0.5 and -0.9 stays. The top
            // becomes a flat lid, the triangle list is unchanged and the surface stays closed,
            // which is why this ball still counts as culled.
            for (Vector3& p : v) p.y = std::min(p.y, -0.5f);
            (void)n;
        },
        flat->bounds());
    flat->RecalculateNormals();
    ball("Filled", flat, Vector3(-2.2f, -2, 0), Vector3(0.5f, 0.5f, 0.5f), tilt, Color(0.2f, 0.4f, 1));
    auto bowl = BallMeshes::Build(2)->Clone();
    // Half the triangle list leaves an open shell whose inner side is visible, so dropping back
    // faces would punch a hole in the picture.
    std::vector<int> lower(bowl->triangles().begin(), bowl->triangles().begin() + bowl->triangles().size() / 2);
    bowl->SetTriangles(std::move(lower));
    ball("Bowl", bowl, Vector3(2.2f, -2, 0), Vector3(0.5f, 0.5f, 0.5f), Quaternion::Euler(-60, 0, 0),
         Color(1, 1, 0.2f));
    // Centred on the camera's own position, this ball shows it nothing but back faces; culling it
    // would leave the black clear colour behind the others.
    ball("Room", BallMeshes::Build(0), Vector3(0, 0, -12), Vector3(8, 8, 8), Quaternion::identity,
         Color(0.5f, 0.5f, 0.5f));
    auto painted = BallMeshes::Build(4)->Clone();
    std::vector<Color> colors;
    // One colour per vertex, in vertex order. These colours keep the ball off the plain program,
    // though as a closed surface it is still culled.
    for (const Vector3& p : painted->vertices()) colors.emplace_back(0.5f + p.y / 4.0f, 0.3f, 1.0f - p.y / 4.0f);
    painted->SetColors(std::move(colors));
    ball("Painted", painted, Vector3(0, 0.5f, 0), Vector3(0.4f, 0.4f, 0.4f), tilt, Color(1, 1, 1));

    const CapturedImage culled = Draw();
    // Six balls are drawn: the bowl and the room keep both sides, leaving 4 culled, and the
    // painted one needs the full program, leaving 5 plain.
    EXPECT_EQ(app_.renderer()->lastCulledDraws(), 4) << "the whole, mirrored, filled and painted balls";
    EXPECT_EQ(app_.renderer()->lastPlainDraws(), 5) << "all but the painted ball";
    // Only the renderer's switches change and the test moves nothing in the scene, so the two
    // pictures can be compared pixel by pixel.
    app_.renderer()->SetBackFaceCulling(false);
    app_.renderer()->SetPlainProgram(false);
    const CapturedImage full = Draw();
    EXPECT_EQ(app_.renderer()->lastCulledDraws(), 0);
    EXPECT_EQ(app_.renderer()->lastPlainDraws(), 0);
    ASSERT_EQ(culled.rgba.size(), full.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(culled.rgba[i + c]) - int(full.rgba[i + c])) > 2) {
                // A pixel counts once, however many of its channels differ by more than 2; alpha
                // is skipped.
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0);
    // Not a blank picture: the whole ball is red over the grey room.
    const Color32 whole = At(full, kW / 2 - 44, kH / 2 + 75);
    EXPECT_GT(whole.r, whole.g + 40) << int(whole.r) << "," << int(whole.g);
    const Color32 room = At(full, 6, kH / 2);
    EXPECT_GT(room.r, 60) << "the room's inside";
    EXPECT_LT(std::abs(room.r - room.g), 8) << "the room's grey inside";
}

TEST_F(DesktopWindowed, RadialFillShowsOnlyItsShare) {
    OrthoCamera(Color(0, 0, 0));
    // The square spans x 50 to 150 and y 100 to 200, so its centre is (100, 150) and the samples
    // lie 25 pixels from it on both axes, one in each quadrant. An amount of 0.25 is a sweep of 90
    // degrees.
    Image* ring = UIImage(PixelCanvas(), Vector2(50, 100), Vector2(100, 100), Color(1, 1, 1));
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top
    ring->fillClockwise = true;
    ring->fillAmount = 0.25f;
    const CapturedImage im = Draw();
    // Clockwise from twelve o'clock a quarter covers the upper-right quadrant only.
    EXPECT_TRUE(Close(At(im, 125, 175), Color32(255, 255, 255))) << "upper right";
    EXPECT_TRUE(Close(At(im, 75, 175), Color32(0, 0, 0))) << "upper left";
    EXPECT_TRUE(Close(At(im, 75, 125), Color32(0, 0, 0))) << "lower left";
    EXPECT_TRUE(Close(At(im, 125, 125), Color32(0, 0, 0))) << "lower right";
}

TEST_F(DesktopWindowed, AMaskShowsWhatLiesBelowItOnlyInsideItsRectangle) {
    OrthoCamera(Color(0, 0, 0));
    Transform* canvas = PixelCanvas();
    Image* viewport = UIImage(canvas, Vector2(50, 100), Vector2(100, 100), Color(0, 0, 1));
    viewport->gameObject()->AddComponent<RectMask>();
    // A row far larger than the viewport, and one beside it that no mask cuts.
    UIImage(viewport->transform(), Vector2(-40, -60), Vector2(180, 220), Color(1, 1, 1));
    UIImage(canvas, Vector2(160, 20), Vector2(30, 30), Color(0, 1, 0));
    // The white child starts at (50 - 40, 100 - 60) and covers x 10 to 190 and y 40 to 260. The
    // three black samples lie inside it, so only the mask can have removed them; the mask's own
    // rectangle is x 50 to 150, y 100 to 200.
    const CapturedImage im = Draw();
    EXPECT_TRUE(Close(At(im, 100, 150), Color32(255, 255, 255))) << "inside the mask";
    EXPECT_TRUE(Close(At(im, 100, 220), Color32(0, 0, 0))) << "above the mask";
    EXPECT_TRUE(Close(At(im, 30, 150), Color32(0, 0, 0))) << "left of the mask";
    EXPECT_TRUE(Close(At(im, 100, 80), Color32(0, 0, 0))) << "below the mask";
    EXPECT_TRUE(Close(At(im, 175, 35), Color32(0, 255, 0))) << "outside any mask";
}

// Headless, text widths are estimates, and the layout checks of the interface measure with them: for
// the game's own words in each script it ships, the estimate must not fall short of the window's real
// width by more than a tenth (a caption the window shows spilling out of its button must spill
// headless too), nor run far over it.
TEST_F(DesktopWindowed, EstimatedTextWidthsKeepCloseToTheWindowsOwn) {
    const char* words[] = {"Leaderboard",     "Save progress online", "Two players", "Поделиться",
                           "Таблица лидеров", "Авторы музыки",        "ИГРА ОКОНЧЕНА", "Ελληνικά",
                           "ΑΠΟΘΗΚΕΥΣΗ",      "スクリーンショット",   "進行状況をオンライン保存"};
    const Font& font = *Font::Default();
    for (const char* word : words) {
        float estimate = 0;
        for (size_t i = 0; word[i];) {
            char32_t c = 0;
            // NextUtf8 moves i past the character it decodes, which ends the loop at the closing
            // zero byte; malformed text stops the test instead of going on.
            ASSERT_TRUE(NextUtf8(word, i, c));
            estimate += Font::EstimatedAdvance(c, 40, FontStyle::Normal);
        }
        const float real = font.MeasureLine(word, 40);
        ASSERT_GT(real, 0.0f) << word;
        // For a real width of 200 the estimate may lie between 180 and 250.
        EXPECT_GE(estimate, 0.9f * real) << word;
        EXPECT_LE(estimate, 1.25f * real) << word;
    }
}

TEST_F(DesktopWindowed, TextDrawsInsideItsBoxWithRealWidths) {
    OrthoCamera(Color(0, 0, 0));
    Transform* canvas = PixelCanvas();
    GameObject* go = GameObject::CreateUI("Label", canvas);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    rt->SetPivot(Vector2(0, 0));
    rt->SetSize(Vector2(180, 60));
    rt->SetAnchoredPosition(Vector2(10, 200));
    auto* text = go->AddComponent<Text>();
    text->text = "W<color=#ff0000>W</color>";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleLeft;
    const CapturedImage im = Draw();
    int whiteInside = 0, redInside = 0, litOutside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color32 c = At(im, x, y);
            const bool inside = x >= 10 && x < 190 && y >= 200 && y < 260;
            // White needs red and green both high, red needs green low. Dim edge pixels blended
            // with the black background meet neither test and are counted nowhere.
            if (c.r > 200 && c.g > 200) (inside ? whiteInside : litOutside)++;
            if (c.r > 200 && c.g < 60) (inside ? redInside : litOutside)++;
        }
    EXPECT_GT(whiteInside, 30);
    EXPECT_GT(redInside, 30) << "rich-text colour";
    EXPECT_EQ(litOutside, 0);
    // Widths come from the face itself now, not from the estimate.
    const float real = Font::Default()->MeasureLine("Wi", 40);
    // An exact match with the summed estimates would mean that MeasureLine still works from them.
    EXPECT_NE(real, Font::EstimatedAdvance(U'W', 40, FontStyle::Normal) +
                        Font::EstimatedAdvance(U'i', 40, FontStyle::Normal));
    EXPECT_GT(real, 0.0f);
}

TEST_F(DesktopWindowed, ResizeUpdatesScreenCameraAndCaptures) {
    Camera* cam = OrthoCamera(Color(0, 0, 1));
    app_.window()->SetSize(320, 180);
    // The new size reaches Screen and the camera through a frame, so it is read only after one.
    app_.Frame();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    EXPECT_EQ(cam->pixelWidth(), 320);
    EXPECT_EQ(cam->pixelHeight(), 180);
    const auto dir = std::filesystem::temp_directory_path() / ("qent_capture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    bool ok = false;
    // The request is answered by the time the next frame ends, and the callback writes to the
    // local ok, so Frame has to run before ok is read.
    engine_->CaptureScreenshot(file, [&](bool done) { ok = done; });
    app_.Frame();
    ASSERT_TRUE(ok);
    int w = 0, h = 0, n = 0;
    // Three channels are forced, so px[2] is the blue byte of the top left pixel; n receives the
    // file's own channel count.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    EXPECT_EQ(px[2], 255);
    stbi_image_free(px);
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopWindowed, MouseKeysAndTextReachTheEngine) {
    // SDL copies the event into its queue, so a local one can be pushed and reused; the engine
    // sees nothing of it until Frame runs.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 50;
    push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    push(text);
    app_.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    // Window y runs down, screen y up (pixel centres).
    float x = 0, y = 0;
    app_.window()->ToScreen(20, 50, x, y);
    EXPECT_FLOAT_EQ(x, 20.5f);
    // Pixel 50 from the top has its centre at 50.5, so measured from the bottom it is 300 - 50.5 =
    // 249.5.
    EXPECT_FLOAT_EQ(y, kH - 50.5f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "é");

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    app_.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    app_.Frame();
    EXPECT_TRUE(engine_->quitRequested());
}

// Ctrl+V in the window pastes the clipboard into the focused field as typed text: line breaks dropped, and
// the field's character rules and limit applied to what was pasted. V alone pastes nothing.
TEST_F(DesktopWindowed, CtrlVPastesTheClipboardIntoTheFocusedField) {
    Transform* canvas = PixelCanvas();
    GameObject* go = GameObject::CreateUI("Port", canvas);
    static_cast<RectTransform*>(go->transform())->SetSize(Vector2(180, 40));
    auto* field = go->AddComponent<InputField>();
    field->contentType = InputContentType::IntegerNumber;
    field->characterLimit = 5;
    field->SetText("9");
    app_.Frame();
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());
    // The field holds "9" and has room for 4 more. The line break and the x fall away, leaving
    // 12345678, of which 1234 fits: "91234", caret at 5.
    ASSERT_EQ(SDL_SetClipboardText("12\n3x45678"), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_HasClipboardText()) << "the virtual display keeps no clipboard";

    auto pushKey = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    };
    pushKey(SDLK_v, KMOD_NONE);
    // Two frames pass before the check, so a paste may take effect in either of them.
    app_.Frame();
    app_.Frame();
    EXPECT_EQ(field->text(), "9");
    pushKey(SDLK_v, KMOD_LCTRL);
    app_.Frame();
    app_.Frame();
    EXPECT_EQ(field->text(), "91234");
    EXPECT_EQ(field->caretPosition(), 5);
}

}  // namespace
}  // namespace Qent

// Ball building of PlayerController: markers from the seed, the path through them, the ball with
// its shape and size, the stick's aim, and the re-armed pours.
#include "gameplay/BallLayout.h"
#include "gameplay/BlockManager.h"
#include "gameplay/LevelRules.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/tween/Tween.h"
#include "shell/FlowPort.h"
#include "shell/ScoreManager.h"
#include "shell/SoundManager.h"

namespace QentGame {

using Qent::Vector3;

namespace {

void GiveMesh(const Qent::Ref<Qent::GameObject>& object, const std::shared_ptr<Qent::Mesh>& mesh) {
    if (!object) return;
    // Shared: the fill object takes its own copy when it starts cutting, the shell stays whole.
    if (auto* filter = object->GetComponent<Qent::MeshFilter>()) filter->sharedMesh = mesh;
}

}  // namespace

// The handle is emptied when a build finishes, so a set handle that is still running means the
// board is between balls.
bool PlayerController::buildRunning() const {
    return buildRoutine_ && IsRoutineRunning(buildRoutine_);
}

// The old routine is stopped before its handle is dropped, because without the handle it could no
// longer be stopped and would go on writing the same path lists.
void PlayerController::StartBuildBall() {
    if (buildRoutine_) StopRoutine(buildRoutine_);
    buildRoutine_ = {};
    buildRoutine_ = StartRoutine(BuildBallRoutine());
}

void PlayerController::NextBall() {
    StartBuildBall();
}

// Builds in a fixed order: markers give the positions, the stick's aim gives pathStart, BuildPath
// needs both, and CreateBall sets the ballScale from which size and capacity follow. Presses are
// accepted again only in ResetPours, at the very end.
Qent::Routine PlayerController::BuildBallRoutine() {
    for (auto& piece : streamPieces) Qent::Destroy(piece.Get());
    co_await Qent::NextFrame{};

    const Vector3 stickAngles = stick ? stick->localEulerAngles() : Vector3();
    streamPieces.clear();
    markerPositions.clear();
    pathSegments.clear();
    LayOutMarkers();

    if (stick && stickTip && !markerPositions.empty()) {
        // The stick is turned to the first marker just long enough to read where its tip will be,
        // then put back with no wait in between. The path thus starts at the final tip position
        // while the visible turn is left to the tween below.
        stick->LookAt(BoardToWorld(markerPositions[0]));
        pathStart = WorldToBoard(stickTip->position());
        stick->SetLocalEulerAngles(stickAngles);
    } else if (stickTip) {
        pathStart = WorldToBoard(stickTip->position());
    }
    BuildPath();
    CreateBall();
    fillPercent = 0.0f;
    ShowFillPercent();
    if (ball) {
        // The ball grows from nothing, so its size has to be taken from ballScale and not from the
        // transform, which is still zero here. A ballScale.x of 1.5 gives a ballWidth of 3.
        ball->transform()->SetLocalScale(Vector3());
        Qent::Tween::Scale(ball->transform(), ballScale, 0.5f).SetEase(Qent::Ease::OutBounce);
    }
    ballWidth = 2.0f * ballScale.x;
    ballHeight = 2.0f * ballScale.y;
    capacity = LevelRules::Capacity(ballWidth, ballHeight);
    fillAmount = 0.0f;
    pouredLength_ = 0.0f;
    if (stick && !markerPositions.empty()) {
        Qent::Tween::Kill(stick.Get());
        Qent::Tween::LookAt(stick.Get(), BoardToWorld(markerPositions[0]), 0.5f);
    }
    // As long as the ball's growth and the stick's turn, and longer than the markers' 0.45 second
    // slide, so pouring opens on a board at rest.
    co_await Qent::Seconds{0.5f};

    ResetPours();
    buildRoutine_ = {};
}

void PlayerController::LayOutMarkers() {
    const int count = BallLayout::MarkerCount(RulesWorld());
    // Markers are replaced only when their number changes; otherwise the same objects slide to the
    // new positions. The first layout comes through here too, as the list starts empty.
    if (count != static_cast<int>(markers.size())) {
        for (auto& marker : markers) Qent::Destroy(marker.Get());
        markers.clear();
        markerPositions =
            BallLayout::MarkerPositions(roundSeed, count, CurrentScore(), markerAreaMin, markerAreaMax);
        for (const Vector3& p : markerPositions) {
            Qent::GameObject* marker =
                playRoot ? Qent::Instantiate(markerTemplate, playRoot->transform(), false) : nullptr;
            if (marker) marker->transform()->SetLocalPosition(p);
            markers.emplace_back(marker);
        }
        return;
    }
    markerPositions =
        BallLayout::MarkerPositions(roundSeed, count, CurrentScore(), markerAreaMin, markerAreaMax);
    for (size_t i = 0; i < markers.size(); ++i) {
        Qent::GameObject* marker = markers[i].Get();
        if (!marker) continue;
        Qent::Tween::Kill(marker->transform());
        Qent::Tween::LocalMove(marker->transform(), markerPositions[i], 0.45f);
    }
}

void PlayerController::BuildPath() {
    const int count = static_cast<int>(markerPositions.size());
    spans_.clear();
    float from = 0.0f;
    // One segment more than there are markers: two markers give start to first, first to second,
    // and second to pathEnd. With no marker, a single segment runs straight from pathStart to
    // pathEnd.
    for (int k = 0; k <= count; ++k) {
        PathSegment segment;
        segment.index = k;
        segment.start = k == 0 ? pathStart : markerPositions[k - 1];
        segment.end = k < count ? markerPositions[k] : pathEnd;
        for (auto& piece : segment.pieces) {
            Qent::GameObject* made = playRoot && streamTemplate
                                         ? Qent::Instantiate(streamTemplate, playRoot->transform(), false)
                                         : nullptr;
            if (made) {
                Qent::Transform* t = made->transform();
                t->SetLocalPosition(segment.start);
                t->LookAt(BoardToWorld(segment.end));
                const Vector3 s = t->localScale();
                // Zero depth along the aimed axis gives the piece no length yet, and it stays
                // inactive until it is needed.
                t->SetLocalScale(Vector3(s.x, s.y, 0.0f));
                made->SetActive(false);
            }
            piece = Qent::Ref<Qent::GameObject>(made);
            // Added even when nothing was instantiated, so streamPieces keeps one entry per piece
            // slot, in path order.
            streamPieces.push_back(piece);
        }
        segment.length = (segment.end - segment.start).magnitude();
        // Distances run on along the whole path: segments of length 3 and 4 cover 0 to 3 and 3 to
        // 7. Each span is stored in spans_ at the same index as its segment.
        segment.from = from;
        segment.to = from + segment.length;
        from = segment.to;
        spans_.push_back(PathSpan{segment.from, segment.to});
        pathSegments.push_back(segment);
    }
}

Qent::GameObject* PlayerController::CreateBall() {
    if (!playRoot || !ballTemplate) return nullptr;
    Qent::GameObject* made = Qent::Instantiate(ballTemplate, playRoot->transform(), false);
    made->transform()->SetLocalPosition(ballPosition);
    ball = Qent::Ref<Qent::GameObject>(made);
    BlockManager* body = made->GetComponent<BlockManager>();
    ballBody = Qent::Ref<BlockManager>(body);
    const int score = CurrentScore();
    const BallShape shape = BallLayout::Shape(roundSeed, RulesWorld(), RulesLevel(), score, ballMeshCount);
    ballScale = shape.scale;
    if (body) {
        body->serial = score;
        std::shared_ptr<Qent::Mesh> source =
            Qent::Resources::Load<Qent::Mesh>(BallLayout::BallMeshPath(shape.mesh));
        if (source) {
            // Each ball gets its own clone, so changes to its mesh do not reach the loaded
            // resource.
            std::shared_ptr<Qent::Mesh> copy = source->Clone();
            GiveMesh(body->fillObject, copy);
            GiveMesh(body->shellObject, copy);
            body->InitFillMesh();
        }
        // Neighbouring balls spin opposite ways: score 0 gives 1, score 1 gives -1.
        body->spinDirection = body->serial % 2 == 0 ? 1 : -1;
    }
    return made;
}

void PlayerController::ShowPourLights() {
    for (const auto& light : pourIndicators) {
        if (light) light->SetActive(true);
    }
}

void PlayerController::ResetPours() {
    ShowPourLights();
    // Only the phase is reset here; the other values of a pour keep what they held.
    for (int i = 0; i < LevelRules::kPoursPerBall; ++i) pours[i][kPourPhase] = kPourUnused;
    pourIndex = 0;
    pourState = kPourReady;

    const int score = CurrentScore();
    FlowPort* flow = FlowPort::Instance.Get();
    // Help opens only on a round's first ball, and any one of the three conditions is enough. With
    // 5 plays it shows; with 6, it shows only if the play was not counted in this run or help is
    // already active.
    if (score == 0 && (PlayServices::PlayTimes() < 6 || !PlayServices::PlayCountedThisRun() || helpActive)) {
        StartHelp(0);
        if (helpHideObject) helpHideObject->SetActive(false);
        if (flow) flow->ShowPanel(Panel::kHelp);
    }
    SoundManager* sound = SoundManager::Instance.Get();
    // Music is touched only at score 0 with no continue used, so later balls do not restart it.
    // Mode 1 leaves a playing track alone, while higher modes always start the game music afresh.
    if (sound && score == 0 && continuesUsed == 0.0f && sound->soundState == SoundManager::kSoundAllOn &&
        sound->musicMode > 0) {
        if (sound->musicMode == 1) {
            if (!sound->IsMusicPlaying()) {
                sound->StopMusic();
                sound->PlayMusic(sound->menuMusic, true);
            }
        } else {
            sound->StopMusic();
            sound->PlayMusic(sound->gameMusic, true);
        }
    }
}

}  // namespace QentGame

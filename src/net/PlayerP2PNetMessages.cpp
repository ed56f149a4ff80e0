// The receiving half of the two-player mode: the inbox, one handler per peer message, the other players'
// figures and the ranking.
#include <algorithm>
#include <cstdint>

#include "gameplay/BlockManager.h"
#include "gameplay/PlayerController.h"
#include "net/BriskP2PNet.h"
#include "net/PlayerP2PNet.h"
#include "net/protocol/ClockAnswer.h"
#include "net/protocol/Datagram.h"
#include "net/protocol/PeerList.h"
#include "net/protocol/PeerMessage.h"
#include "net/protocol/PlayerState.h"
#include "net/protocol/WireText.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "shell/I18N.h"
#include "shell/GlobalGameHelper.h"

using namespace Qent;

namespace QentGame {

namespace {

constexpr const char* kStickModelPath = "3rd/Stick/Stick_";

}  // namespace

void PlayerP2PNet::EnqueueMessage(std::string text, int sender) {
    if (BriskP2PNet* n = Net()) n->peerInbox.EnqueueMessage(std::move(text), sender);
}

void PlayerP2PNet::DrainInbox() {
    // What was drained last frame is handled now, in arrival order; a message is handled one frame after
    // it was taken from the inbox.
    std::vector<PeerInboxEntry> due;
    due.swap(pending_);
    for (const PeerInboxEntry& e : due) {
        BriskP2PNet* n = Net();
        if (IsDestroyed(this) || !n) break;
        // The sender as the lists stand now: an earlier message of the batch may have dropped or re-listed
        // a peer, and a stale index would credit the message to someone else.
        const int sender = e.from ? n->IndexOfPeer(*e.from) : e.sender;
        if (sender < 0) continue;
        {
            std::lock_guard lock(n->transportLock);
            if (auto peer = PeerLocked(sender)) peer->lastMessageAt = Time::unscaledTime();
        }
        HandleMessage(e.message, sender);
    }
    if (BriskP2PNet* n = Net()) pending_ = n->peerInbox.TakeAll();
}

std::shared_ptr<PeerRecord> PlayerP2PNet::PeerLocked(int index) const {
    const BriskP2PNet* n = Net();
    if (!n || index < 0 || index >= static_cast<int>(n->peers.size())) return nullptr;
    return n->peers[static_cast<size_t>(index)];
}

GameObject* PlayerP2PNet::FigureOf(int sender) const {
    const BriskP2PNet* n = Net();
    if (!n) return nullptr;
    std::lock_guard lock(n->transportLock);
    const auto peer = PeerLocked(sender);
    return peer ? peer->avatar.Get() : nullptr;
}

void PlayerP2PNet::HandleMessage(std::string_view text, int sender) {
    BriskP2PNet* n = Net();
    if (!n) return;
    const CodeAndBody split = Datagram::SplitCode(text);
    const std::string& code = split.code;
    const std::string_view body = split.body;
    if (sender < 0 || code == PeerMessage::kHello || sender >= static_cast<int>(n->PeerCount())) return;
    PlayerController* player = PlayerController::Instance.Get();
    const int twoPlayerMode = player ? player->twoPlayerMode : 0;

    if (code == PeerMessage::kClockRequest) {
        if (n->selfIndex == 0) AnswerClockRequest(body, sender);
    } else if (code == PeerMessage::kClockAnswer) {
        if (n->selfIndex != 0 && clockSynced == 0) CorrectCountdown(body, sender);
    } else if (code == PeerMessage::kInfo) {
        ApplyPeerInfo(body, sender);
        RefreshRanking();  // the standings name the player from now on
    } else if (code == PeerMessage::kInfoRequest) {
        SendPlayerInfo(sender);
    } else if (code == PeerMessage::kLeave) {
        n->DropPeer(sender);
    } else if (code == PeerMessage::kLobbyHello) {
        if (!MayAnswer(sender)) return;
        if (run.matchState == 0 && n->matchMode.load() == 1 && twoPlayerMode > 0) {
            HandleLobbyHello(body, sender);
        } else {
            Send(PeerMessage::Hello(), sender);
        }
    } else if (code == PeerMessage::kPeerList) {
        if (!n->isRoomOwner.load() && n->matchMode.load() == 1 && twoPlayerMode > 0)
            AdoptPeerList(body, sender);
    } else if (code == PeerMessage::kStick) {
        if (!FigureOf(sender)) CreateFigure(body, sender);
    } else if (code == PeerMessage::kStickRequest) {
        Send(PeerMessage::Stick(player ? player->stickId : 0), sender);
    } else if (code == PeerMessage::kScore) {
        HandleScore(body, sender);
    } else if (code == PeerMessage::kState) {
        if (!FigureOf(sender)) {
            Send(PeerMessage::StickRequest(), sender);
        } else {
            MoveFigure(body, sender);
        }
    } else if (code == PeerMessage::kRoomSeed) {
        if (run.matchState == 0 && !n->isRoomOwner.load()) HandleRoomSeed(body, sender);
    } else if (code == PeerMessage::kWon || code == PeerMessage::kLost) {
        HandleResult(code == PeerMessage::kWon, sender);
    } else if (code == PeerMessage::kRematch) {
        if (Duel()) HandleRematch(body, sender);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The countdown correction

void PlayerP2PNet::AnswerClockRequest(std::string_view body, int sender) {
    // Only a clock reading is echoed: whatever else a peer puts there never travels on.
    if (!PeerMessage::ParseClockRequest(body)) return;
    Send(PeerMessage::ClockReply(body, startTime - Time::realtimeSinceStartup()), sender);
}

void PlayerP2PNet::CorrectCountdown(std::string_view body, int sender) {
    const BriskP2PNet* n = Net();
    // The answer counts only from the device whose clock the countdown follows.
    const int host = n->matchMode.load() == 1 ? 0 : n->hostIndex;
    if (sender != host) return;
    const auto answer = ClockAnswer::Parse(body);
    if (!answer) return;
    const float now = Time::realtimeSinceStartup();
    if (run.matchState > 2) {
        // Half the round trip went by since the host read its clock. The round trip cannot be negative and
        // the host's countdown never has more than its own three seconds left.
        const float roundTrip = std::max(0.0f, now - answer->echoClock);
        const float left = std::clamp(answer->secondsLeft - roundTrip / 2.0f, 0.0f, kStartDelay);
        run.matchState = std::max(2.0f, left + 2.0f);
        startTime = left + now;
    }
    clockSynced = 1;
}

// ---------------------------------------------------------------------------------------------------------
// Rooms

bool PlayerP2PNet::MayAnswer(int sender) {
    BriskP2PNet* n = Net();
    PeerAddress from;
    {
        std::lock_guard lock(n->transportLock);
        if (sender < 0 || sender >= static_cast<int>(n->peerEndPoints.size())) return false;
        from = n->peerEndPoints[static_cast<size_t>(sender)];
    }
    return answers_.Allow(from, Time::unscaledTime());
}

void PlayerP2PNet::HandleLobbyHello(std::string_view body, int sender) {
    ApplyPeerInfo(body, sender);
    if (BriskP2PNet* n = Net()) n->SendPeerList(sender);
}

void PlayerP2PNet::AdoptPeerList(std::string_view body, int sender) {
    BriskP2PNet* n = Net();
    // Only the room owner, entry 0 of a member's list, hands out the list.
    if (sender != 0) return;
    const std::vector<PeerListEntry> entries = PeerList::Parse(body);
    // A list with an entry that names no address, or more players than a room holds, is not the owner's
    // list as sent: taken in part it would shift every later index, so none of it is taken.
    const bool whole = std::all_of(entries.begin(), entries.end(),
                                   [](const PeerListEntry& e) { return e.endpoint.has_value(); });
    if (!whole || entries.size() > PeerList::kMaxRoomPlayers) return;
    std::vector<std::string> newcomers;
    int count = 0;
    {
        std::lock_guard lock(n->transportLock);
        for (const PeerListEntry& entry : entries) {
            if (entry.marked) n->selfIndex = count;
            if (count < static_cast<int>(n->peers.size())) {
                PeerRecord& record = *n->peers[static_cast<size_t>(count)];
                if (record.address != entry.address) {
                    n->peerEndPoints[static_cast<size_t>(count)] = *entry.endpoint;
                    record.index = count;
                    record.address = entry.address;
                    record.name = "#";
                }
                record.status = 0;
            } else {
                newcomers.push_back(entry.address);
            }
            ++count;
        }
    }
    for (const std::string& address : newcomers) n->AddPeer(address);  // takes the lock itself
    const int total = static_cast<int>(n->PeerCount());
    for (int i = 0; i < total; ++i) {
        if (i < count) {
            n->RefreshPeerName(i);
        } else {
            std::lock_guard lock(n->transportLock);
            if (auto peer = PeerLocked(i)) peer->status = PeerRecord::kStatusGone;
        }
    }
    ++n->listChanges;
    RefreshRanking();
}

void PlayerP2PNet::HandleRoomSeed(std::string_view body, int sender) {
    // A room match starts only on the owner's word, with a seed that is one.
    if (sender != 0 || !PeerMessage::ParseSeed(body)) return;
    if (PlayerController* player = PlayerController::Instance.Get()) player->levelSeed = std::string(body);
    StartMatchAsMember();
}

// ---------------------------------------------------------------------------------------------------------
// Figures

void PlayerP2PNet::CreateFigure(std::string_view body, int sender) {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || !player->ballTemplate || !player->playRoot) return;
    // Any whole number names a stick; one the game does not have shows stick 0.
    const auto parsed = WireText::ParseWhole(body, INT32_MIN, INT32_MAX);
    if (!parsed) return;
    const int stick = *parsed < 0 || *parsed > GlobalGameHelper::maxStick ? 0 : static_cast<int>(*parsed);

    GameObject* figure = Instantiate(player->ballTemplate);
    figure->name = "Figure";
    // A figure only shows where the other player is: it takes part in no collision and no fill.
    if (auto* collider = figure->GetComponent<BoxCollider>()) DestroyImmediate(collider);
    if (auto* body = figure->GetComponent<BlockManager>()) DestroyImmediate(body);
    if (auto model = Resources::Load<const ObjectTemplate>(kStickModelPath + std::to_string(stick))) {
        if (figure->transform()->childCount() > 0) {
            GameObject* stickModel = Instantiate(model, figure->transform()->GetChild(0), false);
            if (auto* animator = stickModel->GetComponent<Animator>()) animator->applyRootMotion = false;
        }
    }
    figure->transform()->SetParent(player->playRoot->transform(), false);
    if (Transform* bodyChild = figure->transform()->Find("Body")) {
        if (bodyChild->childCount() > 0) {
            if (auto* animator = bodyChild->GetChild(0)->GetComponent<Animator>())
                animator->SetFloat("Speed_f", 5.0f);
        }
    }
    figure->transform()->SetLocalPosition(spawnPosition);
    BriskP2PNet* n = Net();
    std::lock_guard lock(n->transportLock);
    if (auto peer = PeerLocked(sender)) {
        peer->avatar = Ref<GameObject>(figure);
    } else {
        Destroy(figure);
    }
}

void PlayerP2PNet::MoveFigure(std::string_view body, int sender) {
    const auto state = PlayerState::Parse(body);
    if (!state) return;
    BriskP2PNet* n = Net();
    GameObject* figure = nullptr;
    float previous = 0;
    bool playing = false;
    {
        std::lock_guard lock(n->transportLock);
        const auto peer = PeerLocked(sender);
        if (!peer || state->sequence <= peer->lastSequence) return;  // late or repeated
        figure = peer->avatar.Get();
        previous = peer->lastStep;
        peer->lastSequence = state->sequence;
        peer->lastStep = state->clock;
        playing = peer->status == 1;
    }
    if (!figure) return;
    const auto bounded = [](float v) { return std::clamp(v, -kMaxFigureOffset, kMaxFigureOffset); };
    const Vector3 target(bounded(state->x), spawnPosition.y, bounded(state->z));
    const Vector3 turn(0, state->yaw, 0);
    Transform* t = figure->transform();
    Tween::Kill(t);
    if (previous <= 0 || !playing) {
        t->SetLocalPosition(target);
        t->SetLocalEulerAngles(turn);
        return;
    }
    // Arrive when the next state is due; a peer's clock never makes a figure hang or jump backwards.
    const float glide = std::clamp(state->clock - previous, 0.0f, kMaxGlide);
    Tween::LocalMove(t, target, glide).SetEase(Ease::Linear);
    Tween::LocalRotate(t, turn, glide).SetEase(Ease::Linear);
}

// ---------------------------------------------------------------------------------------------------------
// Results

void PlayerP2PNet::HandleResult(bool won, int sender) {
    BriskP2PNet* n = Net();
    if (GameObject* figure = FigureOf(sender)) {
        if (won) {
            Tween::Kill(figure->transform());
        } else {
            Tween::Complete(figure->transform());
        }
        if (PlayerController* player = PlayerController::Instance.Get())
            player->MarkWinner(won ? 1 : 0, figure);
    }
    std::string winnerName;
    {
        std::lock_guard lock(n->transportLock);
        if (auto peer = PeerLocked(sender)) {
            // The word of a win comes once a round; a repeated one is not a second win.
            if (won && peer->status != 2) ++roundWins_[peer->address];
            peer->status = won ? 2 : -1;
            winnerName = peer->DisplayName();
        }
    }
    RefreshRanking();
    if (!won) {
        OtherPlayerOut();
    } else if (!Duel()) {
        SetResult(I18N::TranslateOrKey("^winner") + " " + winnerName, Color::white, winnerNameFontSize);
    } else {
        wonRound = 0;
        EndRoundForResult();
    }
}

void PlayerP2PNet::HandleScore(std::string_view body, int sender) {
    const auto parsed = PeerMessage::ParseScore(body);
    BriskP2PNet* n = Net();
    if (!parsed || sender == n->selfIndex) return;
    {
        std::lock_guard lock(n->transportLock);
        const auto peer = PeerLocked(sender);
        // A score older than one already applied (datagrams overtake each other) changes nothing.
        if (!peer || parsed->sequence <= peer->lastScoreSequence) return;
        peer->lastScoreSequence = parsed->sequence;
        peer->roundScore = parsed->score;
    }
    opponentScore = parsed->score;
    if (Text* shown = opponentScoreText.Get(); shown && n->matchMode.load() == 0)
        shown->text = Format("{0:D1}", opponentScore);
    JudgeScores();
}

void PlayerP2PNet::HandleRematch(std::string_view body, int sender) {
    if (run.matchState <= 8) return;
    BriskP2PNet* n = Net();
    std::string seed;
    if (PeerMessage::IsRematchOffer(body)) {
        // Both offered: only the first entry of the list answers, so both play the one seed it draws. The
        // other device offers again instead of answering: the first entry may have dropped its earlier
        // offer while it was not yet waiting, and now that it waits it answers this one.
        if (n->selfIndex != 0) {
            Send(PeerMessage::RematchOffer(), sender);
            return;
        }
        seed = DrawSeed();
        Send(PeerMessage::RematchSeed(seed), sender);
    } else {
        if (!PeerMessage::ParseSeed(body)) return;
        seed = std::string(body);
    }
    run.matchState = 0;
    n->matchSeed = seed;
    n->StartMatch();
}

// ---------------------------------------------------------------------------------------------------------
// Ranking

int PlayerP2PNet::CompareRanking(const PeerRecord& a, const PeerRecord& b) {
    const auto key = [](const PeerRecord& r) {
        return static_cast<int64_t>(r.roundScore) + (r.status >= 1 ? 10000 : 0);
    };
    const int64_t ka = key(a);
    const int64_t kb = key(b);
    return ka > kb ? -1 : (ka < kb ? 1 : 0);
}

int32_t PlayerP2PNet::RoundsWonBy(std::string_view address) const {
    const auto wins = roundWins_.find(address);
    return wins == roundWins_.end() ? 0 : wins->second;
}

void PlayerP2PNet::RefreshRanking() {
    std::string text;
    if (const BriskP2PNet* n = Net()) {
        std::lock_guard lock(n->transportLock);
        ranking = n->peers;
        // Among equal keys the one with more won rounds goes first.
        std::stable_sort(ranking.begin(), ranking.end(), [this](const auto& a, const auto& b) {
            const int order = CompareRanking(*a, *b);
            return order != 0 ? order < 0 : RoundsWonBy(a->address) > RoundsWonBy(b->address);
        });
        for (const auto& r : ranking) {
            if (r->status < -9) continue;
            std::string line = r->DisplayName() + " (" + std::to_string(RoundsWonBy(r->address)) + ")";
            if (r->status <= 0) line = "<size=30><color=black>" + line + "</color></size>";
            text += line + "\n";
        }
    } else {
        ranking.clear();
    }
    if (Text* t = rankingText.Get()) t->text = text;
}

}  // namespace QentGame

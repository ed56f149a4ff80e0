/*
 * Answers sign-in, score, achievement and key-value requests from a script and in-memory state.
 * Requests are logged first; those that take a callback then deliver it through ServicePump, so it
 * never runs inside the call itself. Scores and achievements are judged and stored at once and
 * only their callback waits, while a sign-in is decided when its answer is delivered. Engine
 * teardown clears the sign-in flag and the listeners, but scores, achievements and the log stay
 * until ResetForTests.
 */
#include "platform/services/GameServices.h"

#include "platform/core/Format.h"
#include "platform/services/NativePopup.h"
#include "platform/services/ServicePump.h"

namespace Qent {

namespace {

struct State {
    bool signedIn = false;
    std::vector<ScoreReport> reports;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, int64_t, std::less<>> best;
    std::map<std::string, double, std::less<>> achievements;
};

State& S() {
    static State s;
    return s;
}

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

void Record(std::string call) {
    CallLog().push_back(std::move(call));
}

// Registers once per process: ServicePump keeps its teardown list across engines, so a second
// registration would run the cleanup twice.
void EnsureCleanup() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ServicePump::OnTeardown([] {
        S().signedIn = false;
        GameServices::signInResult.Clear();
    });
}

// Takes the result already decided by the caller, so later script changes can't alter it; only the
// delay is read here.
void Answer(std::function<void(bool)> done, bool ok) {
    if (!done) return;
    ServicePump::After(GameServices::Script().answerFrames, [done = std::move(done), ok] { done(ok); });
}

}  // namespace

GameServicesScript& GameServices::Script() {
    static GameServicesScript script;
    return script;
}

void GameServices::Activate() {
    Record("Activate");
}

bool GameServices::IsAvailable() {
    return Script().servicesAvailable;
}

bool GameServices::IsAuthenticated() {
    // Losing the services hides a sign-in without clearing it: signedIn counts again once
    // servicesAvailable is true.
    return IsAvailable() && (S().signedIn || Script().alreadyAuthenticated);
}

void GameServices::Authenticate(std::function<void(bool ok)> done) {
    EnsureCleanup();
    Record("Authenticate");
    // Every request gets its own answer, even when several are in flight.
    ServicePump::After(Script().answerFrames, [done = std::move(done)] {
        State& s = S();
        bool ok = IsAvailable() && (Script().alreadyAuthenticated || s.signedIn || Script().signInSucceeds);
        // Set before the callbacks, so that IsAuthenticated already agrees with a successful
        // answer when they run. A failed attempt leaves the flag as it was.
        if (ok) s.signedIn = true;
        if (done) done(ok);
        signInResult.Invoke(ok);
    });
}

std::string GameServices::localUserName() {
    return IsAuthenticated() ? Script().userName : std::string();
}

void GameServices::ReportScore(int64_t score, std::string_view boardId, std::function<void(bool ok)> done) {
    EnsureCleanup();
    Record(Format("ReportScore {0} {1}", std::string(boardId), ToString(static_cast<long long>(score))));
    ScoreReport report{std::string(boardId), score, false};
    report.accepted = IsAuthenticated() && !boardId.empty() && Script().reportsSucceed;
    // Refused reports are listed too, with accepted false; only accepted ones reach the best
    // scores.
    S().reports.push_back(report);
    if (report.accepted) {
        auto it = S().best.find(boardId);
        if (it == S().best.end()) {
            // A first score is stored whatever its sign: -5 becomes the best, where comparing with
            // a default of 0 would lose it. After 120, a 90 changes nothing and a 150 replaces it.
            S().best.emplace(std::string(boardId), score);
        } else if (score > it->second) {
            it->second = score;
        }
    }
    Answer(std::move(done), report.accepted);
}

int64_t GameServices::BestScore(std::string_view boardId) {
    auto it = S().best.find(boardId);
    return it == S().best.end() ? 0 : it->second;
}

const std::vector<ScoreReport>& GameServices::Reports() {
    return S().reports;
}

void GameServices::ShowLeaderboardUI() {
    EnsureCleanup();
    Record("ShowLeaderboardUI");
    std::string message;
    if (!IsAuthenticated()) {
        message = "Sign in to see the leaderboards.";
    } else if (S().best.empty()) {
        message = "No scores yet.";
    } else {
        for (const auto& [board, score] : S().best) {
            message += board + ": " + ToString(static_cast<long long>(score)) + "\n";
        }
        // Drops the newline after the last board; the message can't be empty here, since this
        // branch has at least one score.
        message.pop_back();
    }
    NativePopup::Show("Leaderboards", message, {NativePopup::kDefaultButton});
}

void GameServices::ReportAchievement(std::string_view achievementId, double percent,
                                     std::function<void(bool ok)> done) {
    EnsureCleanup();
    Record(Format("ReportAchievement {0} {1}", std::string(achievementId), percent));
    bool ok = IsAuthenticated() && !achievementId.empty() && Script().reportsSucceed;
    if (ok) {
        double& progress = S().achievements[std::string(achievementId)];
        // Progress starts at 0 and only rises: 40 then 25 stays at 40, and a negative percent
        // leaves 0.
        if (percent > progress) progress = percent;
    }
    Answer(std::move(done), ok);
}

bool GameServices::IsAchievementUnlocked(std::string_view achievementId) {
    auto it = S().achievements.find(achievementId);
    return it != S().achievements.end() && it->second >= 100.0;
}

std::string GameServices::ReadValue(std::string_view key) {
    Record("ReadValue " + std::string(key));
    // This map has the default comparator, so the key must be copied into a string for the lookup.
    auto it = Script().store.find(std::string(key));
    return it == Script().store.end() ? std::string() : it->second;
}

void GameServices::WriteValue(std::string_view key, std::string_view value) {
    Record("WriteValue " + std::string(key));
    // The request is logged either way, so a test can see a write that the store ignored.
    if (Script().storeKeepsWrites) Script().store[std::string(key)] = std::string(value);
}

const std::vector<std::string>& GameServices::Calls() {
    return CallLog();
}
void GameServices::ClearCalls() {
    CallLog().clear();
}

void GameServices::ResetForTests() {
    S() = State{};
    Script() = GameServicesScript{};
    CallLog().clear();
    signInResult.Clear();
}

}  // namespace Qent

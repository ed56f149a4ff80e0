/*
 * Plays the part of an advert network, with AdvertScript deciding what is available, how long
 * loads take and how instant adverts end. A load waits in ServicePump, then marks its slot loaded
 * and raises an event; Show uses up that slot, and EndFullScreen closes the advert and reports the
 * result. Banners follow their own path, with one view that is hidden and shown again. The run
 * state sits in one State object that teardown replaces, while the script, the texts and the call
 * log stay until ResetForTests.
 */
#include "platform/services/Adverts.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/ServicePump.h"
#include "platform/services/ServiceUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Qent {

namespace {

enum class FullScreen { None, Interstitial, Rewarded };

// One kind of full-screen advert: a load in flight, or one loaded and waiting to be shown.
struct Slot {
    // At most one of the two flags is set. A load goes from loading to loaded or, on failure, to
    // neither; showing the advert clears loaded.
    bool loading = false;
    bool loaded = false;
};

struct State {
    bool started = false;
    bool bannerLoading = false;
    bool bannerLoaded = false;
    bool bannerShown = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    int bannerGeneration = 0;  // a destroyed banner's load in flight is forgotten
    Ref<GameObject> bannerView{nullptr};
    Slot interstitial;
    Slot rewarded;
    FullScreen showing = FullScreen::None;
    int showSerial = 0;  // the advert up now; an instant ending only ends the advert it was queued for
    Ref<AdvertOverlay> overlay{nullptr};
    bool overlayShown = false;  // the advert up now is an overlay (not an instant headless one)
};

State& S() {
    static State s;
    return s;
}

// Never reset, so an ending queued before a reset cannot match a later advert.
int g_lastSerial = 0;

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

void Record(std::string call) {
    CallLog().push_back(std::move(call));
}

void ClearListeners() {
    Adverts::networkReady.Clear();
    Adverts::bannerLoaded.Clear();
    Adverts::bannerFailed.Clear();
    Adverts::interstitialLoaded.Clear();
    Adverts::interstitialFailed.Clear();
    Adverts::interstitialShown.Clear();
    Adverts::interstitialAudioStarting.Clear();
    Adverts::interstitialAudioFinished.Clear();
    Adverts::interstitialClosed.Clear();
    Adverts::rewardedLoaded.Clear();
    Adverts::rewardedFailed.Clear();
    Adverts::rewardedShown.Clear();
    Adverts::rewardedResult.Clear();
}

// Called by the entry points that start or change something. The static flag keeps repeated calls
// from adding the same teardown hook again.
void EnsureCleanup() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ServicePump::OnTeardown([] {
        S() = State{};
        ClearListeners();
    });
}

const char* PositionName(BannerPosition p) {
    return p == BannerPosition::Top ? "Top" : "Bottom";
}

// The strip the banner occupies; it lets the pointer through so it never changes how the game's own
// buttons answer.
GameObject* MakeBannerView() {
    Canvas* canvas = ServiceUI::OverlayCanvas();
    if (!canvas) return nullptr;
    Image* strip = ServiceUI::Box(canvas->transform(), "AdvertBanner", Vector2::zero, Vector2(0, 110),
                                  Color(0.12f, 0.12f, 0.16f, 0.92f));
    strip->raycastTarget = false;
    ServiceUI::Label(strip->transform(), "Label", "Advert", 40, Vector2::zero, Vector2(600, 100),
                     Color(0.85f, 0.85f, 0.85f, 1.0f));
    return strip->gameObject();
}

void PlaceBanner(GameObject* view, BannerPosition position) {
    auto* rt = ServiceUI::RT(view);
    // One value serves as anchor and pivot: 1 puts the strip's top edge on the canvas's top edge,
    // 0 does the same at the bottom. Anchors from 0 to 1 across with a width delta of 0 make it
    // span the canvas.
    float y = position == BannerPosition::Top ? 1.0f : 0.0f;
    rt->SetAnchors(Vector2(0, y), Vector2(1, y));
    rt->SetPivot(Vector2(0.5f, y));
    rt->SetSizeDelta(Vector2(0, 110));
    rt->SetAnchoredPosition(Vector2::zero);
}

void UpdateBannerView() {
    State& s = S();
    bool visible = s.bannerLoaded && s.bannerShown;
    // The Ref is empty before the first showing and after the view has been destroyed; a visible
    // banner then gets a new view below.
    GameObject* view = s.bannerView.Get();
    if (!visible) {
        if (view) view->SetActive(false);
        return;
    }
    if (!view) {
        view = MakeBannerView();
        if (!view) return;
        s.bannerView = Ref<GameObject>(view);
    }
    PlaceBanner(view, s.bannerPosition);
    view->SetActive(true);
}

Slot& SlotOf(FullScreen kind) {
    return kind == FullScreen::Rewarded ? S().rewarded : S().interstitial;
}

bool AvailableNow(FullScreen kind) {
    return kind == FullScreen::Rewarded ? Adverts::Script().rewardedAvailable
                                        : Adverts::Script().interstitialAvailable;
}

bool IsReady(FullScreen kind) {
    // A loaded slot stops being ready while the script withholds its kind, and is ready again once
    // the script allows it.
    return SlotOf(kind).loaded && AvailableNow(kind);
}

// After the scripted frames the slot is loaded (or failed) and says so.
void Load(FullScreen kind, const char* call) {
    EnsureCleanup();
    Record(call);
    Slot& slot = SlotOf(kind);
    // A repeated request is logged but starts no second load and raises no further event.
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    ServicePump::After(Adverts::Script().loadFrames, [kind] {
        Slot& now = SlotOf(kind);
        // The state may have been reset while the load was waiting; the answer is then dropped.
        if (!now.loading) return;
        now.loading = false;
        // Availability is read when the answer is due, not when the load was asked for, so a
        // script change in between counts. Both flags are set before the event, so a listener can
        // show the advert or load again at once.
        now.loaded = AvailableNow(kind);
        bool rewarded = kind == FullScreen::Rewarded;
        Event<>& event = now.loaded ? (rewarded ? Adverts::rewardedLoaded : Adverts::interstitialLoaded)
                                    : (rewarded ? Adverts::rewardedFailed : Adverts::interstitialFailed);
        event.Invoke();
    });
}

void BeginFullScreen(FullScreen kind) {
    State& s = S();
    s.showing = kind;
    // Serials start at 1 and a fresh State holds 0, so an ending left over from before a reset
    // matches nothing.
    int serial = ++g_lastSerial;
    s.showSerial = serial;
    s.overlayShown = false;
    bool rewarded = kind == FullScreen::Rewarded;
    ServicePump::After(0, [rewarded] {
        if (rewarded) {
            Adverts::rewardedShown.Invoke();
        } else {
            Adverts::interstitialShown.Invoke();
            Adverts::interstitialAudioStarting.Invoke();
        }
    });
    // If Open finds no canvas it returns null, and the advert falls through to the instant ending
    // below.
    if (Adverts::Script().useOverlay) {
        if (AdvertOverlay* overlay = AdvertOverlay::Open(rewarded, Adverts::Script().videoSeconds)) {
            s.overlay = Ref<AdvertOverlay>(overlay);
            s.overlayShown = true;
            return;
        }
    }
    // Taken when the advert opens; changing the script afterwards does not alter this advert's
    // result.
    bool completed = Adverts::Script().nextRewardResult == RewardResult::Completed;
    // Shown on the next frame, ended on the one after.
    ServicePump::After(2, [completed, serial] {
        // If advert 3 has ended and advert 4 is up, the ending queued for 3 is ignored. If 3 ended
        // early with nothing after it, the serial still matches, but EndFullScreen returns because
        // nothing is showing.
        if (S().showSerial == serial) Adverts::EndFullScreen(completed);
    });
}

// One show per load, and one full-screen advert at a time.
bool Show(FullScreen kind, const char* call) {
    EnsureCleanup();
    Record(call);
    // A refused show is still logged and keeps the loaded advert for a later try.
    if (!IsReady(kind) || Adverts::IsShowingFullScreen()) return false;
    SlotOf(kind).loaded = false;
    BeginFullScreen(kind);
    return true;
}

}  // namespace

AdvertScript& Adverts::Script() {
    static AdvertScript script;
    return script;
}

AdvertTexts& Adverts::Texts() {
    static AdvertTexts texts;
    return texts;
}

void Adverts::Start(std::string_view publisherId, int options) {
    EnsureCleanup();
    // Options of 0 are left out of the log entry: an id "abc" gives "Start abc", and with options
    // 2 "Start abc 2".
    Record("Start " + std::string(publisherId) + (options ? " " + std::to_string(options) : std::string()));
    S().started = true;
    // Without a network the service still counts as started, but networkReady is not raised.
    if (!Script().networkReady) return;
    ServicePump::After(Script().loadFrames, [] { networkReady.Invoke(); });
}

bool Adverts::started() {
    return S().started;
}

void Adverts::ShowBanner(BannerPosition position) {
    EnsureCleanup();
    Record(std::string("ShowBanner ") + PositionName(position));
    State& s = S();
    s.bannerShown = true;
    s.bannerPosition = position;
    // While a load is in flight a further call changes just the wanted position, so the latest one
    // applies when the banner arrives.
    if (!s.bannerLoaded && !s.bannerLoading) {
        s.bannerLoading = true;
        int generation = s.bannerGeneration;
        ServicePump::After(Script().loadFrames, [generation] {
            State& now = S();
            // Show, destroy and show again leaves two answers waiting, for generations 0 and 1.
            // bannerLoading is true for both, so the number is what rejects the first.
            if (generation != now.bannerGeneration || !now.bannerLoading) return;
            now.bannerLoading = false;
            // bannerLoading is already cleared, so a later ShowBanner can try again after a
            // failure.
            if (!Script().bannerAvailable) {
                bannerFailed.Invoke();
                return;
            }
            now.bannerLoaded = true;
            UpdateBannerView();
            bannerLoaded.Invoke();
        });
    }
    UpdateBannerView();
}

void Adverts::HideBanner() {
    EnsureCleanup();
    Record("HideBanner");
    // The loaded banner is kept, so the next ShowBanner needs no load. A load in flight still
    // finishes and raises its event, with the banner hidden.
    S().bannerShown = false;
    UpdateBannerView();
}

void Adverts::DestroyBanner() {
    EnsureCleanup();
    Record("DestroyBanner");
    State& s = S();
    s.bannerShown = false;
    s.bannerLoaded = false;
    s.bannerLoading = false;
    ++s.bannerGeneration;
    if (GameObject* view = s.bannerView.Get()) Destroy(view);
    s.bannerView = Ref<GameObject>(nullptr);
}

bool Adverts::IsBannerLoaded() {
    return S().bannerLoaded;
}
bool Adverts::IsBannerVisible() {
    return S().bannerLoaded && S().bannerShown;
}
BannerPosition Adverts::bannerPosition() {
    return S().bannerPosition;
}

void Adverts::LoadInterstitial() {
    Load(FullScreen::Interstitial, "LoadInterstitial");
}
bool Adverts::IsInterstitialReady() {
    return IsReady(FullScreen::Interstitial);
}
bool Adverts::ShowInterstitial() {
    return Show(FullScreen::Interstitial, "ShowInterstitial");
}

void Adverts::LoadRewardedVideo() {
    Load(FullScreen::Rewarded, "LoadRewardedVideo");
}
bool Adverts::IsRewardedVideoReady() {
    return IsReady(FullScreen::Rewarded);
}
bool Adverts::ShowRewardedVideo() {
    return Show(FullScreen::Rewarded, "ShowRewardedVideo");
}

bool Adverts::IsShowingFullScreen() {
    return S().showing != FullScreen::None;
}

void Adverts::EndFullScreen(bool completed) {
    State& s = S();
    FullScreen kind = s.showing;
    if (kind == FullScreen::None) return;
    // Cleared before anything is destroyed or any listener runs: a second call returns early, and
    // a listener may open the next advert without its state being overwritten here.
    s.showing = FullScreen::None;
    s.overlayShown = false;
    if (AdvertOverlay* o = s.overlay.Get()) Destroy(o->gameObject());
    s.overlay = Ref<AdvertOverlay>(nullptr);
    // The completed argument has no effect on an interstitial, which ends the same way either way.
    if (kind == FullScreen::Interstitial) {
        Record("InterstitialClosed");
        interstitialAudioFinished.Invoke();
        interstitialClosed.Invoke();
        return;
    }
    Record(completed ? "RewardedResult Completed" : "RewardedResult Skipped");
    rewardedResult.Invoke(completed);
}

void Adverts::EndOrphanedOverlay() {
    State& s = S();
    // overlayShown leaves out instant adverts, which have no overlay to lose, and a live overlay
    // means the advert is still running.
    if (s.showing != FullScreen::None && s.overlayShown && !s.overlay.Get()) EndFullScreen(false);
}

// Returns the live log, so later calls appear in a reference the caller keeps; copy it to compare
// before and after.
const std::vector<std::string>& Adverts::Calls() {
    return CallLog();
}
void Adverts::ClearCalls() {
    CallLog().clear();
}

void Adverts::ResetForTests() {
    // The views go first, because replacing the State drops the only references held here to them.
    if (GameObject* view = S().bannerView.Get()) Destroy(view);
    if (AdvertOverlay* o = S().overlay.Get()) Destroy(o->gameObject());
    S() = State{};
    Script() = AdvertScript{};
    Texts() = AdvertTexts{};
    CallLog().clear();
    ClearListeners();
}

}  // namespace Qent

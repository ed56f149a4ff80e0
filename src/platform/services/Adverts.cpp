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
    Image* strip = ServiceUI::Box(canvas->transform(), "AdvertBanner", Vector2::zero, Vector2(0, 110),
                                  Color(0.12f, 0.12f, 0.16f, 0.92f));
    strip->raycastTarget = false;
    ServiceUI::Label(strip->transform(), "Label", "Advert", 40, Vector2::zero, Vector2(600, 100),
                     Color(0.85f, 0.85f, 0.85f, 1.0f));
    return strip->gameObject();
}

void PlaceBanner(GameObject* view, BannerPosition position) {
    auto* rt = ServiceUI::RT(view);
    float y = position == BannerPosition::Top ? 1.0f : 0.0f;
    rt->SetAnchors(Vector2(0, y), Vector2(1, y));
    rt->SetPivot(Vector2(0.5f, y));
    rt->SetSizeDelta(Vector2(0, 110));
    rt->SetAnchoredPosition(Vector2::zero);
}

void UpdateBannerView() {
    State& s = S();
    bool visible = s.bannerLoaded && s.bannerShown;
    GameObject* view = s.bannerView.Get();
    if (!visible) {
        if (view) view->SetActive(false);
        return;
    }
    if (!view) {
        view = MakeBannerView();
        s.bannerView = Ref<GameObject>(view);
    }
    PlaceBanner(view, s.bannerPosition);
    view->SetActive(true);
}

// Loads one full-screen slot: after the scripted frames it is loaded (or failed) and says so.
void LoadSlot(Slot& (*slot)(), bool (*available)(), Event<>& loadedEvent, Event<>& failedEvent) {
    Slot& sl = slot();
    if (sl.loading || sl.loaded) return;
    sl.loading = true;
    ServicePump::After(Adverts::Script().loadFrames, [slot, available, &loadedEvent, &failedEvent] {
        Slot& now = slot();
        if (!now.loading) return;
        now.loading = false;
        now.loaded = available();
        if (now.loaded) {
            loadedEvent.Invoke();
        } else {
            failedEvent.Invoke();
        }
    });
}

Slot& InterstitialSlot() {
    return S().interstitial;
}
Slot& RewardedSlot() {
    return S().rewarded;
}
bool InterstitialAvailable() {
    return Adverts::Script().interstitialAvailable;
}
bool RewardedAvailable() {
    return Adverts::Script().rewardedAvailable;
}

void BeginFullScreen(FullScreen kind) {
    State& s = S();
    s.showing = kind;
    int serial = ++g_lastSerial;
    s.showSerial = serial;
    bool rewarded = kind == FullScreen::Rewarded;
    ServicePump::After(0, [rewarded] {
        if (rewarded) {
            Adverts::rewardedShown.Invoke();
        } else {
            Adverts::interstitialShown.Invoke();
            Adverts::interstitialAudioStarting.Invoke();
        }
    });
    if (Adverts::Script().useOverlay) {
        s.overlay = Ref<AdvertOverlay>(AdvertOverlay::Open(rewarded, Adverts::Script().videoSeconds));
        return;
    }
    bool completed = Adverts::Script().nextRewardResult == RewardResult::Completed;
    // Shown on the next frame, ended on the one after.
    ServicePump::After(2, [completed, serial] {
        if (S().showSerial == serial) Adverts::EndFullScreen(completed);
    });
}

}  // namespace

AdvertScript& Adverts::Script() {
    static AdvertScript script;
    return script;
}

void Adverts::Start(std::string_view publisherId) {
    EnsureCleanup();
    Record("Start " + std::string(publisherId));
    S().started = true;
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
    if (!s.bannerLoaded && !s.bannerLoading) {
        s.bannerLoading = true;
        int generation = s.bannerGeneration;
        ServicePump::After(Script().loadFrames, [generation] {
            State& now = S();
            if (generation != now.bannerGeneration || !now.bannerLoading) return;
            now.bannerLoading = false;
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
    EnsureCleanup();
    Record("LoadInterstitial");
    LoadSlot(InterstitialSlot, InterstitialAvailable, interstitialLoaded, interstitialFailed);
}

bool Adverts::IsInterstitialReady() {
    return S().interstitial.loaded && Script().interstitialAvailable;
}

bool Adverts::ShowInterstitial() {
    EnsureCleanup();
    Record("ShowInterstitial");
    if (!IsInterstitialReady() || IsShowingFullScreen()) return false;
    S().interstitial.loaded = false;
    BeginFullScreen(FullScreen::Interstitial);
    return true;
}

void Adverts::LoadRewardedVideo() {
    EnsureCleanup();
    Record("LoadRewardedVideo");
    LoadSlot(RewardedSlot, RewardedAvailable, rewardedLoaded, rewardedFailed);
}

bool Adverts::IsRewardedVideoReady() {
    return S().rewarded.loaded && Script().rewardedAvailable;
}

bool Adverts::ShowRewardedVideo() {
    EnsureCleanup();
    Record("ShowRewardedVideo");
    if (!IsRewardedVideoReady() || IsShowingFullScreen()) return false;
    S().rewarded.loaded = false;
    BeginFullScreen(FullScreen::Rewarded);
    return true;
}

bool Adverts::IsShowingFullScreen() {
    return S().showing != FullScreen::None;
}

void Adverts::EndFullScreen(bool completed) {
    State& s = S();
    FullScreen kind = s.showing;
    if (kind == FullScreen::None) return;
    s.showing = FullScreen::None;
    if (AdvertOverlay* o = s.overlay.Get()) Destroy(o->gameObject());
    s.overlay = Ref<AdvertOverlay>(nullptr);
    if (kind == FullScreen::Interstitial) {
        Record("InterstitialClosed");
        interstitialAudioFinished.Invoke();
        interstitialClosed.Invoke();
        return;
    }
    Record(completed ? "RewardedResult Completed" : "RewardedResult Skipped");
    rewardedResult.Invoke(completed);
}

const std::vector<std::string>& Adverts::Calls() {
    return CallLog();
}
void Adverts::ClearCalls() {
    CallLog().clear();
}

void Adverts::ResetForTests() {
    if (GameObject* view = S().bannerView.Get()) Destroy(view);
    if (AdvertOverlay* o = S().overlay.Get()) Destroy(o->gameObject());
    S() = State{};
    Script() = AdvertScript{};
    CallLog().clear();
    ClearListeners();
}

}  // namespace Qent

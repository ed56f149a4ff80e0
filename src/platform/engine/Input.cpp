/*
 * Turns queued input events into a per-frame snapshot that the Input queries read. InputFeed
 * pushes events, and BeginFrame clears the one-frame flags, then applies events from the front
 * until the queue is empty or one has to wait. An event waits when applying it would blur a press
 * or release already reported this frame, so a quick tap reads as down in one frame and up in the
 * next. The mutex covers the queue alone; g_state is read and written without a lock, so queries
 * belong on the thread that calls BeginFrame.
 */
#include "platform/engine/Input.h"

#include <bitset>
#include <deque>
#include <mutex>
#include <set>

#include "platform/core/Log.h"

namespace Qent {

namespace {

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
// A stuck producer (or a script gone wrong) must not grow the queue without bound.
constexpr size_t kMaxQueued = 4096;

// The kind decides which fields count: Scroll keeps its amount in x, Down and Up use button, Key
// uses key and down.
struct Event {
    enum class Kind { Down, Move, Up, Cancel, Key, Text, Scroll } kind;
    float x = 0, y = 0;
    int button = 0;
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string text;
};

// held, keys and pos last across frames. The pressed, released, keysDown and keysUp flags, the
// text and the scroll describe one frame and are cleared by BeginFrame.
struct State {
    bool held[kButtons] = {}, pressed[kButtons] = {}, released[kButtons] = {};
    Vector2 pos, frameStartPos;
    Vector2 axisDelta;  // pointer movement this frame, zero on the frame of a press
    std::bitset<kKeys> keys, keysDown, keysUp;
    std::string text;
    float scroll = 0;
    bool touchActive = false;
    Touch touch;
    // Axis names GetAxis has already warned about, so an unknown axis read every frame is logged
    // once.
    std::set<std::string, std::less<>> warnedAxes;
};

std::mutex g_queueMutex;
std::deque<Event> g_queue;
State g_state;

void Push(Event e) {
    std::lock_guard lock(g_queueMutex);
    if (g_queue.size() >= kMaxQueued) {
        // The oldest event makes room: with 4096 waiting, the next push discards the one at the
        // front.
        g_queue.pop_front();
    }
    g_queue.push_back(std::move(e));
}

bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
size_t KeyIndex(KeyCode k) {
    return static_cast<size_t>(k);
}
bool ValidKey(KeyCode k) {
    // Guards the bitset accesses, whose operator[] does no range check.
    return k > KeyCode::None && k < KeyCode::Count;
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(State& s, const Event& e, bool& touchBegan, bool& touchEnded, bool& touchCanceled) {
    // Events with a bad button or key return true, which discards them. Returning false would
    // leave them at the front and block the queue for good.
    switch (e.kind) {
        case Event::Kind::Down: {
            if (!ValidButton(e.button)) return true;
            const int b = e.button;
            // One change per button and frame. Down, Up, Down, Up queued together therefore take
            // four frames, and each press and release can be seen.
            if (s.pressed[b] || s.released[b]) return false;
            s.pos = {e.x, e.y};
            if (s.held[b]) return true;  // a repeated press while held changes nothing
            s.held[b] = s.pressed[b] = true;
            // Button 0 doubles as the single touch.
            if (b == 0) {
                s.touchActive = true;
                touchBegan = true;
            }
            return true;
        }
        case Event::Kind::Move:
            s.pos = {e.x, e.y};
            return true;
        case Event::Kind::Up: {
            if (!ValidButton(e.button)) return true;
            const int b = e.button;
            // A release waits while its press is new, so the button reads as held for at least one
            // frame.
            if (s.pressed[b]) return false;
            s.pos = {e.x, e.y};
            // A release without a press still moves the pointer but reports nothing.
            if (!s.held[b]) return true;
            s.held[b] = false;
            s.released[b] = true;
            if (b == 0) touchEnded = true;
            return true;
        }
        case Event::Kind::Cancel: {
            // All buttons are checked before any is changed, so a cancel that has to wait leaves
            // the state untouched and applies whole next frame.
            for (int b = 0; b < kButtons; ++b)
                if (s.pressed[b]) return false;
            for (int b = 0; b < kButtons; ++b)
                if (s.held[b]) s.held[b] = false, s.released[b] = true;
            if (s.touchActive) touchCanceled = true;
            return true;
        }
        case Event::Kind::Key: {
            if (!ValidKey(e.key)) return true;
            const size_t k = KeyIndex(e.key);
            if (e.down) {
                // Keys follow the same rule as buttons: a press waits if the key already went down
                // or up this frame. A repeat arriving in a later frame, with the key still held,
                // is dropped below.
                if (s.keysDown[k] || s.keysUp[k]) return false;
                if (s.keys[k]) return true;  // auto-repeat
                s.keys[k] = s.keysDown[k] = true;
            } else {
                if (s.keysDown[k]) return false;
                if (!s.keys[k]) return true;
                s.keys[k] = false;
                s.keysUp[k] = true;
            }
            return true;
        }
        case Event::Kind::Text:
            s.text += e.text;
            return true;
        case Event::Kind::Scroll:
            // Scroll events of one frame add up: 1 and -0.5 read as 0.5.
            s.scroll += e.x;
            return true;
    }
    return true;
}

}  // namespace

void InputFeed::PointerDown(float x, float y, int button) {
    Push({Event::Kind::Down, x, y, button, KeyCode::None, true, {}});
}
void InputFeed::PointerMove(float x, float y) {
    Push({Event::Kind::Move, x, y, 0, KeyCode::None, false, {}});
}
void InputFeed::PointerUp(float x, float y, int button) {
    Push({Event::Kind::Up, x, y, button, KeyCode::None, false, {}});
}
void InputFeed::PointerCancel() {
    // The zeros are fillers; Apply leaves the pointer where it was on a cancel.
    Push({Event::Kind::Cancel, 0, 0, 0, KeyCode::None, false, {}});
}
void InputFeed::Key(KeyCode key, bool down) {
    Push({Event::Kind::Key, 0, 0, 0, key, down, {}});
}
void InputFeed::Text(std::string_view utf8) {
    if (!utf8.empty()) Push({Event::Kind::Text, 0, 0, 0, KeyCode::None, false, std::string(utf8)});
}
void InputFeed::Scroll(float delta) {
    Push({Event::Kind::Scroll, delta, 0, 0, KeyCode::None, false, {}});
}

size_t InputFeed::pending() {
    std::lock_guard lock(g_queueMutex);
    return g_queue.size();
}

void InputFeed::Clear() {
    std::lock_guard lock(g_queueMutex);
    g_queue.clear();
}

void Input::BeginFrame() {
    State& s = g_state;
    // The flags must be cleared before events are applied, because Apply tests them to decide what
    // waits; a leftover flag would hold the queue back.
    for (int b = 0; b < kButtons; ++b) s.pressed[b] = s.released[b] = false;
    s.keysDown.reset();
    s.keysUp.reset();
    s.text.clear();
    s.scroll = 0;
    // Taken before any event is applied, so the difference afterwards is the movement of this
    // frame.
    s.frameStartPos = s.pos;
    // A finished touch stays listed for the frame that reports its end and goes away here. This
    // comes before the queue is read, so a new press can make the touch active again.
    if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
        s.touchActive = false;

    bool began = false, ended = false, canceled = false;
    {
        // A refused event stays at the front with everything behind it, which keeps the order of
        // arrival. Producers on other threads wait while the queue is drained.
        std::lock_guard lock(g_queueMutex);
        while (!g_queue.empty() && Apply(s, g_queue.front(), began, ended, canceled)) g_queue.pop_front();
    }

    const Vector2 delta = s.pos - s.frameStartPos;
    // A touch that lands somewhere new is a jump, not a drag.
    s.axisDelta = began ? Vector2::zero : delta;
    if (!s.touchActive) return;
    s.touch.fingerId = 0;
    s.touch.tapCount = 1;
    s.touch.position = s.pos;
    s.touch.deltaPosition = began ? Vector2::zero : delta;
    // Began does not meet Canceled or Ended in one frame, since Apply holds back a release after a
    // press and a press after a release. Canceled wins when an Up and a Cancel arrive together.
    if (began)
        s.touch.phase = TouchPhase::Began;
    else if (canceled)
        s.touch.phase = TouchPhase::Canceled;
    else if (ended)
        s.touch.phase = TouchPhase::Ended;
    else
        s.touch.phase = (delta.x != 0 || delta.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && g_state.pressed[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && g_state.held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && g_state.released[button];
}
Vector3 Input::mousePosition() {
    return {g_state.pos.x, g_state.pos.y, 0};
}

int Input::touchCount() {
    return g_state.touchActive ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    // There is one touch at most, so an index other than 0 gives a default Touch.
    if (index != 0 || !g_state.touchActive) return Touch{};
    return g_state.touch;
}

std::vector<Touch> Input::touches() {
    if (!g_state.touchActive) return {};
    return {g_state.touch};
}

float Input::GetAxis(std::string_view name) {
    const State& s = g_state;
    auto key = [&](KeyCode k) { return s.keys[KeyIndex(k)]; };
    if (name == "Mouse X") return s.axisDelta.x * kMouseSensitivity;
    if (name == "Mouse Y") return s.axisDelta.y * kMouseSensitivity;
    if (name == "Mouse ScrollWheel") return s.scroll;
    if (name == "Horizontal") {
        // Each side counts once and opposite sides cancel: D with the right arrow gives 1, D with
        // A gives 0.
        return static_cast<float>((key(KeyCode::RightArrow) || key(KeyCode::D)) -
                                  (key(KeyCode::LeftArrow) || key(KeyCode::A)));
    }
    if (name == "Vertical") {
        return static_cast<float>((key(KeyCode::UpArrow) || key(KeyCode::W)) -
                                  (key(KeyCode::DownArrow) || key(KeyCode::S)));
    }
    if (g_state.warnedAxes.insert(std::string(name)).second)
        LogWarning("Input axis \"" + std::string(name) + "\" is not set up; it reads 0");
    return 0;
}

bool Input::GetKeyDown(KeyCode key) {
    // Mouse keys are answered from the button state: Mouse1 becomes button 1. This relies on the
    // three codes being consecutive.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && g_state.keysDown[KeyIndex(key)];
}

bool Input::GetKey(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && g_state.keys[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && g_state.keysUp[KeyIndex(key)];
}

bool Input::anyKey() {
    const State& s = g_state;
    return s.keys.any() || s.held[0] || s.held[1] || s.held[2];
}

bool Input::anyKeyDown() {
    const State& s = g_state;
    return s.keysDown.any() || s.pressed[0] || s.pressed[1] || s.pressed[2];
}

std::string Input::inputString() {
    return g_state.text;
}

void Input::ResetForTests() {
    InputFeed::Clear();
    // A fresh state also forgets the warned axes, so an unknown one is logged again.
    g_state = State{};
}

}  // namespace Qent

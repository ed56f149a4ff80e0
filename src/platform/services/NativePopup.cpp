/*
 * Shows message boxes as PopupDialog components on the service canvas and keeps a record of each.
 * Show stores the record, builds the widgets and adds the dialog to the open stack. Button
 * presses, scripted answers, Answer and Dismiss all end in AnswerDialog, which finds the open
 * dialog by id and lets it close itself and call back. Records and dialogs are linked only by id,
 * because either can move or vanish while the other is in use.
 */
#include "platform/services/NativePopup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/services/PopupDialog.h"
#include "platform/services/ServicePump.h"
#include "platform/services/ServiceUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Qent {

namespace {

struct State {
    std::vector<PopupRecord> records;
    std::vector<Ref<PopupDialog>> open;  // bottom to top
    int lastId = 0;
};

State& S() {
    static State s;
    return s;
}

void EnsureCleanup() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The dialogs went with the engine's objects; their callbacks are not called.
    ServicePump::OnTeardown([] { S().open.clear(); });
}

// Answered or destroyed dialogs aren't removed from the stack when they close; each query calls
// this first. Afterwards every entry left is non-null and unanswered, which is why callers use
// Get() unchecked.
void DropClosed() {
    std::erase_if(S().open, [](const Ref<PopupDialog>& d) { return !d.Get() || d.Get()->answered(); });
}

// The pointer goes into the records vector, so a later Show may invalidate it; keep the id rather
// than the pointer.
PopupRecord* RecordOf(int id) {
    for (auto& r : S().records)
        if (r.id == id) return &r;
    return nullptr;
}

PopupDialog* OpenDialog(int id) {
    DropClosed();
    for (auto& d : S().open)
        if (d.Get()->id == id) return d.Get();
    return nullptr;
}

void BuildDialog(PopupDialog* dialog, const PopupRecord& record) {
    Transform* root = dialog->transform();
    Image* box =
        ServiceUI::Box(root, "Box", Vector2::zero, Vector2(820, 560), Color(0.97f, 0.97f, 0.97f, 1.0f));
    Transform* t = box->transform();
    if (!record.title.empty()) {
        ServiceUI::Label(t, "Title", record.title, 48, Vector2(0, 200), Vector2(760, 90), Color::black);
    }
    ServiceUI::Label(t, "Message", record.message, 36, Vector2(0, 30), Vector2(760, 240),
                     Color(0.15f, 0.15f, 0.15f, 1.0f));
    const int id = record.id;
    const size_t n = record.buttons.size();
    for (size_t i = 0; i < n; ++i) {
        // A single button sits in the centre, 360 wide. Two are 340 wide at -200 and 200, covering
        // -370 to -30 and 30 to 370, which leaves a gap of 60 and stays inside the 820 box.
        float x = n == 1 ? 0.0f : (i == 0 ? -200.0f : 200.0f);
        int index = static_cast<int>(i);
        // The click handler captures id and index by value, as the record passed in is a local of
        // Show.
        ServiceUI::MakeButton(t, "Button" + std::to_string(i), record.buttons[i], Vector2(x, -190),
                              Vector2(n == 1 ? 360.0f : 340.0f, 110),
                              [id, index] { NativePopup::AnswerDialog(id, index); });
    }
}

}  // namespace

PopupScript& NativePopup::Script() {
    static PopupScript script;
    return script;
}

int NativePopup::Show(std::string_view title, std::string_view message, std::vector<std::string> buttons,
                      std::function<void(int button)> onResult) {
    EnsureCleanup();
    if (buttons.empty()) buttons.emplace_back(kDefaultButton);
    if (buttons.size() > 2) {
        LogWarning("NativePopup: a message box has at most two buttons; the others are dropped");
        buttons.resize(2);
    }
    State& s = S();
    PopupRecord record;
    record.id = ++s.lastId;
    record.title = std::string(title);
    record.message = std::string(message);
    record.buttons = std::move(buttons);
    // Recorded before the canvas is looked up, so a box that can't be drawn still has an id and a
    // record; its answer stays kPending and its callback isn't called.
    s.records.push_back(record);

    Canvas* canvas = ServiceUI::OverlayCanvas();
    if (!canvas) {
        LogWarning("NativePopup: no engine to show \"" + record.message + "\"");
        return record.id;
    }
    // The dimmed backdrop takes every press, which is what makes the box modal.
    Image* backdrop = ServiceUI::FullPanel(canvas->transform(), "NativePopup", Color(0, 0, 0, 0.55f));
    auto* dialog = backdrop->gameObject()->AddComponent<PopupDialog>();
    dialog->id = record.id;
    dialog->buttonCount = static_cast<int>(record.buttons.size());
    // The answer is written to the record before the caller's callback runs, so the callback can
    // already read it there.
    dialog->onResult = [id = record.id, onResult = std::move(onResult)](int button) {
        if (PopupRecord* r = RecordOf(id)) r->answer = button;
        if (onResult) onResult(button);
    };
    BuildDialog(dialog, record);
    s.open.emplace_back(dialog);

    // The script is read now, but the answer goes by id on a later frame: if the dialog has been
    // answered by then, AnswerDialog finds nothing and returns false.
    if (int answer = Script().autoAnswer; answer >= 0) {
        int id = record.id;
        ServicePump::After(1, [id, answer] { AnswerDialog(id, answer); });
    }
    return record.id;
}

bool NativePopup::IsOpen() {
    return openCount() > 0;
}

int NativePopup::openCount() {
    DropClosed();
    return static_cast<int>(S().open.size());
}

const PopupRecord* NativePopup::Top() {
    DropClosed();
    return S().open.empty() ? nullptr : RecordOf(S().open.back().Get()->id);
}

bool NativePopup::Answer(int button) {
    const PopupRecord* top = Top();
    return top && AnswerDialog(top->id, button);
}

bool NativePopup::Dismiss() {
    const PopupRecord* top = Top();
    return top && AnswerDialog(top->id, kDismissed);
}

bool NativePopup::AnswerDialog(int id, int button) {
    PopupDialog* dialog = OpenDialog(id);
    if (!dialog) return false;
    // kDismissed skips the range check. With two buttons, 0, 1 and -1 are accepted, while 2 and -2
    // are refused and the dialog stays open.
    if (button != kDismissed && (button < 0 || button >= dialog->buttonCount)) return false;
    // The result callback runs inside this call and may open another dialog, so the state may have
    // changed on return.
    dialog->Answer(button);
    return true;
}

const std::vector<PopupRecord>& NativePopup::Records() {
    return S().records;
}

void NativePopup::ResetForTests() {
    // The dialogs are destroyed while the stack can still find them; the next line forgets it and
    // restarts the ids at 1.
    for (auto& d : S().open)
        if (PopupDialog* p = d.Get()) Destroy(p->gameObject());
    S() = State{};
    Script() = PopupScript{};
}

}  // namespace Qent

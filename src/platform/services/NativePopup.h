#pragma once
// Stand-in for the system's modal message box: a title, a message and one or two buttons, drawn over
// the game on the service canvas, blocking the pointer for everything below until it is answered.
// The result callback gets the index of the pressed button, or kDismissed. Dialogs stack: the latest is
// on top and is the one Answer and Dismiss act on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

struct PopupScript {
    // 0 or more: every dialog shown from now on answers itself with this button on the next frame
    // (headless runs that must not stall on a message box). -1: wait for the player.
    int autoAnswer = -1;
};

struct PopupRecord {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int answer = -2;  // kPending until answered
};

class NativePopup {
public:
    static constexpr int kDismissed = -1;
    static constexpr int kPending = -2;
    static constexpr const char* kDefaultButton = "OK";

    static PopupScript& Script();

    // At least one button (kDefaultButton when none is given) and at most two. Returns the dialog's id.
    static int Show(std::string_view title, std::string_view message, std::vector<std::string> buttons,
                    std::function<void(int button)> onResult = {});

    static bool IsOpen();
    static int openCount();
    // The topmost open dialog's record, or null.
    static const PopupRecord* Top();
    // As if the player pressed that button of the topmost dialog; false when none is open or the
    // button does not exist.
    static bool Answer(int button);
    // Closes the topmost dialog without a button (the callback gets kDismissed).
    static bool Dismiss();
    // Answers a given dialog; false when it is not open or the button does not exist.
    static bool AnswerDialog(int id, int button);

    // Every dialog shown, oldest first, with its answer once given.
    static const std::vector<PopupRecord>& Records();
    static void ResetForTests();
};

}  // namespace Qent

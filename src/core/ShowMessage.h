#pragma once

#include <QString>
#include <functional>

// Button sets, default buttons, icons and results of the message window.
namespace msg {
enum Buttons : int { kOk = 0, kOkCancel = 1, kCancel = 2, kYesNoCancel = 3, kYesNo = 4 };
enum Result : int {
    kAlreadyShowing = -1,
    kResultNone = 0,  // the window went away without an answer
    kResultOk = 1,
    kResultCancel = 2,
    kResultTimedOut = 3,
    kResultYes = 6,
    kResultNo = 7
};
enum Icon : int { kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64 };
}  // namespace msg

// Everything one message asks of the message window.
struct MessageRequest {
    QString text;
    int buttons = msg::kOk;
    int defaultButton = msg::kResultOk;
    int icon = msg::kInformation;
    QString caption;
    QString checkText;
    int checkValue = 0;
    bool timerEnabled = false;
    int timerInterval = 0;
    bool tall = false;
    // Shown by ShowNotice: nobody waits for the answer.
    bool notice = false;
};

// What a responder answers: the button code and the final check box state.
struct MessageAnswer {
    int result = msg::kResultOk;
    bool option = false;
};

// Result of the last message (1, 2, 3, 6 or 7) and its check box state.
extern int gMessageResult;
extern bool gMessageOption;
extern int gMessageDefaultButton;

// Shows the program's message window modally and returns the button code,
// 3 when it closed by itself, or -1 when another message is already showing
// (nothing is shown then and the globals keep their values). Should the window
// go away without an answer, the result is 0 and the globals keep their values.
int ShowMessage(const QString& text, int buttons, int defaultButton, int icon,
                const QString& caption = QString(), const QString& checkText = QString(),
                int checkValue = 0, bool timerEnabled = false, int timerInterval = 0,
                bool tall = false);
int ShowMessage(const MessageRequest& request);

// Shows a message that nobody waits for, for exchanges that run unattended
// (timers): it returns at once, the window closes itself after
// request.timerInterval milliseconds (or by its button) and its answer is
// not kept. At most one notice is on screen: a new one takes the place of
// the one showing. A responder sees it with `notice` set; its answer is
// ignored.
void ShowNotice(MessageRequest request);

// Keeps track of the window the user worked in last, so that a message
// asked for while no window is active (a file dialog just closed) is still
// centred on the window it belongs to. Installed once for the whole program.
void InstallMessageOwners();

// Test-only: a responder answers messages instead of the window. It sees every
// request and its answer sets the result and gMessageOption. The -1 rule still
// holds: a message asked for while the responder runs returns -1.
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;
void SetMessageResponder(MessageResponder responder);
bool HasMessageResponder();

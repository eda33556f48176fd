/*
 * Sends every message either to a test responder or to a freshly made KX_SYS_Message, and keeps
 * the last result in globals. The gShowing flag refuses a second modal message while one waits.
 * Notices skip that flag, and the gNotice guarded pointer keeps at most one notice window alive.
 */
#include "core/ShowMessage.h"

#include <QPointer>

#include "core/KX_SYS_Message.h"
#include "platform/PumpEvents.h"

int gMessageResult = 0;
bool gMessageOption = false;
int gMessageDefaultButton = 0;

namespace {
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}
bool gShowing = false;
QPointer<KX_SYS_Message> gNotice;

int AnswerByResponder(const MessageRequest& request) {
    const MessageAnswer answer = Responder()(request);
    gMessageResult = answer.result;
    // The option is reported only when the message had a check box.
    gMessageOption = !request.checkText.isEmpty() && answer.option;
    return gMessageResult;
}

int AnswerByWindow(const MessageRequest& request) {
    // The guarded pointer becomes null if the window is deleted while ShowMe runs, and deleting
    // null then does nothing.
    QPointer<KX_SYS_Message> window = new KX_SYS_Message();
    window->Fill(request);
    const int code = window->ShowMe();
    delete window.data();
    return code;
}
}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }
bool HasMessageResponder() { return static_cast<bool>(Responder()); }

int ShowMessage(const QString& text, int buttons, int defaultButton, int icon,
                const QString& caption, const QString& checkText, int checkValue, bool timerEnabled,
                int timerInterval, bool tall) {
    MessageRequest r;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.icon = icon;
    r.caption = caption;
    r.checkText = checkText;
    r.checkValue = checkValue;
    r.timerEnabled = timerEnabled;
    r.timerInterval = timerInterval;
    r.tall = tall;
    return ShowMessage(r);
}

int ShowMessage(const MessageRequest& request) {
    // Timers and other windows run while a message waits; a second message
    // asked for meanwhile is refused.
    if (gShowing) return msg::kAlreadyShowing;
    gShowing = true;
    gMessageDefaultButton = request.defaultButton;
    const bool byResponder = HasMessageResponder();
    const int result = byResponder ? AnswerByResponder(request) : AnswerByWindow(request);
    gShowing = false;
    // Pending events are processed only after the flag is cleared, so any of them may show a
    // message of its own.
    if (!byResponder) platform::PumpPendingEvents();
    return result;
}

void ShowNotice(MessageRequest request) {
    request.notice = true;
    if (HasMessageResponder()) {
        Responder()(request);
        return;
    }
    // The previous notice is deleted first; if it already closed and deleted itself, the pointer
    // is null.
    delete gNotice.data();
    const int defaultButton = gMessageDefaultButton;
    gNotice = new KX_SYS_Message();
    gNotice->Fill(request);
    // Restores the value held before Fill, so a notice leaves gMessageDefaultButton as it was.
    gMessageDefaultButton = defaultButton;
    gNotice->ShowAsNotice();
}

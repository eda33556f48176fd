#include "core/ShowMessage.h"

int gMessageResult = 0;
bool gMessageOption = false;
int gMessageDefaultButton = 0;

namespace {
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}
bool gShowing = false;
}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }
bool HasMessageResponder() { return static_cast<bool>(Responder()); }

int ShowMessage(const QString& text, int buttons, int defaultButton, int icon,
                const QString& caption, const QString& checkText, int checkValue,
                bool timerEnabled, int timerInterval, bool tall) {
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
    if (gShowing) return msg::kAlreadyShowing;
    gShowing = true;
    gMessageDefaultButton = request.defaultButton;
    MessageAnswer answer;
    if (Responder()) answer = Responder()(request);
    gShowing = false;
    gMessageResult = answer.result;
    gMessageOption = !request.checkText.isEmpty() && answer.option;
    return gMessageResult;
}

/*
 * Opens Qt's colour picker, or, when a test responder is installed, returns the responder's answer
 * without showing any dialog.
 */
#include "basestation/eventschedule/ColorDialog.h"

#include <QColorDialog>

namespace evs {

namespace {
ColorDialogResponder& ColorResponder() {
    // A function-local static holds the responder; it is empty until a test sets one.
    static ColorDialogResponder responder;
    return responder;
}
}  // namespace

std::optional<QColor> ShowColorDialog(QWidget* owner, const QString& title, const QColor& initial) {
    if (ColorResponder()) return ColorResponder()(initial);
    const QColor chosen = QColorDialog::getColor(initial, owner, title);
    // An invalid colour from getColor means the user cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

void SetColorDialogResponderForTests(ColorDialogResponder responder) {
    ColorResponder() = std::move(responder);
}

}  // namespace evs

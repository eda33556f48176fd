#pragma once

// The colour dialog of the data windows. Tests install a responder in place
// of the real dialog.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace evs {

// The chosen colour, or nothing when the user cancelled.
std::optional<QColor> ShowColorDialog(QWidget* owner, const QString& title, const QColor& initial);

// Test-only responder; an empty function restores the real dialog.
using ColorDialogResponder = std::function<std::optional<QColor>(const QColor& initial)>;
void SetColorDialogResponderForTests(ColorDialogResponder responder);

}  // namespace evs

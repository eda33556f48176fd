#pragma once

// The shared file and colour dialog of the data windows: Open and Save As
// start in the remembered folder (InitDir), which the windows set. Tests
// install a responder in place of the real dialogs.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace evs {

// The folder the next Open or Save As starts in ("" = the caller's choice).
QString& DialogInitDir();

enum class FileDialogKind { Open, Save };
// The chosen path, or nothing when the user cancelled.
std::optional<QString> ShowFileDialog(QWidget* owner, FileDialogKind kind, const QString& filter,
                                      const QString& initDir);
// The chosen colour, or nothing when the user cancelled.
std::optional<QColor> ShowColorDialog(QWidget* owner, const QString& title, const QColor& initial);

// Test-only responders; empty functions restore the real dialogs.
using FileDialogResponder = std::function<std::optional<QString>(
    FileDialogKind kind, const QString& filter, const QString& initDir)>;
using ColorDialogResponder = std::function<std::optional<QColor>(const QColor& initial)>;
void SetFileDialogResponderForTests(FileDialogResponder responder);
void SetColorDialogResponderForTests(ColorDialogResponder responder);

}  // namespace evs

/*
 * Shows the file and colour dialogs of the data windows and keeps a remembered start folder. Each
 * dialog first checks for a test responder held in a function-local static, and only opens the Qt
 * dialog when none is set.
 */
#include "basestation/eventschedule/FileDialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace evs {

namespace {
FileDialogResponder& FileResponder() {
    static FileDialogResponder responder;
    return responder;
}
ColorDialogResponder& ColorResponder() {
    static ColorDialogResponder responder;
    return responder;
}
}  // namespace

// One static string shared by every caller through the returned reference; a write lasts for the
// rest of the process.
QString& DialogInitDir() {
    static QString initDir;
    return initDir;
}

std::optional<QString> ShowFileDialog(QWidget* owner, FileDialogKind kind, const QString& filter,
                                      const QString& initDir) {
    if (FileResponder()) return FileResponder()(kind, filter, initDir);
    // The filter is given as "Description (*.ext)|*.ext".
    const QString qtFilter = filter.section(QLatin1Char('|'), 0, 0);
    const QString path =
        kind == FileDialogKind::Open
            ? QFileDialog::getOpenFileName(owner, QString(), initDir, qtFilter)
            : QFileDialog::getSaveFileName(owner, QString(), initDir, qtFilter, nullptr,
                                           QFileDialog::DontConfirmOverwrite);
    // An empty path from Qt means the dialog was cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QColor> ShowColorDialog(QWidget* owner, const QString& title, const QColor& initial) {
    if (ColorResponder()) return ColorResponder()(initial);
    const QColor chosen = QColorDialog::getColor(initial, owner, title);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

void SetFileDialogResponderForTests(FileDialogResponder responder) {
    FileResponder() = std::move(responder);
}

void SetColorDialogResponderForTests(ColorDialogResponder responder) {
    ColorResponder() = std::move(responder);
}

}  // namespace evs

#pragma once

// The file dialog the database windows share (dlgDBPath): its file name,
// its initial folder (kept between uses and shared by every window), its
// filters as description and pattern pairs and the filter index. Cancelling
// gives no path. Tests answer it through a responder instead of the real
// dialog, as messages are.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct FileDialogFilter {
    QString description;  // "Device Database (*.dev)"
    QString pattern;      // "*.dev"
};

struct DatabaseFileDialog {
    QString FileName;  // after a dialog: the chosen full path
    QString InitDir;
    QList<FileDialogFilter> Filter;
    int FilterIndex = 1;  // 1 = the first filter
    QString DialogTitle;  // empty: the system's own title

    // The chosen path (also left in FileName), or nothing when cancelled.
    std::optional<QString> ShowOpen(QWidget* owner);
    std::optional<QString> ShowSave(QWidget* owner);
    // An open dialog in which several files can be chosen at once (one when
    // not `multiple`): the chosen paths in the order given (the first also
    // left in FileName), or nothing when cancelled.
    std::optional<QStringList> ShowOpenFiles(QWidget* owner, bool multiple);
};

// The one dialog of the program.
DatabaseFileDialog& dlgDBPath();

// Test-only: answers the dialogs (save: true for ShowSave); nothing = cancel.
using FileDialogAnswer =
    std::function<std::optional<QString>(bool save, const DatabaseFileDialog& dialog)>;
void SetDatabaseFileDialogResponder(FileDialogAnswer responder);

// Test-only: answers ShowOpenFiles; nothing = cancel.
using FilesDialogAnswer =
    std::function<std::optional<QStringList>(bool multiple, const DatabaseFileDialog& dialog)>;
void SetFilesDialogResponder(FilesDialogAnswer responder);

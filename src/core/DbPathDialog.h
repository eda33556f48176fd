#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The main window's shared dialog for opening and saving database and
// schedule files. Its initial folder carries over from one window to the
// next; a window may empty it (the next use then starts where the caller
// says).

QString DbPathInitialFolder();
void SetDbPathInitialFolder(const QString& folder);

// Shows the open (save false) or save dialog with a filter in the form
// "Description (*.ext)|*.ext", starting in the initial folder. The chosen
// path, or nothing when the user cancels.
std::optional<QString> ShowDbPathDialog(QWidget* owner, const QString& filter, bool save);

// Test-only: answers in place of the dialog (a path, or nothing for Cancel);
// it sees the filter, the kind and the initial folder. Null restores the
// dialog.
using DbPathDialogHook = std::function<std::optional<QString>(const QString& filter, bool save,
                                                              const QString& initialFolder)>;
void SetDbPathDialogForTests(DbPathDialogHook hook);

/*
 * Keeps the initial folder and an optional test hook in file-scope globals and shows a Qt open or
 * save dialog that starts in that folder. When a hook is set, it answers instead and is given the
 * same folder. A chosen path does not change the initial folder here.
 */
#include "core/DbPathDialog.h"

#include <QFileDialog>

namespace {
QString gInitialFolder;
DbPathDialogHook gHook;

// "Description (*.ext)|*.ext" as a Qt name filter: the part before "|".
QString NameFilter(const QString& filter) { return filter.section(QLatin1Char('|'), 0, 0); }
}  // namespace

QString DbPathInitialFolder() { return gInitialFolder; }

void SetDbPathInitialFolder(const QString& folder) { gInitialFolder = folder; }

std::optional<QString> ShowDbPathDialog(QWidget* owner, const QString& filter, bool save) {
    if (gHook) return gHook(filter, save, gInitialFolder);
    const QString path =
        // The callers ask their own overwrite question.
        save ? QFileDialog::getSaveFileName(owner, QString(), gInitialFolder, NameFilter(filter),
                                            nullptr, QFileDialog::DontConfirmOverwrite)
             : QFileDialog::getOpenFileName(owner, QString(), gInitialFolder, NameFilter(filter));
    // Qt gives an empty path on Cancel, which becomes no value.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void SetDbPathDialogForTests(DbPathDialogHook hook) { gHook = std::move(hook); }

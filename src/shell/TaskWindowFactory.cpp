/*
 * Keeps a name-keyed table of window creators and builds task windows from it, falling back to a
 * placeholder when a name has no creator or its creator returns null.
 */
#include "shell/TaskWindowFactory.h"

#include <QHash>
#include <QWidget>

#include "core/WindowFit.h"
#include "shell/KX_PlaceholderWindow.h"

namespace {
QHash<QString, TaskWindowCreator>& Creators() {
    static QHash<QString, TaskWindowCreator> creators;
    return creators;
}
}  // namespace

void RegisterTaskWindow(const QString& name, TaskWindowCreator creator) {
    Creators().insert(name, std::move(creator));
}

void UnregisterTaskWindow(const QString& name) { Creators().remove(name); }

QStringList RegisteredTaskWindows() {
    QStringList names = Creators().keys();
    names.sort();
    return names;
}

QWidget* CreateTaskWindow(const QString& name, const TaskWindowContext& context) {
    QWidget* window = nullptr;
    // An empty creator counts as missing, so the placeholder is used.
    if (auto it = Creators().constFind(name); it != Creators().constEnd() && *it)
        window = (*it)(context);
    if (!window) window = new KX_PlaceholderWindow(name, context.loadingForm);
    // Only unnamed windows get the name, so a creator's own object name stays.
    if (window->objectName().isEmpty()) window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    FitToWorkArea(window);
    return window;
}

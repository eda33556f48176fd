#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What the opener tells a task window it creates.
struct TaskWindowContext {
    QWidget* mainWindow = nullptr;  // the main window, owner of the task window
    // Set for the windows that are told their opener through mLoadingForm
    // (the tone schedules); null for the others.
    QWidget* loadingForm = nullptr;
};

// Makes one task window (not yet shown). The window deletes itself on close.
using TaskWindowCreator = std::function<QWidget*(const TaskWindowContext&)>;

// One factory for every window the menus open, keyed by the window's name
// ("KX_PPM_MainSystem"). A window that is not registered opens as a plain
// placeholder named after it, so each window is swapped in by one
// registration. Registering a name again replaces the creator.
void RegisterTaskWindow(const QString& name, TaskWindowCreator creator);
void UnregisterTaskWindow(const QString& name);

// The names registered, sorted.
QStringList RegisteredTaskWindows();

// The window of that name, or its placeholder, fitted to the work area of its
// screen (FitToWorkArea).
QWidget* CreateTaskWindow(const QString& name, const TaskWindowContext& context);

#pragma once

// Walks every window the window factory registers, as a user meets it: made
// by the factory, shown and active, on each of its pages (each shown tab of
// its tab control), for a device-list station and for the system-events
// station. A window added to the factory later is walked with the others.

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <functional>

#include "core/WindowFit.h"
#include "program/ProgramWindows.h"
#include "serial/AcceptedDevices.h"
#include "shell/TaskWindowFactory.h"

// The window's own tab control (not one inside a page), or null. A window
// smaller than designed holds its controls in a scroll area.
inline QTabWidget* PageControl(QWidget* window) {
    const QScrollArea* area = WindowScrollArea(window);
    const QWidget* client = area ? area->widget() : window;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(window) && tabs->parentWidget() == client) return tabs;
    return nullptr;
}

// Runs check on every page of every registered window; `where` names the
// model, the window and the page.
inline void ForEveryWindowPage(
    const std::function<void(QWidget* window, const std::string& where)>& check) {
    RegisterProgramWindows();
    QWidget owner;
    for (const char* model : {"KR6285", "KR6235"}) {
        gSelectedModel = QString::fromLatin1(model);
        for (const QString& name : RegisteredTaskWindows()) {
            const std::string window = std::string(model) + " " + name.toStdString();
            QPointer<QWidget> w = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
            if (!w) {
                ADD_FAILURE() << window << ": not made";
                continue;
            }
            w->show();
            if (!QTest::qWaitForWindowExposed(w)) ADD_FAILURE() << window << ": not shown";
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << window << ": not active";
            QTabWidget* tabs = PageControl(w);
            if (!tabs) {
                check(w, window);
            } else {
                for (int page = 0; w && page < tabs->count(); ++page) {
                    if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page)) continue;
                    tabs->setCurrentIndex(page);
                    QCoreApplication::processEvents();
                    check(w, window + " page " + std::to_string(page));
                }
            }
            delete w.data();
        }
    }
    gSelectedModel.clear();
}

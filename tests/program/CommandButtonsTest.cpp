// Every programmer window the factory registers names the command buttons
// its device operations hold (or holds the whole window instead): while they are off the window
// cannot be closed from its Close button or tool-bar key, and they all come back afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include "program/ProgramWindows.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "shell/TaskWindowFactory.h"
#include "support/ProgramFolderTest.h"

namespace {

class CommandButtonsTest : public ProgramFolderTest {};

TEST_F(CommandButtonsTest, EveryProgrammerWindowDeclaresTheButtonsItsOperationsHold) {
    RegisterProgramWindows();
    QWidget owner;
    int programmers = 0;
    for (const QString& name : RegisteredTaskWindows()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> made = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
        ASSERT_TRUE(made);
        auto* window = qobject_cast<ProgrammerWindow*>(made.data());
        if (!window) {
            delete made.data();
            continue;
        }
        ++programmers;
        const std::vector<CommandButtonDecl>& declared = window->Identity().commandButtons;
        if (declared.empty()) {
            // A window without a list holds itself whole while it talks to
            // the device.
            EXPECT_TRUE(window->Identity().exchangesHoldWindow);
            delete made.data();
            continue;
        }
        EXPECT_STREQ(declared.front().name, "cmdClose");
        window->EnableCommandButtons(false);
        for (const CommandButtonDecl& row : declared) {
            const QString key = QString::fromLatin1(row.name);
            if (QPushButton* button = window->findChild<QPushButton*>(key)) {
                EXPECT_FALSE(button->isEnabled()) << row.name;
            }
            QAction* action = window->tlbMenu->findChild<QAction*>(key);
            if (row.onToolbar && action) {
                EXPECT_FALSE(action->isEnabled()) << row.name;
            }
        }
        QAction* help = window->tlbMenu->findChild<QAction*>(QStringLiteral("cmdHelp"));
        if (help) {
            EXPECT_TRUE(help->isEnabled());
        }
        window->EnableCommandButtons(true);
        for (const CommandButtonDecl& row : declared) {
            const QString key = QString::fromLatin1(row.name);
            if (QPushButton* button = window->findChild<QPushButton*>(key)) {
                EXPECT_TRUE(button->isEnabled()) << row.name;
            }
        }
        delete made.data();
    }
    EXPECT_GT(programmers, 5);
}

}  // namespace

// Escape in every window the menus open: with a drop-down list open it
// closes only the list; with none open it closes the window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "program/ProgramWindows.h"
#include "shell/TaskWindowFactory.h"
#include "support/ProgramFolderTest.h"

namespace {

class EscapeKeyTest : public ProgramFolderTest {};

QComboBox* FirstOpenableList(QWidget* window) {
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->isVisible() && combo->isEnabled() && combo->count() > 0) return combo;
    return nullptr;
}

// The programmer windows have no cancel button: Esc leaves them open.
bool HasCancelButton(const QString& window) {
    return window != QLatin1String("KX_GEN_LQT33xxProgrammer") &&
           window != QLatin1String("KX_GEN_LQT30xxProgrammer") &&
           window != QLatin1String("KX_GEN_LQT36xxProgrammer") &&
           window != QLatin1String("KX_GEN_LQT80xxProgrammer") &&
           window != QLatin1String("KX_GEN_HB8xxProgrammer") &&
           window != QLatin1String("KX_GEN_KR85xProgrammer") &&
           window != QLatin1String("KX_GEN_SpeakerProgrammer");
}

TEST_F(EscapeKeyTest, EscapeClosesAnOpenListFirstThenTheWindow) {
    RegisterProgramWindows();
    QWidget owner;
    int withList = 0;
    for (const QString& name : RegisteredTaskWindows()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (QComboBox* list = FirstOpenableList(window)) {
            ++withList;
            list->showPopup();
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            // Through the window system, as a real key comes (shortcuts first).
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(list->view()->isVisible());
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            QCoreApplication::processEvents();
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (HasCancelButton(name))
            EXPECT_TRUE(!window || !window->isVisible());
        else
            EXPECT_TRUE(window && window->isVisible());
        delete window.data();
    }
    // The table windows and editors have lists to open.
    EXPECT_GT(withList, 5);
}

}  // namespace

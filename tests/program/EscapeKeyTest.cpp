// Escape in every window the menus open: with a drop-down list open it
// closes only the list; with none open it closes the window, whichever of
// its controls has the focus.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "program/ProgramWindows.h"
#include "shell/TaskWindowFactory.h"
#include "support/ProgramFolderTest.h"

namespace {

class EscapeKeyTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        RegisterProgramWindows();
    }

    // The window made and shown as its menu item shows it, and active.
    QPointer<QWidget> Open(const QString& name) {
        QPointer<QWidget> window = CreateTaskWindow(name, TaskWindowContext{&owner_, &owner_});
        if (!window) return window;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Esc as a real key comes: through the window system to the control
    // with the focus (shortcuts first).
    static void PressEscape(QWidget* window) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget owner_;
};

// A control of the window itself (not a part of a combo or spin box) that
// the user can tab to.
bool FocusableControl(QWidget* w) {
    QObject* parent = w->parent();
    return !w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<QComboBox*>(parent) &&
           !qobject_cast<QAbstractSpinBox*>(parent) && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus);
}

// The kinds of control a user may have the focus on when pressing Esc.
struct ControlKind {
    const char* kind;
    std::function<bool(QWidget*)> is;
};

const ControlKind kKinds[] = {
    {"list", [](QWidget* w) { return qobject_cast<QAbstractItemView*>(w) != nullptr; }},
    {"text box", [](QWidget* w) { return qobject_cast<QLineEdit*>(w) != nullptr; }},
    {"closed combo", [](QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; }},
    {"spin or date box", [](QWidget* w) { return qobject_cast<QAbstractSpinBox*>(w) != nullptr; }},
    {"check box", [](QWidget* w) { return qobject_cast<QCheckBox*>(w) != nullptr; }},
    {"button", [](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; }},
};

// Where Esc is tried in a window: every list (a list must never keep the
// key) and the first control of each other kind, as indexes into the
// window's widgets, which a window made afresh has in the same order.
std::vector<std::pair<int, const char*>> EscapeTargets(QWidget* window) {
    std::vector<std::pair<int, const char*>> targets;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const ControlKind& kind : kKinds) {
        const bool every = &kind == &kKinds[0];
        for (int i = 0; i < widgets.size(); ++i) {
            if (!kind.is(widgets[i]) || !FocusableControl(widgets[i])) continue;
            targets.emplace_back(i, kind.kind);
            if (!every) break;
        }
    }
    return targets;
}

TEST_F(EscapeKeyTest, EscapeClosesEveryWindowFromEveryKindOfControl) {
    int lists = 0;
    for (const QString& name : RegisteredTaskWindows()) {
        QPointer<QWidget> first = Open(name);
        ASSERT_TRUE(first);
        const auto targets = EscapeTargets(first);
        delete first.data();
        for (const auto& [index, kind] : targets) {
            QPointer<QWidget> window = Open(name);
            ASSERT_TRUE(window);
            QWidget* control = window->findChildren<QWidget*>().value(index);
            ASSERT_TRUE(control && FocusableControl(control));
            SCOPED_TRACE(name.toStdString() + ", focus on the " + kind + " " +
                         control->objectName().toStdString());
            control->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), control);
            PressEscape(window);
            EXPECT_TRUE(!window || !window->isVisible());
            lists += kind == kKinds[0].kind;
            delete window.data();
        }
    }
    // The table windows, the editors and the programmers have lists.
    EXPECT_GT(lists, 40);
}

TEST_F(EscapeKeyTest, EscapeClosesAnOpenListOnly) {
    int withList = 0;
    for (const QString& name : RegisteredTaskWindows()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = Open(name);
        ASSERT_TRUE(window);
        QComboBox* list = nullptr;
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            if (combo->isVisible() && combo->isEnabled() && combo->count() > 0) {
                list = combo;
                break;
            }
        if (!list) {
            delete window.data();
            continue;
        }
        ++withList;
        list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(list->view()->isVisible());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // The next Esc is the window's again.
        QCoreApplication::processEvents();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        PressEscape(window);
        EXPECT_TRUE(!window || !window->isVisible());
        delete window.data();
    }
    EXPECT_GT(withList, 5);
}

}  // namespace

// Every window the program opens fits the work area of the screen, down to
// 1024 x 768: placed as the program places it, its whole frame lies on the
// work area, and every control it shows can be brought into view by
// scrolling, with the scroll bars or by moving the focus to it with Tab.
// Each screen size runs in a test program started on a screen that size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <set>
#include <vector>

#include "core/WindowFit.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "program/ProgramWindows.h"
#include "program/WindowWalk.h"
#include "shell/TaskWindowFactory.h"
#include "support/ProgramFolderTest.h"
#include "support/ScreenSize.h"
#include "support/WindowGeometry.h"

namespace window_fit_test {

class WindowFitTest : public ProgramFolderTest, public ::testing::WithParamInterface<QSize> {};

// The widgets of a window a user looks at or works with: named, shown, not
// laid out by a composite control, not the window's scrolling itself, and
// not holding such widgets (a panel or frame is seen through its controls;
// it may well be larger than the screen).
std::vector<QWidget*> Controls(QWidget* window) {
    std::set<QWidget*> named;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (w->isWindow() || !w->isVisibleTo(window) || PlacedByItsParent(w) ||
            PartOfWindowScrolling(w))
            continue;
        named.insert(w);
    }
    std::vector<QWidget*> controls;
    for (QWidget* w : named) {
        bool holds = false;
        for (QWidget* other : named) holds = holds || (other != w && w->isAncestorOf(other));
        if (!holds) controls.push_back(w);
    }
    return controls;
}

// The client area the window's controls lie in: the window, or the client
// its scroll area scrolls.
QWidget* Client(QWidget* window) {
    QScrollArea* area = WindowScrollArea(window);
    return area ? area->widget() : window;
}

// Layouts are in twips; a control may lose a pixel to the rounding to pixels.
constexpr int kRounding = 1;

// A control (or a panel holding it) outside its parent, but for a rounded
// pixel, is kept out of sight on purpose (the advanced frames of a narrow
// view wait right of the window); whether a control shows whole inside its
// window is the geometry test's.
bool KeptOutOfSight(const QWidget* control, const QWidget* client) {
    for (const QWidget* w = control; w && w != client; w = w->parentWidget()) {
        const QRect inside = w->geometry() & w->parentWidget()->rect();
        if (inside.width() <= kRounding || inside.height() <= kRounding) return true;
    }
    return false;
}

// The window's own scroll bars (a panel moved by a flat scroll bar), not
// those of lists and not the window's scroll area.
std::vector<QScrollBar*> OwnScrollBars(QWidget* window) {
    std::vector<QScrollBar*> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->isVisibleTo(window) && !PlacedByItsParent(bar) && !PartOfWindowScrolling(bar))
            bars.push_back(bar);
    return bars;
}

// Whether the control is in view: inside every panel that holds it and
// inside the window's visible client area, wholly (but for a rounded pixel),
// or as far as the visible area is large.
bool InView(const QWidget* control, QWidget* window) {
    QRect shown = control->rect();
    QSize visible = window->size();
    if (const QScrollArea* area = WindowScrollArea(window)) visible = area->viewport()->size();
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        shown = shown.translated(w->pos()) & w->parentWidget()->rect();
        if (shown.isEmpty()) return false;
    }
    const QSize whole = control->size().boundedTo(visible);
    return shown.width() + kRounding >= whole.width() &&
           shown.height() + kRounding >= whole.height();
}

// Scrolls the control into view as a user can: the window's scroll area to
// the control, after the window's own scroll bars are set to each of their
// steps in turn. False when no position shows it.
bool ScrollIntoView(QWidget* control, QWidget* window) {
    QScrollArea* area = WindowScrollArea(window);
    const auto show = [&] {
        if (area) {
            const QRect rect(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2,
                                rect.height() / 2);
        }
        return InView(control, window);
    };
    const std::vector<QScrollBar*> bars = OwnScrollBars(window);
    for (QScrollBar* bar : bars) bar->setValue(bar->minimum());
    if (show()) return true;
    for (QScrollBar* bar : bars) {
        if (!bar->isEnabled()) continue;
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            if (show()) return true;
        }
        bar->setValue(bar->minimum());
    }
    return false;
}

QString Describe(const QWidget* control) {
    const QPoint at = control->mapTo(control->window(), QPoint(0, 0));
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(control->objectName())
        .arg(at.x())
        .arg(at.y())
        .arg(control->width())
        .arg(control->height());
}

// The controls of the window that cannot be scrolled into view.
QStringList Unreachable(QWidget* window) {
    QStringList unreachable;
    QWidget* client = Client(window);
    std::vector<QWidget*> controls;
    for (QScrollBar* bar : OwnScrollBars(window)) bar->setValue(bar->minimum());
    for (QWidget* control : Controls(window))
        if (!KeptOutOfSight(control, client)) controls.push_back(control);
    for (QWidget* control : controls)
        if (!ScrollIntoView(control, window)) unreachable << Describe(control);
    for (QScrollBar* bar : OwnScrollBars(window)) bar->setValue(bar->minimum());
    return unreachable;
}

// Moves the focus through the whole window with Tab, then with Shift+Tab:
// each control that takes it is scrolled into view. The focus controls that
// were not.
QStringList TabbedOutOfView(QWidget* window) {
    QStringList hidden;
    int stops = 0;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) ++stops;
    for (int i = 0; i <= 2 * stops + 1 && window->isVisible(); ++i) {
        QTest::keyClick(window->windowHandle(), i <= stops ? Qt::Key_Tab : Qt::Key_Backtab,
                        i <= stops ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::processEvents();  // the view follows the focus
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window || PlacedByItsParent(focus)) continue;
        // Tab passes over a control kept out of sight (a command button the
        // tool bar runs, a frame of the other view waiting right of the window).
        if (KeptOutOfSight(focus, Client(window))) {
            if (!hidden.contains(Describe(focus))) hidden << Describe(focus);
            continue;
        }
        if (!InView(focus, window) && !hidden.contains(Describe(focus))) hidden << Describe(focus);
    }
    return hidden;
}

std::string Joined(const QStringList& list) {
    return list.join(QStringLiteral("; ")).toStdString();
}

// Whether the test runs on a screen of the size it is given. When not, it
// has run again on a screen that size and its result is this test's.
bool OnScreenOfSize(const QSize& size) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->size() == size) return true;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        ADD_FAILURE() << "another screen size needs the offscreen platform";
        return false;
    }
    if (TestScreenSize() == size) {
        ADD_FAILURE() << "started for this screen, but on another";
        return false;
    }
    const ScreenRun run = RunCurrentTestOnScreen(size);
    EXPECT_TRUE(run.passed) << run.output.toStdString();
    return false;
}

// The main window's client size.
QSize MainClient() {
    return platform::ClientPixelsForOuterTwips(11505 + platform::kFrameWidthTwips, 1500);
}

// Every window, placed as the program places it below the main window,
// wherever the main window stands: its whole frame (never thinner than the
// designed one) lies on the work area.
TEST_P(WindowFitTest, EveryWindowIsPlacedWithItsFrameOnTheWorkArea) {
    if (!OnScreenOfSize(GetParam())) return;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QPoint at;
    } mainPlaces[] = {
        {"main window at the top", work.topLeft() + QPoint(60, 30)},
        {"main window at the bottom right",
         work.bottomRight() - QPoint(MainClient().width(), MainClient().height())},
    };
    RegisterProgramWindows();
    QWidget owner;
    for (const auto& place : mainPlaces) {
        QWidget main;
        main.setFixedSize(MainClient());
        main.move(place.at);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        SetMainFormForPlacement(&main);
        for (const QString& name : RegisteredTaskWindows()) {
            SCOPED_TRACE(std::string(place.where) + ", " + name.toStdString());
            QPointer<QWidget> window = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
            ASSERT_TRUE(window);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QCoreApplication::processEvents();  // the opening sequence
            EXPECT_TRUE(window->testAttribute(Qt::WA_Moved)) << "not placed";
            const QRect frame = window->geometry().marginsAdded(FrameRoom(window));
            EXPECT_TRUE(work.contains(frame))
                << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                << frame.height() << " leaves the work area";
            delete window.data();
        }
        SetMainFormForPlacement(nullptr);
    }
}

// Every window on every page, for each station: its frame is no larger than
// the work area, every control it shows can be scrolled into view, and Tab
// brings each control it stops at into view.
TEST_P(WindowFitTest, EveryControlOfEveryWindowCanBeScrolledIntoView) {
    if (!OnScreenOfSize(GetParam())) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    // The main window at the top of the work area, where the program opens.
    QWidget main;
    main.setFixedSize(MainClient());
    main.move(work.topLeft() + QPoint(60, 30));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    SetMainFormForPlacement(&main);

    const auto check = [&](QWidget* window, const std::string& where) {
        SCOPED_TRACE(where);
        QCoreApplication::processEvents();  // the opening sequence
        const QRect frame = window->geometry().marginsAdded(FrameRoom(window));
        EXPECT_LE(frame.width(), work.width()) << "wider than the work area";
        EXPECT_LE(frame.height(), work.height()) << "taller than the work area";
        const QStringList unreachable = Unreachable(window);
        EXPECT_TRUE(unreachable.isEmpty()) << "out of reach: " << Joined(unreachable);
        const QStringList tabbed = TabbedOutOfView(window);
        EXPECT_TRUE(tabbed.isEmpty()) << "Tab leaves out of view: " << Joined(tabbed);
    };
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        check(window, where);
        // A programmer's other view (narrow or wide) is fitted too.
        auto* advanced = window->findChild<QPushButton*>(QStringLiteral("cmdAdvanced"));
        if (!advanced || !advanced->isVisibleTo(window) || !advanced->isEnabled()) return;
        advanced->click();
        check(window, where + " other view");
        advanced->click();
    });
    SetMainFormForPlacement(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 900)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace window_fit_test

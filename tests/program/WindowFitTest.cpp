// Every window the program opens fits the work area of the screen, down to
// 1024 x 768: placed as the program places it, its whole frame lies on the
// work area, and every control it shows can be brought into view by
// scrolling, with the scroll bars or by moving the focus to it with Tab.
// Each screen size runs in a test program started on a screen that size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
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
    for (const QWidget* w = control; w != client && !w->isWindow(); w = w->parentWidget()) {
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

QRect InWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// What a user sees of a control, in window coordinates.
struct Sight {
    QRect control;  // the whole control
    QRegion shown;  // inside every panel that holds it and the visible client
                    // area, less what the widgets stacked above it cover
    QRect free;     // the visible client area less the bars that cover it
                    // across (a tool bar, a status strip, a scroll bar
                    // kept at the edge): where the control could show
};

// Cuts from the view each rectangle that covers it from edge to edge, on
// the side away from the control, until none is left.
QRect LessBarsAcross(QRect view, const std::vector<QRect>& covers, const QRect& control) {
    for (bool cut = true; cut;) {
        cut = false;
        for (const QRect& cover : covers) {
            const QRect c = cover & view;
            if (c.isEmpty()) continue;
            if (c.width() + kRounding >= view.width()) {
                if (c.center().y() <= control.center().y())
                    view.setTop(c.bottom() + 1);
                else
                    view.setBottom(c.top() - 1);
                cut = true;
            } else if (c.height() + kRounding >= view.height()) {
                if (c.center().x() <= control.center().x())
                    view.setLeft(c.right() + 1);
                else
                    view.setRight(c.left() - 1);
                cut = true;
            }
        }
    }
    return view;
}

Sight SightOf(const QWidget* control) {
    QWidget* window = control->window();
    const QScrollArea* area = WindowScrollArea(window);
    const QRect view = area ? InWindow(area->viewport()) : window->rect();
    Sight sight;
    sight.control = InWindow(control);
    QRect clip = view;
    std::vector<QRect> covers;
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        clip &= InWindow(parent);
        // The widgets after it among its siblings are stacked above it; only
        // those of the window and its client count: inside a panel, a label
        // under a box beside it is the design.
        if (parent != window && parent != Client(window)) continue;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisibleTo(window))
                covers.push_back(InWindow(above));
        }
    }
    sight.shown = QRegion(sight.control & clip);
    for (const QRect& cover : covers) sight.shown -= cover;
    sight.free = LessBarsAcross(view, covers, sight.control);
    return sight;
}

// The part of the control a user should see: the whole control, or as much
// of it from its top left as the free view holds.
QRect ExpectedInView(const Sight& sight) {
    return QRect(sight.control.topLeft(), sight.control.size().boundedTo(sight.free.size()));
}

// Whether the control is in view: its expected part (ExpectedInView) shows,
// but for a rounded pixel at each edge.
bool InView(const QWidget* control) {
    const Sight sight = SightOf(control);
    const QRect expected =
        ExpectedInView(sight).adjusted(kRounding, kRounding, -kRounding, -kRounding);
    return (QRegion(expected) - sight.shown).isEmpty();
}

// Whether the window scrolls its controls in the direction: with its scroll
// area or with a scroll bar of its own.
bool Scrolls(QWidget* window, Qt::Orientation direction) {
    if (const QScrollArea* area = WindowScrollArea(window)) {
        const QScrollBar* bar =
            direction == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
        if (bar->maximum() > bar->minimum()) return true;
    }
    for (const QScrollBar* bar : OwnScrollBars(window))
        if (bar->orientation() == direction && bar->isEnabled()) return true;
    return false;
}

// Whether the control is in view with the focus margin around it, in each
// direction the window scrolls, as far as the free view has room for it and
// the panels that hold it reach (the window cannot scroll further).
bool InViewWithMargin(QWidget* control) {
    if (!InView(control)) return false;
    QWidget* window = control->window();
    const Sight sight = SightOf(control);
    const QRect expected = ExpectedInView(sight);
    const auto margin = [&](Qt::Orientation direction, int length, int room) {
        if (!Scrolls(window, direction)) return 0;
        return std::clamp((room - length) / 2, 0, kFocusMarginPixels);
    };
    const int x = margin(Qt::Horizontal, expected.width(), sight.free.width());
    const int y = margin(Qt::Vertical, expected.height(), sight.free.height());
    QRect wanted = expected.adjusted(-x, -y, x, y);
    for (const QWidget* w = control->parentWidget(); w != window; w = w->parentWidget())
        if (!PartOfWindowScrolling(w) || w == Client(window)) wanted &= InWindow(w);
    return sight.free.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(wanted);
}

// Scrolls the control into view as a user can: the window's scroll area to
// the control (centred, or its top left at a few places of the view), after
// the window's own scroll bars are set to each of their steps in turn. False
// when no position shows it.
bool ScrollIntoView(QWidget* control, QWidget* window) {
    QScrollArea* area = WindowScrollArea(window);
    const auto show = [&] {
        if (InView(control)) return true;
        if (!area) return false;
        const QRect rect(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
        const QSize view = area->viewport()->size();
        const QPoint centred = rect.center() - QPoint(view.width() / 2, view.height() / 2);
        std::vector<QPoint> tries{centred};
        for (const int across : {0, 1, 2})
            for (const int down : {0, 1, 2})
                tries.push_back(rect.topLeft() -
                                QPoint(across * view.width() / 4, down * view.height() / 4));
        for (const QPoint& at : tries) {
            area->horizontalScrollBar()->setValue(at.x());
            area->verticalScrollBar()->setValue(at.y());
            if (InView(control)) return true;
        }
        return false;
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
    // The tool bar a scrolling window keeps above its client stays put.
    for (QWidget* control : Controls(window))
        if (client->isAncestorOf(control) && !KeptOutOfSight(control, client))
            controls.push_back(control);
    for (QWidget* control : controls)
        if (!ScrollIntoView(control, window)) unreachable << Describe(control);
    for (QScrollBar* bar : OwnScrollBars(window)) bar->setValue(bar->minimum());
    return unreachable;
}

// Moves the focus through the whole window with Tab, then with Shift+Tab:
// each control that takes it is scrolled wholly into view, with the focus
// margin where there is room. The focus controls that were not.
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
        const QString seen = !InView(focus)             ? Describe(focus)
                             : !InViewWithMargin(focus) ? Describe(focus) + " without margin"
                                                        : QString();
        if (!seen.isEmpty() && !hidden.contains(seen)) hidden << seen;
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

// Every window that scrolls, on every page: the tool bar at its top keeps
// its place in the window, and each of its buttons that shows goes on
// showing, wholly, while the client scrolls sideways and down.
TEST_P(WindowFitTest, EveryToolBarStaysInPlaceWhileTheWindowScrolls) {
    if (!OnScreenOfSize(GetParam())) return;
    int sideways = 0;  // windows met that scroll sideways
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        SCOPED_TRACE(where);
        QCoreApplication::processEvents();  // the opening sequence
        QScrollArea* area = WindowScrollArea(window);
        if (!area) return;
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        across->setValue(across->minimum());
        down->setValue(down->minimum());
        if (across->maximum() > across->minimum()) ++sideways;
        struct Shown {
            QToolBar* bar;
            QRect place;
            std::vector<QToolButton*> buttons;
        };
        std::vector<Shown> toolBars;
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            if (!bar->isVisibleTo(window) || InWindow(bar).top() > kRounding) continue;
            Shown shown{bar, InWindow(bar), {}};
            for (QToolButton* button : bar->findChildren<QToolButton*>())
                if (button->isVisibleTo(window) && InView(button)) shown.buttons.push_back(button);
            EXPECT_FALSE(shown.buttons.empty())
                << bar->objectName().toStdString() << " shows no button";
            toolBars.push_back(shown);
        }
        const struct {
            const char* what;
            int across, down;
        } places[] = {
            {"halfway sideways", (across->minimum() + across->maximum()) / 2, down->minimum()},
            {"right", across->maximum(), down->minimum()},
            {"bottom right", across->maximum(), down->maximum()},
            {"bottom", across->minimum(), down->maximum()},
        };
        for (const auto& place : places) {
            across->setValue(place.across);
            down->setValue(place.down);
            QCoreApplication::processEvents();
            for (const Shown& shown : toolBars) {
                SCOPED_TRACE(std::string(place.what) + ", " +
                             shown.bar->objectName().toStdString());
                EXPECT_EQ(InWindow(shown.bar), shown.place) << "moved";
                for (QToolButton* button : shown.buttons)
                    EXPECT_TRUE(InView(button)) << button->text().toStdString() << " out of view";
            }
        }
        across->setValue(across->minimum());
        down->setValue(down->minimum());
    });
    if (GetParam() == QSize(1024, 768)) {
        EXPECT_GT(sideways, 0) << "no window scrolled sideways";
    }
}

// The tool bar of a window that scrolls goes back where it stood, with its
// window's controls, once the window fits again.
TEST(WindowFitToolBar, GoesBackWhereItStoodWhenTheWindowFitsAgain) {
    QWidget window;
    auto* toolBar = new QToolBar(&window);
    toolBar->addAction(QStringLiteral("Close"));
    toolBar->setGeometry(0, 0, 300, 26);
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 40, 100, 25);
    const QSize work = QGuiApplication::primaryScreen()->availableGeometry().size();
    platform::FixClientSizeTwips(&window, platform::PixelsToTwips(work.width() + 200),
                                 platform::PixelsToTwips(work.height() + 150));
    FitToWorkArea(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QScrollArea* area = WindowScrollArea(&window);
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->isAncestorOf(toolBar)) << "scrolls with the client";
    EXPECT_EQ(InWindow(toolBar), QRect(0, 0, 300, 26));

    platform::FixClientSizeTwips(&window, platform::PixelsToTwips(400),
                                 platform::PixelsToTwips(300));
    ASSERT_FALSE(WindowScrollArea(&window));
    EXPECT_EQ(toolBar->parentWidget(), &window);
    EXPECT_EQ(toolBar->geometry(), QRect(0, 0, 300, 26));
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2)
        << "something of the scrolling is left";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 900)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace window_fit_test

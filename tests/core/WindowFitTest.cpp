/*
 * Checks how a window designed larger than the screen is fitted, first as plain arithmetic
 * (FitWindowToScreen, DetailsTopForScroll, FitClientToRoom) and then on real widgets sized to the
 * primary screen's work area. The widget tests fix a window's client size in twips and call
 * FitToWorkArea. They then check whether WindowScrollArea returns a scroll area holding the
 * controls, how focus and the window's own scroll bar behave inside it, and whether the controls
 * return to the window once it fits again. Placement below a registered main window and the height
 * left for a horizontal scroll bar come last.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <utility>

#include "core/WindowFit.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {

// One row of the height table: design, screen and taskbar go into FitWindowToScreen; height,
// overflow and bar are the windowHeight, overflow and scrollBar expected back.
struct FitCase {
    int design, screen, taskbar;
    int height, overflow;
    bool bar;
};

TEST(WindowFit, ShortensOnlyWhatTheScreenCannotShow) {
    // The rows agree with a usable height of the screen less 720 with a taskbar of 40, or less 120
    // with none; the window keeps its design height while that fits, and the overflow is the
    // design less the window height less 400, floored at zero. Row four: 12000 - 720 = 11280 and
    // 12870 - 11280 - 400 = 1190, so a scroll bar; row three loses only 120, under the 400, so
    // none.
    const FitCase cases[] = {
        {12870, 15360, 40, 12870, 0, false},          // tall enough
        {12870, 13000, 0, 12870, 0, false},           // 12870 + 120 fits
        {12870, 12870, 0, 12750, 0, false},           // shortened by less than the panel top
        {12870, 12000, 40, 12000 - 720, 1190, true},  // shortened by more
        {13815, 15360, 40, 13815, 0, false},          // the gateway's design height
        {13815, 12000, 40, 11280, 2135, true},       {13815, 12870, 0, 12750, 665, true},
    };
    for (const FitCase& c : cases) {
        const WindowFit fit = FitWindowToScreen(c.design, c.screen, c.taskbar);
        EXPECT_EQ(fit.windowHeight, c.height) << c.design << " on " << c.screen;
        EXPECT_EQ(fit.overflow, c.overflow) << c.design << " on " << c.screen;
        EXPECT_EQ(fit.scrollBar, c.bar) << c.design << " on " << c.screen;
        // The info strip's top is tied to the fitted height in every row, whatever the overflow.
        EXPECT_EQ(fit.infoTop, fit.windowHeight - 400 - 350 - 15);
    }
    // 12470 is the design less 400 and 11280 the fitted height of row four; 100 / (12470 / 11280)
    // is about 90.5, and 90 is expected.
    EXPECT_EQ(FitWindowToScreen(12870, 12000, 40).largeChange, 90);  // 100 / (12470 / 11280)
}

TEST(WindowFit, ScrollMovesThePanelBottomToTheStrip) {
    // With the second argument 0 and a top of 400, the value moves the top up in proportion to
    // overflow + 400: 0 keeps 400, 100 moves it the full 1590, 50 moves it half, 795.
    EXPECT_EQ(DetailsTopForScroll(0, 0, 400, 1190), 400);
    EXPECT_EQ(DetailsTopForScroll(100, 0, 400, 1190), 400 - 1590);
    EXPECT_EQ(DetailsTopForScroll(50, 0, 400, 1190), 400 - 795);
}

}  // namespace

namespace fit_to_work_area {

using platform::PixelsToTwips;

// A direction larger than the room is clamped to it and gets a scroll bar 14 thick, which is added
// to the other direction; if that makes the other direction too large, it scrolls as well.
TEST(WindowFit, ADirectionThatDoesNotFitScrollsAndTakesTheRoom) {
    const QSize room(1018, 740);  // 1024 x 768 less the designed frame
    const struct {
        const char* what;
        QSize design;
        QSize client;
        bool horizontal, vertical;
    } cases[] = {
        {"fits", {600, 400}, {600, 400}, false, false},
        {"fits exactly", {1018, 740}, {1018, 740}, false, false},
        {"too wide", {1031, 469}, {1018, 483}, true, false},
        {"too tall", {997, 763}, {1011, 740}, false, true},
        {"too wide, then too tall for the bar", {1048, 732}, {1018, 740}, true, true},
        {"too tall, then too wide for the bar", {1010, 800}, {1018, 740}, true, true},
    };
    // Too wide: 1031 clamps to 1018 and the height grows by the bar, 469 + 14 = 483. Too wide then
    // too tall: 732 + 14 = 746 passes 740, so both clamp. Too tall then too wide: 1010 + 14 = 1024
    // passes 1018.
    for (const auto& c : cases) {
        const ClientFit fit = FitClientToRoom(c.design, room, 14);
        EXPECT_EQ(fit.client, c.client) << c.what;
        EXPECT_EQ(fit.horizontal, c.horizontal) << c.what;
        EXPECT_EQ(fit.vertical, c.vertical) << c.what;
    }
}

// A window designed larger than the work area of the screen the tests run
// on, with a control at each corner.
struct LargeWindow {
    QWidget window{nullptr, Qt::Window};
    // Sizes follow the screen the tests run on, so the design is always 200 pixels wider and 150
    // taller than the work area.
    QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QSize design = work.size() + QSize(200, 150);
    QPushButton* first = new QPushButton(QStringLiteral("First"), &window);
    QLineEdit* last = new QLineEdit(&window);
    QScrollBar* bar = new QScrollBar(Qt::Vertical, &window);

    LargeWindow() {
        first->setGeometry(10, 10, 80, 25);
        // The line edit sits 30 pixels in from the right and 10 up from the bottom of the designed
        // client area, outside what the fitted window can show at first.
        last->setGeometry(design.width() - 130, design.height() - 35, 100, 25);
        bar->setGeometry(design.width() - 16, 0, 16, design.height());
        // Registered before the fit, so the bar can be expected to follow the visible right edge
        // once the client area scrolls.
        KeepAtVisibleRightEdge(bar);
        // The designed size is given in twips before FitToWorkArea, so the fit sees the oversized
        // client.
        platform::FixClientSizeTwips(&window, PixelsToTwips(design.width()),
                                     PixelsToTwips(design.height()));
        FitToWorkArea(&window);
    }
    // The control's rectangle in the visible part of the window.
    QRect Shown(const QWidget* control) const {
        // Maps the control's top-left into the viewport and intersects it with the viewport's
        // rectangle; a control scrolled wholly out gives an empty rectangle of size 0 x 0, which
        // the focus checks rely on.
        const QWidget* view = WindowScrollArea(&window)->viewport();
        return QRect(control->mapTo(view, QPoint(0, 0)), control->size()) & view->rect();
    }
};

TEST(WindowFit, AWindowLargerThanTheWorkAreaScrollsItsControls) {
    LargeWindow w;
    QScrollArea* area = WindowScrollArea(&w.window);
    ASSERT_TRUE(area);
    // The window takes the whole work area less its frame, while the scrolled widget keeps the
    // full designed size.
    EXPECT_EQ(w.window.size(), w.work.size().shrunkBy(FrameRoom(&w.window)));
    EXPECT_EQ(area->widget()->size(), w.design);
    // The controls keep their places in the client area that scrolls.
    EXPECT_TRUE(area->widget()->isAncestorOf(w.last));
    // Offsets inside the scrolled widget equal the designed ones, so positions set on the controls
    // keep their meaning.
    EXPECT_EQ(w.last->mapTo(area->widget(), QPoint(0, 0)),
              QPoint(w.design.width() - 130, w.design.height() - 35));
    // DesignClientSize reports the designed size, not the fitted window's.
    EXPECT_EQ(platform::DesignClientSize(&w.window), w.design);
    // Its scroll bars are heard by name.
    for (const auto& [bar, name] :
         {std::pair{area->horizontalScrollBar(), "Scroll window horizontally"},
          std::pair{area->verticalScrollBar(), "Scroll window vertically"}}) {
        // Each of the scroll area's two bars must expose its accessible name.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(name));
    }

    w.window.show();
    w.window.activateWindow();
    // Scrolling to the focus is checked on an active window, so the test waits for activation
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    // The focus brings a control into view, the whole control.
    w.first->setFocus();
    // Lets the scroll area react to the focus change before the visible part is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Shown(w.first).size(), w.first->size());
    w.last->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Shown(w.last).size(), w.last->size());
    // The two controls are at opposite corners, so showing the last one scrolls the first wholly
    // out.
    EXPECT_EQ(w.Shown(w.first).size(), QSize(0, 0));
    // Tab from the last control must wrap to the first and scroll it back whole into view.
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);  // back to the first
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.Shown(w.first).size(), w.first->size());

    // The window's own scroll bar stays at the right edge of what shows.
    for (QScrollBar* sideways : {area->horizontalScrollBar()}) {
        // Checked at both ends of the horizontal range and in its middle.
        for (const int value :
             {sideways->minimum(), sideways->maximum() / 2, sideways->maximum()}) {
            sideways->setValue(value);
            EXPECT_EQ(w.Shown(w.bar).right(), area->viewport()->rect().right()) << value;
        }
    }

    // A control made later goes where the others are.
    auto* later = new QLabel(QStringLiteral("Later"), &w.window);
    // Placed past the work area's width, in the part only scrolling shows.
    later->move(w.design.width() - 90, 40);
    later->show();
    QCoreApplication::processEvents();
    // The label was given the window as parent; after events are processed it belongs to the
    // scrolled widget.
    EXPECT_EQ(later->parentWidget(), area->widget());
}

TEST(WindowFit, AShownWindowThatGrowsTooLargeScrollsItsControls) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 100, 25);
    auto* hidden = new QLineEdit(&window);
    hidden->hide();
    platform::FixClientSizeTwips(&window, PixelsToTwips(400), PixelsToTwips(300));
    FitToWorkArea(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // At 400 x 300 pixels the window fits, so there is no scroll area yet.
    EXPECT_FALSE(WindowScrollArea(&window));
    const QSize work = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Growing past the work area while shown brings in the scroll area at once, with no events
    // processed; the visible control keeps its focus and the hidden one is not shown by being
    // moved.
    platform::FixClientSizeTwips(&window, PixelsToTwips(work.width() + 100),
                                 PixelsToTwips(work.height() + 100));
    ASSERT_TRUE(WindowScrollArea(&window));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(hidden->isHidden()) << "a hidden control stays hidden";
}

TEST(WindowFit, AWindowThatFitsAgainHasItsControlsBack) {
    LargeWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(WindowScrollArea(&w.window));
    // Moved while still inside the scroll area; the position must survive the move back to the
    // window.
    w.last->move(300, 200);
    // 384 is 400 less the bar's 16-pixel width, the right edge of the size about to be set.
    w.bar->move(384, 0);
    platform::FixClientSizeTwips(&w.window, PixelsToTwips(400), PixelsToTwips(300));
    EXPECT_FALSE(WindowScrollArea(&w.window));
    // Once it fits, the window's size is exactly the client size.
    EXPECT_EQ(w.window.size(), QSize(400, 300));
    for (QWidget* control : std::initializer_list<QWidget*>{w.first, w.last, w.bar}) {
        EXPECT_EQ(control->parentWidget(), &w.window);
        EXPECT_TRUE(control->isVisible());
    }
    EXPECT_EQ(w.last->pos(), QPoint(300, 200));
}

TEST(WindowFit, AWindowIsPlacedBelowTheMainWindowBeforeItShows) {
    QWidget main;
    main.setGeometry(100, 80, 600, 60);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    SetMainFormForPlacement(&main);
    QWidget window;
    // 4500 x 3000 twips; the main window is unregistered right after show, so the placement must
    // be done by the time show returns.
    platform::FixClientSizeTwips(&window, 4500, 3000);
    FitToWorkArea(&window);
    window.show();  // a window that loads later places itself only then
    SetMainFormForPlacement(nullptr);
    EXPECT_TRUE(window.testAttribute(Qt::WA_Moved));
    // The window's frame margins are added so frames, not client areas, are compared, centres
    // within one pixel.
    const QRect frame = window.geometry().marginsAdded(FrameRoom(&window));
    EXPECT_NEAR(frame.center().x(), main.frameGeometry().center().x(), 1);
    EXPECT_GT(frame.top(), main.frameGeometry().bottom());
}

TEST(WindowFit, AWindowWiderThanTheWorkAreaLeavesRoomForItsScrollBar) {
    QWidget window;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Tall enough to need vertical scrolling on any screen; the two widths lie a thousand twips
    // either side of the work area's width.
    const int design = PixelsToTwips(work.height()) + 2000;
    const int narrow = PixelsToTwips(work.width()) - 1000;
    const int wide = PixelsToTwips(work.width()) + 1000;
    // The style's scroll bar thickness in twips, the amount a horizontal bar takes off the height.
    const int bar = PixelsToTwips(window.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const WindowFit fits = FitWindowToAvailableScreen(&window, design, narrow);
    // Narrow: no horizontal bar, and the height expected is the work area's less 8 pixels.
    EXPECT_EQ(fits.windowHeight, PixelsToTwips(work.height() - 8));
    // Too wide: the horizontal bar's thickness comes off that height.
    EXPECT_EQ(FitWindowToAvailableScreen(&window, design, wide).windowHeight,
              fits.windowHeight - bar);
    // Its own scroll bar makes it too wide.
    EXPECT_EQ(FitWindowToAvailableScreen(&window, design, PixelsToTwips(work.width()) - bar / 2)
                  .windowHeight,
              fits.windowHeight - bar);
}

}  // namespace fit_to_work_area

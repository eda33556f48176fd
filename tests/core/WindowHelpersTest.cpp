/*
 * Exercises the small window and list helpers: focusing only usable controls, placing a window
 * centred below a registered main window and keeping it on the screen or work area, the taskbar
 * strip, password boxes, weighted list column widths with caption and row minimums, combo
 * selection by item data, the folder dialog, window shapes from a picture, and Enter acting as
 * Tab. Placement and column widths are checked first as arithmetic on given rectangles and
 * weights, then on real widgets whose sizes are chosen so that twip and pixel values line up.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "core/ComboHelpers.h"
#include "core/EnterAsTab.h"
#include "core/ListServices.h"
#include "core/WindowHelpers.h"
#include "core/WindowRegion.h"
#include "platform/Twips.h"

namespace {

using platform::TwipsToPixels;

TEST(WindowHelpers, SetFocusSafeOnlyFocusesEnabledVisibleControls) {
    QWidget window;
    auto* a = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* disabled = new QLineEdit(&window);
    hidden->hide();
    disabled->setEnabled(false);
    // Before the window is shown, and with null, the calls must do no harm; the focus is only
    // checked once the window is active.
    SetFocusSafe(a);  // the window is not shown yet
    SetFocusSafe(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SetFocusSafe(a);
    EXPECT_TRUE(a->hasFocus());
    // A hidden or a disabled control is refused and the focus stays on a.
    SetFocusSafe(hidden);
    SetFocusSafe(disabled);
    EXPECT_TRUE(a->hasFocus());
}

TEST(WindowHelpers, PositionBelowTheMainWindowStaysOnTheScreen) {
    // All in twips. The rows follow x = main left + (main width - form width) / 2 and y = main top
    // + main height + 100, then clamping: row one gives 3000 + 2000 = 5000 and 1000 + 6000 + 100 =
    // 7100.
    const QSize screen(19200, 14400);
    struct Case {
        const char* name;
        QRect main;
        QSize form;
        QPoint at;
    } cases[] = {
        {"centred below", {3000, 1000, 9000, 6000}, {5000, 3000}, {5000, 7100}},
        {"half twip rounds to even", {3000, 1000, 9001, 6000}, {5000, 3000}, {5000, 7100}},
        {"bottom of the screen", {3000, 8000, 9000, 6000}, {5000, 3000}, {5000, 10650}},
        {"left edge", {-2000, 1000, 3000, 6000}, {5000, 3000}, {100, 7100}},
        {"right edge", {16000, 1000, 9000, 6000}, {5000, 3000}, {14200, 7100}},
        {"above the screen", {3000, -9000, 9000, 6000}, {5000, 3000}, {5000, 100}},
        {"taller than the screen", {3000, 1000, 9000, 6000}, {5000, 14000}, {5000, 100}},
    };
    // Left edge: the centred x of -3000 is floored at 100. Right edge: the form goes flush with
    // the screen, 19200 - 5000 = 14200. Bottom: the form ends at 13650, 750 above the screen's
    // bottom. The top is floored at 100, and that floor wins when the form is taller than the
    // screen. The half-twip row, 3000 + 2000.5, gives the even 5000.
    for (const auto& c : cases)
        EXPECT_EQ(BelowMainFormPosition(c.main, c.form, screen), c.at) << c.name;
}

// The window's frame (designed: a 3-pixel border, 25 pixels of caption and
// border above) is what goes below the main window, on the work area.
TEST(WindowHelpers, TheFrameGoesBelowTheMainWindowOnTheWorkArea) {
    const QMargins designed(3, 25, 3, 3);
    const QRect screen(0, 0, 1280, 900);
    const QRect topPanel(0, 30, 1280, 870);
    const QRect main(60, 7, 780, 120);
    struct Case {
        const char* name;
        QRect work;
        QRect main;
        QSize client;
        QMargins frame;
        QPoint client_at;
    } cases[] = {
        {"centred 100 twips below", screen, main, {400, 300}, designed, {250, 159}},
        {"main window at the bottom: above it",
         screen,
         {60, 800, 780, 100},
         {400, 300},
         designed,
         {250, 547}},
        // 892 pixels high with its frame: its title bar at the top of the
        // screen, not above it.
        {"the gateway on 1280 x 900", screen, main, {1195, 864}, designed, {10, 32}},
        {"the same under a top panel", topPanel, main, {1195, 864}, designed, {10, 62}},
        {"a caption drawn taller", screen, main, {1195, 864}, {5, 40, 5, 5}, {12, 47}},
    };
    // Row one: the frame is 406 x 328, x = 60 + (780 - 406) / 2 = 247, plus the 3-pixel border is
    // 250; the frame's top is 7 pixels below the main window's bottom at 127, and 134 + 25 = 159.
    // Row two's frame ends at 850, 50 pixels above the work area's bottom. The gateway rows put
    // the frame corner at 7, 7 (at 37 under the top panel), and with the taller caption the
    // 909-pixel frame still starts at 7.
    for (const auto& c : cases) {
        const QPoint at = ClientBelowMainForm(c.work, c.main, c.client, c.frame);
        EXPECT_EQ(at, c.client_at) << c.name;
        // Whatever else happens, the frame's top is never above the work area.
        EXPECT_GE(at.y() - c.frame.top(), c.work.top()) << c.name;
    }
}

TEST(WindowHelpers, AFrameLeavingTheWorkAreaComesBackOntoIt) {
    const QRect work(0, 30, 1280, 870);
    const struct {
        const char* name;
        QRect frame;
        QRect kept;
    } cases[] = {
        {"on the work area", {100, 100, 500, 400}, {100, 100, 500, 400}},
        {"past the right edge", {1000, 100, 500, 400}, {780, 100, 500, 400}},
        {"past the bottom", {100, 700, 500, 400}, {100, 500, 500, 400}},
        {"title bar under the top panel", {100, 10, 500, 400}, {100, 30, 500, 400}},
        {"left of the screen", {-40, 100, 500, 400}, {0, 100, 500, 400}},
        {"larger than the work area", {200, 100, 1400, 900}, {0, 30, 1400, 900}},
    };
    // Each edge is pushed back inside the work area with the size kept: 1280 - 500 = 780, 900 -
    // 400 = 500. A frame larger than the work area is set at its top-left corner and spills right
    // and down.
    for (const auto& c : cases) EXPECT_EQ(FrameOnWorkArea(c.frame, work), c.kept) << c.name;
}

TEST(WindowHelpers, PositionBelowMainFormMovesTheWindowUnderTheRegisteredMainWindow) {
    QWidget main;
    main.setGeometry(100, 100, 600, 300);
    QWidget child;
    child.resize(200, 100);
    // Not framed yet: the designed frame is kept free around it.
    EXPECT_EQ(FrameRoom(&child), QMargins(3, 25, 3, 3));
    const QPoint before = child.pos();
    PositionBelowMainForm(&child);  // no main window registered: nothing moves
    EXPECT_EQ(child.pos(), before);
    SetMainFormForPlacement(&main);
    PositionBelowMainForm(&child);
    SetMainFormForPlacement(nullptr);
    const QRect frame = main.frameGeometry();
    // The child's frame is rebuilt from the designed margins, as it was never shown; it must be
    // centred under the main window and start 100 twips, in pixels, below its bottom edge, each
    // within a pixel.
    const QRect childFrame = child.geometry().marginsAdded(QMargins(3, 25, 3, 3));
    EXPECT_NEAR(childFrame.x(), frame.x() + (frame.width() - childFrame.width()) / 2, 1);
    EXPECT_NEAR(childFrame.y(), frame.bottom() + 1 + TwipsToPixels(100), 1);
}

TEST(WindowHelpers, AWindowTooTallForTheRoomBelowTheMainWindowKeepsItsFrameOnTheWorkArea) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(100, work.bottom() - 100, 600, 60);
    QWidget child;
    // Frame included, 2 pixels lower than the work area (as a window fitted
    // to it may be): the room kept free below the window gives no top, and
    // the top of 100 twips taken instead would leave the bottom below the
    // work area.
    child.resize(300, work.height() - 2 - 28);
    SetMainFormForPlacement(&main);
    PositionBelowMainForm(&child);
    SetMainFormForPlacement(nullptr);
    const QRect frame = child.geometry().marginsAdded(FrameRoom(&child));
    // The whole frame must lie inside the work area; its top and height are printed when it does
    // not.
    EXPECT_TRUE(work.contains(frame)) << frame.y() << " " << frame.height();
}

TEST(WindowHelpers, TaskbarIsTheStripTheScreenKeeps) {
    const QRect screen(0, 0, 1920, 1080);
    // The strip is what the available geometry leaves of the screen: a bottom taskbar of 40, a top
    // panel of 30, a left strip of 60 running the screen's full height, and an empty rectangle
    // when nothing is kept.
    EXPECT_EQ(TaskbarRect(screen, QRect(0, 0, 1920, 1040)), QRect(0, 1040, 1920, 40));
    EXPECT_EQ(TaskbarRect(screen, QRect(0, 30, 1920, 1050)), QRect(0, 0, 1920, 30));
    EXPECT_EQ(TaskbarRect(screen, QRect(60, 0, 1860, 1080)).height(), 1080);
    EXPECT_EQ(TaskbarRect(screen, screen), QRect());
    // On the real screen only a non-negative height is required.
    EXPECT_GE(GetTaskbarHeight(false), 0);
}

TEST(WindowHelpers, PasswordBoxShowsStarsAndTakesTenCharacters) {
    QLineEdit box;
    MakePasswordBox(&box, 10);
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
    EXPECT_EQ(box.maxLength(), 10);
    EXPECT_EQ(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box), '*');
    // Of the twelve characters set, the maximum length keeps the first ten.
    box.setText("abcdefghijkl");
    EXPECT_EQ(box.text(), "abcdefghij");
}

TEST(ListServices, ColumnWidthsFollowTheWeights) {
    // 5100 twips less 100 leave 5000 to share by weight: 4:6 gives 2000 and 3000, weight 0 gives
    // 0. With 250 and true the last column alone gives up the 250 (2500, 2250); with false the 250
    // comes off the total first, 4750 split evenly.
    auto widths = ListColumnWidthsTwips(5100, {4, 6, 0}, 0, false);
    EXPECT_EQ(widths, (std::vector<double>{2000, 3000, 0}));
    widths = ListColumnWidthsTwips(5100, {1, 1}, 250, true);
    EXPECT_EQ(widths, (std::vector<double>{2500, 2250}));
    widths = ListColumnWidthsTwips(5100, {1, 1}, 250, false);
    EXPECT_EQ(widths, (std::vector<double>{2375, 2375}));
    // No weights give no widths.
    EXPECT_TRUE(ListColumnWidthsTwips(5100, {}, 0, false).empty());
}

TEST(ListServices, ColumnsAreNeverNarrowerThanTheirCaptions) {
    // The first column is widened; the others with a weight give the room in
    // proportion to what they have above their own minimum; a hidden column
    // stays hidden.
    auto widths = WidenToMinimums({100, 1000, 0, 400}, {1, 10, 0, 4}, {300, 200, 500, 100});
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_DOUBLE_EQ(widths[0], 300);
    EXPECT_NEAR(widths[1], 1000 - 800 * 200 / 1100.0, 1e-9);
    EXPECT_EQ(widths[2], 0);
    EXPECT_NEAR(widths[3], 400 - 300 * 200 / 1100.0, 1e-9);
    EXPECT_NEAR(widths[0] + widths[1] + widths[3], 1500, 1e-9);
    // Too little to give: every column keeps at least its minimum.
    EXPECT_EQ(WidenToMinimums({100, 150}, {1, 1}, {300, 100}), (std::vector<double>{300, 100}));
    // Wide enough: unchanged.
    EXPECT_EQ(WidenToMinimums({400, 600}, {4, 6}, {300, 100}), (std::vector<double>{400, 600}));

    // On a list: a narrow weight under a long caption.
    QTreeWidget list;
    list.resize(340, 200);  // 5100 x 3000 twips
    // By weight the first column would get 1/21 of 5000 twips, narrower than its caption, so it is
    // widened from the second while the two still sum to about 5000 twips.
    AddListColumns(&list, {1, 20}, {"Activiation Plan", "Description"});
    const QHeaderView* header = list.header();
    EXPECT_GE(list.columnWidth(0), header->fontMetrics().horizontalAdvance("Activiation Plan"));
    EXPECT_NEAR(list.columnWidth(0) + list.columnWidth(1), TwipsToPixels(5000), 2);
    // Resizing again with the same weights must keep the widening.
    ResizeListColumns(&list, {1, 20}, false);
    EXPECT_GE(list.columnWidth(0), header->fontMetrics().horizontalAdvance("Activiation Plan"));
}

TEST(ListServices, TheFirstColumnShowsItsRowsWhole) {
    // A row caption longer than the first column's share: once the rows are
    // there the column takes what it needs from the others.
    QTreeWidget list;
    list.resize(520, 200);  // 7800 x 3000 twips
    AddListColumns(&list, {3.5, 3, 1.25, 1},
                   {"Description (Check to program)", "Value", "Auto Inc.", "Status"});
    for (const char* caption : {"01 - Station ID", "06 - Outgoing PA Announcement Volume"}) {
        auto* item = new QTreeWidgetItem(&list, QStringList{QString::fromLatin1(caption)});
        item->setCheckState(0, Qt::Unchecked);
    }
    const QAbstractItemView& view = list;
    // Guards the setup: before resizing, the first column is narrower than its rows need, so the
    // check after the resize means something.
    ASSERT_LT(list.columnWidth(0), view.sizeHintForColumn(0)) << "the row does not need more";
    // The resize also looks at the rows: the first column now covers the checked rows, and the
    // four columns still fill the width less 100 twips.
    ResizeListColumns(&list, {3.5, 3, 1.25, 1}, false);
    EXPECT_GE(list.columnWidth(0), view.sizeHintForColumn(0));
    int total = 0;
    for (int c = 0; c < 4; ++c) total += list.columnWidth(c);
    EXPECT_NEAR(total, TwipsToPixels(7800 - 100), 2);
    // The other columns keep their captions.
    EXPECT_GE(list.columnWidth(2), list.header()->fontMetrics().horizontalAdvance("Auto Inc."));

    // Too narrow for the row: the first column takes what the others can
    // give above their captions, and the columns still fill the list only.
    list.resize(420, 200);  // 6300 twips: the captions fit, the long row does not
    // At 6300 twips the row's need cannot be met; the first column grows past its own caption's
    // hint as far as the others' captions allow, and the total stays 6200 twips.
    ResizeListColumns(&list, {3.5, 3, 1.25, 1}, false);
    EXPECT_LT(list.columnWidth(0), view.sizeHintForColumn(0));
    total = 0;
    for (int c = 0; c < 4; ++c) total += list.columnWidth(c);
    EXPECT_NEAR(total, TwipsToPixels(6300 - 100), 2);
    EXPECT_GT(list.columnWidth(0), list.header()->sectionSizeHint(0));
    EXPECT_GE(list.columnWidth(1), list.header()->fontMetrics().horizontalAdvance("Value"));
}

TEST(ListServices, AddAndResizeColumnsOnAList) {
    QTreeWidget list;
    list.resize(340, 200);  // 5100 x 3000 twips
    AddListColumns(&list, {4, 6, 0}, {"Name", "Value", "Code"});
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerItem()->text(0), "Name");
    EXPECT_EQ(list.headerItem()->text(2), "Code");
    // 340 pixels are 5100 twips, so these are the 2000 and 3000 of the arithmetic above.
    EXPECT_EQ(list.columnWidth(0), TwipsToPixels(2000));
    EXPECT_EQ(list.columnWidth(1), TwipsToPixels(3000));
    EXPECT_EQ(list.columnWidth(2), 0);
    // A second call appends columns rather than replacing them.
    AddListColumns(&list, {1}, {"More"});
    EXPECT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.headerItem()->text(3), "More");

    // An empty list keeps no room for the scroll bar.
    ResizeListColumns(&list, {1, 1}, true);
    EXPECT_EQ(list.columnWidth(1), TwipsToPixels(2500));

    list.show();
    for (int i = 0; i < 40; ++i) {
        auto* item = new QTreeWidgetItem(&list, {QString::number(i), "v", "c", ""});
        SetListItemKey(item, QString("K%1").arg(i));
    }
    // Forty rows on a shown list need a vertical scroll bar; now true gives the 2500, 2250 split
    // and false the even 2375 split.
    ResizeListColumns(&list, {1, 1}, true);
    EXPECT_EQ(list.columnWidth(0), TwipsToPixels(2500));
    EXPECT_EQ(list.columnWidth(1), TwipsToPixels(2250));
    ResizeListColumns(&list, {1, 1}, false);
    EXPECT_EQ(list.columnWidth(0), TwipsToPixels(2375));

    // Items are found by the key given with SetListItemKey; an unknown key or a null list gives
    // false.
    EXPECT_TRUE(ListItemExists(&list, "K7"));
    EXPECT_FALSE(ListItemExists(&list, "K99"));
    EXPECT_FALSE(ListItemExists(nullptr, "K7"));
}

TEST(ComboHelpers, SelectByItemData) {
    QComboBox combo;
    combo.addItem("Red", 10);
    combo.addItem("Green", 20);
    combo.addItem("Blue", qlonglong(30));
    combo.addItem("Green again", 20);
    combo.setCurrentIndex(0);
    // Data 20 matches both Green rows; the first, index 1, is taken.
    SelectComboItemByData(&combo, 20);
    EXPECT_EQ(combo.currentIndex(), 1);
    // The item stored as qlonglong 30 is still matched by the int 30.
    SelectComboItemByData(&combo, 30);
    EXPECT_EQ(combo.currentIndex(), 2);
    // No match and no fallback: the selection stays where it was.
    SelectComboItemByData(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), 2);
    // With a fallback index, a miss selects the fallback and a hit ignores it.
    SelectComboItemByData(&combo, 99, 3);
    EXPECT_EQ(combo.currentIndex(), 3);
    SelectComboItemByData(&combo, 10, 3);
    EXPECT_EQ(combo.currentIndex(), 0);

    combo.show();
    DropDownCombo(&combo);
    EXPECT_TRUE(combo.view()->isVisible());
    combo.hidePopup();
}

TEST(WindowHelpers, BrowseForFolderGivesTheChosenFolderOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Databases"));
    // The modal dialog blocks BrowseForFolder, so the answer is queued first on a zero timer that
    // runs inside the dialog's event loop; it also checks the title passed through.
    auto answer = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), "Select the data folder");
            if (accept)
                QMetaObject::invokeMethod(dialog, "accept");
            else
                dialog->reject();
        });
    };
    answer(true);
    EXPECT_EQ(QDir(BrowseForFolder(nullptr, "Select the data folder", dir.path() + "/Databases")),
              QDir(dir.path() + "/Databases"));
    answer(false);
    // A rejected dialog gives an empty string.
    EXPECT_EQ(BrowseForFolder(nullptr, "Select the data folder", dir.path()), "");
}

TEST(WindowRegion, RegionHoldsTheDrawnPixelsOnly) {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    image.setPixel(2, 0, qRgb(0, 0, 0));
    image.setPixel(5, 0, qRgb(255, 0, 0));
    for (int x = 0; x < 6; ++x) image.setPixel(x, 2, qRgb(0, 0, 255));
    // White is the key colour: every other pixel, black or red, joins the region, and neighbouring
    // pixels in a row merge into one rectangle.
    const QRegion region = RegionFromImage(image, qRgb(255, 255, 255));
    QRegion expected;
    expected += QRect(1, 0, 2, 1);
    expected += QRect(5, 0, 1, 1);
    expected += QRect(0, 2, 6, 1);
    EXPECT_EQ(region, expected);

    QLabel marker;
    marker.resize(8, 8);
    QPixmap picture(8, 8);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(2, 2, 4, 4, Qt::black);
    marker.setPixmap(picture);
    // Taken from the label's pixmap: only the black 4 x 4 square remains, and the same region is
    // set as the label's mask.
    const QRegion shape = SetWindowRegionFromPicture(&marker, &marker, qRgb(255, 255, 255));
    EXPECT_EQ(shape, QRegion(2, 2, 4, 4));
    EXPECT_EQ(marker.mask(), shape);
}

TEST(EnterAsTab, EnterMovesTheFocusOnInsteadOfPressingTheDefaultButton) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* button = new QPushButton("Ok", &window);
    button->setDefault(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QWidget::setTabOrder(first, second);
    QWidget::setTabOrder(second, button);
    EnableEnterAsTab(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // Both Return and the keypad's Enter move the focus along the tab order.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Enter);
    EXPECT_TRUE(button->hasFocus());
    // Even on the default button, Return moves the focus on instead of clicking it.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);

    // Once disabled, Return no longer moves the focus.
    DisableEnterAsTab(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());
}

}  // namespace

// Every window the factory registers, on each of its pages: the rows of a
// list show their names whole in its first column, and a scrolling column
// of option boxes never cuts a box's caption at its viewport's edge, at any
// position of its scroll bar.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <algorithm>

#include "WindowWalk.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/lists/BitBoxFrame.h"
#include "support/ProgramFolderTest.h"

namespace {

// The windows in the font the program gives them.
class TextShownWholeTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        font_ = QApplication::font();
        QApplication::setFont(DesignFont());
    }
    void TearDown() override {
        QApplication::setFont(font_);
        ProgramFolderTest::TearDown();
    }

  private:
    QFont font_;
};

// Lists whose columns need a horizontal scroll bar, or whose first column
// (which names the rows) cuts a row that the list has room for: the room
// the other columns leave with their captions shown.
QStringList FirstColumnsCuttingTheirRows(QWidget* window) {
    QStringList cut;
    for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (!list->isVisible() || list->topLevelItemCount() == 0 || list->isColumnHidden(0))
            continue;
        const QHeaderView* header = list->header();
        int total = 0;
        int others = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->isColumnHidden(c) || list->columnWidth(c) == 0) continue;
            total += list->columnWidth(c);
            if (c > 0) others += header->sectionSizeHint(c);
        }
        const int width = list->viewport()->width();
        if (total > width)
            cut << QStringLiteral("%1: columns %2 wide in %3")
                       .arg(list->objectName())
                       .arg(total)
                       .arg(width);
        const int rows = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0);
        if (list->columnWidth(0) < std::min(rows, width - others))
            cut << QStringLiteral("%1: first column %2 for rows of %3")
                       .arg(list->objectName())
                       .arg(list->columnWidth(0))
                       .arg(rows);
    }
    return cut;
}

// The line a box's caption takes (its check mark and text as drawn), in
// the viewport's coordinates.
QRect CaptionLine(QCheckBox* box, QWidget* viewport) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QFontMetrics metrics = box->fontMetrics();
    const int right = contents.left() + metrics.size(Qt::TextShowMnemonic, box->text()).width();
    const QRect line(0, (box->height() - metrics.height()) / 2, right, metrics.height());
    return line.translated(box->mapTo(viewport, QPoint(0, 0)));
}

QStringList BoxesCutAtTheirViewport(QWidget* window) {
    QStringList cut;
    for (BitBoxFrame* frame : window->findChildren<BitBoxFrame*>()) {
        if (!frame->scrollBar || !frame->isVisible()) continue;
        QWidget* viewport = frame->outerPanel;
        QScrollBar* bar = frame->scrollBar;
        // The room left of the scroll bar.
        const QRect room(0, 0, bar->x(), viewport->height());
        for (QCheckBox* box : frame->boxes) {
            if (box->isHidden()) continue;
            for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
                bar->setValue(value);
                const QRect line = CaptionLine(box, viewport);
                if (!line.intersects(room) || room.contains(line)) continue;
                cut << QStringLiteral("%1 \"%2\" cut at scroll value %3")
                           .arg(box->objectName(), box->text())
                           .arg(value);
                break;
            }
        }
        bar->setValue(bar->minimum());
    }
    return cut;
}

TEST_F(TextShownWholeTest, ListRowsAndOptionBoxesShowTheirCaptionsWhole) {
    int lists = 0;
    int scrolling = 0;
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        SCOPED_TRACE(where);
        for (QTreeWidget* list : window->findChildren<QTreeWidget*>())
            lists += list->isVisible() && list->topLevelItemCount() > 0;
        for (BitBoxFrame* frame : window->findChildren<BitBoxFrame*>())
            scrolling += frame->scrollBar && frame->scrollBar->isEnabled();
        EXPECT_EQ(FirstColumnsCuttingTheirRows(window).join(QStringLiteral("; ")).toStdString(),
                  "");
        EXPECT_EQ(BoxesCutAtTheirViewport(window).join(QStringLiteral("; ")).toStdString(), "");
    });
    EXPECT_GT(lists, 40);
    // The intercom, the lights, the message board and the receiver scroll
    // their option boxes.
    EXPECT_GT(scrolling, 4);
}

}  // namespace

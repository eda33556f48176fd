// The scrolling column of a bit-box frame: its scroll bar's page for any
// panel and viewport, and frames built with no height yet (the frame of a
// window without option boxes), too short for their panel, whose boxes fit,
// and whose boxes scroll.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QWidget>
#include <climits>

#include "TestOptionsFrame.h"
#include "programmers/framework/lists/BitBoxFrame.h"

namespace {

TEST(ScrollPageStepTest, IsTheShareTheViewportShowsAndTheWholeRangeWhenNothingScrolls) {
    struct Case {
        int inner;
        int viewport;
        int page;
    } cases[] = {
        {0, 0, 100},                 // a frame with no height yet
        {0, 83, 100},                // an empty panel
        {80, 83, 100},               // boxes that fit
        {83, 83, 100},               // exactly
        {200, 100, 50},              // half shown
        {300, 100, 33},              // a third, cut to the whole below
        {150, 0, 1},                 // a viewport with no height
        {1000000, 1, 1},             // a sliver of a long panel
        {INT_MAX, INT_MAX - 1, 99},  // no overflow on the way
        {INT_MAX, INT_MAX / 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollPageStep(c.inner, c.viewport), c.page) << c.inner << " in " << c.viewport;
}

std::vector<BitBoxDecl> ColumnOfBoxes(int count) {
    std::vector<BitBoxDecl> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({i, "Option", {}, 0, 0, i});
    return boxes;
}

TEST(BitBoxFrameTest, ScrollsOnlyWhenItsBoxesDoNotFitAndNeverWithoutHeight) {
    struct Case {
        const char* what;
        int boxes;
        QRect outer;
        bool scrolls;
    } cases[] = {
        {"no boxes, no height yet", 0, QRect(), false},
        {"no boxes, shorter than the panel's margin", 0, QRect(150, 300, 5950, 30), false},
        {"boxes that fit", 3, QRect(150, 300, 5950, 1250), false},
        {"boxes that do not fit", 12, QRect(150, 300, 5950, 1250), true},
        {"boxes in a frame with no height yet", 4, QRect(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        const std::vector<BitBoxDecl> boxes = ColumnOfBoxes(c.boxes);
        BitBoxFrame frame(&parent, kTestOptionsFrame, boxes, QRect(0, 0, 6250, 2000), c.outer,
                          QRect(4400, 1580, 1700, 345));
        QScrollBar* bar = frame.scrollBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isEnabled(), c.scrolls);
        EXPECT_GE(frame.innerPanel->height(), 0);
        EXPECT_GE(bar->pageStep(), 1);
        EXPECT_LE(bar->pageStep(), 100);
        if (!c.scrolls) {
            EXPECT_EQ(bar->pageStep(), 100);
            continue;
        }
        EXPECT_LT(bar->pageStep(), 100);
        // At the end of its range the last box stands whole in the viewport.
        bar->setValue(bar->maximum());
        const QRect last = frame.boxes.back()->geometry().translated(0, frame.innerPanel->y());
        EXPECT_GE(last.top(), 0);
        EXPECT_LE(last.bottom(), frame.outerPanel->height());
        bar->setValue(bar->minimum());
        EXPECT_EQ(frame.innerPanel->y(), 0);
    }
}

}  // namespace

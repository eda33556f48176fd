// Every window the factory registers: a scrolling column of option boxes
// has a page within its scroll bar's range, the whole range when its boxes
// fit; a window without option boxes keeps a frame with no height, whose
// scroll bar has no range (the gateway and the wired beacon light among
// them).

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSet>

#include "WindowWalk.h"
#include "programmers/framework/lists/BitBoxFrame.h"
#include "support/ProgramFolderTest.h"

namespace {

class BoxFrameScrollTest : public ProgramFolderTest {};

TEST_F(BoxFrameScrollTest, ColumnsPageWithinTheirRangeAndFramesWithNoHeightHaveNoRange) {
    QSet<QString> withoutHeight;
    int scrolling = 0;
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        for (BitBoxFrame* frame : window->findChildren<BitBoxFrame*>()) {
            if (!frame->scrollBar) continue;
            SCOPED_TRACE(where + " " + frame->objectName().toStdString());
            const QScrollBar* bar = frame->scrollBar;
            const int inner = frame->innerPanel->height();
            const int viewport = frame->outerPanel->height();
            EXPECT_GE(inner, 0);
            if (inner <= viewport) {
                EXPECT_EQ(bar->pageStep(), 100) << inner << " in " << viewport;
            } else {
                ++scrolling;
                EXPECT_GE(bar->pageStep(), 1);
                EXPECT_LT(bar->pageStep(), 100) << inner << " in " << viewport;
            }
            if (viewport == 0) withoutHeight << window->objectName();
        }
    });
    EXPECT_GT(scrolling, 4);
    EXPECT_TRUE(withoutHeight.contains(QStringLiteral("KX_GEN_LQT6655")));
    EXPECT_TRUE(withoutHeight.contains(QStringLiteral("KX_GEN_LQT3433Programmer")));
}

}  // namespace

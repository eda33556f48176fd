#include <gtest/gtest.h>

#include "core/WindowFit.h"

namespace {

struct FitCase {
    int design, screen, taskbar;
    int height, overflow;
    bool bar;
};

TEST(WindowFit, ShortensOnlyWhatTheScreenCannotShow) {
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
        EXPECT_EQ(fit.infoTop, fit.windowHeight - 400 - 350 - 15);
    }
    EXPECT_EQ(FitWindowToScreen(12870, 12000, 40).largeChange, 90);  // 100 / (12470 / 11280)
}

TEST(WindowFit, ScrollMovesThePanelBottomToTheStrip) {
    EXPECT_EQ(DetailsTopForScroll(0, 0, 400, 1190), 400);
    EXPECT_EQ(DetailsTopForScroll(100, 0, 400, 1190), 400 - 1590);
    EXPECT_EQ(DetailsTopForScroll(50, 0, 400, 1190), 400 - 795);
}

}  // namespace

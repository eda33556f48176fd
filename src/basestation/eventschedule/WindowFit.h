#pragma once

// Fitting the events schedule window to the screen: a window taller than the
// screen (less the task bar) is shortened and its details panel scrolls.
// All lengths in twips.

namespace evs {

inline constexpr int kDesignWindowHeight = 12870;
inline constexpr int kDesignDetailsTop = 400;
inline constexpr int kDesignInfoHeight = 350;

struct WindowFit {
    int windowHeight = 0;
    int infoTop = 0;
    int overflow = 0;  // never negative; 0 = no scrolling
    bool scrollBar = false;
    int largeChange = 0;
};

WindowFit FitWindowToScreen(int windowHeight, int screenHeight, int taskbarPixels,
                            int detailsTop = kDesignDetailsTop, int infoHeight = kDesignInfoHeight);
// The details panel's top for a scroll value (0-100).
int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow);

}  // namespace evs

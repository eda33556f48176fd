#pragma once

// Fitting a window to the screen: a window taller than the screen's
// available area (the task bar left out, wherever it is docked) is made
// lower, its status strip moves up to its bottom edge and its details panel
// scrolls. All lengths in twips; the window's design height is its outer
// height, border and caption included.

class QWidget;

inline constexpr int kDesignDetailsTop = 400;
inline constexpr int kDesignInfoHeight = 350;

struct WindowFit {
    int windowHeight = 0;
    int infoTop = 0;
    int overflow = 0;  // never negative; 0 = no scrolling
    bool scrollBar = false;
    int largeChange = 0;
};

// The fit of a window designed designHeight high on a screen of
// screenHeight, less taskbarPixels and 8 pixels.
WindowFit FitWindowToScreen(int designHeight, int screenHeight, int taskbarPixels,
                            int detailsTop = kDesignDetailsTop, int infoHeight = kDesignInfoHeight);
// The same measured on the available area of the window's screen: a task
// bar at any edge (or hidden) is already left out there, so a task bar docked
// at the side never takes the window's height.
WindowFit FitWindowToAvailableScreen(const QWidget* window, int designHeight,
                                     int detailsTop = kDesignDetailsTop,
                                     int infoHeight = kDesignInfoHeight);
// The details panel's top for a scroll value (0-100).
int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow);

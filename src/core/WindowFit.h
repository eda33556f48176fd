#pragma once

#include <QSize>

// Fitting windows to the work area of their screen (the screen less its task
// bars, wherever they are docked).
//
// Every task window: a window whose design size (frame included) is larger
// than the work area is made as large as the work area allows, and its
// client area scrolls inside it, so that every control can still be reached;
// a window that fits keeps its design look.
//
// The events schedule and the gateway have their own rule for their height
// (FitWindowToScreen below): the window is made lower, its status strip moves
// up to its bottom edge and its details panel scrolls. All lengths of that
// rule in twips; the window's design height is its outer height, border and
// caption included.

class QScrollArea;
class QScrollBar;
class QWidget;

// The client size of a window designed `design` (pixels) on a work area that
// leaves `room` for the client area (the frame taken off), and the scroll
// bars it needs, each `scrollBar` pixels thick. A direction that does not
// fit gets a scroll bar and the whole room; the other direction keeps its
// design length, grown by the first scroll bar, unless that no longer fits.
struct ClientFit {
    QSize client;
    bool horizontal = false;  // a horizontal scroll bar (the width does not fit)
    bool vertical = false;
};
ClientFit FitClientToRoom(const QSize& design, const QSize& room, int scrollBar);

// Fits a top-level window to the work area of its screen from now on: now,
// whenever its design size changes (platform::FixClientSizeTwips and
// FixOuterSizeTwips), each time it is shown, when it moves to another screen
// or the work area changes, and when the window system frames it more widely
// than designed. While it does not fit, its controls lie in a scroll area
// that fills the window, but for its tool bar (the control at the top left
// of the client area that is a tool bar or holds one): that stays in a band
// of the window above the scroll area, left of the controls kept at the
// visible right edge. The focus moving to a control scrolls the whole
// control into the part of the view neither covers, with kFocusMarginPixels
// around it where the view has room for them. Tab and Shift+Tab pass over
// the controls the window keeps out of sight (outside the panel that holds
// them, as a narrow view's frames).
// A window the program has placed keeps its whole frame on the work area; a
// window not yet placed when it shows is placed below the main window first
// (PositionBelowMainForm). Calling it again for the same window does nothing.
void FitToWorkArea(QWidget* window);
// The scroll area a window's controls lie in while the window is smaller
// than designed; null while it has its design size.
QScrollArea* WindowScrollArea(const QWidget* window);
// Marks a control that stands at its window's right edge (the window's own
// scroll bar): while the window scrolls sideways, it stays at the right edge
// of what shows of the window.
void KeepAtVisibleRightEdge(QWidget* control);
// The room left around a control that takes the focus when it is scrolled
// into view, on each side, as far as the view has room for it.
inline constexpr int kFocusMarginPixels = 6;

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
// The same measured on the work area of the window's screen: a task bar at
// any edge (or hidden) is already left out there, so a task bar docked at the
// side never takes the window's height. A window `outerWidth` twips wide
// (frame included, its own scroll bar not) that is, or with its own scroll
// bar becomes, wider than the work area leaves room below it for the
// horizontal scroll bar FitToWorkArea gives it.
WindowFit FitWindowToAvailableScreen(const QWidget* window, int designHeight, int outerWidth,
                                     int detailsTop = kDesignDetailsTop,
                                     int infoHeight = kDesignInfoHeight);
// Keeps the focus in view in a window fitted by FitWindowToScreen: a control
// of the details panel that takes the focus outside the part of the panel
// that shows (below the panel's design top and above the status strip)
// moves the window's scroll bar to the nearest value that shows it, with the
// focus margin above and below it as far as the panel and the room allow.
void FollowFocusInDetails(QScrollBar* bar, QWidget* panel, QWidget* strip);
// The details panel's top for a scroll value (0-100).
int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow);

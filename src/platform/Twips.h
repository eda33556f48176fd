#pragma once

#include <QSize>

class QWidget;

namespace platform {

// Window layouts are given in twips; at 96 dpi one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Places a control at the given position and size, all in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// Sets a widget's size in twips (for a window: its client size, not fixed).
void ResizeTwips(QWidget* widget, int width, int height);

// The frame of a fixed-border window as the layouts are designed: a 3-pixel
// border on either side, and the caption with the borders above and below.
constexpr int kFrameWidthTwips = 90;
constexpr int kFrameHeightTwips = 420;

// The client size in pixels of a window whose outer size is given in twips.
QSize ClientPixelsForOuterTwips(int outerWidth, int outerHeight);
// The outer size in pixels, frame included, of a window of a client size in
// pixels (what the window measures on a display that draws that frame).
QSize OuterPixelsForClient(const QSize& client);

// Every fixed-size window is sized by one of these two, by one rule: a
// window's designed size is its client area, the room its controls are
// placed in (FixClientSizeTwips); a size the program gives a window while it
// runs (a height set at load, a width that grows for an advanced view) is
// the outer size, frame included (FixOuterSizeTwips). A window whose controls
// need more room passes that need (pixels), and its client area grows to it
// rather than cut them off.
void FixClientSizeTwips(QWidget* window, int clientWidth, int clientHeight,
                        QSize neededClient = {});
void FixOuterSizeTwips(QWidget* window, int outerWidth, int outerHeight, QSize neededClient = {});

// The client size a window was last given by the two above (its design size,
// which fitting the window to a smaller screen keeps), or its size when it
// was never given one. Each time the two size a window, it is first sent an
// event of the type DesignSizeEvent(), not accepted: what fits the window
// to its screen accepts it and sizes the window itself; else the window gets
// its design size.
QSize DesignClientSize(const QWidget* window);
int DesignSizeEvent();

}  // namespace platform

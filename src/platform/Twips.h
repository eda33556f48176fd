#pragma once

class QWidget;

namespace platform {

// Window layouts are given in twips; at 96 dpi one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Places a control at the given position and size, all in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// Sets a window's client size in twips.
void ResizeTwips(QWidget* widget, int width, int height);

}  // namespace platform

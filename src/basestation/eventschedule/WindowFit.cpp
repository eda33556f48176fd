/*
 * Shortens a design-height window that would not fit above the task bar, places the status line
 * from the new height, and reports how far the design height overflows it. When it does, a scroll
 * bar is wanted and DetailsTopForScroll moves the details panel up in proportion to a 0-100 scroll
 * value.
 */
#include "basestation/eventschedule/WindowFit.h"

#include <cmath>

#include "platform/Twips.h"

namespace evs {

WindowFit FitWindowToScreen(int windowHeight, int screenHeight, int taskbarPixels, int detailsTop,
                            int infoHeight) {
    WindowFit fit;
    const int margin = platform::PixelsToTwips(taskbarPixels + 8);
    fit.windowHeight = windowHeight + margin > screenHeight ? screenHeight - margin : windowHeight;
    fit.infoTop = fit.windowHeight - detailsTop - infoHeight - 15;
    fit.overflow = kDesignWindowHeight - fit.windowHeight - detailsTop;
    if (fit.overflow <= 0) {
        fit.overflow = 0;
        return fit;
    }
    fit.scrollBar = true;
    const double ratio = double(fit.windowHeight + fit.overflow) / double(fit.windowHeight);
    // A window of 9000 twips with 3470 overflow gives ratio 1.3856 and a page step of 72.
    fit.largeChange = int(std::lround(100.0 / ratio));
    return fit;
}

int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow) {
    if (value == minimum) return detailsTop;
    return detailsTop - int((long long)value * (overflow + detailsTop) / 100);
}

}  // namespace evs

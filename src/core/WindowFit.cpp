#include "core/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/Twips.h"

WindowFit FitWindowToScreen(int designHeight, int screenHeight, int taskbarPixels, int detailsTop,
                            int infoHeight) {
    WindowFit fit;
    const int margin = platform::PixelsToTwips(taskbarPixels + 8);
    fit.windowHeight = designHeight + margin > screenHeight ? screenHeight - margin : designHeight;
    fit.infoTop = fit.windowHeight - detailsTop - infoHeight - 15;
    fit.overflow = designHeight - fit.windowHeight - detailsTop;
    if (fit.overflow <= 0) {
        fit.overflow = 0;
        return fit;
    }
    fit.scrollBar = true;
    const double ratio = double(fit.windowHeight + fit.overflow) / double(fit.windowHeight);
    fit.largeChange = int(std::lround(100.0 / ratio));
    return fit;
}

WindowFit FitWindowToAvailableScreen(const QWidget* window, int designHeight, int detailsTop,
                                     int infoHeight) {
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const int available =
        screen ? platform::PixelsToTwips(screen->availableGeometry().height()) : designHeight;
    return FitWindowToScreen(designHeight, available, 0, detailsTop, infoHeight);
}

int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow) {
    if (value == minimum) return detailsTop;
    return detailsTop - int((long long)value * (overflow + detailsTop) / 100);
}

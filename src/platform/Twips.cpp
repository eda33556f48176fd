#include "platform/Twips.h"

#include <QWidget>

namespace platform {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

void ResizeTwips(QWidget* widget, int width, int height) {
    widget->resize(TwipsToPixels(width), TwipsToPixels(height));
}

QSize ClientPixelsForOuterTwips(int outerWidth, int outerHeight) {
    return {TwipsToPixels(outerWidth - kFrameWidthTwips),
            TwipsToPixels(outerHeight - kFrameHeightTwips)};
}

QSize OuterPixelsForClient(const QSize& client) {
    return client + QSize(TwipsToPixels(kFrameWidthTwips), TwipsToPixels(kFrameHeightTwips));
}

void FixOuterSizeTwips(QWidget* window, int outerWidth, int outerHeight, QSize neededClient) {
    window->setFixedSize(
        ClientPixelsForOuterTwips(outerWidth, outerHeight).expandedTo(neededClient));
}

void FixClientSizeTwips(QWidget* window, int clientWidth, int clientHeight, QSize neededClient) {
    window->setFixedSize(
        QSize(TwipsToPixels(clientWidth), TwipsToPixels(clientHeight)).expandedTo(neededClient));
}

}  // namespace platform

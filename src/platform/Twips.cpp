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

}  // namespace platform

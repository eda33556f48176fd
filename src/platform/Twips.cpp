/*
 * Turns twip layouts into pixel geometry and sizes fixed windows by a design client size. Both
 * sizing calls reduce to one pixel client size and store it as a window property. They then send
 * the window an event of the registered design-size type. The window takes that size as its fixed
 * size only when no handler accepts the event.
 */
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace platform {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

void ResizeTwips(QWidget* widget, int width, int height) {
    widget->resize(TwipsToPixels(width), TwipsToPixels(height));
}

// The frame is taken off in twips before rounding: outer 8505 x 4380 gives (8415+7)/15 = 561 by
// (3960+7)/15 = 264 pixels.
QSize ClientPixelsForOuterTwips(int outerWidth, int outerHeight) {
    return {TwipsToPixels(outerWidth - kFrameWidthTwips),
            TwipsToPixels(outerHeight - kFrameHeightTwips)};
}

// The frame converts to (90+7)/15 = 6 by (420+7)/15 = 28 pixels, which are added to the client
// size.
QSize OuterPixelsForClient(const QSize& client) {
    return client + QSize(TwipsToPixels(kFrameWidthTwips), TwipsToPixels(kFrameHeightTwips));
}

namespace {

constexpr char kDesignClientSize[] = "orbekDesignClientSize";

void FixClientSize(QWidget* window, const QSize& client) {
    window->setProperty(kDesignClientSize, client);
    // A window fitted to its screen is fitted from its new design size;
    // another takes it as it is.
    QEvent designed(static_cast<QEvent::Type>(DesignSizeEvent()));
    // The event starts ignored, so only a handler can accept it; the property is set first so that
    // handler can read the new design size.
    designed.ignore();
    QCoreApplication::sendEvent(window, &designed);
    if (!designed.isAccepted()) window->setFixedSize(client);
}

}  // namespace

void FixOuterSizeTwips(QWidget* window, int outerWidth, int outerHeight, QSize neededClient) {
    FixClientSize(window,
                  ClientPixelsForOuterTwips(outerWidth, outerHeight).expandedTo(neededClient));
}

void FixClientSizeTwips(QWidget* window, int clientWidth, int clientHeight, QSize neededClient) {
    FixClientSize(
        window,
        QSize(TwipsToPixels(clientWidth), TwipsToPixels(clientHeight)).expandedTo(neededClient));
}

QSize DesignClientSize(const QWidget* window) {
    const QSize design = window->property(kDesignClientSize).toSize();
    return design.isValid() ? design : window->size();
}

int DesignSizeEvent() {
    static const int type = QEvent::registerEventType();
    return type;
}

}  // namespace platform

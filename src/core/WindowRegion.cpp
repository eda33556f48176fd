/*
 * Builds a widget mask from an image: each row is scanned for runs of pixels whose RGB differs
 * from the transparent colour, each run becoming a one-pixel-high rectangle, and
 * SetWindowRegionFromPicture applies that region to a target widget as its mask.
 */
#include "core/WindowRegion.h"

#include <QPixmap>
#include <QWidget>

QRegion RegionFromImage(const QImage& image, QRgb transparentColor) {
    QRegion region;
    const QRgb clear = transparentColor & RGB_MASK;
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < w) {
            while (x < w && (image.pixel(x, y) & RGB_MASK) == clear) ++x;
            if (x >= w) break;
            const int start = x;
            while (x < w && (image.pixel(x, y) & RGB_MASK) != clear) ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

QRegion SetWindowRegionFromPicture(QWidget* target, QWidget* picture, QRgb transparentColor) {
    // A null target or picture returns an empty region and sets no mask.
    if (!target || !picture) return QRegion();
    const QImage image = picture->grab().toImage();
    const QRegion region = RegionFromImage(image, transparentColor);
    target->setMask(region);
    target->update();
    return region;
}

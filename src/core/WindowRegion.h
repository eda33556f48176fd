#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

class QWidget;

// The region of an image's pixels that differ from the transparent colour,
// built from one rectangle per run of such pixels on each row. Colours are
// compared without their alpha.
QRegion RegionFromImage(const QImage& image, QRgb transparentColor);

// Cuts Target to the drawn pixels of Picture (its rendered surface) and
// returns the region; Target keeps it as its shape.
QRegion SetWindowRegionFromPicture(QWidget* target, QWidget* picture, QRgb transparentColor);

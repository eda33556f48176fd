/*
 * Computes the window's new left edge and width as its advanced view opens or closes.
 */
#include "programmers/framework/shell/AdvancedView.h"

AdvancedPlacement PlaceAdvancedView(double left, int narrowWidth, int advancedWidth, bool show,
                                    int screenWidth) {
    const double half = (advancedWidth - narrowWidth) / 2.0;
    AdvancedPlacement p{show ? left - half : left + half, show ? advancedWidth : narrowWidth};
    // For example, a width of 9000 on an 8000-twip screen gives left 8000 - 9000 - 100 = -1100,
    // which the next line raises to 100.
    if (p.left + p.width > screenWidth) p.left = screenWidth - p.width - 100;
    if (p.left < 0) p.left = 100;
    return p;
}

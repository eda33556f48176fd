#pragma once

// Where the window goes when its advanced view opens or closes, in twips: it
// grows or shrinks by the difference of the two widths and moves by half of
// it, so that it stays centred; then its right edge is kept 100 twips inside
// the screen and its left edge at 100 or more.
struct AdvancedPlacement {
    double left;
    int width;
};

AdvancedPlacement PlaceAdvancedView(double left, int narrowWidth, int advancedWidth, bool show,
                                    int screenWidth);

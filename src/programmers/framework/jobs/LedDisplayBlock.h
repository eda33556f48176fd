#pragma once

#include "programmers/framework/jobs/BlockLayout.h"

// The rows of an LED device's option list that the LED display block
// carries, by setting.
struct LedBlockRows {
    int onScreenTime;    // position 1
    int displayMode;     // 2
    int intensity;       // 4
    int flashMode;       // 5
    int font;            // 6
    int alignment;       // 7
    int rowLocation;     // 8
    int scrollSpeed;     // 9
    int preScroll;       // 10
    int postScroll;      // 11
    int clockFormat;     // 12
    int messageTimeout;  // 13-17
};

// The LED display block ("?CE" / "PCE", 17 characters) over an LED list:
// one character per setting (codes of 10 and more as capital letters),
// position 3 unused, the message timeout over 13-17. The settings that come
// as a level or a delay are taken only from a digit.
BlockLayout LedDisplayLayout(const LedBlockRows& rows, int ticks);

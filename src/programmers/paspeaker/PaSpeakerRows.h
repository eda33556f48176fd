#pragma once

#include "programmers/framework/device/RowDecl.h"

// The PA speaker's six option lists, by position.
enum PaSpeakerList {
    kSpkGeneral = 0,
    kSpkCapcodes = 1,
    kSpkVisual = 2,
    kSpkLed = 3,
    kSpkFmRadio = 4,
    kSpkWireless = 5,
    kSpkListCount = 6
};
const OptionListDecl& PaSpeakerOptionList(int list);

struct BlockLayout;
// The LED display block ("?CE", 17 characters, 40 ticks) of the LED display
// list: positions 1-13 (position 3 unused, 13-17 the message timeout).
const BlockLayout& LedDisplayBlock();

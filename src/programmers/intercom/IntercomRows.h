#pragma once

#include "programmers/framework/device/RowDecl.h"

// The intercom station's six option lists, by position.
enum IntercomList {
    kIcmGeneral = 0,
    kIcmCapcodes = 1,
    kIcmDirectory = 2,
    kIcmZones = 3,
    kIcmFmRadio = 4,
    kIcmWireless = 5,
    kIcmListCount = 6
};
const OptionListDecl& IntercomOptionList(int list);

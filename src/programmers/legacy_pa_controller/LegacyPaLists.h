#pragma once

#include "programmers/framework/device/RowDecl.h"

// The two lists of the legacy PA controller window as data: eight general
// settings and the eight capcodes with their alert levels and increments.
// The read and the programming run reach the rows by these numbers.

enum LegacyPaList { kLegacyOptions = 0, kLegacyCapcodes = 1 };

// Rows of the options list.
enum LegacyPaOptionRow {
    kLegacyDateTime = 1,
    kLegacyRxBaud = 2,
    kLegacyDeviation = 3,
    kLegacySquelch = 4,
    kLegacyRepeaterId = 5,
    kLegacySecurityMode = 6,
    kLegacyOperationMode = 7,
    kLegacyNoiseLevel = 8
};

const OptionListDecl& LegacyPaOptionList();
const OptionListDecl& LegacyPaCapcodeList();

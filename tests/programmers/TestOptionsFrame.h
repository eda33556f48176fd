#pragma once

// An Operation Preferences frame as the list windows declare it: one column
// of boxes that scrolls, with its own Clear Selected button.
#include "programmers/framework/lists/BitBoxFrame.h"

inline const BitBoxFrameDecl kTestOptionsFrame{"fraDevicePreferences",
                                               "     Operation Preferences",
                                               "chkProgramDeviceOptions",
                                               "chkDeviceOptions",
                                               "cmdClearDeviceOptions",
                                               "Clear Selected",
                                               true,
                                               {60},
                                               50,
                                               250,
                                               5500,
                                               "pbxDeviceOptionsMain",
                                               "pbxDeviceOptionsSec",
                                               "scrDeviceOptions"};

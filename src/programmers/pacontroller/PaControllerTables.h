#pragma once

#include "programmers/framework/device/ProgrammerIdentity.h"

// The PA controller programmer: window, accepted models, tool bar and
// schedule menu.
const ProgrammerIdentity& PaControllerIdentity();

#include <vector>

#include "programmers/framework/device/BitBoxes.h"

// Device Configuration boxes 0-11 and Operation Preferences boxes 0-15, by
// index. Box 4 and option 13 change their captions by firmware.
const std::vector<BitBoxDecl>& PaConfigurationBoxes();
const std::vector<BitBoxDecl>& PaOptionBoxes();

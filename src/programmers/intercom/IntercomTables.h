#pragma once

#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/ProgrammerIdentity.h"

// The intercom station programmer (LQT36xx): window, accepted model, tool
// bar, the schedule menu it keeps but does not offer, and service words.
const ProgrammerIdentity& IntercomIdentity();

// Device Configuration boxes 0-11 (0-3 shown) and Operation Preferences
// boxes 0-12, by index, with their needs, minimum firmware and the lists
// they govern.
const std::vector<BitBoxDecl>& IntercomConfigurationBoxes();
const std::vector<BitBoxDecl>& IntercomOptionBoxes();

#pragma once

#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/ProgrammerIdentity.h"

// The PA speaker programmer (LQT30xx): window, accepted model, tool bar,
// schedule menu and service words.
const ProgrammerIdentity& PaSpeakerIdentity();

// Device Configuration boxes 0-10 and Operation Preferences boxes 0-3, by
// index, with what their needs are and the firmware they demand before
// programming.
const std::vector<BitBoxDecl>& PaSpeakerConfigurationBoxes();
const std::vector<BitBoxDecl>& PaSpeakerOptionBoxes();

// The speaker's firmware features (IsFeatureSupported): 1 from 1.03, 10 from
// 1.06, every other number never; versions compared in thousandths.
bool PaSpeakerFeatureSupported(int feature, double version);

#pragma once

#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/ProgrammerIdentity.h"

// The LED message board programmer (LQT80xx, device LQT805x): window,
// accepted model, tool bar, schedule menu and service words.
const ProgrammerIdentity& MessageBoardIdentity();

// Device Configuration boxes 0-7 (bits 2-9 of the configuration word, after
// the display type in bits 0-1) and Operation Preferences boxes 0-6, by
// index; the boxes named "N/A" stand for bits no control shows.
const std::vector<BitBoxDecl>& MessageBoardConfigurationBoxes();
const std::vector<BitBoxDecl>& MessageBoardOptionBoxes();
// Whether the board shows box `index` of its frames (the "N/A" boxes are
// hidden but carry their bits all the same).
bool MessageBoardConfigurationBoxShown(int index);
bool MessageBoardOptionBoxShown(int index);

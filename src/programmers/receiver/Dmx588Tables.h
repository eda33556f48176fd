#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/ProgrammerIdentity.h"

// The data receiver programmer (DMX-588): window, accepted model, tool bar
// and service words.
const ProgrammerIdentity& Dmx588Identity();

// The Operation Preferences boxes 0-6 by index (box i is bit i of the device
// options word), in caption order from top to bottom; 5 and 6 are hidden.
const std::vector<BitBoxDecl>& Dmx588OptionBoxes();

// Bit 8 of the device options word: the receiver mode.
inline constexpr unsigned kReceiverModeBit = 0x100;
// Bit 3: "01 - Process Paging Activity Only in Specified Capcode Range", the
// one preference a monitoring receiver keeps.
inline constexpr unsigned kCapcodeRangeBit = 0x08;

// Whether Operation Preferences box `index` may be checked with the receiver
// mode text of general row 01: box 3 always, boxes 0, 1, 2 and 4 only for a
// data receiver, no other box.
bool ReceiverOptionSupported(int index, const QString& receiverMode);

// The device options word of a programming run (step 7): W as read, the
// boxes when Operation Preferences are programmed (null: they are not). In
// monitoring mode (bit 8 of W) only bits 3 and 8 are written.
unsigned ProgrammedOptionsWord(unsigned w, const std::vector<bool>* boxes);

#pragma once

#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/device/RowDecl.h"

// The declarations of the light family (beacon and corridor lights), made
// from the number of lenses: the corridor light has four assigned colours
// where the beacon has one; every other row follows them.

// The option lists of a light window, by position.
enum LightList { kLightGeneral = 0, kLightCapcodes = 1, kLightVisual = 2, kLightWireless = 3 };

// Firmware features a light may lack: the channel table and channel number
// words ("?FSF", "?FRS", "?FTS" and their set forms), and writing the pattern.
enum LightFeature { kLightChannelWords = 1, kLightPatternWrite = 2 };

// The visual indicator rows after the lens rows, by number.
struct LightVisualRows {
    int intensity;
    int pattern;
    int timeout;
    int buzzer;
    int firstUserColour;  // the four user defined colours follow
    int count;
};
LightVisualRows VisualRowsFor(int lenses);

// The four option lists for a lens count (1 or 4).
const OptionListDecl& LightOptionList(int list, int lenses);

// Device Configuration: box 0 "01 - Supervision" (the transmitter rows need
// it). Operation Preferences: sixteen "N/A" boxes this family never supports.
const std::vector<BitBoxDecl>& LightConfigurationBoxes();
const std::vector<BitBoxDecl>& LightOptionBoxes();

// The beacon light's window identity.
const ProgrammerIdentity& BeaconIdentity();

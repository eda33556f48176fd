#pragma once

#include <vector>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/form/FormLayout.h"

// The legacy PA controller window (older LQT3355 and LQT3385 firmware):
// identity, Device Configuration boxes, the fields and frames it places
// itself, and their entry rules.
const ProgrammerIdentity& LegacyPaIdentity();

// The PA controller's twelve configuration boxes with this window's
// captions for box 4 ("Alphanumeric Display") and box 11 ("Line Level Audio
// Output").
const std::vector<BitBoxDecl>& LegacyPaConfigurationBoxes();

// The controls of the frames the window places from a table: the
// transceiver frames and their title boxes, the hidden alphanumeric frame,
// the security key, paired capcode and notified device, the secured Rx
// frequency line, and the window's shared controls moved into place.
const std::vector<FormControlPlace>& LegacyPaFormPlaces();

// The frames that carry a title check box, by frame and box name.
struct TitledFrame {
    const char* frame;
    const char* titleBox;
};
const std::vector<TitledFrame>& LegacyPaTitledFrames();

// The entry rules of the window's text boxes.
std::vector<FieldDecl> LegacyPaFields();

// The secondary Tx frequency applies to an LQT3355 or LQT3385 below 5.0.
bool LegacyTx2Required();

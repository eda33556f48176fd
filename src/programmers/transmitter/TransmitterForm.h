#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/form/FieldStateTable.h"
#include "programmers/framework/form/FormLayout.h"

// The transmitter and repeater window as data: its identity, the place of
// every control (as designed, before the service view moves them) and the
// fields the form binder gives their behaviour.

namespace transmitter {

const ProgrammerIdentity& WindowIdentity();

// Every control in creation (tab) order.
const std::vector<FormControlPlace>& Layout();

// The text boxes with their key and leave rules.
const std::vector<FieldDecl>& Fields();

// The "N/A" boxes laid over the transmitter lists, with their lists.
const std::vector<OverlayBox>& NotApplicableBoxes();

// One default setting: a list's position, a check box (position 0: cleared)
// or a text box's text.
struct DefaultSetting {
    const char* control;
    int position = 0;
    const char* text = nullptr;
};
// The default settings in the order they are set.
const std::vector<DefaultSetting>& DefaultSettings();

}  // namespace transmitter

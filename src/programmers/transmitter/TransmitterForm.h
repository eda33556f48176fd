#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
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
struct NotApplicableBox {
    const char* box;
    const char* list;
};
const std::vector<NotApplicableBox>& NotApplicableBoxes();

}  // namespace transmitter

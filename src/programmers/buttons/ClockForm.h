#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/form/FormLayout.h"

// The synchronized clock window as data: its identity, the place of every
// control and the fields the form binder gives their behaviour.

namespace syncclock {

const ProgrammerIdentity& WindowIdentity();

// Every control in creation (tab) order.
const std::vector<FormControlPlace>& Layout();

// The fields with their key and leave rules.
const std::vector<FieldDecl>& Fields();
// Check boxes that govern other controls.
const std::vector<EnableRule>& EnableRules();

// The two indicator boxes of the analog clocks.
inline constexpr const char* kLowBatteryBox = "chkAnalogOptions_0";
inline constexpr const char* kNoSyncBox = "chkAnalogOptions_1";

}  // namespace syncclock

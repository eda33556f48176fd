#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/form/FormLayout.h"

// The HB-8xx window as data: its identity, the place of every control and
// the fields the form binder gives their behaviour.

namespace hb8xx {

const ProgrammerIdentity& WindowIdentity();

// The layout table's controls (a form layout row each).
using ControlKind = FormControlKind;
using ControlPlace = FormControlPlace;

// Every control in creation (tab) order, the six message rows excepted.
const std::vector<ControlPlace>& Layout();
// The controls of message row `row` (0-5), named "<name>_<row>".
const std::vector<ControlPlace>& MessageRowLayout(int row);

// The fields with their key, leave and secured rules.
const std::vector<FieldDecl>& Fields();
// Check boxes that govern other controls.
const std::vector<EnableRule>& EnableRules();

}  // namespace hb8xx

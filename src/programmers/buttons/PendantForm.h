#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/form/FormLayout.h"

// The pendant window as data: its identity, the place of every control and
// the fields the form binder gives their behaviour.

namespace pendant {

inline constexpr int kCapcodeRows = 4;

const ProgrammerIdentity& WindowIdentity();

// Every control in creation (tab) order, the capcode rows included.
const std::vector<FormControlPlace>& Layout();

// The fields with their key, leave and secured rules.
const std::vector<FieldDecl>& Fields();
// Check boxes that govern other controls.
const std::vector<EnableRule>& EnableRules();

// The name of member `row` (0-3) of a row control array: "txtCapcode_2".
const char* RowControl(const char* base, int row);

}  // namespace pendant

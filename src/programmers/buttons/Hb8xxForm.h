#pragma once

#include <vector>

#include "programmers/framework/device/FieldDecl.h"
#include "programmers/framework/device/ProgrammerIdentity.h"

// The HB-8xx window as data: its identity, the place of every control and
// the fields the form binder gives their behaviour.

namespace hb8xx {

const ProgrammerIdentity& WindowIdentity();

// The kinds of control the layout table places.
enum class ControlKind { Frame, Panel, Label, TextBox, Combo, CheckBox, Button, Shared };

// One control: kind, name, caption, the control it is placed in, place and
// width (twips); a label names the control it is the caption of. Controls
// of the window frame every programmer has are `Shared`: moved into place.
struct ControlPlace {
    ControlKind kind;
    const char* name;
    const char* caption;
    const char* parent;
    int left;
    int top;
    int width;
    int height = 0;  // 0: the kind's height
    const char* buddy = nullptr;
};

// Every control in creation (tab) order, the six message rows excepted.
const std::vector<ControlPlace>& Layout();
// The controls of message row `row` (0-5), named "<name>_<row>".
const std::vector<ControlPlace>& MessageRowLayout(int row);

// The fields with their key, leave and secured rules.
const std::vector<FieldDecl>& Fields();
// Check boxes that govern other controls.
const std::vector<EnableRule>& EnableRules();

}  // namespace hb8xx

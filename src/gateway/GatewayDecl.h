#pragma once

#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/device/RowDecl.h"

// The LQT6655 wireless gateway window as data: its identity (caption, sizes,
// accepted model, tool bar, command buttons) and its one option list, the
// radio settings.
const ProgrammerIdentity& GatewayIdentity();
const OptionListDecl& GatewayRadioList();

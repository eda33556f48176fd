#pragma once

#include <QString>

#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/device/RowDecl.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"

// The declarations of the wired beacon light (LQT3433): the beacon's visual
// indicator rows (one lens) and a tenth row the device reports whether it is
// configured by software.

// The row of "Configuration by Software".
inline constexpr int kWiredSoftwareRow = 10;

// "Yes" when the sixth character of the "?DS" reply is "1", else "No" (a
// silent device too); the first five characters are not used.
QString SoftwareConfigurationFrom(const QString& reply);

const OptionListDecl& WiredVisualList();
const ListWindowLayout& WiredLayout();
const ProgrammerIdentity& WiredIdentity();

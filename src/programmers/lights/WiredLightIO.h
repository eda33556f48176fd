#pragma once

#include <QString>

#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// The wired beacon light's read: wakes, identifies and checks the device
// (gSupportedDevices), asks "?S" (silent: the serial box's text, zero-padded
// when it is a number), empties every row's Value and Status, then queries
// the ten rows in order. The port is left open; the caller closes it.
ReadOutcome ReadWiredLight(OptionListModel* visual, const QString& currentSerial);

// The wired beacon light's programming run: "!FS", the serial number, the
// checked visual rows by their wires (the software row is never written),
// "!FD".
RunOutcome ProgramWiredLight(OptionListModel* visual, ProgramView& view);

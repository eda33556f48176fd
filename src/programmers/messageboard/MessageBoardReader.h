#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/jobs/ListRowsIO.h"

class OptionListModel;

// The reader of the message board: wakes, identifies and checks the device
// (gSupportedDevices), then reads in its order the configuration and options
// words, serial number, alignment, the general rows with the device clock,
// the alert levels and capcodes, the LED display block with the buzzer and
// the standby message, the channel table and the wireless rows. The port is
// left open; the caller closes it.
ListReadResult ReadMessageBoard(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial);

// The standby message rows from the raw "?DM" line ("1005HELLO*" CR): the
// display mode of its first character (row 11) and the text (row 10); a
// line under six characters fills neither.
void ShowStandbyMessage(OptionListModel* led, const QString& rawLine);

#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class OptionListModel;

// A light's read: twelve configuration and sixteen option bits.
using LightReadResult = ListReadResult;

// The reader of the light family: wakes, identifies and checks the device
// (gSupportedDevices), then queries in its order the masks, the serial
// number, the alignment, the general rows, the capcodes (with the retry
// question), the channel table, the wireless rows and the visual rows into
// the four list models. The port is left open; the caller closes it.
LightReadResult ReadLight(const std::vector<OptionListModel*>& models,
                          const QString& currentSerial);

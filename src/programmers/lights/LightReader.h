#pragma once

#include <QString>
#include <functional>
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
// `featureSupported` tells the firmware features of the light (LightFeature);
// without the channel words the channel rows show the fixed channels "1" and
// "2". `readChannels` reads the channel table, true when every channel came
// from the light.
LightReadResult ReadLight(const std::vector<OptionListModel*>& models, const QString& currentSerial,
                          const std::function<bool(int feature)>& featureSupported,
                          const std::function<bool()>& readChannels);

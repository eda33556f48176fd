#pragma once

#include <QString>
#include <functional>

#include "programmers/framework/device/RadioWires.h"
#include "programmers/framework/device/RowDecl.h"

// The PA controller's four option lists, by position: general, capcodes, FM
// radio, wireless settings.
enum PaList { kPaGeneral = 0, kPaCapcodes = 1, kPaFmRadio = 2, kPaWireless = 3 };
const OptionListDecl& PaOptionList(int list);

// The firmware features of the PA controller for a model and version
// (IsFeatureSupported); no device: model "N/A" and version 0.
bool PaFeatureSupported(int feature, const QString& model, double version);
// The same for the device identified last (gDetectedModel, gDetectedVersion).
bool PaFeatureOfDetected(int feature);

// The wireless rows that hold a channel (1, 2, 6, 7, 8 and 13).
bool IsPaChannelRow(int row);

// IsDeviceOptionSupported: the need of Operation Preferences box `index`
// holds for the configuration boxes' states and, with checkVersion, the
// version reaches the box's minimum firmware. False outside 0-15.
bool PaDeviceOptionSupported(int index, bool checkVersion,
                             const std::function<bool(int)>& configurationChecked, double version);

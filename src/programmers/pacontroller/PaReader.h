#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "programmers/framework/jobs/ListRowsIO.h"

class OptionListModel;

// What a read of a PA controller leaves besides the Value, Alert Level and
// Status cells of the four lists.
struct PaReadResult {
    bool accepted = false;  // the device answered and was accepted
    QString version;        // "0.000"
    QString serial;         // the serial number box's new text
    int alignment = 0;
    std::vector<bool> configuration = std::vector<bool>(12, false);
    std::vector<bool> options = std::vector<bool>(16, false);
    std::optional<bool> channelsConfirmed;  // set when the channel table was read
    int16_t secondaryCount = 0;
};

// The reader of the PA controller: wakes, identifies and checks the device
// (gSupportedDevices), then queries every setting into the list models
// (general, capcodes, FM, wireless), the channel table and the secondary
// frequencies. `legacy` takes the older firmware's words. The port is left
// open; the caller closes it.
PaReadResult ReadPaController(const std::vector<OptionListModel*>& models,
                              const QString& currentSerial, bool legacy);

// The reader for a firmware version: the older one below 5.33, compared in
// single precision on both sides.
bool UsesLegacyRun(double version);

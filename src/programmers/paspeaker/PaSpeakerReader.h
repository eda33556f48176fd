#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class OptionListModel;

// What a read of a PA speaker leaves besides the list cells: eleven
// configuration and four option boxes.
struct SpeakerReadResult : ListReadResult {
    SpeakerReadResult() {
        configuration.assign(11, false);
        options.assign(4, false);
    }
    bool boxesRead = false;
};

// The reader of the PA speaker: wakes, identifies and checks the device
// (gSupportedDevices), then queries every setting in its order into the six
// list models (general, capcodes, visual indicators, LED display, FM radio,
// wireless) and the channel table. The port is left open; the caller closes
// it.
SpeakerReadResult ReadPaSpeaker(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial);

// The standby message from the "?DM" line as received ("1007WELCOME*" CR
// gives "WELCOME"); "" for a line too short to hold one.
QString StandbyMessageFromLine(const QString& line);

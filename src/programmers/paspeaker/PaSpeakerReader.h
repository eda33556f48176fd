#pragma once

#include <QString>
#include <vector>

class OptionListModel;

// What a read of a PA speaker leaves besides the list cells.
struct SpeakerReadResult {
    bool accepted = false;  // the device answered and was accepted
    bool failed = false;    // a configuration or options word that is not hexadecimal
    QString version;        // "0.000"
    QString serial;         // the serial number box's new text
    int alignment = 0;
    std::vector<bool> configuration = std::vector<bool>(11, false);
    std::vector<bool> options = std::vector<bool>(4, false);
    bool boxesRead = false;
    bool channelsConfirmed = false;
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

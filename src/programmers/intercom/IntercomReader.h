#pragma once

#include <QString>
#include <vector>

class OptionListModel;

// What a read of an intercom station leaves besides the list cells.
struct IntercomReadResult {
    bool accepted = false;  // the station answered and was accepted
    bool failed = false;    // a configuration or options word that is not hexadecimal
    QString version;        // "0.000"
    QString serial;         // the serial number box's new text
    int alignment = 0;
    std::vector<bool> configuration = std::vector<bool>(12, false);
    std::vector<bool> options = std::vector<bool>(13, false);
    bool channelsConfirmed = false;
};

// The reader of the intercom station: wakes, identifies and checks the
// station (gSupportedDevices), then queries every setting in its order into
// the six list models and the channel table. The directory is read only
// with option bit 7, the zones only with bit 8, the FM record only with
// configuration bit 1. The port is left open; the caller closes it.
IntercomReadResult ReadIntercom(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial);

#pragma once

#include <QString>

#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// The gateway's radio settings on the wire: the read of the serial number,
// the channel table and the radio rows, and the programming run that writes
// them back. Both run headless against the window's list model.

struct GatewayReadResult {
    bool accepted = false;  // a gateway answered and was accepted
    QString version;        // "0.000"
    QString serial;         // eight digits
    bool channelsConfirmed = false;
};

// Wakes, identifies and checks the device, then "?S", the nine channel
// frequencies into gChannelTable and the six rows (Value and Status emptied
// first). A silent serial keeps `currentSerial`, eight digits.
GatewayReadResult ReadGatewayRadio(OptionListModel* radio, const QString& currentSerial);

// The programming run: the serial number while its box is unlocked, the
// channel table when the channel row is checked, then the rows; the RSSI
// row is never written ("N/P").
RunOutcome ProgramGatewayRadio(OptionListModel* radio, ProgramView& view);

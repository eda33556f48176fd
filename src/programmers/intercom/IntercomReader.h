#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/jobs/ListRowsIO.h"

class OptionListModel;

// What a read of an intercom station leaves besides the list cells.
using IntercomReadResult = ListReadResult;

// The reader of the intercom station: wakes, identifies and checks the
// station (gSupportedDevices), then queries every setting in its order into
// the six list models and the channel table. The directory is read only
// with option bit 7, the zones only with bit 8, the FM record only with
// configuration bit 1. The port is left open; the caller closes it.
IntercomReadResult ReadIntercom(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial);

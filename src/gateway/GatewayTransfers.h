#pragma once

// The gateway tables' exchanges with the gateway, without widgets: the
// download of each table, slot by slot, into a table in memory. The window
// is reached only through TransferView.

#include "gateway/GatewayTables.h"
#include "serial/SlotTransfer.h"

namespace gw {

// Each wakes the gateway and, once it answered, identifies it (with its
// capacities) and reads slots 1 to count into the table, which the caller
// filled with its defaults. A slot without a usable reply keeps its default.
DownloadOutcome DownloadSubscriberTable(SubscriberTable& table, int count, TransferView& view);
DownloadOutcome DownloadGroupTable(GroupRecordTable& table, int count, TransferView& view);
DownloadOutcome DownloadActivationTable(ActivationRecordTable& table, int count,
                                        TransferView& view);

}  // namespace gw

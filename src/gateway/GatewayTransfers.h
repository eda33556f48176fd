#pragma once

// The gateway tables' exchanges with the gateway, without widgets: the
// download of each table, slot by slot, into a table in memory, and the
// upload of the three record files in one programming run. The window is
// reached only through TransferView.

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

// The three tables in order, each into its table (filled with its defaults
// by the caller), up to the connected gateway's capacities. True only when
// every table came whole: a gateway that did not answer a wake, No to the
// retry question or a reply that could not be read ends the download there.
// A slot passed over with Yes to the retry question keeps its default and
// the table goes on.
bool DownloadGatewayTables(SubscriberTable& subscribers, GroupRecordTable& groups,
                           ActivationRecordTable& activations, TransferView& view);

// The record files of one set.
struct GatewayFileSet {
    QString subscribers;
    QString groups;
    QString activations;
};

// The programming run: wakes the gateway (no answer: the communication
// message, nothing sent), then between "!FS" and "!FD" sends each file of
// the set, re-read into its table first: the subscribers with a contact up
// to gMaxSubscribers, every group up to gMaxGroups (members up to
// gGroupMemberLimit), every activation up to gMaxActivations. A refused
// frame, a missing file (its message once) or an unreadable file ends the
// run; "!FD" follows "!FS" on every path and the port is closed. The link is
// held throughout, so no timer exchange runs inside the bracket. Ends with
// "Done !" and true, or "Canceled !" and false.
bool UploadGatewayTables(const GatewayFileSet& files, SubscriberTable& subscribers,
                         GroupRecordTable& groups, ActivationRecordTable& activations,
                         TransferView& view);

}  // namespace gw

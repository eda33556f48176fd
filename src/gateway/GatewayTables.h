#pragma once

// The wireless gateway's three tables in memory (subscribers, subscriber
// groups, wireless activations; 999 records each, element n - 1 for number
// n), their default records, the reading of the gateway's replies into them,
// the rows the gateway window lists, and the record edits behind its
// subscriber and group-member buttons. No widgets.

#include <QString>
#include <QStringList>
#include <vector>

#include "data/GatewayFiles.h"

using SubscriberTable = std::vector<SubscriberRecord>;
using GroupRecordTable = std::vector<SubscriberGroupRecord>;
using ActivationRecordTable = std::vector<WirelessActivationRecord>;

// The subscribers: the gateway window fills it, its editors and the group
// lists read it.
extern SubscriberTable gSubscriberTable;

namespace gw {

// Default records for slot n and whole tables of them.
SubscriberRecord DefaultSubscriber(int n);
SubscriberGroupRecord DefaultGroup(int n);
WirelessActivationRecord DefaultActivation(int n);
SubscriberTable DefaultSubscribers();
GroupRecordTable DefaultGroups();
ActivationRecordTable DefaultActivations();
// 999 all-zero records (what a table holds before a file is read into it).
SubscriberTable EmptySubscribers();
GroupRecordTable EmptyGroups();
ActivationRecordTable EmptyActivations();

// Replies of the gateway's table queries, stored into slot n of a table.
// False when the reply cannot be read (the download then stops with "Error
// reading database record.").
// "?SN": the 17 characters QueryDevice gives; characters 8-17 trimmed are
// the contact, and the slot is in use even with a blank contact. A shorter
// result ("?99") cannot be read.
bool StoreSubscriberReply(SubscriberTable& table, int n, const QString& result);
// "?SG": the 405 characters QueryDevice gives; from character 7 the member
// numbers split at "-", each a number.
bool StoreGroupReply(GroupRecordTable& table, int n, const QString& result);
// "?WA": the raw reply line, "!WA" first; the ten fields between character 8
// and the closing "*" CR, split at "-" (a message holding "-" is cut there).
bool StoreActivationReply(ActivationRecordTable& table, int n, const QString& rawLine);
// Whether a raw "?WA" line is an activation reply.
bool IsActivationReply(const QString& rawLine);

// The call-type digit of the wire and the button code of the record: the
// read direction ("7" and any unknown digit give 3) and the write direction
// (9 gives "7", any unknown code "1").
int CallTypeFromDigit(const QString& digit);
QString CallTypeDigit(int callType);

// The upload's write frames, whole lines without their CR. "PSN" + nnn +
// "-" + the contact's ten characters as stored + "*"; "PSG" + nn + "-" + the
// members of slots 1..limit, three digits each ("000" for an empty slot),
// joined by "-" + "*"; "PWA" + nnn + "-" + active, call-type digit, code (7),
// trimmed message length (3), recipient number (3), recipient type (2),
// delay (2), supervised, plan, trimmed message, joined by "-" + "*". A number
// wider than its field keeps all its digits.
QString SubscriberFrame(int n, const SubscriberRecord& record);
QString GroupFrame(int n, const SubscriberGroupRecord& record, int memberLimit);
QString ActivationFrame(int n, const WirelessActivationRecord& record);

// The rows of the window's lists (the text of the first column, then the
// sub-items).
QString SubscriberKey(int n);  // "I12"
QStringList SubscriberRowTexts(const SubscriberRecord& record);
QStringList GroupRowTexts(int n, const SubscriberGroupRecord& record);
QStringList MemberRowTexts(int member, const SubscriberTable& subscribers);
// A RepeatTime above 15 is first held as 15 in the record.
QStringList ActivationRowTexts(WirelessActivationRecord& record);
QString SubscriberTypeText(const QString& code);

// Member numbers of slots 1..limit above 0, in slot order.
std::vector<int> GroupMembers(const SubscriberGroupRecord& record, int limit);
// Members 1..n from the list, 0 in every other slot of the 999.
void SetGroupMembers(SubscriberGroupRecord& record, const std::vector<int>& members);

// Reads a record file of the set into its table, record k into slot k.
// A file the program could not have written is damaged: its length is not
// a whole number of records, it holds more records than the table, or a
// record holds a number other than its slot (or 0), a Boolean other than 0
// or -1, or a group member outside 0-999. The records before the damage are
// read and nothing after it; then "Error reading database record." and
// false. A file that cannot be read gives its message and false. The file
// is never written.
bool ReadTableFile(const QString& path, SubscriberTable& table);
bool ReadTableFile(const QString& path, GroupRecordTable& table);
bool ReadTableFile(const QString& path, ActivationRecordTable& table);

// The record edits. Each reads the record from its file into the table
// first and writes it back in place; a file error shows its message.
enum class EditResult { Done, NoFile, Failed };
// Subscriber n marked not in use (the rest of its record kept) and taken out
// of every group of the group table that lists it (through RemoveGroupMember).
EditResult DeleteSubscriber(const QString& subscriberPath, const QString& groupPath, int n,
                            SubscriberTable& subscribers, GroupRecordTable& groups,
                            int memberLimit);
// Subscriber s appended to group g's members of slots 1..limit, packed; not
// added (Done, nothing written) when the group already has `limit` members,
// already holds s, or s or g is not a number of the tables. *added tells.
EditResult AddGroupMember(const QString& subscriberPath, const QString& groupPath, int s, int g,
                          SubscriberTable& subscribers, GroupRecordTable& groups, int memberLimit,
                          bool* added = nullptr);
// Subscriber s taken out of group g's members of slots 1..limit, the rest
// packed.
EditResult RemoveGroupMember(const QString& groupPath, int s, int g, GroupRecordTable& groups,
                             int memberLimit);

}  // namespace gw

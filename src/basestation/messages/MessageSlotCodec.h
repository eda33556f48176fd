#pragma once

// The slot layouts of the message tables on the wire, per table and station
// model: how a read value becomes a record, and the line that writes a
// record. Numbers read are the value of their field's leading digits; a
// number that does not fit its wire field makes the record unsendable.

#include <QString>
#include <optional>

#include "data/MessageFiles.h"
#include "serial/SlotTransfer.h"

// Time-out of one slot read, in ticks.
inline constexpr int kSlotReadTicks = 20;

// The read of one slot: command, parameter and reply length.
struct SlotRead {
    QString command;
    QString parameter;
    int replyLength = 0;
};

// ---- alarm inputs ----
AlarmMessageRecord BlankAlarmRecord(int slot);
SlotRead AlarmSlotRead(const QString& model, int slot);
// Nullopt when the value cannot be understood (a KR8285 plan character that
// is not a digit, a KR6235 truth value that is not one).
std::optional<AlarmMessageRecord> ParseAlarmSlot(const QString& model, int slot,
                                                 const QString& value);
std::optional<SlotLine> AlarmSlotLine(const QString& model, const AlarmMessageRecord& record,
                                      int position, int capacity);

// ---- PABX ("C") and fast keys ("K") ----
MessageTextRecord BlankTextRecord(int slot);
SlotRead TextSlotRead(const QString& letter, int slot);
MessageTextRecord ParseTextSlot(int slot, const QString& value);
std::optional<SlotLine> TextSlotLine(const QString& letter, const MessageTextRecord& record);

// ---- free texts ("F") ----
FreeTextMessageRecord BlankFreeTextRecord(int slot);
SlotRead FreeTextSlotRead(int slot);
FreeTextMessageRecord ParseFreeTextSlot(int slot, const QString& value);
std::optional<SlotLine> FreeTextSlotLine(const FreeTextMessageRecord& record);
// The stations whose free-text slots are read.
bool ReadsFreeTexts(const QString& model);

// ---- wireless buttons ("W"; the KR6235's "?WA" / "PWA") ----
WirelessMessageRecord BlankWirelessRecord(int slot);
// The extended letter layout: a KR6285 from firmware 1.18.
bool ExtendedWirelessLayout(const QString& model, double firmware);
SlotRead WirelessSlotRead(const QString& model, double firmware, int slot);
// Nullopt when a KR6235 value lacks its fields.
std::optional<WirelessMessageRecord> ParseWirelessSlot(const QString& model, double firmware,
                                                       int slot, const QString& value);
std::optional<SlotLine> WirelessSlotLine(const QString& model, double firmware,
                                         const WirelessMessageRecord& record);
// The "Cancel" button as the extended layout sends it: its message as the
// cancel message, send-cancel set, no message, "Button 1".
WirelessMessageRecord CancelConverted(const WirelessMessageRecord& record);
// The code shown for a record: Code, or the legacy code when Code is 0.
int ShownWirelessCode(const WirelessMessageRecord& record);

// A field's number: the value of its leading digits, 0 when none.
int FieldNumber(const QString& field);
int32_t FieldNumberLong(const QString& field);
// A number zero-padded to a width; nullopt when it does not fit.
std::optional<QString> FixedNumber(int value, int width);

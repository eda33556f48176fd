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

// How a record's fields fill a write line. The page uploads send texts as
// stored and refuse a number that does not fit its field (nullopt); the
// one-slot editors send texts trimmed of blanks before they are blank-filled
// and a number as wide as it is, so their lines are never refused.
struct LineForm {
    bool trimTexts = false;
    bool widenNumbers = false;
};
inline constexpr LineForm kEditedLineForm{true, true};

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
// The page upload's line of table position `position` for the model.
std::optional<SlotLine> AlarmSlotLine(const QString& model, const AlarmMessageRecord& record,
                                      int position, int capacity);
// "Z" + slot + the 63 characters of the device-list stations, or the 79 of
// the alarm input module, + "W", with the caller's write time-out.
std::optional<SlotLine> AlarmLetterSlotLine(bool module, const AlarmMessageRecord& record,
                                            int ticks, LineForm form);
// "PUA" + seven fields joined by "-": the first field and the active flag are
// the caller's (the page sends the table position and `Active`, the editor
// the slot and "1").
std::optional<SlotLine> AlarmEventSlotLine(int first, bool active, const AlarmMessageRecord& record,
                                           LineForm form);

// ---- PABX ("C") and fast keys ("K") ----
MessageTextRecord BlankTextRecord(int slot);
SlotRead TextSlotRead(const QString& letter, int slot);
MessageTextRecord ParseTextSlot(int slot, const QString& value);
// Letter + slot + message (30) + "W".
std::optional<SlotLine> TextSlotLine(const QString& letter, const MessageTextRecord& record,
                                     LineForm form = {});

// ---- free texts ("F") ----
FreeTextMessageRecord BlankFreeTextRecord(int slot);
SlotRead FreeTextSlotRead(int slot);
FreeTextMessageRecord ParseFreeTextSlot(int slot, const QString& value);
// "F" + 67 characters + "W"; the message is always sent trimmed of blanks.
std::optional<SlotLine> FreeTextSlotLine(const FreeTextMessageRecord& record, LineForm form = {});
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
// The page upload's line for the model (the extended layout converts a
// "Cancel" button first, as CancelConverted).
std::optional<SlotLine> WirelessSlotLine(const QString& model, double firmware,
                                         const WirelessMessageRecord& record);
// "W" + slot + the basic or (cancelFields) extended layout + "W"; the last
// field before the "W" is the caller's device flag (the page: DeviceID of 1
// or more; the editor: `Active`).
std::optional<SlotLine> WirelessLetterSlotLine(const WirelessMessageRecord& record,
                                               bool cancelFields, bool deviceFlag, LineForm form);
// "PWA" + ten fields joined by "-".
std::optional<SlotLine> WirelessEventSlotLine(const WirelessMessageRecord& record, LineForm form);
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

#pragma once

// One record of a base station's device or event table as it travels on the
// serial link, and the pager-field codes of a device record. Plain functions
// on values; QtCore only.
//
// The digit-code models ("KR6285", "KR6255", "KR6155", "KR8285") use the
// digit column of the pager type codes and the device-list reply layout;
// every other model the letter column and the packed letter layout. Each
// routine takes the model; the overload without it reads gSelectedModel.

#include <QByteArray>
#include <QString>
#include <optional>

#include "data/DeviceEventFiles.h"

// True for the models that store pager types as digits.
bool IsDigitCodeModel(const QString& model);

// Pager type: code to text ("Numeric" for an unknown code) or text to code
// (an unknown text gives "1" on the digit-code models, "N" on the others).
QString PagerTypeText(const QString& value, bool toText, const QString& model);
QString PagerTypeText(const QString& value, bool toText);

// The type ID of a pager type code, digits and letters alike; 1 for any
// other code.
int PagerTypeIcon(const QString& value, const QString& model);
int PagerTypeIcon(const QString& value);

// Paging mode: the bit value "0"/"16"/"32"/"48" to the mode "0"-"3"
// (toNumber), or the mode to its bit value; anything else "0".
QString PagerModeText(const QString& value, bool toNumber);

// Paging format: "P", "G", "2", "5" to "POCSAG", "GOLAY", "2 Tone",
// "5-6 Tone" and back; anything else "POCSAG" / "P".
QString PagerFormatText(const QString& value, bool toText);

// The type digit sent to the station for a pager type code.
QString PagerTypeDeviceCode(const QString& typeCode, const QString& model);
QString PagerTypeDeviceCode(const QString& typeCode);

// Number of characters of a device text.
inline constexpr int kDeviceTextLength = 54;
// Number of characters of a device read reply's value ("A" + text + "M").
inline constexpr int kDeviceReplyLength = 56;
// Event 897 is reserved by the station: never programmed, never in use when read.
inline constexpr int kReservedEventId = 897;

// The 54-character device text ("" unless the model is a digit-code model).
QByteArray BuildDeviceUploadBytes(const DeviceRecord& device, const QString& model);
QString BuildDeviceUpload(const DeviceRecord& device, const QString& model);
QString BuildDeviceUpload(const DeviceRecord& device);

// The record of a device read reply's 56-character value.
DeviceRecord ParseDeviceReply(const QString& reply, const QString& model);
DeviceRecord ParseDeviceReply(const QString& reply);

// The event text: ID, mode, type (hexadecimal), code, settings, description,
// message length and message, joined by "-". Line breaks in the message go
// as blanks so the text stays on one line.
QByteArray BuildEventUploadBytes(const EventRecord& event);
QString BuildEventUpload(const EventRecord& event);

// The record of an event reply line ("!EV" + event text, without the closing
// "*" and CR); nothing when the line is too short to hold the type or the
// type character is not a hexadecimal digit.
std::optional<EventRecord> ParseEventReply(const QString& line);

// The numeric value a text starts with: leading blanks skipped, an optional
// sign, digits and one decimal point; 0 when there are no digits.
double LeadingNumber(const QByteArray& text);

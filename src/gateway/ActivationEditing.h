#pragma once

// The rows of the gateway's wireless activation editor without widgets: the
// ten rows, their values from a stored record, the validation of the code
// and recipient number, the record written from the rows and the texts of
// the activation list's row.

#include <QString>
#include <QStringList>

#include "basestation/settingslist/SettingsRows.h"
#include "data/GatewayFiles.h"

namespace gw {

// "I1" Button ... "I10" Supervised.
void AddActivationRows(SettingsRows& rows);
// The rows' values and codes from a stored record; a value outside its list
// shows as the list's first text with the stored number as its code (a delay
// outside 0-99 shows its seconds).
void PutActivationRecord(SettingsRows& rows, const WirelessActivationRecord& record);
// The text of a row after validation: Recipient No. held to gMaxSubscribers
// or gMaxGroups by the recipient type's code (no limit while the type is
// empty), then zero-filled to three digits; Code zero-filled to seven.
QString ValidateActivationText(const SettingsRows& rows, const QString& key, const QString& text,
                               int maxSubscribers, int maxGroups);
// The record from the rows: RepeatTime 0, Active when the code is not 0, the
// spare text blank.
WirelessActivationRecord ActivationFromRows(const SettingsRows& rows);
// The activation list's cells for the rows, by column; the hidden "Repeats"
// column (8) is a null text: it is not touched.
QStringList ActivationListTexts(const SettingsRows& rows);

// The activation copy: source record `source` of the file read once, then
// for each target i of from..to (k = i - from + 1) a fresh copy with ButtonNo
// i, RecipientNo + k when incrementRecipient, Code + k when incrementCode and
// the source code is below 9999999, written as record i. Refused before any
// write when an incremented recipient number would pass 999 (its wire
// field). A file error shows its message. *written counts the records
// written.
enum class CopyResult { Done, NoFile, RecipientOverflow, Failed };
CopyResult CopyActivationRange(const QString& path, int source, int from, int to,
                               bool incrementRecipient, bool incrementCode, int* written);

}  // namespace gw

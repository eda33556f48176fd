#pragma once

// The PABX and fast-key message editors: one design, three rows, the record
// rebuilt whole from them and one "C" or "K" slot write.

#include <QString>

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/SlotWrite.h"
#include "data/MessageFiles.h"

namespace editors {

enum class TextTable { Pabx, FastKey };

RowSpecs TextMessageRows();
RowValues TextMessageRowsFromRecord(const MessageTextRecord& record);
// No, Description as typed, Message trimmed; the reserved bytes are zero.
MessageTextRecord TextMessageRecordFromRows(const RowValues& rows);
// Table letter + slot "00" + message (30) + "W".
SlotWrite TextMessageSlotWrite(TextTable table, const MessageTextRecord& record);
OpenerCells TextMessageOpenerCells(TextTable table);

}  // namespace editors

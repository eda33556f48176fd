#pragma once

// The free-text message editor: six rows, the record rebuilt from them alone
// and the 69-character "F" line.

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/SlotWrite.h"
#include "data/MessageFiles.h"

namespace editors {

RowSpecs FreeTextRows();
RowValues FreeTextRowsFromRecord(const FreeTextMessageRecord& record);
// Keyword, Message and Description as typed (leading blanks kept); reserved zero.
FreeTextMessageRecord FreeTextRecordFromRows(const RowValues& rows);
QString ValidateFreeTextText(const QString& key, const QString& text);
QString FreeTextLine(const FreeTextMessageRecord& record);
SlotWrite FreeTextSlotWrite(const FreeTextMessageRecord& record);
OpenerCells FreeTextOpenerCells();

}  // namespace editors

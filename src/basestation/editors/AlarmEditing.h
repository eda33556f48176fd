#pragma once

// The alarm message editor's rows, record and line forms by model: the
// device-list stations (KR6285, KR6255), the alarm input module (KR8285) and
// the system-events station (KR6235).

#include <QString>

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/SlotWrite.h"
#include "data/MessageFiles.h"

namespace editors {

enum class AlarmForm { None, Station, Module, Events };
AlarmForm AlarmFormOf(const QString& model);

// The rows present for a model (none for a model without alarm inputs).
RowSpecs AlarmRows(const QString& model);

// The rows' values and codes of a stored slot.
RowValues AlarmRowsFromRecord(const AlarmMessageRecord& record, const QString& model);

// The record written for the rows: the fields the model's rows carry, the
// others kept from the stored record, the reserved fields cleared.
AlarmMessageRecord AlarmRecordFromRows(const RowValues& rows, const QString& model,
                                       const AlarmMessageRecord& stored);

// The text-box checks: a device ID zero-padded to three digits, a threshold
// clamped to -12..12 and written "+00" / "-00".
QString PaddedDeviceId(const QString& text);
QString ThresholdText(const QString& text);
// The check of the text row key for a model; other rows come back unchanged.
QString ValidateAlarmText(const QString& key, const QString& text);

// The one-slot write of the record, in the form of the model on the port.
SlotWrite AlarmSlotWrite(const AlarmMessageRecord& record, const QString& detectedModel);
QString AlarmStationLine(const AlarmMessageRecord& record);  // "Z", 68 characters
QString AlarmModuleLine(const AlarmMessageRecord& record);   // "Z", 84 characters
QString AlarmEventLine(const AlarmMessageRecord& record);    // "PUA" + seven fields

// The opener's cells refreshed after Save.
OpenerCells AlarmOpenerCells(const QString& model);

}  // namespace editors

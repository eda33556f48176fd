#pragma once

// The wireless message editor's two row sets (the system-events station
// KR6235 and every other station), the record and line forms, the model
// checks of Save and the cancel conversion of the KR6285 from firmware 1.18.

#include <QString>
#include <optional>

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/SlotWrite.h"
#include "data/MessageFiles.h"

namespace editors {

bool IsEventsStation(const QString& model);  // the KR6235
// A KR6285 whose firmware carries the cancel fields (1.18 on, compared in
// thousandths so 1.17999 counts as 1.18).
bool CarriesCancelFields(const QString& detectedModel, double detectedVersion);

RowSpecs WirelessRows(const QString& model);
RowValues WirelessRowsFromRecord(const WirelessMessageRecord& record, const QString& model);
// The record for the rows; cancelFields: the line carries the cancel fields.
WirelessMessageRecord WirelessRecordFromRows(const RowValues& rows, const QString& model,
                                             const WirelessMessageRecord& stored,
                                             bool cancelFields);
QString PaddedCode(const QString& text);  // seven digits
QString ValidateWirelessText(const QString& key, const QString& text);

// The checks of the cancel rows against the station known before this Save.
std::optional<RowRefusal> CheckWirelessModel(const RowSpecs& rows, const RowValues& values,
                                             const QString& selectedModel,
                                             const QString& detectedModel, double version);
// Turns a "Cancel" call into Button 1 with the message as cancel message,
// when the station this Save reached takes the cancel fields. True when done.
bool ConvertCancelCall(RowValues& values, const QString& selectedModel,
                       const QString& detectedModel, double version);

// The older stations' "W" line (51 characters, 82 with the cancel fields).
QString WirelessStationLine(const WirelessMessageRecord& record, bool cancelFields);
// The KR6235's "PWA" line.
QString WirelessEventLine(const WirelessMessageRecord& record);
SlotWrite WirelessSlotWrite(const WirelessMessageRecord& record, const QString& selectedModel,
                            bool cancelFields);
OpenerCells WirelessOpenerCells(const QString& model);

}  // namespace editors

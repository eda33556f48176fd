/*
 * Handles the wireless message editor for two station families. The KR6235 events station has On
 * and Off Event, delay, a 0 to 15 repeat and 0 to 9 plans; every other station has Device ID,
 * message and cancel rows. Row values come from a record and go back onto the stored record.
 * Before Save, the cancel rows are checked against the detected model and firmware, and a Cancel
 * call may become Button 1 with cancel fields. The record then becomes a slot line: a bracketed
 * "PWA" line for the events station, a bare letter line for the rest.
 */
#include "basestation/editors/WirelessEditing.h"

#include <algorithm>
#include <cmath>

#include "basestation/messages/MessageRows.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"

namespace editors {
namespace {

// Codes in the button list: the Cancel call type and Button 1.
constexpr int kCancelCall = 1;
constexpr int kButtonOne = 3;

RowSpec Digits(int number, const QString& label, int width, int maxLength) {
    return TextRow(number, label, width, maxLength, RowFilter::Digits);
}
RowSpec FreeText(int number, const QString& label, int maxLength) {
    return TextRow(number, label, 3000, maxLength, RowFilter::None, true);
}
RowSpec List(int number, const QString& label, int width, RowList list) {
    return ComboRow(number, label, width, std::move(list));
}

// Looks a row up by key and returns its shown text, built from its position and label; it returns
// an empty text when the set has no such row.
QString RowTextOf(const RowSpecs& rows, const QString& key) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Key() == key) return RowText(int(i), rows[i].label);
    return {};
}

}  // namespace

bool IsEventsStation(const QString& model) { return model == u"KR6235"; }

bool CarriesCancelFields(const QString& detectedModel, double detectedVersion) {
    // Rounding to thousandths: 1.17999 gives 1180 and passes, while 1.179 gives 1179 and fails.
    return detectedModel == u"KR6285" && std::llround(detectedVersion * 1000) >= 1180;
}

// The row numbers are the keys. The events station has no rows 6, 8 and 9; the others have no rows
// 7 and 10. Row 5 exists in both but is labelled by family.
RowSpecs WirelessRows(const QString& model) {
    const bool events = IsEventsStation(model);
    RowSpecs rows;
    RowSpec slot = TextRow(1, "Button", 600, 0);
    slot.fixed = true;
    rows.push_back(slot);
    rows.push_back(FreeText(2, "Description", 25));
    rows.push_back(Digits(3, "Code", 1000, 7));
    rows.push_back(List(4, "Call Type", 2000, RowList::ButtonList()));
    rows.push_back(Digits(5, events ? "On Event" : "Device ID", 600, 3));
    if (events) {
        rows.push_back(Digits(7, "Off Event", 600, 3));
        rows.push_back(List(10, "Activation Delay", 1250,
                            RowList::Numbers(0, 99, QStringLiteral(" Sec."), "None")));
        rows.push_back(List(11, "Repeat Time", 1000,
                            RowList::Numbers(0, 15, QStringLiteral(" Min."), "None")));
        rows.push_back(List(12, "Activation Plan", 1000, RowList::Numbers(0, 9, {}, "None")));
    } else {
        rows.push_back(FreeText(6, "Message", 30));
        rows.push_back(FreeText(8, "Cancel Message", 30));
        rows.push_back(List(9, "Send Cancel", 1000, RowList::Coded(vocab::kYesNoList)));
        rows.push_back(List(11, "Repeat Time", 1000,
                            RowList::Numbers(0, 99, QStringLiteral(" Min."), "None")));
        rows.push_back(List(12, "Activation Plan", 3000, RowList::ActivationPlans()));
    }
    rows.push_back(List(13, "Supervised", 1000, RowList::Coded(vocab::kYesNoList)));
    return rows;
}

// The leading integer padded to seven digits, e.g. "42" gives "0000042".
QString PaddedCode(const QString& text) { return ZeroPad(LeadingInteger(text), 7); }

QString ValidateWirelessText(const QString& key, const QString& text) {
    // The code becomes seven digits; device ID and off event become three.
    if (key == u"I3") return PaddedCode(text);
    if (key == u"I5" || key == u"I7") return ZeroPad(LeadingInteger(text), 3);
    return text;
}

RowValues WirelessRowsFromRecord(const WirelessMessageRecord& r, const QString& model) {
    const bool events = IsEventsStation(model);
    RowValues v = EmptyValues(WirelessRows(model));
    // Every record field goes through set whatever the model; which ones end up in v depends on
    // SetPresent and the model's row set.
    const auto set = [&](const char* key, RowValue value) { SetPresent(v, key, value); };
    set("I1", {ZeroPad(r.No, 3), {}});
    set("I2", {r.Description.Trimmed(), {}});
    set("I3", {ZeroPad(ShownWirelessCode(r), 7), {}});
    set("I4", {RowList::ButtonList().TextOf(r.CallType), QString::number(r.CallType)});
    set("I5", {ZeroPad(r.DeviceID, 3), {}});
    set("I6", {r.Message.Trimmed(), {}});
    set("I7", {ZeroPad(r.OffEvent, 3), {}});
    set("I8", {r.CancelMessage.Trimmed(), {}});
    set("I9", YesNoValue(r.SendCancel));
    set("I10", {DelayText(r.ActivationDelay), QString::number(r.ActivationDelay)});
    // The events station's repeat list stops at 15, so a stored 40 shows as 15.
    const int repeat = events ? std::min<int>(r.RepeatTime, 15) : r.RepeatTime;
    set("I11", {RepeatTimeText(repeat), QString::number(repeat)});
    if (events) {
        // On the events station, a plan outside 1 to 9 shows "None" but keeps its stored code,
        // e.g. 12 gives text "None" with code "12".
        const bool digit = r.ActivationPlan >= 1 && r.ActivationPlan <= 9;
        set("I12", {digit ? QString::number(r.ActivationPlan) : QStringLiteral("None"),
                    QString::number(r.ActivationPlan)});
    } else {
        set("I12", {RowList::ActivationPlans().TextOf(r.ActivationPlan),
                    QString::number(r.ActivationPlan)});
    }
    set("I13", YesNoValue(r.Supervised));
    return v;
}

WirelessMessageRecord WirelessRecordFromRows(const RowValues& v, const QString& model,
                                             const WirelessMessageRecord& stored,
                                             bool cancelFields) {
    const bool events = IsEventsStation(model);
    // Copying the stored record keeps every field the rows do not set.
    WirelessMessageRecord r = stored;  // LegacyCode, the texts and SendCancel stay on the KR6235
    r.No = int16_t(RowNumber(v, "I1"));
    r.Description.Set(v.value("I2").text);
    r.Code = RowNumber(v, "I3");
    r.CallType = uint8_t(RowCode(v, "I4"));
    r.DeviceID = int16_t(RowNumber(v, "I5"));
    // Off event and activation delay exist only on the events station; other stations store 0.
    r.OffEvent = events ? int16_t(RowNumber(v, "I7")) : int16_t(0);
    r.RepeatTime = int16_t(RowCode(v, "I11"));
    r.ActivationDelay = events ? int16_t(RowCode(v, "I10")) : int16_t(0);
    r.ActivationPlan = int16_t(RowCode(v, "I12"));
    r.Supervised = RowCode(v, "I13") == 1;
    // An events-station entry is active when its code is nonzero; on the other stations, when its
    // device ID is nonzero.
    r.Active = events ? r.Code != 0 : r.DeviceID != 0;
    if (!events) {
        r.Reserved21 = 0;
        r.Message.Set(TrimBlanks(v.value("I6").text));
        const QString cancel = v.value("I8").text;
        // The cancel message is trimmed only when the line carries the cancel fields; otherwise it
        // is kept as typed.
        r.CancelMessage.Set(cancelFields ? TrimBlanks(cancel) : cancel);
        r.SendCancel = RowCode(v, "I9") == 1;
    }
    r.Reserved110.Blank();
    return r;
}

std::optional<RowRefusal> CheckWirelessModel(const RowSpecs& rows, const RowValues& values,
                                             const QString& selectedModel,
                                             const QString& detectedModel, double version) {
    // No check applies for the events station, or when no model was detected ("N/A").
    if (IsEventsStation(selectedModel) || detectedModel == u"N/A") return std::nullopt;
    // Firmware that has cancel fields refuses the Cancel call type, points at the call type row
    // and names the Send Cancel and Cancel Message rows instead.
    if (CarriesCancelFields(detectedModel, version)) {
        if (RowCode(values, "I4") != kCancelCall) return std::nullopt;
        return RowRefusal{
            "Selected setting is not applicable to detected model and version.\r\nPlease use " +
                RowTextOf(rows, "I9") + " and " + RowTextOf(rows, "I8") + " .",
            "I4"};
    }
    // Older firmware refuses Send Cancel = Yes, or any cancel message text, and points at the Send
    // Cancel row first.
    const bool sendCancel = RowCode(values, "I9") == 1;
    if (!sendCancel && values.value("I8").text.isEmpty()) return std::nullopt;
    QString text = "Selected setting is not applicable to detected model and version (" +
                   detectedModel + ", Version " + QString::number(version) + " ).\r\nPlease use " +
                   RowTextOf(rows, "I4") + ".";
    // Removes every "&" and ":" from the whole text, including the row text taken from the labels.
    text = RemoveText(RemoveText(text, "&"), ":");
    return RowRefusal{text, sendCancel ? "I9" : "I8"};
}

bool ConvertCancelCall(RowValues& v, const QString& selectedModel, const QString& detectedModel,
                       double version) {
    // Converts only for a non-events station whose detected firmware takes the cancel fields, and
    // only when the call type is Cancel.
    if (IsEventsStation(selectedModel) || !CarriesCancelFields(detectedModel, version) ||
        RowCode(v, "I4") != kCancelCall)
        return false;
    // The message moves into the cancel message, Send Cancel becomes Yes, the message is cleared,
    // and the call type becomes Button 1 (code 3).
    v["I8"].text = v.value("I6").text;
    v["I9"] = YesNoValue(true);
    v["I6"].text.clear();
    v["I4"] = {RowList::ButtonList().TextOf(kButtonOne), QString::number(kButtonOne)};
    return true;
}

// The letter line ends with `Active` as its device flag.
QString WirelessStationLine(const WirelessMessageRecord& r, bool cancelFields) {
    // The record's Active flag is passed as the line's device flag.
    return LineText(WirelessLetterSlotLine(r, cancelFields, r.Active, kEditedLineForm));
}

QString WirelessEventLine(const WirelessMessageRecord& r) {
    return LineText(WirelessEventSlotLine(r, kEditedLineForm));
}

SlotWrite WirelessSlotWrite(const WirelessMessageRecord& record, const QString& selectedModel,
                            bool cancelFields) {
    // Only the events station's "PWA" line goes inside "!FS" ... "!FD"; the letter line is sent
    // bare.
    if (IsEventsStation(selectedModel))
        return WriteOf(WirelessEventSlotLine(record, kEditedLineForm), true);
    return WriteOf(WirelessLetterSlotLine(record, cancelFields, record.Active, kEditedLineForm));
}

OpenerCells WirelessOpenerCells(const QString& model) {
    // Nine cells for the events station and ten for the others, in column order from 1.
    const QStringList keys =
        IsEventsStation(model)
            ? QStringList{"I2", "I3", "I4", "I5", "I7", "I10", "I11", "I12", "I13"}
            : QStringList{"I2", "I3", "I4", "I5", "I6", "I8", "I9", "I11", "I12", "I13"};
    OpenerCells cells;
    // Only the first cell, the description, is trimmed.
    for (int i = 0; i < keys.size(); ++i) cells.push_back({i + 1, keys[i], i == 0});
    return cells;
}

}  // namespace editors

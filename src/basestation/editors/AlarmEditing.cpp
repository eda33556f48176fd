/*
 * Builds the alarm message editor's rows for three model forms and converts between a stored
 * AlarmMessageRecord and row values. AlarmFormOf maps the model name to a form, and every other
 * function branches on it. The same model must therefore reach AlarmRows, AlarmRowsFromRecord and
 * AlarmRecordFromRows for their row keys to match. ValidateAlarmText pads device IDs and clamps
 * thresholds. The line functions and AlarmSlotWrite turn a record into its slot line, and
 * AlarmOpenerCells lists the keys refreshed in the opener.
 */
#include "basestation/editors/AlarmEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "basestation/messages/MessageRows.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"

namespace editors {
namespace {

// Shared by AlarmRows and AlarmRowsFromRecord, so the I11 row and its loaded value look up the
// same list.
constexpr int kInputTypeList = 11;

RowList YesNo() { return RowList::Coded(vocab::kYesNoList); }
// Code 0 reads "None" in both the seconds and minutes lists; other codes carry the unit suffix.
RowList Seconds(int to) { return RowList::Numbers(0, to, QStringLiteral(" Sec."), "None"); }
RowList Minutes(int to) { return RowList::Numbers(0, to, QStringLiteral(" Min."), "None"); }
RowList PlanDigits() { return RowList::Numbers(0, 9, {}, QStringLiteral("None")); }
// Pulses start at 1 and have no "None" entry.
RowList Pulses() { return RowList::Numbers(1, 2, QStringLiteral(" Per Sec.")); }

RowSpec Text(int number, const QString& label, int width, int maxLength,
             RowFilter filter = RowFilter::None, bool optional = false) {
    return TextRow(number, label, width, maxLength, filter, optional);
}
RowSpec Combo(int number, const QString& label, int width, RowList list) {
    return ComboRow(number, label, width, std::move(list));
}

// I1 holds the slot number. It is the only row built with fixed set, and it gets no filter and no
// length limit.
RowSpec SlotRow() {
    RowSpec row = Text(1, QStringLiteral("Alarm Input"), 600, 0);
    row.fixed = true;
    return row;
}

// An absent key yields empty text, which RowNumber and the record setters then read as 0 or blank.
QString Value(const RowValues& rows, const QString& key) { return rows.value(key).text; }

// Pairs the list's text for the code with the code written as digits, the form RowCode reads back.
RowValue Coded(const RowList& list, int code) { return {list.TextOf(code), QString::number(code)}; }

// Half away from zero, as the number formats of the line round.
int RoundAway(double value) {
    // Examples: 2.5 gives 3, -2.5 gives -floor(3.0) = -3, and -2.4 gives -floor(2.9) = -2.
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

}  // namespace

// Case-sensitive exact match; any other model name, including an empty one, is None.
AlarmForm AlarmFormOf(const QString& model) {
    if (model == u"KR6285" || model == u"KR6255") return AlarmForm::Station;
    if (model == u"KR8285") return AlarmForm::Module;
    if (model == u"KR6235") return AlarmForm::Events;
    return AlarmForm::None;
}

// The rows present per form. Station: I1-I4 and I6-I10. Module: I1-I6 and I8-I14. Events: I1-I3,
// I5 and I8-I10.
RowSpecs AlarmRows(const QString& model) {
    const AlarmForm form = AlarmFormOf(model);
    const bool events = form == AlarmForm::Events;
    RowSpecs rows;
    // None yields no rows, so every value map built from it is empty too.
    if (form == AlarmForm::None) return rows;
    rows.push_back(SlotRow());
    rows.push_back(Text(2, "Description", 3000, 25, RowFilter::None, true));
    rows.push_back(Text(3, events ? "On Event" : "Device ID", 600, 3, RowFilter::Digits));
    if (!events) rows.push_back(Text(4, "Message", 3000, 30, RowFilter::None, true));
    if (form != AlarmForm::Station)
        rows.push_back(
            Text(5, events ? "Off Event" : "Cancel Device ID", 600, 3, RowFilter::Digits));
    if (!events)
        rows.push_back(
            Text(6, "Cancel Message", 3000, model == u"KR6255" ? 23 : 30, RowFilter::None, true));
    if (form == AlarmForm::Station) rows.push_back(Combo(7, "Send Cancel", 1000, YesNo()));
    // The events form limits the delay to 15 s and the repeat time to 15 min; the others allow 240
    // s and 99 min.
    rows.push_back(Combo(8, "Activation Delay", 1000, Seconds(events ? 15 : 240)));
    rows.push_back(Combo(9, "Repeat Time", 1000, Minutes(events ? 15 : 99)));
    rows.push_back(events ? Combo(10, "Activation Plan", 1000, PlanDigits())
                          : Combo(10, "Activation Plan", 3000, RowList::ActivationPlans()));
    if (form == AlarmForm::Module) {
        rows.push_back(Combo(11, "Input Type", 3000, RowList::Coded(kInputTypeList)));
        rows.push_back(Text(12, "Threshold", 600, 3, RowFilter::SignedDecimal));
        rows.push_back(Combo(13, "Pulse", 1250, Pulses()));
        rows.push_back(Combo(14, "Active", 1000, YesNo()));
    }
    return rows;
}

// Reads the leading whole number and zero-pads it to three digits.
QString PaddedDeviceId(const QString& text) { return ZeroPad(LeadingInteger(text), 3); }

// The clamp comes before rounding, so "15" gives "+12" and "-3.5" gives "-04". The sign follows
// the unrounded value, so "-0.4" gives "-00", and text without digits gives "+00".
QString ThresholdText(const QString& text) {
    const double value = std::clamp(SignedNumber(text), -12.0, 12.0);
    const int whole = RoundAway(value);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + ZeroPad(std::abs(whole), 2);
}

// Keys are checked without regard to model; a key the model lacks never reaches here from its own
// rows.
QString ValidateAlarmText(const QString& key, const QString& text) {
    if (key == u"I3" || key == u"I5") return PaddedDeviceId(text);
    if (key == u"I12") return ThresholdText(text);
    return text;
}

// SetPresent ignores keys missing from the model's rows, so every field is set here without
// testing the form. I10 is the exception: the events form shows a count ("None" for 0), while the
// others look up the activation plan list.
RowValues AlarmRowsFromRecord(const AlarmMessageRecord& r, const QString& model) {
    const AlarmForm form = AlarmFormOf(model);
    RowValues values = EmptyValues(AlarmRows(model));
    const auto set = [&](const char* key, RowValue value) { SetPresent(values, key, value); };
    set("I1", {ZeroPad(r.No, 3), {}});
    set("I2", {r.Description.Trimmed(), {}});
    set("I3", {ZeroPad(r.DeviceID, 3), {}});
    set("I4", {r.Message.Trimmed(), {}});
    set("I5", {ZeroPad(r.CancelDeviceID, 3), {}});
    set("I6", {r.CancelMessage.Trimmed(), {}});
    set("I7", YesNoValue(r.SendCancel));
    set("I8", {DelayText(r.ActivationDelay), QString::number(r.ActivationDelay)});
    set("I9", {RepeatTimeText(r.RepeatTime), QString::number(r.RepeatTime)});
    if (form == AlarmForm::Events)
        set("I10", {CountText(r.ActivationPlan, {}), QString::number(r.ActivationPlan)});
    else
        set("I10", Coded(RowList::ActivationPlans(), r.ActivationPlan));
    set("I11", Coded(RowList::Coded(kInputTypeList), r.InputType));
    set("I12", {ThresholdText(r.Threshold.Trimmed()), {}});
    set("I13", Coded(Pulses(), r.Pulse));
    set("I14", YesNoValue(r.Active));
    return values;
}

// Each field is written only when the form has its row, so the events form keeps the stored
// Message and CancelMessage. Typed rows I1, I3 and I5 are read from their text, and list rows from
// their codes.
AlarmMessageRecord AlarmRecordFromRows(const RowValues& rows, const QString& model,
                                       const AlarmMessageRecord& stored) {
    const AlarmForm form = AlarmFormOf(model);
    AlarmMessageRecord r = stored;  // every field not set below is kept
    r.No = int16_t(RowNumber(rows, "I1"));
    r.Description.Set(Value(rows, "I2"));
    r.DeviceID = int16_t(RowNumber(rows, "I3"));
    // The station form has no I5 row; reading it would give 0 and overwrite the stored cancel
    // device ID.
    if (form != AlarmForm::Station) r.CancelDeviceID = int16_t(RowNumber(rows, "I5"));
    r.ActivationDelay = int16_t(RowCode(rows, "I8"));
    r.RepeatTime = int16_t(RowCode(rows, "I9"));
    r.ActivationPlan = int16_t(RowCode(rows, "I10"));
    if (form != AlarmForm::Events) {
        r.Message.Set(Value(rows, "I4"));
        r.CancelMessage.Set(Value(rows, "I6"));
    }
    // The flag is true only for code 1; an empty or absent code gives false.
    if (form == AlarmForm::Station) r.SendCancel = RowCode(rows, "I7") == 1;
    if (form == AlarmForm::Module) {
        r.InputType = int16_t(RowCode(rows, "I11"));
        r.Pulse = int16_t(RowCode(rows, "I13"));
        r.Threshold.Set(Value(rows, "I12"));
        r.Active = RowCode(rows, "I14") == 1;
    }
    // The reserved fields are cleared on every save, whatever the stored record held.
    r.Reserved83 = 0;
    r.Reserved110.Blank();
    return r;
}

namespace {
// The same value goes to the station and module lines and to their slot writes, so each line
// function matches what AlarmSlotWrite sends.
constexpr int kLetterWriteTicks = 40;
}

QString AlarmStationLine(const AlarmMessageRecord& r) {
    return LineText(AlarmLetterSlotLine(false, r, kLetterWriteTicks, kEditedLineForm));
}

QString AlarmModuleLine(const AlarmMessageRecord& r) {
    return LineText(AlarmLetterSlotLine(true, r, kLetterWriteTicks, kEditedLineForm));
}

// The slot in its first field and "1" as the active flag: the stored Active
// is kept in the file but not sent.
QString AlarmEventLine(const AlarmMessageRecord& r) {
    return LineText(AlarmEventSlotLine(r.No, true, r, kEditedLineForm));
}

// Station and None both fall through to the station letter line, so an unknown model gets the
// station form.
SlotWrite AlarmSlotWrite(const AlarmMessageRecord& record, const QString& detectedModel) {
    switch (AlarmFormOf(detectedModel)) {
        case AlarmForm::Module:
            return WriteOf(AlarmLetterSlotLine(true, record, kLetterWriteTicks, kEditedLineForm));
        case AlarmForm::Events:
            return WriteOf(AlarmEventSlotLine(record.No, true, record, kEditedLineForm), true);
        case AlarmForm::Station:
        case AlarmForm::None:
            break;
    }
    return WriteOf(AlarmLetterSlotLine(false, record, kLetterWriteTicks, kEditedLineForm));
}

// Cells are numbered from 1 in key order, and only the first one, I2, gets a true third value. The
// None form gives no cells.
OpenerCells AlarmOpenerCells(const QString& model) {
    QStringList keys;
    switch (AlarmFormOf(model)) {
        case AlarmForm::Station:
            keys = {"I2", "I3", "I4", "I6", "I7", "I8", "I9", "I10"};
            break;
        case AlarmForm::Module:
            keys = {"I2", "I3", "I4", "I5", "I6", "I8", "I9", "I10"};
            break;
        case AlarmForm::Events:
            keys = {"I2", "I3", "I5", "I8", "I9", "I10"};
            break;
        case AlarmForm::None:
            break;
    }
    OpenerCells cells;
    for (int i = 0; i < keys.size(); ++i) cells.push_back({i + 1, keys[i], i == 0});
    return cells;
}

}  // namespace editors

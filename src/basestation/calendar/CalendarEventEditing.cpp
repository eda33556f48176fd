/*
 * Moves a calendar tone event between its record and the twelve editor rows keyed I1 to I12, and
 * decides which rows apply. CalendarRowsFromRecord fills the rows, UpdateCalendarEventStates
 * ghosts the rows the type makes irrelevant, CheckCalendarEvent refuses a Save,
 * CalendarRecordFromRows builds the record to store, and CalendarOpenerTexts gives the calendar
 * window's row. Every choice by type reads the number in I5's code: 90 and below are tone types,
 * 95 and 96 keep their Duration in minutes, and 95, 96, 98 and 99 are the base-station functions.
 */
#include "basestation/calendar/CalendarEventEditing.h"

#include <QLocale>
#include <QTime>

#include "basestation/weekly/ToneEventRows.h"
#include "basestation/weekly/WeeklyTable.h"
#include "core/TextRoutines.h"
#include "data/RecordCodec.h"
#include "serial/DeviceModels.h"
#include "vocabulary/ToneLists.h"

namespace cal {

namespace {

using weekly::kNone;
const QString kZeroDuration = QStringLiteral("00:00:00");
const QString kTimeFormat = QStringLiteral("hh:mm AP");

// Row keys are plain ASCII, so a Latin-1 conversion keeps them exact.
QString K(const char* key) { return QString::fromLatin1(key); }

// Reads a row's code, not its shown text, so comparisons against type and action numbers do not
// depend on the wording of the lists.
int Code(const SettingsRows& rows, const char* key) {
    return int(LenientNumber(rows.Code(K(key))));
}

bool InMinutes(int type) { return type == 95 || type == 96; }

}  // namespace

int RowsType(const SettingsRows& rows) { return Code(rows, "I5"); }

// The type rules run first, and the last two checks then read the I8 and I10 codes as those rules
// left them. For type 98, I10 is ghosted as Activate with code 1, so Duration stays editable. For
// 95 the action stays with the user, and Duration is ghosted whenever that action is not Activate.
void UpdateCalendarEventStates(SettingsRows& rows) {
    rows.MarkAllApplicable({K("I1")});
    const int t = RowsType(rows);
    const bool tone = t <= 90;
    const bool levelGhosted = t == 96 || t == 98 || t == 99;
    const bool actionGhosted = tone || t == 96 || t == 98;
    const bool durationGhosted = tone || t == 96;
    if (levelGhosted) rows.Ghost(K("I6"), kNone, QStringLiteral("0"));
    if (!tone)
        for (const char* key : {"I7", "I8", "I9"}) rows.Ghost(K(key), kNone, QStringLiteral("0"));
    if (actionGhosted) rows.Ghost(K("I10"), QStringLiteral("Activate"), QStringLiteral("1"));
    if (durationGhosted) rows.Ghost(K("I11"), kZeroDuration);
    if (Code(rows, "I8") == 0) rows.Ghost(K("I9"), kNone, QStringLiteral("0"));
    if (Code(rows, "I10") != 1) rows.Ghost(K("I11"), kZeroDuration);
}

void CalendarRowsFromRecord(const CalendarToneRecord& r, SettingsRows& rows) {
    using namespace weekly;
    rows.ClearValues();
    const int t = r.Type;
    const bool special = t == 95 || t == 96 || t == 98 || t == 99;
    const int level = t == 96 || t == 98 || t == 99 ? 0 : r.Level;
    const int length = special ? 0 : r.Length;
    const int repeat = special ? 0 : r.Repeat;
    const int pause = special ? 0 : r.Pause;
    // Event number 7 shows as "07" and zone 5 as "005". I1 is ghosted here because
    // UpdateCalendarEventStates leaves it out of the applicable rows.
    rows.Set(K("I1"), QStringLiteral("%1").arg(int(r.EventNo), 2, 10, QLatin1Char('0')));
    rows.Find(K("I1"))->ghosted = true;
    rows.Set(K("I2"), r.Description.Trimmed());
    rows.Set(K("I3"), QLocale::c().toString(TimeFromRecordDate(r.Time), kTimeFormat));
    rows.Set(K("I4"), QStringLiteral("%1").arg(int(r.Zone), 3, 10, QLatin1Char('0')));
    rows.Set(K("I5"), DeviceFunctionText(t, true), QString::number(t));
    rows.Set(K("I6"), RowListText(LevelList(special), level), QString::number(level));
    rows.Set(K("I7"), RowListText(DigitList(), length), QString::number(length));
    rows.Set(K("I8"), RowListText(DigitList(), repeat), QString::number(repeat));
    rows.Set(K("I9"), RowListText(PauseList(), pause), QString::number(pause));
    rows.Set(K("I10"), ActivationActionText(r.ActionType, true), QString::number(r.ActionType));
    rows.Set(K("I11"), WeeklyDurationText(r.Duration, InMinutes(t)));
    const int active = r.Active ? 1 : 0;
    rows.Set(K("I12"), RowListText(ActiveList(), active), QString::number(active));
}

CalendarToneRecord CalendarRecordFromRows(const SettingsRows& rows, RecordDate day) {
    CalendarToneRecord r;  // every field and spare byte zero
    r.Day = day;
    r.EventNo = int16_t(LenientNumber(rows.Value(K("I1"))));
    r.Description.Set(rows.Value(K("I2")).trimmed());
    const QTime time = QLocale::c().toTime(rows.Value(K("I3")), kTimeFormat);
    // A time that does not parse becomes 0, the 12:00 AM that BlankCalendarEvent also uses.
    r.Time = time.isValid() ? TimeToRecordDate(time) : 0;
    r.Zone = int16_t(LenientNumber(rows.Value(K("I4"))));
    r.Type = uint8_t(RowsType(rows));
    // Tone types take all four digit codes from the rows, 95 and 96 take only Level, and the other
    // types leave these four fields zero.
    if (r.Type <= 90) {
        r.Level = uint8_t(Code(rows, "I6"));
        r.Length = uint8_t(Code(rows, "I7"));
        r.Repeat = uint8_t(Code(rows, "I8"));
        r.Pause = uint8_t(Code(rows, "I9"));
    } else if (InMinutes(r.Type)) {
        r.Level = uint8_t(Code(rows, "I6"));
    }
    r.ActionType = uint8_t(Code(rows, "I10"));
    const QString d = rows.Value(K("I11"));
    const auto part = [&d](int at) { return int(LenientNumber(d.mid(at, 2))); };
    // The Duration text is split at fixed offsets. For 95 and 96 the first two fields count hours
    // and minutes, so "02:05" gives 125 minutes. Otherwise hh:mm:ss gives seconds, so "01:30:15"
    // gives 3600 + 1800 + 15 = 5415.
    r.Duration =
        InMinutes(r.Type) ? part(0) * 60 + part(3) : part(0) * 3600 + part(3) * 60 + part(6);
    r.Active = Code(rows, "I12") != 0;
    return r;
}

std::optional<CalendarRefusal> CheckCalendarEvent(const SettingsRows& rows, const QString& model) {
    // The empty check runs before any other check. Description (I2) is the one row that may be
    // empty.
    for (int i = 0; i < rows.Count(); ++i) {
        const SettingsRow& row = rows.At(i);
        if (row.value.isEmpty() && row.key != K("I2"))
            return CalendarRefusal{row.key, QStringLiteral("Please select applicable value.")};
    }
    const int t = RowsType(rows);
    // Countdowns, device activations and the FM receiver are base-station
    // functions.
    if ((t == 95 || t == 96 || t == 98 || t == 99) && !IsBaseStationAlt(model))
        return CalendarRefusal{K("I5"), QStringLiteral("This Alert Type is not supported by the ") +
                                            model + QLatin1Char('.')};
    // One duration in seconds serves every limit below: 4740 is 79 minutes, 480 is 8 minutes and
    // 57600 is 16 hours.
    const int seconds = WeeklyDurationSeconds(rows.Value(K("I11")));
    if ((t == 98 || t == 99) && Code(rows, "I10") == 1) {
        if (t == 98 && (seconds == 0 || seconds > 4740))
            return CalendarRefusal{
                K("I11"), QStringLiteral("This Alert Type requires a Duration value of ") +
                              QString::number(0) + QStringLiteral(" to ") + QString::number(79) +
                              QStringLiteral(" minutes.")};
        if (t == 99 && (seconds == 0 || seconds > 480))
            return CalendarRefusal{
                K("I11"),
                QStringLiteral("This Alert Type requires a Duration value of 1 second to 8 "
                               "minutes.")};
    }
    if (t == 95) {
        // This check takes the FM receiver's action from I10's text mapped back to its code,
        // unlike the checks above, which read I10's code.
        const int action = ActivationActionText(rows.Value(K("I10")), false).toInt();
        if (action == 1 && (seconds == 0 || seconds > 57600))
            return CalendarRefusal{
                K("I11"),
                QStringLiteral("This Alert Type requires a Duration value of 1 minute to 16 "
                               "hours.")};
        if (action == 3)
            return CalendarRefusal{
                K("I10"),
                QStringLiteral("This Action is not applicable to the selected alert type. Use "
                               "the designated alert type to deactivate the FM receiver.")};
    }
    // Any zone passes while I12's code marks the event inactive. Only an active event must have a
    // zone from 1 to 900.
    const qint64 zone = LenientNumber(rows.Value(K("I4")));
    if (Code(rows, "I12") != 0 && (zone < 1 || zone > 900))
        return CalendarRefusal{
            K("I4"), QStringLiteral("An active event requires a Zone / Device between 1 and 900.")};
    return std::nullopt;
}

QStringList CalendarOpenerTexts(const SettingsRows& rows) {
    const int t = RowsType(rows);
    QStringList levels{rows.Value(K("I6")), rows.Value(K("I7")), rows.Value(K("I8")),
                       rows.Value(K("I9"))};
    // Above 90, the four level columns show None, except that type 95 keeps its Level.
    if (t > 90) levels = {t == 95 ? rows.Value(K("I6")) : kNone, kNone, kNone, kNone};
    return QStringList{rows.Value(K("I2")).trimmed(), rows.Value(K("I12")), rows.Value(K("I3")),
                       rows.Value(K("I4")), rows.Value(K("I5"))} +
           levels + QStringList{rows.Value(K("I11")), rows.Value(K("I10"))};
}

}  // namespace cal

/*
 * Moves one weekly event between its twelve editor rows (keys I1 to I12) and a WeeklyToneRecord.
 * Both directions are decided by the tone function number, taken from row I5's code or from the
 * record's Type. WeeklyRowsFromRecord fills the rows, UpdateWeeklyEventStates ghosts the rows the
 * type leaves unused, CheckWeeklyEvent refuses type and duration combinations before Save, and
 * WeeklyRecordFromRows builds the record back. Functions 95 and 96 hold Duration in minutes as
 * "hh:mm:00", all others in seconds as "hh:mm:ss", so writer and reader of row I11 must use the
 * same unit for the same type.
 */
#include "basestation/weekly/WeeklyEventEditing.h"

#include <QLocale>
#include <QTime>

#include "basestation/weekly/WeeklyTable.h"
#include "core/TextRoutines.h"
#include "data/RecordCodec.h"
#include "serial/DeviceModels.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/OptionTable.h"
#include "vocabulary/ToneLists.h"

namespace weekly {
namespace {

const QString kZeroDuration = QStringLiteral("00:00:00");

QString K(const char* key) { return QString::fromLatin1(key); }

int Code(const SettingsRows& rows, const char* key) {
    return int(LenientNumber(rows.Code(K(key))));
}

// Functions 1-8 and 11-90 use the level and all three digit rows; 9, 10, 95 and 96 are the special
// types handled apart everywhere below.
bool IsEmbeddedOrCustom(int fn) { return (fn >= 1 && fn <= 8) || (fn >= 11 && fn <= 90); }

}  // namespace

int RowsToneFunction(const SettingsRows& rows) { return ToneFunctionNumber(Code(rows, "I5")); }

void UpdateWeeklyEventStates(SettingsRows& rows) {
    // Every row but I1 is made applicable first, so a row ghosted for an earlier type comes back
    // when the type changes.
    rows.MarkAllApplicable({K("I1")});
    const int fn = RowsToneFunction(rows);
    const bool tone = IsEmbeddedOrCustom(fn);
    // Level has no meaning for 9, 10 and 96; 95 keeps it.
    const bool levelGhosted = fn == 9 || fn == 10 || fn == 96;
    const bool digitsGhosted = !tone;
    // Types 10 and 95 are the only non-tone types whose action stays selectable.
    const bool actionGhosted = tone || fn == 9 || fn == 96;
    const bool durationGhosted = tone || fn == 96;
    if (levelGhosted) rows.Ghost(K("I6"), kNone, QStringLiteral("0"));
    if (digitsGhosted)
        for (const char* key : {"I7", "I8", "I9"}) rows.Ghost(K(key), kNone, QStringLiteral("0"));
    if (actionGhosted) rows.Ghost(K("I10"), QStringLiteral("Activate"), QStringLiteral("1"));
    if (durationGhosted) rows.Ghost(K("I11"), kZeroDuration);
    // Evaluated after the type-based ghosting, on the Repeat code the rows hold now: with no
    // repeat a pause means nothing.
    if (Code(rows, "I8") == 0) rows.Ghost(K("I9"), kNone, QStringLiteral("0"));
    // Duration only applies to action code 1 ("Activate").
    if (Code(rows, "I10") != 1) rows.Ghost(K("I11"), kZeroDuration);
}

void WeeklyRowsFromRecord(const WeeklyToneRecord& r, SettingsRows& rows) {
    rows.ClearValues();
    const int fn = ToneFunctionNumber(r.Type);
    const bool levelNone = fn == 9 || fn == 10 || fn == 96;
    // 95 is in this list but not in levelNone: the FM type keeps its level and drops only the
    // digits.
    const bool digitsNone = fn == 9 || fn == 10 || fn == 95 || fn == 96;
    const int level = levelNone ? 0 : r.Level;
    const int length = digitsNone ? 0 : r.Length;
    const int repeat = digitsNone ? 0 : r.Repeat;
    const int pause = digitsNone ? 0 : r.Pause;
    QTime time = TimeFromRecordDate(r.Time);
    // A record time that does not convert is shown as 12:00 AM.
    if (!time.isValid()) time = QTime(0, 0);
    // For 95/96 a stored 90 means minutes and shows as "01:30:00"; for the others it means seconds
    // and shows as "00:01:30".
    const QString duration = WeeklyDurationText(r.Duration, fn == 95 || fn == 96);
    rows.Set(K("I1"), vocab::TwoDigits(r.EventNo));
    // Set after the value, because Set does not ghost; UpdateWeeklyEventStates also leaves I1 out
    // of MarkAllApplicable, so it stays ghosted.
    rows.Find(K("I1"))->ghosted = true;
    rows.Set(K("I2"), r.Description.Trimmed());
    rows.Set(K("I3"), QLocale::c().toString(time, QStringLiteral("hh:mm AP")));
    rows.Set(K("I4"), vocab::TwoDigits(r.Zone));
    // The row shows the type's text but keeps the raw Type code, which RowsToneFunction maps to
    // the function number.
    rows.Set(K("I5"), ToneFunctionText(r.Type, true), QString::number(r.Type));
    rows.Set(K("I6"), RowListText(LevelList(levelNone), level), QString::number(level));
    rows.Set(K("I7"), RowListText(DigitList(), length), QString::number(length));
    rows.Set(K("I8"), RowListText(DigitList(), repeat), QString::number(repeat));
    rows.Set(K("I9"), RowListText(PauseList(), pause), QString::number(pause));
    rows.Set(K("I10"), ActivationActionText(r.ActionType, true), QString::number(r.ActionType));
    rows.Set(K("I11"), duration);
    rows.Set(K("I12"), r.Active ? QStringLiteral("Yes") : QStringLiteral("No"),
             r.Active ? QStringLiteral("1") : QStringLiteral("0"));
}

WeeklyToneRecord WeeklyRecordFromRows(const SettingsRows& rows) {
    WeeklyToneRecord r;  // every field and spare byte zero
    r.EventNo = int16_t(LenientNumber(rows.Value(K("I1"))));
    r.Description.Set(rows.Value(K("I2")).trimmed());
    const QTime time = QLocale::c().toTime(rows.Value(K("I3")), QStringLiteral("hh:mm AP"));
    r.Time = time.isValid() ? TimeToRecordDate(time) : 0;
    r.Zone = int16_t(LenientNumber(rows.Value(K("I4"))));
    r.Type = uint8_t(Code(rows, "I5"));
    const int fn = ToneFunctionNumber(r.Type);
    // 95 and 96 store only the level; 9 and 10 store neither level nor digits, which keep the
    // record's zeros.
    if (fn == 95 || fn == 96) {
        r.Level = uint8_t(Code(rows, "I6"));
    } else if (fn != 9 && fn != 10) {
        r.Level = uint8_t(Code(rows, "I6"));
        r.Length = uint8_t(Code(rows, "I7"));
        r.Repeat = uint8_t(Code(rows, "I8"));
        r.Pause = uint8_t(Code(rows, "I9"));
    }
    r.ActionType = uint8_t(Code(rows, "I10"));
    const QString d = rows.Value(K("I11"));
    // Reads the two characters at position at. For 95/96, "01:30:00" gives 1*60+30 = 90 minutes;
    // for the others, "00:01:30" gives 0*3600+1*60+30 = 90 seconds, the inverse of
    // WeeklyDurationText.
    const auto part = [&d](int at) { return int(LenientNumber(d.mid(at, 2))); };
    r.Duration =
        fn == 95 || fn == 96 ? part(0) * 60 + part(3) : part(0) * 3600 + part(3) * 60 + part(6);
    // Any nonzero I12 code counts as Yes.
    r.Active = Code(rows, "I12") != 0;
    return r;
}

// Checks run in order and the first failure is returned, so a refused type hides any duration
// problem.
std::optional<WeeklyRefusal> CheckWeeklyEvent(const SettingsRows& rows, const QString& model) {
    const int fn = RowsToneFunction(rows);
    const bool special = fn == 9 || fn == 10 || fn == 95 || fn == 96;
    // The DMX unit only takes functions up to 15, and the special types need a base station.
    if ((model == QLatin1String("DMX/JG-RUF-537") && fn > 15) || (special && !IsBaseStation(model)))
        return WeeklyRefusal{K("I5"), QStringLiteral("This Alert Type is not supported by the ") +
                                          model + QLatin1Char('.')};
    // The text is read as hh:mm:ss whatever the unit. For 95 the "hh:mm:00" text still gives true
    // seconds, so 57600 below is 16 hours.
    const int seconds = WeeklyDurationSeconds(rows.Value(K("I11")));
    const int action = Code(rows, "I10");
    // 4740 seconds is 79 minutes; the bound is only enforced when the action is Activate (code 1).
    if (fn == 9 && action == 1 && (seconds < 1 || seconds > 4740))
        return WeeklyRefusal{
            K("I11"),
            QStringLiteral("This Alert Type requires a Duration value of 0 to 79 minutes.")};
    // 480 seconds is 8 minutes.
    if (fn == 10 && action == 1 && (seconds < 1 || seconds > 480))
        return WeeklyRefusal{
            K("I11"),
            QStringLiteral("This Alert Type requires a Duration value of 1 second to 8 minutes.")};
    if (fn == 95) {
        // The action code is recovered from I10's displayed text, not from its stored code.
        const int chosen = ActivationActionText(rows.Value(K("I10")), false).toInt();
        if (chosen == 3)
            return WeeklyRefusal{
                K("I10"),
                QStringLiteral("This Action is not applicable to the selected alert type. "
                               "Use the designated alert type to deactivate the FM "
                               "receiver.")};
        if (chosen == 1 && (seconds == 0 || seconds > 57600))
            return WeeklyRefusal{
                K("I11"),
                QStringLiteral(
                    "This Alert Type requires a Duration value of 1 minute to 16 hours.")};
    }
    return std::nullopt;
}

QStringList WeeklyOpenerTexts(const SettingsRows& rows) {
    const int fn = RowsToneFunction(rows);
    QStringList levels{rows.Value(K("I6")), rows.Value(K("I7")), rows.Value(K("I8")),
                       rows.Value(K("I9"))};
    // The special types show "None" in all four level and digit columns, as WeeklyRowTexts does.
    if (fn == 9 || fn == 10) levels = {kNone, kNone, kNone, kNone};
    if (fn == 95 || fn == 96) levels = {rows.Value(K("I6")), kNone, kNone, kNone};
    // Same order as WeeklyRowTexts without its number column: description, active, time, zone,
    // type, level, length, repeat, pause, duration, action.
    return QStringList{rows.Value(K("I2")).trimmed(), rows.Value(K("I12")), rows.Value(K("I3")),
                       rows.Value(K("I4")), rows.Value(K("I5"))} +
           levels + QStringList{rows.Value(K("I11")), rows.Value(K("I10"))};
}

std::optional<int> WeeklyEventIndex(int weekday, int eventNo) {
    if (weekday < 0 || weekday > 6 || eventNo < 1 || eventNo > kWeeklyToneEntriesPerDay)
        return std::nullopt;
    // With 48 events per day, Tuesday (1) event 3 is 1*48+3-1 = 50.
    return weekday * kWeeklyToneEntriesPerDay + eventNo - 1;
}

}  // namespace weekly

/*
 * Holds the logic of the manual activation dialog's rows, independent of any widgets. The Type
 * code in row "I2" drives everything. UpdateManualStates ghosts rows by type. CheckManualRows
 * refuses durations outside each type's range. ManualActivationFromRows packs the rows into the
 * four one-digit parameters: tone types 1-90 copy Length, Level, Repeat and Pause, while types 95,
 * 96, 98 and 99 carry a duration or an on/off flag in those digits. ManualRowsFromSettings and
 * RememberManualDefaults move the same fields to and from gSettings. The stored duration is in
 * minutes for types 95 and 96 and in seconds for 98 and 99.
 */
#include "basestation/weekly/ManualActivation.h"

#include <QTime>
#include <algorithm>

#include "basestation/weekly/WeeklyTable.h"
#include "basestation/weekly/WeeklyTestTone.h"
#include "core/TextRoutines.h"
#include "data/Settings.h"
#include "vocabulary/ToneLists.h"

namespace manual {
namespace {

const QString kNone = QStringLiteral("None");
const QString kZeroDuration = QStringLiteral("00:00:00");

QString K(const char* key) { return QString::fromLatin1(key); }
// A row's code read as a number. Text that is not a number gives whatever LenientNumber yields.
int Code(const SettingsRows& rows, const char* key) {
    return int(LenientNumber(rows.Code(K(key))));
}

// The Duration row's "HH:mm:ss" text converted to seconds.
int DurationSeconds(const SettingsRows& rows) { return WeeklyDurationSeconds(rows.Value(K("I8"))); }

// Types 1-90 are plain tones; the higher codes are the special activation types.
bool IsTone(int type) { return type >= 1 && type <= 90; }

}  // namespace

void AddManualRows(SettingsRows& rows) {
    const char* labels[] = {"Zone",  "Type",        "Level",    "Length", "Repeat",
                            "Pause", "Action Type", "Duration", "Default"};
    // Keys run "I1" to "I9" in the order of the labels.
    for (int i = 0; i < 9; ++i)
        rows.Add(QStringLiteral("I%1").arg(i + 1), QString::fromLatin1(labels[i]));
}

int RowsType(const SettingsRows& rows) { return Code(rows, "I2"); }

bool LevelListWithNone(int type) { return type == 96 || type == 98 || type == 99; }

void UpdateManualStates(SettingsRows& rows) {
    // Everything is made applicable first, so rows ghosted for a previous type become editable
    // again.
    rows.MarkAllApplicable();
    const int type = RowsType(rows);
    // For example, tone type 5 keeps Level, Length, Repeat and Pause and ghosts Action (Activate)
    // and Duration. Type 98 ghosts Level, the digits and Action, leaving Duration open. Type 99
    // leaves Action and Duration open. Type 95 leaves Level, Action and Duration open.
    const bool levelGhosted = type == 96 || type == 98 || type == 99;
    const bool digitsGhosted = !IsTone(type);
    const bool actionGhosted = IsTone(type) || type == 96 || type == 98;
    const bool durationGhosted = IsTone(type) || type == 96;
    if (levelGhosted) rows.Ghost(K("I3"), kNone, QStringLiteral("0"));
    if (digitsGhosted)
        for (const char* key : {"I4", "I5", "I6"}) rows.Ghost(K(key), kNone, QStringLiteral("0"));
    if (actionGhosted) rows.Ghost(K("I7"), QStringLiteral("Activate"), QStringLiteral("1"));
    if (durationGhosted) rows.Ghost(K("I8"), kZeroDuration);
    // These run after the type rules and read the codes they set: a ghosted Repeat (code "0") also
    // ghosts Pause, and a ghosted Action (code "1") leaves Duration to the type rule.
    if (Code(rows, "I5") == 0) rows.Ghost(K("I6"), kNone, QStringLiteral("0"));
    if (Code(rows, "I7") != 1) rows.Ghost(K("I8"), kZeroDuration);
}

void ManualRowsFromSettings(SettingsRows& rows) {
    SettingsRecord& s = gSettings;
    // Zero defaults are repaired in gSettings itself, not only in the rows.
    if (s.ManualActionType == 0) s.ManualActionType = 1;
    if (s.ManualZone == 0) s.ManualZone = 1;
    rows.ClearValues();
    const int type = s.ManualType;
    const int d = s.ManualDuration;
    // Types 95 and 96 store their duration in minutes, the others in seconds, matching
    // RememberManualDefaults.
    const bool minutes = type == 95 || type == 96;
    rows.Set(K("I1"), ClampedDigits(s.ManualZone, 3));
    rows.Set(K("I2"), DeviceFunctionText(type, true), QString::number(type));
    const bool levelNone = type == 95 || type == 96 || type == 98 || type == 99;
    rows.Set(K("I3"), weekly::RowListText(weekly::LevelList(levelNone), s.ManualLevel),
             QString::number(s.ManualLevel));
    rows.Set(K("I4"), weekly::RowListText(weekly::DigitList(), s.ManualLength),
             QString::number(s.ManualLength));
    rows.Set(K("I5"), weekly::RowListText(weekly::DigitList(), s.ManualRepeat),
             QString::number(s.ManualRepeat));
    rows.Set(K("I6"), weekly::RowListText(weekly::PauseList(), s.ManualPause),
             QString::number(s.ManualPause));
    rows.Set(K("I7"), ActivationActionText(s.ManualActionType, true),
             QString::number(s.ManualActionType));
    rows.Set(K("I8"), WeeklyDurationText(d, minutes));
    rows.Set(K("I9"), QStringLiteral("No"), QStringLiteral("0"));
}

std::optional<weekly::WeeklyRefusal> CheckManualRows(const SettingsRows& rows) {
    const int type = RowsType(rows);
    const int seconds = DurationSeconds(rows);
    const int action = Code(rows, "I7");
    // Checks run in this order and the first failure wins. Each duration check applies only to the
    // Activate action (code 1): type 98 needs 1-4740 seconds (79 × 60), type 99 1-480 and type 95
    // 1-57600 (16 × 3600).
    if (type == 98 && action == 1 && (seconds < 1 || seconds > 4740))
        return weekly::WeeklyRefusal{
            K("I8"),
            QStringLiteral("This Alert Type requires a Duration value of 0 to 79 minutes.")};
    if (type == 99 && action == 1 && (seconds < 1 || seconds > 480))
        return weekly::WeeklyRefusal{
            K("I8"),
            QStringLiteral("This Alert Type requires a Duration value of 1 second to 8 minutes.")};
    if (type == 95 && action == 1 && (seconds < 1 || seconds > 57600))
        return weekly::WeeklyRefusal{
            K("I8"),
            QStringLiteral("This Alert Type requires a Duration value of 1 minute to 16 hours.")};
    if (type == 95 && action == 3)
        return weekly::WeeklyRefusal{
            K("I7"), QStringLiteral("This Action is not applicable to the selected alert type. Use "
                                    "the designated alert type to deactivate the FM receiver.")};
    // The zone is checked last, so a bad duration is reported before a zero zone.
    if (LenientNumber(rows.Value(K("I1"))) == 0)
        return weekly::WeeklyRefusal{
            K("I1"), QStringLiteral("An active event requires a Zone / Device between 1 and 999.")};
    return std::nullopt;
}

ToneActivationRecord ManualActivationFromRows(const SettingsRows& rows) {
    ToneActivationRecord r;
    const int type = RowsType(rows);
    const int action = Code(rows, "I7");
    const int seconds = DurationSeconds(rows);
    // The zone is clamped to 0-999 and the type to a byte before packing.
    r.Number = int16_t(std::clamp<qint64>(LenientNumber(rows.Value(K("I1"))), 0, 999));
    r.Type = uint8_t(std::clamp(type, 0, 255));
    if (type == 98) {
        // Type 98 packs the tens and units of minutes, then the units and tens of seconds. For
        // example, 125 s gives minutes "02" and seconds "05", hence digits 0, 2, 5, 0.
        const QString m = ClampedDigits(seconds / 60, 2), s = ClampedDigits(seconds % 60, 2);
        SetToneDigits(r, ToneDigitAt(m, 0), ToneDigitAt(m, 1), ToneDigitAt(s, 1),
                      ToneDigitAt(s, 0));
    } else if (type == 99) {
        const QString d = ClampedDigits(seconds, 3);
        // Type 99 Activate packs 1, then the hundreds, units and tens of seconds: 245 s gives 1,
        // 2, 5, 4. Other actions send only a leading 1 (action 2) or 0.
        if (action == 1)
            SetToneDigits(r, 1, ToneDigitAt(d, 0), ToneDigitAt(d, 2), ToneDigitAt(d, 1));
        else
            SetToneDigits(r, action == 2 ? 1 : 0, 0, 0, 0);
    } else if (type == 95 || type == 96) {
        const int level = Code(rows, "I3");
        // Type 95 with action 2 sends 9, level, 9, 9; the codec reads three nines as deactivation.
        if (type == 95 && action == 2) {
            SetToneDigits(r, 9, level, 9, 9);
        } else {
            // Whole minutes are packed, and only for Activate. For example, 90 minutes gives
            // "090", packed as 0, level, 0, 9.
            const QString f = ClampedDigits(action == 1 ? seconds / 60 : 0, 3);
            SetToneDigits(r, ToneDigitAt(f, 0), level, ToneDigitAt(f, 2), ToneDigitAt(f, 1));
        }
    } else {
        // Tone types copy their row codes straight into the four parameters.
        SetToneDigits(r, Code(rows, "I4"), Code(rows, "I3"), Code(rows, "I5"), Code(rows, "I6"));
    }
    return r;
}

void RememberManualDefaults(const SettingsRows& rows) {
    SettingsRecord& s = gSettings;
    const int type = RowsType(rows);
    const int action = Code(rows, "I7");
    const int seconds = DurationSeconds(rows);
    s.ManualZone = int16_t(std::clamp<qint64>(LenientNumber(rows.Value(K("I1"))), 0, 999));
    s.ManualType = uint8_t(type);
    s.ManualLength = uint8_t(Code(rows, "I4"));
    s.ManualLevel = uint8_t(Code(rows, "I3"));
    s.ManualRepeat = uint8_t(Code(rows, "I5"));
    s.ManualPause = uint8_t(Code(rows, "I6"));
    s.ManualActionType = uint8_t(action);
    // Types without a duration store 0, so their next opening shows 00:00:00.
    s.ManualDuration = 0;
    if (action == 1 && (type == 98 || type == 99)) s.ManualDuration = seconds;
    if (action == 1 && (type == 95 || type == 96)) s.ManualDuration = seconds / 60;
}

}  // namespace manual

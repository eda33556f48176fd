/*
 * Holds the in-memory weekly schedule and the helpers that turn its records into display texts:
 * the model's group, default entries, the type-code mapping, duration formats and fixed-width
 * digit fields. WeeklyRowTexts picks the columns a record's tone function uses and fills the rest
 * with "None". ReadWeeklyFile checks the file's record count against the table before handing it
 * to ReadRecordTable.
 */
#include "basestation/weekly/WeeklyTable.h"

#include <QLocale>
#include <QTime>
#include <algorithm>

#include "core/ShowMessage.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "serial/DeviceModels.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/OptionTable.h"
#include "vocabulary/ToneLists.h"

WeeklyToneTable gWeeklyToneEvents{};
// Stays false until the format probe's result is stored here.
bool gExtendedToneEventFormat = false;

namespace {
const QString kNone = QStringLiteral("None");

using vocab::TwoDigits;

// Seconds as "00:mm:ss".
QString ShortDuration(int seconds) {
    // Minutes are not folded into hours: 4000 seconds give "00:66:40".
    return QStringLiteral("00:") + TwoDigits(seconds / 60) + QLatin1Char(':') +
           TwoDigits(seconds % 60);
}

bool IsToneOrAlert(int fn) { return (fn >= 1 && fn <= 8) || (fn >= 11 && fn <= 90); }
}  // namespace

QString WeeklyDurationText(int duration, bool inMinutes) {
    const int d = duration;
    return inMinutes
               ? TwoDigits(d / 60) + QLatin1Char(':') + TwoDigits(d % 60) + QStringLiteral(":00")
               : TwoDigits(d / 3600) + QLatin1Char(':') + TwoDigits(d % 3600 / 60) +
                     QLatin1Char(':') + TwoDigits(d % 60);
}

int WeeklyDurationSeconds(const QString& text) {
    const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

QString ClampedDigits(int value, int width) {
    // most is 10 to the width; for width 3 it is 1000, so 1234 becomes "999" and -5 becomes "000".
    int most = 1;
    for (int i = 0; i < width; ++i) most *= 10;
    return QStringLiteral("%1").arg(std::clamp(value, 0, most - 1), width, 10, QLatin1Char('0'));
}

WeeklyGroup WeeklyGroupOf(const QString& model) {
    if (IsBaseStation(model)) return WeeklyGroup::BaseStation;
    if (model == QLatin1String("DMX/JG-RUF-537")) return WeeklyGroup::Dmx;
    if (ModelIn(model, {"LQT3355", "LQT3385", "LQT30xx", "LQT805x"})) return WeeklyGroup::PaDevice;
    return WeeklyGroup::Other;
}

WeeklyToneRecord DefaultWeeklyToneEntry(int index) {
    WeeklyToneRecord r;
    // Event numbers restart each day: index 50 gives 50 % 48 + 1 = 3.
    r.EventNo = int16_t(index % kWeeklyToneEntriesPerDay + 1);
    r.Time = 0;  // 12:00 AM
    r.Zone = 1;
    r.Type = 1;
    r.Length = 0;
    r.Level = 1;
    r.Repeat = 0;
    r.Pause = 0;
    r.Active = false;
    r.Description.Set(QString());
    r.ActionType = 1;
    r.Duration = 0;
    return r;
}

void FillDefaultWeeklyTable(WeeklyToneTable& table) {
    for (int n = 0; n < kWeeklyToneCount; ++n) table[n] = DefaultWeeklyToneEntry(n);
}

int ToneFunctionNumber(int code) {
    if (code == 0) return 9;
    // Codes up to 9 are function numbers already; larger ones lose 48, so 143 gives 95.
    return code <= 9 ? code : code - 48;
}

QStringList WeeklyRowTexts(const WeeklyToneRecord& entry) {
    const int fn = ToneFunctionNumber(entry.Type);
    QString level = kNone, length = kNone, repeat = kNone, pause = kNone, duration;
    if (IsToneOrAlert(fn)) {
        level = QString::number(entry.Level);
        // A length of 0 is shown as "None".
        if (entry.Length != 0) length = QString::number(entry.Length);
        repeat = RepeatCountText(entry.Repeat, true);
        // Pause is only shown when there is a repeat.
        if (entry.Repeat != 0) pause = DurationText(entry.Pause, true);
        duration = ShortDuration(entry.Duration);
    } else if (fn == 9 || fn == 10) {
        duration = ShortDuration(entry.Duration);
    } else if (fn == 95 || fn == 96) {
        if (fn == 95) level = QString::number(entry.Level);
        duration = WeeklyDurationText(entry.Duration, true);
    }
    // When the action is not code 1, every type that has a duration shows it as zero; types
    // outside every branch keep an empty duration.
    if (!duration.isEmpty() && entry.ActionType != 1) duration = QStringLiteral("00:00:00");
    const QTime time = TimeFromRecordDate(entry.Time);
    return {TwoDigits(entry.EventNo),
            entry.Description.Trimmed(),
            entry.Active ? QStringLiteral("Yes") : QStringLiteral("No"),
            QLocale::c().toString(time, QStringLiteral("hh:mm AP")),
            TwoDigits(entry.Zone),
            ToneFunctionText(entry.Type, true),
            level,
            length,
            repeat,
            pause,
            duration,
            ActivationActionText(entry.ActionType, true)};
}

bool ReadWeeklyFile(const QString& path, WeeklyToneTable& table) {
    const data::RecordFile file(path, kRecordLength<WeeklyToneRecord>);
    // Checked before reading, so an oversized file leaves the table untouched.
    if (file.Count() > kWeeklyToneCount) {
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        return false;
    }
    return ReadRecordTable(path, table);
}

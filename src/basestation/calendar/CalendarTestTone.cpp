/*
 * Builds the tone activation that a Test Tone sends for one row of the calendar window's list,
 * reading the row's texts by column and turning them back into codes. Types 95, 96, 98 and 99 pack
 * their duration, action and level into the four parameter digits through SetSentDigits. Any other
 * type sends the codes of Length, Level, Repeat and Pause directly.
 */
#include "basestation/calendar/CalendarTestTone.h"

#include <algorithm>

#include "basestation/weekly/WeeklyTable.h"
#include "basestation/weekly/WeeklyTestTone.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/ToneLists.h"

namespace {

// Column indexes in the order CalendarRowTexts produces its texts.
enum TestToneColumn {
    kZone = 4,
    kLevel = 6,
    kLength = 7,
    kRepeat = 8,
    kPause = 9,
    kDuration = 10,
    kAction = 11
};

// A short row gives empty text instead of reading past its end.
QString Cell(const QStringList& cells, int column) {
    return column < cells.size() ? cells.at(column) : QString();
}

// The code of a text in a numbered list (its first code for a text it lacks).
int ListCode(const QString& text, int from, int to, const QString& firstText = {}) {
    return CodedListText(text, false, 102, QString(), QString(), from, to, firstText).toInt();
}

// Sets the parameters from four digits in reading order: the activation
// sends Parameter1, Parameter2, Parameter4, Parameter3.
void SetSentDigits(ToneActivationRecord& r, const QString& digits) {
    SetToneDigits(r, ToneDigitAt(digits, 0), ToneDigitAt(digits, 1), ToneDigitAt(digits, 3),
                  ToneDigitAt(digits, 2));
}

}  // namespace

ToneActivationRecord CalendarTestToneActivation(const QStringList& cells) {
    ToneActivationRecord r;
    const int type = RowToneFunction(cells);
    r.Number = int16_t(Cell(cells, kZone).toInt());
    // Clamping keeps an out-of-range type number from wrapping when it is narrowed to a byte.
    r.Type = uint8_t(std::clamp(type, 0, 255));
    const int seconds = WeeklyDurationSeconds(Cell(cells, kDuration));
    const int action = ActivationActionText(Cell(cells, kAction), false).toInt();
    const QString level = ClampedDigits(ListCode(Cell(cells, kLevel), 1, 4), 1);
    if (type == 98) {
        // A countdown of 330 seconds gives "0530". The minutes keep counting past 60, so 4200
        // seconds give "70" for the minutes.
        SetSentDigits(r, ClampedDigits(seconds / 60, 2) + ClampedDigits(seconds % 60, 2));
    } else if (type == 99) {
        SetSentDigits(r, action == 1   ? QStringLiteral("1") + ClampedDigits(seconds, 3)
                         : action == 2 ? QStringLiteral("1000")
                                       : QStringLiteral("0000"));
    } else if (type == 95 && action == 1) {
        const QString m = ClampedDigits(seconds / 60, 3);
        // For 125 minutes at level 3, m is "125" and the digits read "1325". They are sent as
        // P1=1, P2=3, P3=5, P4=2, the same parameters that EncodeCalendarEntry stores as "1352".
        SetSentDigits(r, m.mid(0, 1) + level + m.mid(1, 2));
    } else if (type == 95 && action == 2) {
        SetSentDigits(r, QStringLiteral("9") + level + QStringLiteral("99"));
    } else if (type == 95 || type == 96) {
        SetSentDigits(r, QStringLiteral("0") + level + QStringLiteral("00"));
    } else {
        SetToneDigits(r, ListCode(Cell(cells, kLength), 0, 9, QStringLiteral("None")),
                      ListCode(Cell(cells, kLevel), 1, 4),
                      ToneListCode(RepeatCountText(Cell(cells, kRepeat), false)),
                      ToneListCode(DurationText(Cell(cells, kPause), false)));
    }
    return r;
}

/*
 * Builds the ToneActivationRecord sent for a test tone from a schedule row's display texts,
 * reading zone, type, level, digits, duration and action back out of the cells WeeklyRowTexts
 * produces. The tone function number decides how the four one-digit parameters are packed. For 9,
 * 10 and 95 they carry duration digits, for 96 they are all zero, and for the tone types they hold
 * the length, level, repeat and pause codes.
 */
#include "basestation/weekly/WeeklyTestTone.h"

#include <algorithm>

#include "basestation/weekly/WeeklyTable.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/ToneLists.h"

namespace {

// Indices follow WeeklyRowTexts' column order.
enum Column { kZone = 4, kType = 5, kLevel = 6, kLength = 7, kRepeat = 8, kPause = 9 };
constexpr int kDuration = 10, kAction = 11;

QString Cell(const QStringList& cells, int column) {
    // A short row reads missing columns as empty texts, which toInt turns into 0.
    return column < cells.size() ? cells.at(column) : QString();
}

// A two-character part of the Duration cell (0-based position); 0 when it
// is not a number.
int DurationPart(const QStringList& cells, int at) {
    bool ok = false;
    const int value = Cell(cells, kDuration).mid(at, 2).toInt(&ok);
    return ok && value >= 0 ? value : 0;
}

}  // namespace

int RowToneFunction(const QStringList& cells) {
    // The first space-separated word of the Type cell.
    return Cell(cells, kType).section(QLatin1Char(' '), 0, 0).toInt();
}

ToneActivationRecord TestToneActivation(const QStringList& cells) {
    ToneActivationRecord r;
    const int fn = RowToneFunction(cells);
    r.Number = int16_t(Cell(cells, kZone).toInt());
    r.Type = uint8_t(std::clamp(fn, 0, 255));
    const QString action = Cell(cells, kAction);
    if (fn == 9) {
        const int mm = DurationPart(cells, 3), ss = DurationPart(cells, 6);
        // "00:12:34" gives mm 12 and ss 34, sent as 1, 2, 4, 3: the tens of seconds go last.
        SetToneDigits(r, mm / 10 % 10, mm % 10, ss % 10, ss / 10 % 10);
    } else if (fn == 10) {
        if (action == QLatin1String("Activate")) {
            const QString t =
                ClampedDigits(DurationPart(cells, 3) * 60 + DurationPart(cells, 6), 3);
            SetToneDigits(r, 1, ToneDigitAt(t, 0), ToneDigitAt(t, 2), ToneDigitAt(t, 1));
        } else {
            // "Activate Until Deactivated" sends 1 then zeros; any other action sends all zeros.
            SetToneDigits(r, action == QLatin1String("Activate Until Deactivated") ? 1 : 0, 0, 0,
                          0);
        }
    } else if (fn == 95) {
        QString v = QStringLiteral("000");
        if (action == QLatin1String("Activate"))
            v = ClampedDigits(DurationPart(cells, 0) * 60 + DurationPart(cells, 3), 3);
        else if (action == QLatin1String("Activate Until Deactivated"))
            v = QStringLiteral("999");
        SetToneDigits(r, ToneDigitAt(v, 0), Cell(cells, kLevel).toInt(), ToneDigitAt(v, 2),
                      ToneDigitAt(v, 1));
    } else if (fn == 96) {
        SetToneDigits(r, 0, 0, 0, 0);
    } else {
        const QString lengthText = Cell(cells, kLength);
        const int length = lengthText == QLatin1String("None") ? 0 : lengthText.toInt();
        const int level = Cell(cells, kLevel).toInt();
        // A level outside 1-4 is sent as 1.
        SetToneDigits(r, length, level >= 1 && level <= 4 ? level : 1,
                      ToneListCode(RepeatCountText(Cell(cells, kRepeat), false)),
                      Cell(cells, kPause) == QLatin1String("None")
                          ? 0
                          : ToneListCode(DurationText(Cell(cells, kPause), false)));
    }
    return r;
}

void SetToneDigits(ToneActivationRecord& r, int length, int level, int repeat, int pause) {
    // Values outside 0-9 are clamped, not wrapped.
    const auto digit = [](int value) { return uint8_t(std::clamp(value, 0, 9)); };
    r.Parameter1 = digit(length);
    r.Parameter2 = digit(level);
    r.Parameter3 = digit(repeat);
    r.Parameter4 = digit(pause);
}

int ToneListCode(const QString& code) {
    // A single character is read as its offset from '0', so ':' gives 10.
    if (code.size() == 1) return code.at(0).unicode() - '0';
    return code.toInt();
}

uint8_t ToneDigitAt(const QString& digits, int index) {
    // The index must lie inside the text.
    return uint8_t(digits.at(index).unicode() - '0');
}

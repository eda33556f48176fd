#include "basestation/weekly/WeeklyTestTone.h"

#include <algorithm>

#include "vocabulary/LevelLists.h"
#include "vocabulary/ToneLists.h"

namespace {

enum Column { kZone = 4, kType = 5, kLevel = 6, kLength = 7, kRepeat = 8, kPause = 9 };
constexpr int kDuration = 10, kAction = 11;

QString Cell(const QStringList& cells, int column) {
    return column < cells.size() ? cells.at(column) : QString();
}

// A two-character part of the Duration cell (0-based position); 0 when it
// is not a number.
int DurationPart(const QStringList& cells, int at) {
    bool ok = false;
    const int value = Cell(cells, kDuration).mid(at, 2).toInt(&ok);
    return ok && value >= 0 ? value : 0;
}

uint8_t D(int value) { return uint8_t(std::clamp(value, 0, 9)); }

// A number as three digits, clamped to 0-999.
QString Three(int value) {
    return QStringLiteral("%1").arg(std::clamp(value, 0, 999), 3, 10, QLatin1Char('0'));
}

uint8_t DigitOf(const QString& digits, int index) {
    return uint8_t(digits.at(index).unicode() - '0');
}

// A list's code as a number: the lists give codes above 9 as the character
// '0' + code.
int ListCode(const QString& code) {
    if (code.size() == 1) return code.at(0).unicode() - '0';
    return code.toInt();
}

}  // namespace

int RowToneFunction(const QStringList& cells) {
    return Cell(cells, kType).section(QLatin1Char(' '), 0, 0).toInt();
}

ToneActivationRecord TestToneActivation(const QStringList& cells) {
    ToneActivationRecord r;
    const int fn = RowToneFunction(cells);
    r.Number = int16_t(Cell(cells, kZone).toInt());
    r.Type = uint8_t(std::clamp(fn, 0, 255));
    const QString action = Cell(cells, kAction);
    const auto set = [&r](int length, int level, int repeat, int pause) {
        r.Parameter1 = D(length);
        r.Parameter2 = D(level);
        r.Parameter3 = D(repeat);
        r.Parameter4 = D(pause);
    };
    if (fn == 9) {
        const int mm = DurationPart(cells, 3), ss = DurationPart(cells, 6);
        set(mm / 10 % 10, mm % 10, ss % 10, ss / 10 % 10);
    } else if (fn == 10) {
        if (action == QLatin1String("Activate")) {
            const QString t = Three(DurationPart(cells, 3) * 60 + DurationPart(cells, 6));
            set(1, DigitOf(t, 0), DigitOf(t, 2), DigitOf(t, 1));
        } else {
            set(action == QLatin1String("Activate Until Deactivated") ? 1 : 0, 0, 0, 0);
        }
    } else if (fn == 95) {
        QString v = QStringLiteral("000");
        if (action == QLatin1String("Activate"))
            v = Three(DurationPart(cells, 0) * 60 + DurationPart(cells, 3));
        else if (action == QLatin1String("Activate Until Deactivated"))
            v = QStringLiteral("999");
        set(DigitOf(v, 0), Cell(cells, kLevel).toInt(), DigitOf(v, 2), DigitOf(v, 1));
    } else if (fn == 96) {
        set(0, 0, 0, 0);
    } else {
        const QString lengthText = Cell(cells, kLength);
        const int length = lengthText == QLatin1String("None") ? 0 : lengthText.toInt();
        const int level = Cell(cells, kLevel).toInt();
        set(length, level >= 1 && level <= 4 ? level : 1,
            ListCode(RepeatCountText(Cell(cells, kRepeat), false)),
            Cell(cells, kPause) == QLatin1String("None")
                ? 0
                : ListCode(DurationText(Cell(cells, kPause), false)));
    }
    return r;
}

/*
 * Formats the scheduled-paging rows and rebuilds a test request from a row's texts.
 * ScheduledPageRowTexts turns one record into the page's columns: times in 12-hour form, durations
 * as minutes:seconds, and tone settings only for tone types. ScheduledTestFromRow reads those same
 * columns back by their kSchedule indices and produces either a text page or a tone with four
 * parameters. The reading relies on the column texts produced here, including the repeat texts
 * from RepeatCountText.
 */
#include "basestation/messages/ScheduledPageRows.h"

#include <QTime>
#include <algorithm>

#include "core/TextRoutines.h"

#include "vocabulary/LevelLists.h"
#include "vocabulary/ToneLists.h"

namespace {
const QString kNoneText = QStringLiteral("None");

// The repeat count a "Repeat" text stands for (the device sends codes above
// 9 as characters, so the number is found by its text); 0 when none.
int RepeatCodeOf(const QString& text) {
    // Compares the text against each of the codes 0-13; an unmatched text gives 0.
    for (int code = 0; code <= 13; ++code)
        if (RepeatCountText(code, true) == text) return code;
    return 0;
}

}  // namespace

// An invalid time shows as "12:00 AM". For example, 13:05 gives "01:05 PM" and 0:30 gives "12:30
// AM".
QString ScheduledTimeText(RecordDate time) {
    const QTime t = TimeFromRecordDate(time);
    const int hour = t.isValid() ? t.hour() : 0;
    const int minute = t.isValid() ? t.minute() : 0;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Minutes are not wrapped into hours: 125 gives "02:05" and 3600 gives "60:00". A negative value
// shows as "00:00".
QString ScheduledDurationText(int seconds) {
    if (seconds < 0) seconds = 0;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QColor ScheduledActiveColour(bool active) { return active ? QColor(192, 0, 0) : QColor(0, 0, 255); }

QStringList ScheduledPageRowTexts(const ScheduledPageRecord& e) {
    // Types after kLastToneType show "None" in level, length, repeat and pause. The pause also
    // shows "None" when the repeat is 0.
    const bool tone = e.Type <= kLastToneType;
    QStringList t;
    t << ThreeDigits(e.EventNo) << e.Description.Trimmed()
      << (e.Active ? QStringLiteral("Yes") : QStringLiteral("No")) << ScheduledTimeText(e.Time)
      << ThreeDigits(e.Zone) << DeviceFunctionText(int(e.Type), true)
      << (tone ? QString::number(e.Level) : kNoneText)
      << (tone ? QString::number(e.Length) : kNoneText)
      << (tone ? RepeatCountText(int(e.Repeat), true) : kNoneText)
      << (tone && e.Repeat != 0 ? DurationText(int(e.Pause), true) : kNoneText)
      << e.Message.Trimmed() << ActivationActionText(int(e.ActionType), true)
      << ScheduledDurationText(e.Duration);
    return t;
}

QString ThreeDigits(int n) { return ZeroPad(n, 3); }

int LeadingDigits(const QString& text) {
    // The value is capped at 99999.
    return int(std::min<qint64>(LeadingWholeNumber(text), 99999));
}

ScheduledTest ScheduledTestFromRow(const QStringList& texts) {
    // A column past the end of the row reads as an empty text.
    auto text = [&](int column) { return column < texts.size() ? texts[column] : QString(); };
    ScheduledTest test;
    const int type = LeadingDigits(text(kScheduleType));
    const int zone = LeadingDigits(text(kScheduleZone));
    // A user-message row becomes a text page for the zone's device, with the trimmed message.
    if (type == kUserMessageType) {
        test.isPage = true;
        test.page.DeviceID = DeviceIdText(zone);
        test.page.Skip = false;
        test.page.Text = text(kScheduleMessage).trimmed();
        return test;
    }
    test.tone.Number = int16_t(zone);
    test.tone.Type = uint8_t(type);
    // The length column feeds Parameter1 and the level column feeds Parameter2, in that order.
    test.tone.Parameter1 = uint8_t(LeadingDigits(text(kScheduleLength)));
    test.tone.Parameter2 = uint8_t(LeadingDigits(text(kScheduleLevel)));
    test.tone.Parameter3 = uint8_t(RepeatCodeOf(text(kScheduleRepeat)));
    // The pause text is converted back through DurationText and then to an integer; a non-numeric
    // result gives 0.
    test.tone.Parameter4 = uint8_t(DurationText(text(kSchedulePause), false).toInt());
    return test;
}

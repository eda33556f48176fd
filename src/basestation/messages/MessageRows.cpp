/*
 * Turns message records into the column texts of the list rows on the message pages. Each row
 * function starts with the columns every model shares, then appends the columns of the window's
 * model, which it picks by exact, case-sensitive string comparison. Numbers are zero-padded, times
 * go through DelayText and RepeatTimeText, and coded values go through the vocabulary lists. The
 * wireless code column comes from ShownWirelessCode in the slot codec.
 */
#include "basestation/messages/MessageRows.h"

#include <cstdlib>

#include "basestation/messages/MessageSlotCodec.h"
#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/MessageDeviceLists.h"

namespace {
const QString kNone = QStringLiteral("None");
QString YesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
// The KR6235 shows at most 15 repeat minutes.
constexpr int kEventRepeatShown = 15;
}  // namespace

// Only zero is special: 45 gives "45 Sec.", and a negative value such as -5 gives "-5 Sec.".
QString DelayText(int seconds) {
    return seconds == 0 ? kNone : QString::number(seconds) + QStringLiteral(" Sec.");
}

QString RepeatTimeText(int minutes) {
    return minutes == 0 ? kNone : QString::number(minutes) + QStringLiteral(" Min.");
}

// An alarm row for any model other than these four gets only the three shared columns.
QStringList AlarmRowTexts(const AlarmMessageRecord& r, const QString& model) {
    QStringList t{ZeroPad(r.No, 3), r.Description.Trimmed(), ZeroPad(r.DeviceID, 3)};
    if (model == QLatin1String("KR6285") || model == QLatin1String("KR6255")) {
        // SendCancel is looked up by the absolute value of its raw integer, so a raw -1 and a raw
        // 1 give the same entry of list 101.
        t << r.Message.Text() << r.CancelMessage.Text()
          << CodedListText(std::abs(int(r.SendCancel.raw)), true, 101)
          << DelayText(r.ActivationDelay) << RepeatTimeText(r.RepeatTime)
          << ActivationPlanText(int(r.ActivationPlan), true);
    } else if (model == QLatin1String("KR8285")) {
        t << r.Message.Text() << ZeroPad(r.CancelDeviceID, 3) << r.CancelMessage.Text()
          << DelayText(r.ActivationDelay) << RepeatTimeText(r.RepeatTime)
          << ActivationPlanText(int(r.ActivationPlan), true);
    } else if (model == QLatin1String("KR6235")) {
        // The KR6235 rows have no message texts, and their plan goes through coded list 102 with
        // extra arguments rather than through ActivationPlanText.
        t << ZeroPad(r.CancelDeviceID, 3) << DelayText(r.ActivationDelay)
          << RepeatTimeText(r.RepeatTime)
          << CodedListText(int(r.ActivationPlan), true, 102, QString(), QString(), 0, 9, kNone);
    }
    return t;
}

QStringList PabxRowTexts(const MessageTextRecord& r) {
    return {ZeroPad(r.No, 2), r.Description.Trimmed(), r.Message.Text()};
}

// The caller's position supplies both the number column and the key label: position 3 gives "03"
// and "F3".
QStringList FastKeyRowTexts(const MessageTextRecord& r, int position) {
    return {ZeroPad(position, 2), r.Description.Trimmed(),
            QStringLiteral("F") + QString::number(position), r.Message.Text()};
}

QStringList FreeTextRowTexts(const FreeTextMessageRecord& r, int position) {
    return {ZeroPad(position, 2), r.Description.Trimmed(), ZeroPad(r.DeviceID, 3),
            r.Keyword.Text(),     r.Message.Text(),        YesNo(r.ReplaceKeyword)};
}

// The code column shows ShownWirelessCode padded to seven digits, so a code of 1234 shows as
// "0001234".
QStringList WirelessRowTexts(const WirelessMessageRecord& r, const QString& model) {
    QStringList t{ZeroPad(r.No, 3), r.Description.Trimmed(), ZeroPad(ShownWirelessCode(r), 7),
                  ButtonText(int(r.CallType), true), ZeroPad(r.DeviceID, 3)};
    if (model == QLatin1String("KR6235")) {
        // The repeat time is clamped before it is formatted, so a stored 20 shows as "15 Min.".
        t << ZeroPad(r.OffEvent, 3) << DelayText(r.ActivationDelay)
          << RepeatTimeText(std::min<int>(r.RepeatTime, kEventRepeatShown))
          << CodedListText(int(r.ActivationPlan), true, 102, QString(), QString(), 0, 9, kNone)
          << YesNo(r.Supervised);
    } else {
        t << r.Message.Text() << r.CancelMessage.Text() << YesNo(r.SendCancel)
          << RepeatTimeText(r.RepeatTime) << ActivationPlanText(int(r.ActivationPlan), true)
          << YesNo(r.Supervised);
    }
    return t;
}

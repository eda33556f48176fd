/*
 * Reads device values into option lists and shared tables: per-row list queries, the date and
 * time, capcodes with alert levels, channels, mask words, the secondary frequency list and the
 * opening of a list read. Every exchange goes through Query, so a silent reply comes back empty.
 * Results land in the OptionListModel, in gChannelTable or gSecondaryFrequencies, or in a
 * ListReadResult.
 */
#include "programmers/framework/jobs/ListRowsIO.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>

#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/PortStateGuard.h"

void ReadListRows(OptionListModel* list, const std::function<bool(int feature)>& featureSupported,
                  const std::function<bool(int row)>& skip) {
    for (int r = 1; r <= list->RowCount(); ++r) {
        const RowWire& wire = list->RowDeclOf(r).wire;
        if (!wire.read || (skip && skip(r))) continue;
        // A feature row is read only when featureSupported is given and returns true; a null
        // callback skips every feature row.
        if (wire.feature && !(featureSupported && featureSupported(wire.feature))) continue;
        const QString reply =
            Query(wire.read, RowParameter(wire, r), wire.length, wire.ticks > 0 ? wire.ticks : 20)
                .value;
        // The Value is set even for an empty reply, so a silent row overwrites whatever was there.
        list->SetValue(r, wire.fromDevice ? wire.fromDevice(reply) : reply);
    }
}

QString ReadDeviceDateTime() {
    PortStateGuard portState;
    if (!PingDevice(20)) return QString();
    QueryReply date = Query("?D", "", 7);
    if (date.value.isEmpty()) date = Query("?D", "", 7);
    const QLocale english(QLocale::English);
    QString result;
    // The date is the six characters ending two before '*': for raw "0314225*" the '*' is at index
    // 7, star is 8, and the text is "03/14/22".
    const int star = date.raw.indexOf('*') + 1;  // counted from 1, 0 when missing
    if (star >= 8) {
        const QString text = date.raw.mid(star - 8, 2) + "/" + date.raw.mid(star - 6, 2) + "/" +
                             date.raw.mid(star - 4, 2);
        QDate d = QDate::fromString(text, QStringLiteral("MM/dd/yy"));
        if (d.isValid() && d.year() < 1930) d = d.addYears(100);  // two-digit years 00-29: 2000s
        if (d.isValid())
            result = english.toString(d, QStringLiteral("dddd")) + ", " +
                     english.toString(d, QStringLiteral("MM/dd/yy"));
    }
    QueryReply time = Query("?T", "", 6);
    // The retry asks for four characters. A '*' at index 4 (tstar 5) selects the short HHmm form,
    // while a missing or earlier '*' returns only the date.
    if (time.value.isEmpty()) time = Query("?T", "", 4);
    const int tstar = time.raw.indexOf('*') + 1;
    if (tstar <= 4) return result;
    const bool shortForm = tstar == 5;
    const QString v = time.value;
    const QTime t = shortForm ? QTime::fromString(v.left(4), QStringLiteral("HHmm"))
                              : QTime::fromString(v.left(6), QStringLiteral("HHmmss"));
    if (!t.isValid()) return result;
    return result + " " +
           english.toString(t,
                            shortForm ? QStringLiteral("hh:mm AP") : QStringLiteral("hh:mm:ss AP"));
}

bool RetryQuestion::AskGoOn() {
    // Once gMessageOption is set after a question, asking stops and later calls return true; a No
    // also sets skipping_, which callers test in order to stop.
    if (!asking_) return true;
    const int answer = AskRetryDownload();
    asking_ = !gMessageOption;
    if (answer == msg::kResultNo) skipping_ = true;
    return answer != msg::kResultNo;
}

QString ReadCapcode(const QString& word, bool secondTry) {
    QString value = Query(word, "", 7).value;
    if (value.isEmpty() && secondTry) value = Query(word, "", 7).value;
    if (value.isEmpty()) return value;
    // The reply is trimmed, parsed and zero-padded to seven digits: " 12345" gives "0012345", and
    // a non-numeric reply parses as 0.
    return QStringLiteral("%1").arg(value.trimmed().toLongLong(), 7, 10, QLatin1Char('0'));
}

QString AlertLevelText(const QString& levels, int k) {
    // k counts from 1: with levels "30", k 1 gives "3", while k 2 and k 3 give "0 - Default".
    const QChar digit = levels.size() >= k ? levels[k - 1] : QChar('0');
    const int level = digit.isDigit() ? digit.digitValue() : 0;
    return level == 0 ? QStringLiteral("0 - Default") : QString::number(level);
}

void ReadCapcodesWithLevels(OptionListModel* capcodes) {
    RetryQuestion question;
    const QString levels = Query("?OV", "", 8).value;
    // A No here sets skipping, so the loop reads no capcode, although the cells are still cleared.
    if (levels.isEmpty()) question.AskGoOn();
    capcodes->ClearReadCells();
    for (int k = 1; k <= capcodes->RowCount() && !question.Skipping(); ++k) {
        const QString value = ReadCapcode("?C" + QString::number(k));
        // The placeholder is written first, so a silent capcode shows "0000000" instead of an
        // empty cell.
        capcodes->SetValue(k, QStringLiteral("0000000"));
        if (!value.isEmpty()) {
            capcodes->SetValue(k, value);
            capcodes->SetAlertLevel(k, AlertLevelText(levels, k));
        } else {
            question.AskGoOn();
        }
    }
}

bool StoreChannelReply(int n, const QString& value, const QString& unusable) {
    const bool ok = IsDigits(value);
    // A digit-only reply such as "4567890" is stored as "456.7890"; any other reply, empty
    // included, stores `unusable`.
    gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(ok ? DottedFrequency(value) : unusable);
    return ok;
}

bool ReadChannelTable(const QString& unusable) {
    bool confirmed = true;
    for (int n = 1; n <= kChannelCount; ++n)
        if (!StoreChannelReply(n, Query("?FSF", QString::number(n), 7).value, unusable))
            confirmed = false;
    return confirmed;
}

std::vector<bool> ReadMask(const QString& word, int bitCount, bool* valid) {
    const QString reply = Query(word, "", 4).value.trimmed();
    // An empty reply counts as valid, while a non-empty one must parse as hexadecimal; the bits
    // are decoded either way.
    bool ok = reply.isEmpty();
    if (!ok) reply.toUInt(&ok, 16);
    if (valid) *valid = ok;
    return DecodeMask(reply, bitCount);
}

int16_t ParseSecondaryList(const QString& reply) {
    if (reply.isEmpty() || !IsDigits(reply.left(2))) return 0;
    // Two digits, but fifteen slots exist.
    const auto count =
        static_cast<int16_t>(std::min(kSecondaryFrequencyCount, reply.left(2).toInt()));
    // Frequencies start after the count and its separator and sit every eight characters, so slot
    // 1 starts at reply index 11. Short, non-digit or all-zero slots keep their old value.
    const QString rest = reply.mid(3);
    for (int k = 0; k < kSecondaryFrequencyCount; ++k) {
        const QString digits = rest.mid(8 * k, 7);
        if (digits.size() != 7 || !IsDigits(digits) || digits.toInt() == 0) continue;
        gSecondaryFrequencies[static_cast<size_t>(k)] = DottedFrequency(digits);
    }
    return count;
}

QString SecondaryListParameter(int count) {
    // The count is clamped to 0-99 and padded to two digits, and each stored frequency adds "-"
    // plus its digits without the point: "456.7890" adds "-4567890".
    QString list = QStringLiteral("%1").arg(std::clamp(count, 0, 99), 2, 10, QLatin1Char('0'));
    for (const QString& f : gSecondaryFrequencies) list += "-" + QString(f).remove('.');
    return list;
}

bool ReadListOpening(ListReadResult& r, const QString& currentSerial) {
    if (!WakeIdentifyAndAccept()) return false;
    r.accepted = true;
    r.version = VersionText(gDetectedVersion);
    bool valid = true;
    r.configuration = ReadMask("?CM", 16, &valid);
    if (valid) r.options = ReadMask("?O", 16, &valid);
    // Sets failed and returns false in one statement; a bad configuration word means the options
    // query is never sent.
    if (!valid) return !(r.failed = true);
    const QString serial = Query("?S", "", 8).value;
    // A silent serial query falls back to the box text parsed and padded to eight digits: "1234"
    // gives "00001234".
    r.serial = !serial.isEmpty() ? serial
                                 : QStringLiteral("%1").arg(currentSerial.trimmed().toLongLong(), 8,
                                                            10, QLatin1Char('0'));
    const QString fo = Query("?FO", "", 2).value;
    if (!fo.isEmpty()) r.alignment = ParseAlignment(fo).toInt();
    return true;
}

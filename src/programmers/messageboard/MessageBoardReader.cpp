#include "programmers/messageboard/MessageBoardReader.h"

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "programmers/paspeaker/PaSpeakerReader.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/CodedList.h"

void ShowStandbyMessage(OptionListModel* led, const QString& rawLine) {
    if (rawLine.size() < 6) return;
    led->SetValue(kBoardStandbyModeRow, ClockFontText(rawLine.left(1), true));
    led->SetValue(kBoardStandbyMessageRow, StandbyMessageFromLine(rawLine));
}

ListReadResult ReadMessageBoard(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial) {
    ListReadResult r;
    OptionListModel* general = models[kBoardGeneral];
    OptionListModel* capcodes = models[kBoardCapcodes];
    OptionListModel* led = models[kBoardLed];
    OptionListModel* wireless = models[kBoardWireless];
    if (!WakeIdentifyAndAccept()) return r;
    r.accepted = true;
    r.version = VersionText(gDetectedVersion);
    // A: the two words (one that is not hexadecimal ends the read) and the
    // serial number.
    bool valid = true;
    const std::vector<bool> c = ReadMask("?CM", 16, &valid);
    if (!valid) return r.failed = true, r;
    const std::vector<bool> d = ReadMask("?O", 16, &valid);
    if (!valid) return r.failed = true, r;
    const QString serial = Query("?S", "", 8).value;
    r.serial = !serial.isEmpty() ? serial
                                 : QStringLiteral("%1").arg(currentSerial.trimmed().toLongLong(), 8,
                                                            10, QLatin1Char('0'));
    // B: the alignment.
    const QString fo = Query("?FO", "", 2).value;
    if (!fo.isEmpty()) r.alignment = ParseAlignment(fo).toInt();
    // C: the general rows, the device clock first.
    general->ClearReadCells();
    general->SetValue(1, ReadDeviceDateTime());
    ReadListRows(general, {});
    // D-E: alert levels and capcodes.
    ReadCapcodesWithLevels(capcodes);
    // F: the LED display block, then the buzzer and the standby message.
    led->ClearReadCells();
    const BlockLayout& block = BoardLedDisplayBlock();
    const QString value = Query(block.read, "", block.length, block.ticks).value;
    if (!value.isEmpty()) {
        DecodeBlock(block, value, led);
        QString buzzer = Query("?BUZ", "", 1).value;
        if (!IsDigits(buzzer)) buzzer = QStringLiteral("0");
        led->SetValue(kBoardBuzzerRow, CodedListText(buzzer, true, kBoardBuzzerCodes));
        ShowStandbyMessage(led, Query("?DM", "", 1).raw);
    }
    // G: the channel table.
    r.channelsConfirmed = ReadChannelTable();
    // H: the wireless rows.
    wireless->ClearReadCells();
    ReadListRows(wireless, {});
    // I: the display type and boxes.
    r.configuration = c;
    r.options = d;
    r.boxesRead = true;
    return r;
}

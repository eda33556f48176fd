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
    // The opening: wake, identify, accept, the two words, the serial
    // number and the alignment.
    if (!ReadListOpening(r, currentSerial)) return r;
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
    r.boxesRead = true;
    return r;
}

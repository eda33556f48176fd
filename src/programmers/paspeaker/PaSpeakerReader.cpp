#include "programmers/paspeaker/PaSpeakerReader.h"

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/PaSpeakerTables.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"

QString StandbyMessageFromLine(const QString& line) {
    // Four header characters, the text, "*" and CR: a line under six
    // characters holds no message.
    if (line.size() < 6) return QString();
    QString text = line.mid(4, line.size() - 5).trimmed();
    text.chop(1);  // the "*"
    return text;
}

SpeakerReadResult ReadPaSpeaker(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial) {
    SpeakerReadResult r;
    OptionListModel* general = models[kSpkGeneral];
    OptionListModel* capcodes = models[kSpkCapcodes];
    OptionListModel* visual = models[kSpkVisual];
    OptionListModel* led = models[kSpkLed];
    OptionListModel* fm = models[kSpkFmRadio];
    OptionListModel* wireless = models[kSpkWireless];
    auto feature = [](int n) { return PaSpeakerFeatureSupported(n, gDetectedVersion); };
    // The opening: wake, identify, accept, the two words, the serial
    // number and the alignment.
    if (!ReadListOpening(r, currentSerial)) return r;
    const std::vector<bool>& c = r.configuration;
    // 8: general rows.
    general->ClearReadCells();
    general->SetValue(1, ReadDeviceDateTime());
    ReadListRows(general, feature);
    // 9-10: alert levels and capcodes.
    ReadCapcodesWithLevels(capcodes);
    // 11: visual indicators with configuration bit 0.
    visual->ClearReadCells();
    if (c[0]) ReadListRows(visual, feature);
    // 12: LED display block and standby message with bit 1.
    led->ClearReadCells();
    if (c[1]) {
        const BlockLayout& block = LedDisplayBlock();
        const QString value = Query(block.read, "", block.length, block.ticks).value;
        if (!value.isEmpty()) {
            DecodeBlock(block, value, led);
            led->SetValue(8, StandbyMessageFromLine(Query("?DM", "", 1).raw));
        }
    }
    // 13: the channel table.
    r.channelsConfirmed = ReadChannelTable();
    // 14: wireless rows.
    wireless->ClearReadCells();
    ReadListRows(wireless, feature);
    // 15: FM block with bit 3.
    fm->ClearReadCells();
    if (c[3]) {
        const BlockLayout& block = FmRadioBlock();
        const QString value = Query(block.read, "", block.length, block.ticks).value;
        if (!value.isEmpty()) DecodeBlock(block, value, fm);
    }
    // 16: the boxes.
    r.boxesRead = true;
    return r;
}

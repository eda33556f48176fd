#include "programmers/receiver/Dmx588Run.h"

#include "data/ChannelTable.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/receiver/Dmx588Rows.h"
#include "programmers/receiver/Dmx588Tables.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/ReceiverLists.h"

std::optional<unsigned> OptionsWordFrom(const QString& reply) {
    const QString text = reply.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const unsigned word = text.toUInt(&ok, 16);
    if (!ok || word > 0xFFFF) return std::nullopt;
    return word;
}

QString OptionsWordText(unsigned word) {
    return QStringLiteral("%1").arg(word & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

ReceiverReadResult ReadDmx588(const std::vector<OptionListModel*>& models,
                              const QString& currentSerial) {
    ReceiverReadResult r;
    OptionListModel* general = models[kDmxGeneral];
    OptionListModel* wireless = models[kDmxWireless];
    if (!WakeIdentifyAndAccept()) return r;
    r.accepted = true;
    r.version = VersionText(gDetectedVersion);
    // The options word; one that is not hexadecimal stops the read. "?O"
    // follows and its reply is not used.
    const QString reply = Query("?CM", "", 4).value.trimmed();
    if (!reply.isEmpty()) {
        const std::optional<unsigned> word = OptionsWordFrom(reply);
        if (!word) return r.failed = true, r;
        r.word = *word;
    }
    Query("?O", "", 4);
    const QString serial = Query("?S", "", 8).value;
    r.serial = !serial.isEmpty() ? serial
                                 : QStringLiteral("%1").arg(currentSerial.trimmed().toLongLong(), 8,
                                                            10, QLatin1Char('0'));
    // General rows in list order: the mode from bit 8, the two limits, the
    // clock.
    general->ClearReadCells();
    general->SetValue(kDmxReceiverModeRow,
                      ReceiverModeText((r.word & kReceiverModeBit) ? "1" : "0", true));
    ReadListRows(general, {});
    general->SetValue(kDmxDateTimeRow, ReadDeviceDateTime());
    // A channel that is no number leaves seven zeros without a point.
    r.channelsConfirmed = ReadChannelTable(QStringLiteral("0000000"));
    wireless->ClearReadCells();
    ReadListRows(wireless, {});
    return r;
}

namespace {

// General row 01: the device's word with bit 8 set from the row. A word that
// does not come back is not rebuilt from nothing: nothing is written and the
// row fails.
bool WriteReceiverMode(const OptionListModel* general) {
    const std::optional<unsigned> w = OptionsWordFrom(Query("?CM", "", 4).value);
    if (!w) return false;
    unsigned word = *w & ~kReceiverModeBit;
    if (ReceiverModeText(general->Row(kDmxReceiverModeRow).value, false) == QLatin1String("1"))
        word |= kReceiverModeBit;
    return ProgramRun::Write(QStringLiteral("PCM"), OptionsWordText(word), 40);
}

// The device options word, on every run.
void WriteOptionsWord(ProgramRun& run, const char* caption) {
    ProgramView& view = run.View();
    const std::optional<unsigned> w = OptionsWordFrom(Query("?CM", "", 4).value);
    if (view.ProgramOptions()) run.Begin(caption);
    // Without the device's word the other option bits would be lost.
    if (!w) return view.MarkStepFailed();
    const std::vector<bool> boxes = view.OptionBits();
    const unsigned v = ProgrammedOptionsWord(*w, view.ProgramOptions() ? &boxes : nullptr);
    if (!ProgramRun::Write(QStringLiteral("PCM"), OptionsWordText(v), 40)) view.MarkStepFailed();
}

}  // namespace

RunOutcome ProgramDmx588(const std::vector<OptionListModel*>& models, ProgramView& view) {
    OptionListModel* general = models[kDmxGeneral];
    OptionListModel* wireless = models[kDmxWireless];
    const bool generalWork = PrepareRows(general);
    const bool wirelessWork = PrepareRows(wireless);
    const bool channelWork = wireless->Row(kDmxRxChannelRow).checked;
    auto always = [] { return true; };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general](ProgramRun& run, const char* caption) {
             run.Rows(general, caption, [general](int r) {
                 if (r == kDmxReceiverModeRow) return WriteReceiverMode(general);
                 if (r == kDmxDateTimeRow) return ProgramRun::WriteDateTime();
                 return ProgramRun::WriteRow(general, r);
             });
         }},
        {"Programming Operation Preferences...", always, [&view] { return view.ProgramOptions(); },
         WriteOptionsWord},
        ChannelTableStep([=] { return channelWork; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             run.Rows(wireless, caption, [wireless](int r) {
                 // The signal strength is never written.
                 return r != kDmxRssiRow && ProgramRun::WriteRow(wireless, r);
             });
         }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}

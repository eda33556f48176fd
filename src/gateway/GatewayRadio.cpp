/*
 * Reads the gateway's radio settings into the window's list model and programs them back. The read
 * gives up with `accepted` false unless the device wakes and is accepted, then fills version,
 * serial, channel table and row cells in that order. The programming run builds its three steps
 * (serial number, channel table, rows) up front and hands them to ProgramRun, so each step's
 * condition is fixed when the run starts.
 */
#include "gateway/GatewayRadio.h"

#include "core/TextRoutines.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "serial/ConnectedDevice.h"

namespace {
constexpr int kChannelRow = 1;
constexpr int kRssiRow = 6;
}  // namespace

GatewayReadResult ReadGatewayRadio(OptionListModel* radio, const QString& currentSerial) {
    GatewayReadResult r;
    if (!WakeIdentifyAndAccept()) return r;
    r.accepted = true;
    r.version = VersionText(gDetectedVersion);
    const QString serial = Query(QStringLiteral("?S"), QString(), 8).value;
    // An empty reply keeps the window's serial, zero-filled to eight characters.
    r.serial = serial.isEmpty() ? ZeroFilled(currentSerial, 8) : serial;
    r.channelsConfirmed = ReadChannelTable();
    radio->ClearReadCells();
    ReadListRows(radio, [](int) { return true; });
    return r;
}

RunOutcome ProgramGatewayRadio(OptionListModel* radio, ProgramView& view) {
    // Evaluated before the steps are built; its result alone decides whether the rows step runs.
    const bool rowWork = PrepareRows(radio);
    // Captured by value, so checking or unchecking the channel row during the run does not change
    // this step.
    const bool channels = radio->Row(kChannelRow).checked;
    auto always = [] { return true; };
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ChannelTableStep([channels] { return channels; }),
        {"Programming Wireless Settings... ", always, [rowWork] { return rowWork; },
         [radio](ProgramRun& run, const char* caption) {
             // Every row passes to WriteRow except the RSSI row.
             run.Rows(radio, caption,
                      [radio](int r) { return r != kRssiRow && ProgramRun::WriteRow(radio, r); });
             // The signal strength is read-only: never programmed.
             radio->SetStatus(kRssiRow, QStringLiteral("N/P"));
         }},
    };
    return ProgramRun(view).Go(steps);
}

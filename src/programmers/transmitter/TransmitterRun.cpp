#include "programmers/transmitter/TransmitterRun.h"

#include <QDateTime>

#include "core/ShowMessage.h"
#include "programmers/framework/jobs/BlockExchange.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/ParameterLists.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterLists.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"

namespace transmitter {

namespace {

constexpr double kBlockFirmware = 10.0;
constexpr double kOldestTransmitter = 2.44;
constexpr double kOldestRepeater = 4.09;
constexpr int kReadPauseTicks = 20;

void ShowReadError() {
    ShowMessage(QStringLiteral("Error Reading Device"), msg::kOk, msg::kResultOk, msg::kCritical);
}

// One block's text: by its request, or assembled from its parameters.
QString BlockText(int number, ReadMode mode, const QString& model, int& operationMode,
                  int16_t& secondaryOffset) {
    if (mode == ReadMode::Blocks) return ReadBlock(Block(number), gDetectedVersion);
    const QString name = QStringLiteral("DC0%1").arg(number);
    std::vector<SerialCommandEntry> list = BuildParameterQueryList(name, model);
    ReadParameterList(list);
    const std::optional<QString> text = BuildBlockReplyText(name, list, model, operationMode);
    if (!text) {
        ShowReadError();
        return QString();
    }
    // The transmitter counts its primary frequency among the scanned ones.
    if (number == 4 && model == QLatin1String(kTransmitterModel)) secondaryOffset = 1;
    return *text;
}

}  // namespace

ReadMode ReadModeFor(const QString& model, double version) {
    const bool transmitter = model == QLatin1String(kTransmitterModel);
    const bool repeater = model == QLatin1String(kRepeaterModel);
    if (!transmitter && !repeater) return ReadMode::Nothing;
    if (version >= kBlockFirmware) return ReadMode::Blocks;
    if (version >= (transmitter ? kOldestTransmitter : kOldestRepeater))
        return ReadMode::Parameters;
    return ReadMode::Nothing;
}

bool ReadDeviceSettings(RunWindow& window) {
    FormView& view = window.Fields();
    DeviceSession session;
    view.SetCaption(QString());
    window.ClearLog();
    for (const char* box : {"txtCapcode_0", "txtCapcode_1"})
        view.SetText(QString::fromLatin1(box), QStringLiteral("0000000"));
    if (!WakeIdentifyAndAccept()) return false;
    view.SetText(QStringLiteral("txtVersion"), VersionText(gDetectedVersion));
    const ReadMode mode = ReadModeFor(gDetectedModel, gDetectedVersion);
    if (mode != ReadMode::Nothing) {
        window.SetReadInProgress(true);
        int operationMode = 0;
        for (int n = 1; n <= kBlockCount; ++n) {
            int16_t offset = 0;
            const QString text = BlockText(n, mode, gDetectedModel, operationMode, offset);
            if (n == 1)
                window.AppendLog(
                    QStringLiteral("Date & Time: ") +
                    QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy, hh:mm:ss AP")));
            window.AppendLog(QStringLiteral("--- %1 --- ").arg(n));
            window.AppendLog(QStringLiteral("RDC0%1-").arg(n) + text);
            ApplyBlockFields(n, CutFields(Block(n), text, gDetectedVersion), view,
                             window.SecondaryCount());
            if (n == 4 && offset > 0 && window.SecondaryCount() > 0) --window.SecondaryCount();
            if (n == 1) FollowDeviceBox(view);
            if (n == 3) {
                window.SecondaryCount() = 0;
                ResetSecondaryFrequencies();
            }
        }
    }
    PauseTicks(kReadPauseTicks);
    view.SetCaption(QString());
    view.SetVisible(QStringLiteral("lblInfo"), false);
    window.SetReadInProgress(false);
    return true;
}

}  // namespace transmitter

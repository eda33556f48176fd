// The Program run of the custom alerts window: wake and accept the device,
// raise an older PA controller's serial rate for the run, read the memory
// configuration, check every checked row, then send the files one after
// another with a Status per row; the rate and the port are put back on
// every way out.

#include <QComboBox>
#include <QFileInfo>
#include <QTreeWidget>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "programmers/customalerts/AlertFileChecks.h"
#include "programmers/customalerts/AlertList.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"

namespace {

constexpr int kRunWakeTicks = 10;
constexpr int kRateQueryTicks = 20;
constexpr int kRateRaiseTicks = 100;
constexpr int kRateRestoreTicks = 40;
constexpr int kFastRatePingTicks = 20;
constexpr int kInUseQueryTicks = 20;
const QString kFastRateCode = QStringLiteral("4");
const QString kFastRateSettings = QStringLiteral("115200,N,8,1");

// The PA controllers whose older firmware takes the alerts at a raised rate.
bool RaisesRate(const QString& model, double version) {
    return ModelIn(model, {"LQT3355", "LQT3385"}) && version < 4.0;
}

bool IsDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

// The port closed and opened again on the configured port and settings.
void ReopenOnConfiguredSettings() {
    SetPortOpen(false, false);
    if (gCommPort) OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
}

// Puts the device's rate back and closes the port when the run ends, on
// every way out: a device left at 115200 with the port open would have the
// next connection find it there and save that rate as the configured one.
class AlertRunEnding {
  public:
    ~AlertRunEnding() {
        if (raisesRate && codeRead != codeWritten) {
            SendCommand(QStringLiteral("PBR"), codeRead, kRateRestoreTicks, nullptr, true, 1,
                        false);
            ReopenOnConfiguredSettings();
        }
        SetPortOpen(false, false);
    }
    bool raisesRate = false;
    QString codeRead;
    QString codeWritten;
};

}  // namespace

void KX_GEN_CustomAlertsProgrammer::cmdProgram_Click() {
    if (busy_.Running()) return;
    for (int i = 0; i < RowCount(); ++i) Row(i)->setText(kStatus, QString());
    // The window stays disabled for the whole run (each upload nests in it),
    // so the list cannot change under the run between two files.
    focusListAfterRun_ = false;
    {
        WindowBusy::Scope running(busy_);
        LinkSession link;
        try {
            AlertRunEnding ending;
            ProgramAlerts(ending.raisesRate, ending.codeRead, ending.codeWritten);
        } catch (...) {
            // Nothing to say: the ending has put the rate and the port back.
        }
    }
    ShowDefaultPointer();
    // The list takes the focus once the window is enabled again.
    if (focusListAfterRun_) SetFocusSafe(lvwProgrammableAlerts);
}

void KX_GEN_CustomAlertsProgrammer::ProgramAlerts(bool& raisesRate, QString& codeRead,
                                                  QString& codeWritten) {
    const bool answered = PingDevice(kRunWakeTicks) || PingDevice(kRunWakeTicks);
    if (!answered) {
        ShowCommunicationError();
        return;
    }
    ConnectToDevice(false, false, nullptr);
    gSupportedDevices = acceptedDevices_;
    if (!CheckDetectedDevice()) return;
    if (RaisesRate(gDetectedModel, gDetectedVersion)) {
        raisesRate = true;
        const QString code = QueryDevice(QStringLiteral("?BR"), QString(), 1, kRateQueryTicks,
                                         nullptr, true, false, 1);
        if (IsDigits(code)) {
            codeRead = code;
            codeWritten = kFastRateCode;
            if (SendCommand(QStringLiteral("PBR"), kFastRateCode, kRateRaiseTicks, nullptr, true, 1,
                            false)) {
                SetPortOpen(false, false);
                OpenCommPort(*gCommPort, gSettings.ComPort, kFastRateSettings);
            }
            if (!PingDevice(kFastRatePingTicks)) ReopenOnConfiguredSettings();
        }
    }
    SetPortOpen(true, true);
    if (!ReadAlertMemoryConfiguration()) return;
    const std::vector<int> rows = CheckRowsToSend();
    if (rows.empty()) return;
    for (int row : rows) Row(row)->setText(kStatus, QStringLiteral("Pending"));
    SendRows(rows);
}

std::vector<int> KX_GEN_CustomAlertsProgrammer::CheckRowsToSend() {
    ShowBusyPointer();
    const alerts::AlertDeviceFacts device = ConnectedAlertDevice();
    std::vector<int> toSend;
    double runningKb = 0;
    int stoppedAt = -1;
    for (int i = 0; i < RowCount() && stoppedAt < 0; ++i) {
        QTreeWidgetItem* item = Row(i);
        if (item->checkState(kDescription) != Qt::Checked) continue;
        alerts::AlertRowFacts facts;
        facts.alertId = item->text(kAlertId).toInt();
        facts.caption = item->text(kDescription);
        facts.path = item->text(kFileName);
        const QFileInfo info(facts.path);
        facts.fileExists = !facts.path.isEmpty() && info.exists() && info.isFile();
        facts.fileLength = facts.fileExists ? info.size() : 0;
        if (facts.fileExists && !alerts::IsMp3Name(facts.path)) {
            QFile file(facts.path);
            if (file.open(QIODevice::ReadOnly)) facts.firstBytes = file.read(44);
        }
        if (!RowPasses(i, alerts::CheckAlertRow(facts, device, runningKb)) ||
            !AlertSlotFree(i, facts)) {
            stoppedAt = i;
            break;
        }
        toSend.push_back(i);
    }
    ShowDefaultPointer();
    if (stoppedAt >= 0 || toSend.empty()) {
        // The row the checks stopped at is selected; none when none was checked.
        if (stoppedAt >= 0)
            SelectRow(stoppedAt);
        else
            lvwProgrammableAlerts->clearSelection();
        focusListAfterRun_ = true;
        return {};
    }
    return toSend;
}

alerts::AlertDeviceFacts KX_GEN_CustomAlertsProgrammer::ConnectedAlertDevice() const {
    return {gDetectedModel, mAlertMemorySize, cmbMemoryConfiguration->currentData().toInt()};
}

bool KX_GEN_CustomAlertsProgrammer::RowPasses(int row,
                                              const std::vector<alerts::CheckStep>& steps) {
    for (const alerts::CheckStep& step : steps) {
        QString refusal = step.text;
        if (step.kind == alerts::CheckStep::Kind::Question) {
            if (ShowMessage(step.text, msg::kYesNo, msg::kResultNo, msg::kQuestion) ==
                msg::kResultYes)
                continue;
            refusal = step.refusal;
        }
        SelectRow(row);
        if (!refusal.isEmpty()) ShowMessage(refusal, msg::kOk, msg::kResultOk, msg::kExclamation);
        return false;
    }
    return true;
}

bool KX_GEN_CustomAlertsProgrammer::AlertSlotFree(int row, const alerts::AlertRowFacts& facts) {
    // Only the system-events station says whether a slot holds an alert, and
    // an MP3 file is sent whole without asking.
    if (!alerts::HasUndividedMemory(gSelectedModel) || alerts::IsMp3Name(facts.path)) return true;
    const QString id = alerts::AlertIdText(facts.alertId, 0);
    const QString inUse =
        QueryDevice(QStringLiteral("?RIF"), id, 1, kInUseQueryTicks, nullptr, true, false, 1);
    if (inUse != QLatin1String("1")) return true;
    const int answer =
        ShowMessage(QStringLiteral("Alert Access ID ") + id +
                        QStringLiteral(" is already used by an existing alert.\r\nWould you like "
                                       "to overwrite the existing alert ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion);
    if (answer == msg::kResultYes) return true;
    SelectRow(row);
    ShowMessage(QStringLiteral("Requested Access ID ") + id + QStringLiteral(" is in use."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
    return false;
}

void KX_GEN_CustomAlertsProgrammer::SendRows(const std::vector<int>& rows) {
    // Between two files a scheduled page or bell may go out when the device
    // on the line is the paging station; a programmer's device holds the
    // link for the whole run.
    const bool stationOnLine = alerts::OpenedByBaseStation(OpenerName());
    const qint64 searchLimit = alerts::AudioSearchLimit(ConnectedAlertDevice());
    bool first = true;
    for (int row : rows) {
        if (!first && stationOnLine) LinkSession::YieldPoint();
        first = false;
        QTreeWidgetItem* item = Row(row);
        const QString path = item->text(kFileName);
        qint64 offset = 0;
        qint64 length = QFileInfo(path).size();
        if (!alerts::IsMp3Name(path)) {
            const std::optional<alerts::AudioData> data =
                alerts::LocateAudioData(path, searchLimit);
            if (!data) {
                ShowMessage(QStringLiteral("Can not locate data in ") + path + QStringLiteral("."),
                            msg::kOk, msg::kResultOk, msg::kExclamation);
                item->setText(kStatus, QStringLiteral("Canceled"));
                focusListAfterRun_ = true;
                return;
            }
            offset = data->offset;
            length = data->length;
        }
        item->setText(kStatus, QStringLiteral("Processing"));
        const bool sent = UploadAudioAlert(path, static_cast<int16_t>(item->text(kAlertId).toInt()),
                                           item->text(kDescription), offset, length);
        item->setText(kStatus, sent ? QStringLiteral("Passed") : QStringLiteral("Failed"));
        if (!sent) {
            focusListAfterRun_ = true;
            return;
        }
    }
}

// The alert memory configuration of the custom alerts window: "?MC" reads
// the memory size and partition count, "PMC" sets the count (and erases
// every alert the device holds).

#include <QComboBox>
#include <QLabel>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "programmers/customalerts/AlertList.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "vocabulary/MessageDeviceLists.h"

namespace {

// Wait, in ticks, for the "?MC" reply.
constexpr int kMemoryQueryTicks = 20;
// The "PMC" write waits fifteen times as long as the memory query (300 against 20 ticks).
constexpr int kMemoryWriteTicks = 300;
constexpr int kWakeTicks = 10;

const QString kNoAlertsText = QStringLiteral(
    "Device is not detected or custom alerts option is not supported by detected device.");

}  // namespace

bool KX_GEN_CustomAlertsProgrammer::WakeAndAccept() {
    // The second ping runs only when the first got no answer, so a device that does not answer the
    // first wake gets one more try before the communication error.
    const bool answered = PingDevice(kWakeTicks) || PingDevice(kWakeTicks);
    if (!answered) {
        ShowCommunicationError();
        return false;
    }
    ConnectToDevice(false, false, nullptr);
    // The global accepted list is replaced with the opener's copy before the check that follows.
    gSupportedDevices = acceptedDevices_;
    return CheckDetectedDevice();
}

bool KX_GEN_CustomAlertsProgrammer::ReadAlertMemoryConfiguration() {
    WindowBusy::Scope busy(busy_);
    LinkSession link;
    // The port goes back to the state it was found in on every way out, an
    // entry that matches no configuration included.
    PortStateGuard port;
    ShowBusyPointer();
    ShowStatus(QString());
    const bool accepted = WakeAndAccept();
    // Cleared before asking, so a refused device or an empty reply leaves 0 rather than the size
    // from an earlier read.
    mAlertMemorySize = 0;
    bool result = false;
    if (accepted) {
        // Taken before the query because it decides both the reply length asked for and how the
        // reply is turned into an entry.
        const bool undivided = alerts::HasUndividedMemory(gSelectedModel);
        const QString value =
            QueryDevice(QStringLiteral("?MC"), QString(), alerts::MemoryValueLength(gSelectedModel),
                        kMemoryQueryTicks, nullptr, true, false, 1);
        if (!value.isEmpty()) {
            mAlertMemorySize = static_cast<float>(alerts::MemorySizeOf(value, undivided));
            // An undivided model always shows its single entry, at index 0.
            if (undivided) {
                cmbMemoryConfiguration->setCurrentIndex(0);
                result = true;
            } else {
                // A configuration the list has no entry for (another memory
                // size) shows nothing and is no value.
                const int index =
                    cmbMemoryConfiguration->findText(VoiceMemoryPartitionText(value, true));
                if (index >= 0) cmbMemoryConfiguration->setCurrentIndex(index);
                // With no matching entry the combo box keeps whatever it showed before, and the
                // caller gets false.
                result = index >= 0;
            }
        } else {
            // Only the partitioned list is reset to its first entry; the undivided one is left as
            // it was.
            if (!undivided) cmbMemoryConfiguration->setCurrentIndex(0);
            ShowMessage(kNoAlertsText, msg::kOk, msg::kResultOk, msg::kExclamation);
        }
    }
    ShowDefaultPointer();
    return result;
}

bool KX_GEN_CustomAlertsProgrammer::WriteAlertMemoryConfiguration(int16_t partitionCount) {
    WindowBusy::Scope busy(busy_);
    LinkSession link;
    ShowBusyPointer();
    ShowStatus(QString());
    if (WakeAndAccept()) {
        const int answer = ShowMessage(
            QStringLiteral("Selecting this option will erase all currently programmed audio "
                           "messages. Are you sure you want to change the memory configuration?"),
            msg::kYesNo, msg::kResultNo, msg::kQuestion);
        if (answer == msg::kResultYes) {
            // The count goes out as two zero-padded digits: 4 becomes "04", 12 stays "12".
            const QString count = QStringLiteral("%1").arg(partitionCount, 2, 10, QLatin1Char('0'));
            if (SendCommand(QStringLiteral("PMC"), count, kMemoryWriteTicks, nullptr, true, 1,
                            false)) {
                // Rebuilds the value from the size read last and the new count, so the combo box
                // follows the write without a second "?MC"; this needs mAlertMemorySize from an
                // earlier read.
                const QString value = alerts::MemoryConfigurationValue(
                    static_cast<int>(mAlertMemorySize), partitionCount);
                const int index =
                    cmbMemoryConfiguration->findText(VoiceMemoryPartitionText(value, true));
                if (index >= 0) cmbMemoryConfiguration->setCurrentIndex(index);
            } else {
                ShowMessage(kNoAlertsText, msg::kOk, msg::kResultOk, msg::kInformation);
            }
        }
    } else {
        ShowOptionNotSupported(QStringLiteral("programming"), true);
    }
    // Closed on every path, refused or not.
    SetPortOpen(false, false);
    ShowDefaultPointer();
    return true;
}

void KX_GEN_CustomAlertsProgrammer::cmdReadMemoryConfiguration_Click() {
    ReadAlertMemoryConfiguration();
    SetFocusSafe(cmbMemoryConfiguration);
}

void KX_GEN_CustomAlertsProgrammer::cmdWriteMemoryConfiguration_Click() {
    // Taken before the read, because the read moves the selection to the device's current entry.
    const int requested = cmbMemoryConfiguration->currentData().toInt();
    // Writes only after a successful read (which also sets the memory size used by the write) and
    // only when the count differs, so choosing the configuration already in place never erases the
    // alerts.
    if (ReadAlertMemoryConfiguration() &&
        cmbMemoryConfiguration->currentData().toInt() != requested)
        WriteAlertMemoryConfiguration(static_cast<int16_t>(requested));
    SetFocusSafe(cmbMemoryConfiguration);
}

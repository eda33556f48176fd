// The custom alerts window's part in the transfer of one file: the status
// label, the progress bar and the window's busy state.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "core/BusyPointer.h"
#include "platform/PumpEvents.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"

// Packs the window's alert memory size and the partition count into an AlertUpload and returns the
// result of the free ::UploadAudioAlert for this window. The partition count is the item data of
// the selected cmbMemoryConfiguration entry, read as an int.
bool KX_GEN_CustomAlertsProgrammer::UploadAudioAlert(const QString& filePath, int16_t alertId,
                                                     const QString& alertName, qint64 dataOffset,
                                                     qint64 dataLength) {
    AlertUpload upload;
    upload.filePath = filePath;
    upload.alertId = alertId;
    upload.alertName = alertName;
    upload.dataOffset = dataOffset;
    upload.dataLength = dataLength;
    upload.memoryKb = mAlertMemorySize;
    upload.partitions = cmbMemoryConfiguration->currentData().toInt();
    return ::UploadAudioAlert(*this, upload);
}

// busy_ and the pointer change move together, so each busy call should be matched by one non-busy
// call.
void KX_GEN_CustomAlertsProgrammer::SetTransferBusy(bool busy) {
    if (busy) {
        busy_.Begin();
        ShowBusyPointer();
    } else {
        busy_.End();
        ShowDefaultPointer();
    }
}

void KX_GEN_CustomAlertsProgrammer::ShowTransferStatus(const QString& text) { ShowStatus(text); }

void KX_GEN_CustomAlertsProgrammer::BeginTransferProgress(int maximum) {
    prgProgress->setRange(0, maximum);
    prgProgress->setValue(0);
    ShowStatus(QString());
    lblInfo->show();
    prgProgress->show();
    // Pumps pending events so the reset bar and the shown label are processed before the caller
    // carries on.
    platform::PumpPendingEvents();
}

void KX_GEN_CustomAlertsProgrammer::SetTransferProgress(int value) { prgProgress->setValue(value); }

// Only the bar is hidden; lblInfo stays shown.
void KX_GEN_CustomAlertsProgrammer::EndTransferProgress() { prgProgress->hide(); }

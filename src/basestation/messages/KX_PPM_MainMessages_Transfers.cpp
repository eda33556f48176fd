// Upload and Download of the messages window's pages, and the page loaders
// they dispatch to.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "core/AdminPassword.h"
#include "core/ShowMessage.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"

bool KX_PPM_MainMessages::LoadPage(int page, bool download) {
    if (page == kScheduledPage) return ListScheduledPages(DisplayedDay(), showNonActive_);
    (void)download;
    lvwMessages[page]->clear();
    return true;
}

bool KX_PPM_MainMessages::UploadPage(int page) {
    (void)page;
    return false;
}

void KX_PPM_MainMessages::RefreshMessageRow(int page, QTreeWidgetItem* row) {
    (void)page;
    (void)row;
}

void KX_PPM_MainMessages::cmdUpload_Click() {
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    const QString caption = CurrentPageCaption();
    const QString question = gSelectedModel == QLatin1String("KR6235")
                                 ? QStringLiteral("These ") + caption +
                                       QStringLiteral(" will replace the existing ") + caption +
                                       QStringLiteral(" programming on the ") + gDetectedModel +
                                       QStringLiteral(". \r\nAre you sure you want to continue ? ")
                                 : QStringLiteral("These messages will replace the existing ") +
                                       caption + QStringLiteral(" on the ") + gDetectedModel +
                                       QStringLiteral(". \r\nAre you sure you want to continue ? ");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    lblFileName->hide();
    txtFileName->hide();
    const bool uploaded = currentPage_ < kScheduledPage && UploadPage(currentPage_);
    lblFileName->show();
    txtFileName->show();
    // Only a completed upload makes the station's table the PC's copy.
    if (uploaded) mDeviceUploadRequired = false;
}

void KX_PPM_MainMessages::cmdDownload_Click() {
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    const QString question =
        QStringLiteral("Default ") + CurrentPageCaption() +
        QStringLiteral(
            " file on this computer will be overwritten. Are you sure you want to continue ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    SetBusy(true);
    const bool downloaded = currentPage_ < kScheduledPage && LoadPage(currentPage_, true);
    SetBusy(false);
    if (downloaded) mDeviceUploadRequired = false;
}

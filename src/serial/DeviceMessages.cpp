/*
 * Builds the shared device-failure messages and shows them through ShowMessage, or through
 * ShowNotice during a timer-driven exchange. The texts that name a model read gDetectedModel when
 * they are shown, so they name whatever the last identification left there. The two questions pass
 * their result through YesOrNo, so callers only ever see Yes or No. ShowReconnectNotice picks
 * between a blocking message and a self-closing notice by LinkSession::TimerDriven(). The file
 * keeps no state of its own.
 */
#include "serial/DeviceMessages.h"

#include "core/Product.h"
#include "core/ShowMessage.h"
#include "serial/ConnectedDevice.h"
#include "serial/LinkSession.h"

namespace {
const QString kDontAskAgain = QStringLiteral("&Don't ask me again");
constexpr int kNoDefault = 0;
// 30 000 ms: the 30 seconds after which a self-closing reconnect message or notice goes away.
constexpr int kReconnectAutoCloseMs = 30000;

// A question answered by anything but Yes (another message showing gives -1)
// counts as No, so callers that expect 6 or 7 never go ahead without consent.
int YesOrNo(int result) { return result == msg::kResultYes ? msg::kResultYes : msg::kResultNo; }
}  // namespace

void ShowCommunicationError() {
    ShowMessage(QStringLiteral("Communication cannot be established. \r\nMake sure the device is "
                               "powered on and connected to the PC serial (COM) port."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
}

void ShowPartialUpload(int16_t Count) {
    ShowMessage(QStringLiteral("Only ") + QString::number(Count) +
                    QStringLiteral(" records were uploaded to the ") + gDetectedModel +
                    QStringLiteral(". "),
                msg::kOk, msg::kResultOk, msg::kExclamation);
}

// The result depends on the path taken. A timer-driven exchange gets kResultNone at once, without
// waiting. Otherwise the caller gets the code of whatever closed the message, the user or its
// timer.
int ShowReconnectNotice(bool WillRetry) {
    QString text = QStringLiteral("Communication with the ") + gDetectedModel +
                   QStringLiteral(" cannot be established. ");
    if (WillRetry)
        text += QStringLiteral("\r\n") + kProductShortName +
                QStringLiteral(" will try to reconnect within 5 seconds.");
    if (LinkSession::TimerDriven()) {
        // Nobody waits for a timer's exchange: the notice closes itself
        // and the exchange goes on.
        MessageRequest notice;
        notice.text = text;
        notice.defaultButton = kNoDefault;
        notice.icon = msg::kExclamation;
        notice.timerEnabled = true;
        notice.timerInterval = kReconnectAutoCloseMs;
        ShowNotice(notice);
        return msg::kResultNone;
    }
    // WillRetry both turns on the message's close timer and gives it 30 000 ms. With WillRetry
    // false the interval is 0, so the message stays until OK is clicked.
    return ShowMessage(text, msg::kOk, kNoDefault, msg::kExclamation, QString(), QString(), 0,
                       WillRetry, WillRetry ? kReconnectAutoCloseMs : 0);
}

void ShowUploadFileMissing() {
    ShowMessage(QStringLiteral("File could not be found and could not be uploaded to ") +
                    gDetectedModel + QStringLiteral(". "),
                msg::kOk, kNoDefault, msg::kCritical);
}

int AskUpdateFileOnly(bool OfferDontAsk) {
    const QString text =
        QStringLiteral("Connection to ") + gDetectedModel +
        QStringLiteral(
            " cannot be established. Click Yes to continue and update the database on "
            "the hard drive only, No to cancel this operation.");
    // The default button is Yes here. The don't-ask box text is passed only when OfferDontAsk is
    // set, an empty string otherwise.
    return YesOrNo(ShowMessage(text, msg::kYesNo, msg::kResultYes, msg::kExclamation, QString(),
                               OfferDontAsk ? kDontAskAgain : QString()));
}

int AskRetryDownload() {
    const QString text = QStringLiteral("Connection to ") + gDetectedModel +
                         QStringLiteral(
                             " cannot be established. \r\nClick Yes to continue and "
                             "retry to download from ") +
                         gDetectedModel + QStringLiteral(", No to cancel this operation.");
    // Unlike AskUpdateFileOnly, the default button here is No, and the don't-ask box text is
    // always passed.
    return YesOrNo(ShowMessage(text, msg::kYesNo, msg::kResultNo, msg::kExclamation, QString(),
                               kDontAskAgain));
}

int ShowOptionNotSupported(const QString& Feature, bool MaybeNoConnection) {
    // An unidentified device ("N/A") is called "device" in the text.
    const QString name =
        gDetectedModel == kNoDeviceModel ? QStringLiteral("device") : gDetectedModel;
    const QString tail =
        QStringLiteral("\r\nThe ") + name + QStringLiteral(" will not be updated.");
    // For Feature "Schedule" on a KR6255 without MaybeNoConnection, the text reads "Schedule
    // option is not supported by the KR6255. \r\nThe KR6255 will not be updated." The
    // no-connection form ends its first sentence with "." and no blank before the tail.
    const QString text = MaybeNoConnection
                             ? QStringLiteral("Connection to ") + name +
                                   QStringLiteral(" cannot be established or ") + Feature +
                                   QStringLiteral(" option is not supported by the ") + name +
                                   QStringLiteral(".") + tail
                             : Feature + QStringLiteral(" option is not supported by the ") + name +
                                   QStringLiteral(". ") + tail;
    return ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation);
}

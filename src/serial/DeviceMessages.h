#pragma once

#include <QString>
#include <cstdint>

// The messages every window uses when a device does not answer, an upload was
// cut short or an option is not supported. The model named is gDetectedModel.

// "Communication cannot be established. " with the power and cabling line.
void ShowCommunicationError();
// "Only <Count> records were uploaded to the <model>. "
void ShowPartialUpload(int16_t Count);
// "Communication with the <model> cannot be established. "; with WillRetry
// the retry line follows and the message closes itself after 30 seconds.
// Returns the button code (3 when it closed by itself). During a
// timer-driven exchange both forms are notices that close themselves after
// 30 seconds and nothing waits for them (the result is then 0).
int ShowReconnectNotice(bool WillRetry);
// "File could not be found and could not be uploaded to <model>. "
void ShowUploadFileMissing();
// Yes (6) to update the file only, No (7) to cancel; OfferDontAsk adds the
// "&Don't ask me again" box (its value in gMessageOption). Any answer other
// than Yes, including another message already showing, gives No.
int AskUpdateFileOnly(bool OfferDontAsk = false);
// Yes (6) to retry the download, No (7) to cancel; with the "&Don't ask me
// again" box. Any answer other than Yes gives No.
int AskRetryDownload();
// "<Feature> option is not supported by the <model>. " (or, with
// MaybeNoConnection, that the connection failed or the option is not
// supported), then "The <model> will not be updated."; "device" stands for
// "N/A". Returns the button code.
int ShowOptionNotSupported(const QString& Feature, bool MaybeNoConnection);

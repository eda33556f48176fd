#pragma once

// Sends one audio file to the connected device as a custom alert: a header
// frame, then the data in numbered 1024-byte frames, each answered before
// the next goes out ("N*", "R*" to send it again, "E*" after the last), and
// the abort frame after any failure. The link is held for the whole file:
// no other exchange (a scheduled page, the hourly clock) may come between
// two frames, so the transfer has no yield point.

#include <QString>
#include <QtGlobal>

// What the transfer shows while it runs.
class AlertTransferView {
  public:
    virtual ~AlertTransferView() = default;
    // The window disabled with the hourglass (busy), or enabled with the
    // default pointer.
    virtual void SetTransferBusy(bool busy) = 0;
    // The status label's text.
    virtual void ShowTransferStatus(const QString& text) = 0;
    // The status label emptied and shown, the progress bar from 0 to
    // `maximum` shown; then its value; then the bar hidden.
    virtual void BeginTransferProgress(int maximum) = 0;
    virtual void SetTransferProgress(int value) = 0;
    virtual void EndTransferProgress() = 0;
};

struct AlertUpload {
    QString filePath;
    int alertId = 0;    // the row's Alert Access ID
    QString alertName;  // the row's caption, shown in the status label
    qint64 dataOffset = 0;
    qint64 dataLength = 0;
    double memoryKb = 0;  // the device's alert memory size
    int partitions = 0;   // the memory configuration's slot count
};

// Uploads the file with the port open (the fast receive poll on); leaves it
// open. True when the device took every frame and ended the transfer.
bool UploadAudioAlert(AlertTransferView& view, const AlertUpload& upload);

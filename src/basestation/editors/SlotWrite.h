#pragma once

// The one-slot write of a message table and the send step of the message
// editors' Save.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "serial/SlotTransfer.h"

namespace editors {

// The line that writes one slot (without its CR). A bracketed write is sent
// inside "!FS" ... "!FD" (the system-events station); the other stations take
// the bare line.
struct SlotWrite {
    QString line;
    int ticks = 40;
    bool bracketed = false;
};

// The editor's write of a line built by the messages' slot codec in its
// edited form (never refused; an absent line gives an empty one).
SlotWrite WriteOf(const std::optional<SlotLine>& line, bool bracketed = false);
// The whole line of a codec line: command and parameter.
QString LineText(const std::optional<SlotLine>& line);

// What became of the device write.
enum class SlotSendResult {
    Sent,          // acknowledged by the station
    NotSupported,  // the station has no such table: file only, no upload due
    Offline,       // working offline: file only, upload due
    FileOnly,      // the station did not take it and the user chose the file only
    Cancelled,     // the station did not take it and the user cancelled
};

// Sends the write unless the station lacks the table or the window works
// offline. Online: wakes the station (40 ticks) and sends; when the wake or a
// line fails, asks whether to update the file only. An acknowledged "!FS" is
// always followed by "!FD". The port is closed afterwards on every path.
SlotSendResult SendSlotWrite(const SlotWrite& write, bool supported, bool offline);

// True when the file should be marked as differing from the device.
inline bool UploadDueAfter(SlotSendResult result) {
    return result == SlotSendResult::Offline || result == SlotSendResult::FileOnly;
}

// A cell of the opener's row refreshed from a row value: sub-item column,
// row key, whether the text is trimmed.
struct OpenerCell {
    int column;
    QString key;
    bool trimmed;
};
using OpenerCells = std::vector<OpenerCell>;

}  // namespace editors

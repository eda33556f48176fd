#pragma once

// Slot-by-slot transfers of a station's table: the download that reads every
// slot of a table and the upload that writes a table file to it, one command
// line a slot, with a progress count. The table's own command forms and
// layouts come from the caller; this file holds the loop, the wake, the
// retry question, the "!FS" ... "!FD" bracket, the port and the messages.
// The window is reached only through TransferView, so the loops run headless.

#include <QString>
#include <functional>
#include <optional>

class QByteArray;
namespace data {
struct FileResult;
}

// What a transfer shows on its window.
class TransferView {
  public:
    virtual ~TransferView() = default;
    // Progress bar 0..maximum shown, file label and box hidden, status
    // emptied and shown.
    virtual void BeginProgress(int maximum) = 0;
    // Progress value and status text ("Downloading...3/24").
    virtual void SetProgress(int value, const QString& status) = 0;
    // Status emptied (or the final text kept), bar hidden, file label and box
    // shown again.
    virtual void EndProgress(const QString& finalStatus) = 0;
    // The window and its Close button disabled (true) or enabled again.
    virtual void SetTransferBusy(bool busy) = 0;
};

struct SlotDownloadSpec {
    int count = 0;           // N slots, 1 to N
    bool readable = false;   // the table's gate: slots are read at all
    bool requested = false;  // a download was asked for (else only the wake)
    // Runs once the station answered the wake, before the first slot (an
    // identification that reads the table's capacities); false when no slot
    // is to be read after all.
    std::function<bool()> afterWake;
    // Reads one slot: nothing when the station gave no answer at all (the
    // retry question); an empty value when it answered without one (a
    // refusal, a malformed reply: the slot stays blank); else the value.
    std::function<std::optional<QString>(int slot)> readSlot;
    // Takes a read value into the table; false when the value cannot be
    // understood (the download stops with "Error reading database record.").
    std::function<bool(int slot, const QString& value)> store;
    // The status text before the count ("Downloading Subscribers..." gives
    // "Downloading Subscribers...12/200").
    QString statusPrefix = QStringLiteral("Downloading...");
    // The station pages: a due scheduled page or clock setting runs between
    // two slots. A device that pages nothing holds the link for the table.
    bool yieldBetweenSlots = true;
};

enum class DownloadOutcome {
    Completed,   // every slot offered (some may be blank)
    Cancelled,   // No to the retry question
    Unanswered,  // no reply to the wake (no slot read)
    BadValue     // a value could not be understood (message shown)
};

// Wakes the station and reads slots 1 to N (when requested and readable).
// Holds the link for its exchange and closes the port on every path.
DownloadOutcome RunSlotDownload(const SlotDownloadSpec& spec, TransferView& view);

// One slot's line for the upload.
struct SlotLine {
    QString command;     // "Z", "PUA", ...
    QString parameter;   // the rest of the line, without CR
    int ticks = 40;      // write time-out
    int slotNumber = 0;  // the slot the record names (0: an empty position)
};

struct SlotUploadSpec {
    int count = 0;  // N: positions 1 to N
    QString path;   // the file to send
    int recordLength = 0;
    bool bracket = false;  // "!FS" before, "!FD" after (KR6235)
    // The line of table position p from its record's bytes; nullopt when a
    // value does not fit its wire field (the record is not sent and the
    // upload ends as after a refused write).
    std::function<std::optional<SlotLine>(int position, const QByteArray& record)> line;
};

// Sends the file's records to positions 1 to N. True when the whole file was
// offered without cancellation (a short or long file gives the partial-upload
// message and still True). False after a message: no wake reply, missing
// file, refused write, file error ("Error accessing database file.").
bool RunSlotUpload(const SlotUploadSpec& spec, TransferView& view);

// Sends one word of the "!FS" .. "!FD" programming bracket (40 ticks, one
// retry); its answer is not examined.
void SendBracket(const char* word);
// The message of a table file that could not be read for an upload: the
// access message, or "Error accessing database file.".
void ShowUploadFileError(const QString& path, const data::FileResult& result);

// The status texts of the loops: the prefix, the count and the maximum.
QString ProgressText(const QString& prefix, int value, int maximum);
QString DownloadingText(int value, int maximum);
QString UploadingText(int value, int maximum);
inline constexpr const char* kCanceledStatus = "Canceled !";

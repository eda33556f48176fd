#pragma once

// The five message editors as data: what each kind gives the shared open,
// load and save flow (page, rows by the selected station, capability flag,
// current file and record length, the record built from the rows with the
// fields it keeps, the slot write by the station on the port, the opener's
// cells, help and window size), and the flow's file and device steps.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/SlotWrite.h"
#include "data/RecordCodec.h"
#include "data/Settings.h"

namespace editors {

enum class MessageEditorId { Alarm, Pabx, FastKey, FreeText, Wireless };

struct MessageEditorKind {
    MessageEditorId id;
    const char* windowName;
    int page;           // the messages window's page
    const char* title;  // the page's caption without "&"
    int helpContext;
    int heightTwips;       // the window is 6210 wide
    int listHeightTwips;   // the settings list is 6000 wide
    bool belowMainWindow;  // else centred on its owner
    bool emptyRowCheck;    // Save stops on an empty required row
    bool* supported;       // the station's capability flag
    RecordText<250> SettingsRecord::*file;
    int recordLength;
    bool keepsStored;  // the written record keeps fields of the stored one

    // The rows present for the selected station.
    std::function<RowSpecs(const QString& selectedModel)> rows;
    // The text-box check of a row (zero padding, clamping).
    std::function<QString(const QString& key, const QString& text)> validate;
    // The rows' values of a stored record.
    std::function<RowValues(const QByteArray& record, const QString& selectedModel)> load;
    // Checks of Save before the connection (the wireless model checks).
    std::function<std::optional<RowRefusal>(const RowSpecs&, const RowValues&)> check;
    // Changes the rows after the connection (the wireless cancel conversion).
    std::function<void(RowValues&)> prepare;
    // The record for the rows, with the stored record's kept fields.
    std::function<QByteArray(const RowValues&, const QByteArray& stored)> build;
    // The slot write of a built record.
    std::function<SlotWrite(const QByteArray& record)> frame;
    // The opener's cells refreshed after Save.
    std::function<OpenerCells()> cells;
};

const MessageEditorKind& MessageEditorKindOf(MessageEditorId id);
// The kind of an editor window name; null for another name.
const MessageEditorKind* MessageEditorNamed(const QString& windowName);

QString MessageFilePath(const MessageEditorKind& kind);

// Reads the record of a slot from the kind's current file. Missing file:
// false without a message (the rows stay empty); a read error: its message.
enum class SlotLoad { Loaded, NoFile, Failed };
SlotLoad LoadMessageSlot(const MessageEditorKind& kind, int slot, RowValues& values);

// What Save did.
struct SlotSave {
    bool written = false;    // the slot is in the file: the editor closes
    bool uploadDue = false;  // the file now differs from the station
};

// Save's steps after the connection: the rows prepared, the slot checked
// (0 is refused), the stored record read, the record built and sent (or not,
// by the flag and the offline state), then written in place. Every failure
// shows its message.
SlotSave SaveMessageSlot(const MessageEditorKind& kind, RowValues& values, bool offline);

}  // namespace editors

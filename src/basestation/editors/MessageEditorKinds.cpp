/*
 * Builds the five MessageEditorKind descriptions once, in a static array indexed by
 * MessageEditorId, and runs the shared slot load and save. Each kind binds its row, conversion and
 * slot-write functions as lambdas, which read gSelectedModel, gDetectedModel and gDetectedVersion
 * at call time, not at build time. Records pass between the steps as raw bytes of the kind's
 * recordLength and are decoded to the typed record only inside the lambdas. SaveMessageSlot keeps
 * a fixed order: prepare, slot check, stored read, build, send, then write.
 */
#include "basestation/editors/MessageEditorKinds.h"

#include <cerrno>

#include "basestation/editors/AlarmEditing.h"
#include "basestation/editors/FreeTextEditing.h"
#include "basestation/editors/TextMessageEditing.h"
#include "basestation/editors/WirelessEditing.h"
#include "core/ShowMessage.h"
#include "data/FileMessages.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"

namespace editors {
namespace {

constexpr int kIconCritical = 16;

template <class R>
R Decode(const QByteArray& bytes) {
    return DecodeRecord<R>(bytes);
}

MessageEditorKind AlarmEditorKind() {
    // The positional fields follow the struct's order: id, windowName, page, title, helpContext,
    // window and list heights, belowMainWindow, emptyRowCheck, the capability flag, the file
    // setting, record length and keepsStored. The alarm editor sits below the main window, checks
    // empty rows and keeps stored fields.
    MessageEditorKind k{MessageEditorId::Alarm,
                        "KX_PPM_MessagesAlarmAdd",
                        0,
                        "Alarm Inputs",
                        201211,
                        4185,
                        3200,
                        true,
                        true,
                        &gSupportsAlarm,
                        &SettingsRecord::AlarmFile,
                        kRecordLength<AlarmMessageRecord>,
                        true};
    k.rows = [](const QString& model) { return AlarmRows(model); };
    k.validate = [](const QString& key, const QString& text) {
        return ValidateAlarmText(key, text);
    };
    k.load = [](const QByteArray& bytes, const QString& model) {
        return AlarmRowsFromRecord(Decode<AlarmMessageRecord>(bytes), model);
    };
    // The stored record is passed so AlarmRecordFromRows can keep the fields that the rows do not
    // cover.
    k.build = [](const RowValues& rows, const QByteArray& stored) {
        return EncodeRecord(
            AlarmRecordFromRows(rows, gSelectedModel, Decode<AlarmMessageRecord>(stored)));
    };
    k.frame = [](const QByteArray& record) {
        // The slot write uses the detected model, that of the station on the port, while the rows
        // and cells use the selected model.
        return AlarmSlotWrite(Decode<AlarmMessageRecord>(record), gDetectedModel);
    };
    k.cells = [] { return AlarmOpenerCells(gSelectedModel); };
    return k;
}

MessageEditorKind TextEditorKind(TextTable table) {
    // PABX and fast-key share one record type and one set of rows. Only the table, the names,
    // page, help, capability flag and file differ.
    const bool pabx = table == TextTable::Pabx;
    MessageEditorKind k{pabx ? MessageEditorId::Pabx : MessageEditorId::FastKey,
                        pabx ? "KX_PPM_MessagesPABXAdd" : "KX_PPM_MessagesFastkeyAdd",
                        pabx ? 1 : 2,
                        pabx ? "PABX Messages" : "Fast Key Messages",
                        pabx ? 201221 : 201231,
                        3525,
                        2500,
                        false,
                        false,
                        pabx ? &gSupportsPabx : &gSupportsFastKey,
                        pabx ? &SettingsRecord::PabxFile : &SettingsRecord::FastKeyFile,
                        kRecordLength<MessageTextRecord>,
                        false};
    k.rows = [](const QString&) { return TextMessageRows(); };
    // These kinds leave typed text unchanged.
    k.validate = [](const QString&, const QString& text) { return text; };
    k.load = [](const QByteArray& bytes, const QString&) {
        return TextMessageRowsFromRecord(Decode<MessageTextRecord>(bytes));
    };
    // The stored bytes are ignored. Because keepsStored is false, SaveMessageSlot never reads them
    // and passes a zero-filled buffer.
    k.build = [](const RowValues& rows, const QByteArray&) {
        return EncodeRecord(TextMessageRecordFromRows(rows));
    };
    // The table is captured by value, so the lambda stays valid after this function returns.
    k.frame = [table](const QByteArray& record) {
        return TextMessageSlotWrite(table, Decode<MessageTextRecord>(record));
    };
    k.cells = [table] { return TextMessageOpenerCells(table); };
    return k;
}

MessageEditorKind FreeTextEditorKind() {
    // The free-text editor is centred on its owner, checks empty rows and keeps nothing from the
    // stored record.
    MessageEditorKind k{MessageEditorId::FreeText,
                        "KX_PPM_MessagesFreetextAdd",
                        3,
                        "Freetext Messages",
                        201241,
                        3525,
                        2500,
                        false,
                        true,
                        &gSupportsFreeText,
                        &SettingsRecord::FreeTextFile,
                        kRecordLength<FreeTextMessageRecord>,
                        false};
    k.rows = [](const QString&) { return FreeTextRows(); };
    k.validate = [](const QString& key, const QString& text) {
        return ValidateFreeTextText(key, text);
    };
    k.load = [](const QByteArray& bytes, const QString&) {
        return FreeTextRowsFromRecord(Decode<FreeTextMessageRecord>(bytes));
    };
    k.build = [](const RowValues& rows, const QByteArray&) {
        return EncodeRecord(FreeTextRecordFromRows(rows));
    };
    k.frame = [](const QByteArray& record) {
        return FreeTextSlotWrite(Decode<FreeTextMessageRecord>(record));
    };
    k.cells = [] { return FreeTextOpenerCells(); };
    return k;
}

MessageEditorKind WirelessEditorKind() {
    // The wireless editor keeps stored fields and checks empty rows. It is the only kind given
    // check and prepare.
    MessageEditorKind k{MessageEditorId::Wireless,
                        "KX_PPM_MessagesWirelessAdd",
                        4,
                        "Wireless Buttons",
                        201251,
                        3825,
                        2800,
                        false,
                        true,
                        &gSupportsWireless,
                        &SettingsRecord::WirelessFile,
                        kRecordLength<WirelessMessageRecord>,
                        true};
    k.rows = [](const QString& model) { return WirelessRows(model); };
    k.validate = [](const QString& key, const QString& text) {
        return ValidateWirelessText(key, text);
    };
    k.load = [](const QByteArray& bytes, const QString& model) {
        return WirelessRowsFromRecord(Decode<WirelessMessageRecord>(bytes), model);
    };
    k.check = [](const RowSpecs& rows, const RowValues& values) {
        return CheckWirelessModel(rows, values, gSelectedModel, gDetectedModel, gDetectedVersion);
    };
    k.prepare = [](RowValues& values) {
        ConvertCancelCall(values, gSelectedModel, gDetectedModel, gDetectedVersion);
    };
    k.build = [](const RowValues& rows, const QByteArray& stored) {
        // CarriesCancelFields, taken from the detected model and version, decides whether the
        // cancel fields go into both the record and its slot write.
        return EncodeRecord(
            WirelessRecordFromRows(rows, gSelectedModel, Decode<WirelessMessageRecord>(stored),
                                   CarriesCancelFields(gDetectedModel, gDetectedVersion)));
    };
    k.frame = [](const QByteArray& record) {
        return WirelessSlotWrite(Decode<WirelessMessageRecord>(record), gSelectedModel,
                                 CarriesCancelFields(gDetectedModel, gDetectedVersion));
    };
    k.cells = [] { return WirelessOpenerCells(gSelectedModel); };
    return k;
}

void ShowSaveError() {
    ShowMessage(QString::fromLatin1(data::kErrorAccessingFile), 0, 0, kIconCritical);
}

}  // namespace

const MessageEditorKind& MessageEditorKindOf(MessageEditorId id) {
    // The static array is built on the first call, and its order must match MessageEditorId
    // because it is indexed by int(id). The id is not range-checked.
    static const MessageEditorKind kinds[] = {AlarmEditorKind(), TextEditorKind(TextTable::Pabx),
                                              TextEditorKind(TextTable::FastKey),
                                              FreeTextEditorKind(), WirelessEditorKind()};
    return kinds[int(id)];
}

const MessageEditorKind* MessageEditorNamed(const QString& windowName) {
    for (int id = 0; id <= int(MessageEditorId::Wireless); ++id) {
        const MessageEditorKind& kind = MessageEditorKindOf(MessageEditorId(id));
        // The window name is compared with each kind's Latin-1 name in id order. The first match
        // wins.
        if (windowName == QLatin1String(kind.windowName)) return &kind;
    }
    return nullptr;
}

// The pointer to member picks this kind's file setting out of gSettings, and the path is trimmed.
QString MessageFilePath(const MessageEditorKind& kind) { return (gSettings.*kind.file).Trimmed(); }

SlotLoad LoadMessageSlot(const MessageEditorKind& kind, int slot, RowValues& values) {
    const QString path = MessageFilePath(kind);
    const data::RecordFile file(path, kind.recordLength);
    // An empty path or a missing file gives NoFile without any message.
    if (path.isEmpty() || !file.Exists()) return SlotLoad::NoFile;
    QByteArray bytes;
    // A slot below 1 becomes an EINVAL read failure, so slot 0 is reported through ShowReadFailure
    // like a real read error.
    const data::FileResult result = slot >= 1
                                        ? file.ReadOne(slot, bytes)
                                        : data::FileResult{EINVAL, data::FileStep::Read, path};
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return SlotLoad::Failed;
    }
    // The values are replaced only after a successful read.
    values = kind.load(bytes, gSelectedModel);
    return SlotLoad::Loaded;
}

SlotSave SaveMessageSlot(const MessageEditorKind& kind, RowValues& values, bool offline) {
    SlotSave save;
    // Prepare runs first, so its conversion is part of what is built and is also handed back to
    // the caller through the reference.
    if (kind.prepare) kind.prepare(values);
    const int slot = RowNumber(values, "I1");
    if (slot < 1) {  // no record 0: refused before anything is sent
        ShowSaveError();
        return save;
    }
    const QString path = MessageFilePath(kind);
    const data::RecordFile file(path, kind.recordLength);
    // When the stored record is not kept, or the file does not exist yet, a zero-filled buffer of
    // the record length stands for it.
    QByteArray stored(kind.recordLength, '\0');
    if (kind.keepsStored && file.Exists()) {
        const data::FileResult read = file.ReadOne(slot, stored);
        if (!read.Ok()) {
            // A failed read here is part of saving, so it is shown as a write failure.
            data::ShowWriteFailure(path, read);
            return save;
        }
    }
    const QByteArray record = kind.build(values, stored);
    const SlotSendResult sent = SendSlotWrite(kind.frame(record), *kind.supported, offline);
    // Only a cancelled send stops the write. Every other send result goes on to write the slot in
    // place.
    if (sent == SlotSendResult::Cancelled) return save;
    const data::FileResult written = file.WriteOne(slot, record);
    if (!written.Ok()) {
        data::ShowWriteFailure(path, written);
        return save;
    }
    save.written = true;
    // Whether the station now differs from the file depends on the send result alone.
    save.uploadDue = UploadDueAfter(sent);
    return save;
}

}  // namespace editors

// Loading, downloading and uploading the message pages of the messages
// window, and its Upload and Download buttons. One loader and one uploader
// serve every table; a table is its PageTable: capacity, gate, blank
// record, slot layouts and list row.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "basestation/messages/MessageRows.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ListServices.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"

namespace {

// The array is indexed by page number, so its order follows the page numbers, Alarm at page 0
// through Wireless at page 4. Only these five pages have a table kind.
TableKind PageTableKind(int page) {
    static constexpr TableKind kKinds[] = {TableKind::Alarm, TableKind::Pabx, TableKind::FastKey,
                                           TableKind::FreeText, TableKind::Wireless};
    return kKinds[page];
}

// One message table as the loader and the uploader see it.
template <class R>
struct PageTable {
    // The page number picks the list widget, the table kind and the column set.
    int page;
    // This points at the global capacity, so each Load or Upload reads the value from the latest
    // connection. A negative value counts as zero.
    int16_t* capacity;
    // Together with readGate, this decides whether a download reads slots from the station at all.
    bool* supported;
    const char* upgradeKind;  // extension UpgradeMessageFile converts, or null
    std::function<bool()> readGate;
    // Makes the record a slot holds before any reply arrives; slot numbers start at 1.
    std::function<R(int slot)> blank;
    // Gives the query for a slot: command, parameter and reply length.
    std::function<SlotRead(int slot)> read;
    // An empty optional means the reply could not be used, and the slot keeps its blank record.
    std::function<std::optional<R>(int slot, const QString& value)> parse;
    std::function<std::optional<SlotLine>(const R& record, int position)> line;
    // Gives the column texts of a list row; position is the record's 1-based number in the table.
    std::function<QStringList(const R& record, int position)> row;
};

// The slot lambdas read gDetectedModel when they are called, not when the table is built. Only the
// list row uses the window's model, captured by value.
PageTable<AlarmMessageRecord> AlarmTable(const QString& windowModel) {
    return {
        kAlarmPage,
        &gMaxAlarmMessages,
        &gSupportsAlarm,
        ".alm",
        [] { return IsMessagingSystem(gDetectedModel); },
        BlankAlarmRecord,
        [](int slot) { return AlarmSlotRead(gDetectedModel, slot); },
        [](int slot, const QString& v) { return ParseAlarmSlot(gDetectedModel, slot, v); },
        [](const AlarmMessageRecord& r, int p) {
            // The alarm line also depends on the alarm capacity in force when it is built.
            return AlarmSlotLine(gDetectedModel, r, p, gMaxAlarmMessages);
        },
        [windowModel](const AlarmMessageRecord& r, int) { return AlarmRowTexts(r, windowModel); }};
}

// PABX and Fast Key share one record type. They differ in the letter passed to the slot read and
// line functions ("C" for PABX, "K" otherwise), and in the capacity and supported flag. Any page
// other than kPabxPage gets the Fast Key settings.
PageTable<MessageTextRecord> TextTable(int page) {
    const QString letter = page == kPabxPage ? QStringLiteral("C") : QStringLiteral("K");
    const bool pabx = page == kPabxPage;
    return {page,
            pabx ? &gMaxPabxMessages : &gMaxFastKeyMessages,
            pabx ? &gSupportsPabx : &gSupportsFastKey,
            nullptr,
            [] { return true; },
            BlankTextRecord,
            [letter](int slot) { return TextSlotRead(letter, slot); },
            [](int slot, const QString& v) {
                // ParseTextSlot's result is always wrapped, so every reply to a text slot is
                // stored.
                return std::optional<MessageTextRecord>(ParseTextSlot(slot, v));
            },
            [letter](const MessageTextRecord& r, int) { return TextSlotLine(letter, r); },
            [pabx](const MessageTextRecord& r, int p) {
                return pabx ? PabxRowTexts(r) : FastKeyRowTexts(r, p);
            }};
}

// Free-text reads are gated by the detected model, and this table has no older layout to upgrade.
PageTable<FreeTextMessageRecord> FreeTextTable() {
    return {kFreeTextPage,
            &gMaxFreeTextMessages,
            &gSupportsFreeText,
            nullptr,
            [] { return ReadsFreeTexts(gDetectedModel); },
            BlankFreeTextRecord,
            FreeTextSlotRead,
            [](int slot, const QString& v) {
                return std::optional<FreeTextMessageRecord>(ParseFreeTextSlot(slot, v));
            },
            [](const FreeTextMessageRecord& r, int) { return FreeTextSlotLine(r); },
            FreeTextRowTexts};
}

// Wireless reads, parses and lines all depend on both gDetectedModel and gDetectedVersion. A file
// with the .wir extension goes through UpgradeMessageFile before it is read.
PageTable<WirelessMessageRecord> WirelessTable(const QString& windowModel) {
    return {kWirelessPage,
            &gMaxWirelessMessages,
            &gSupportsWireless,
            ".wir",
            [] { return true; },
            BlankWirelessRecord,
            [](int slot) { return WirelessSlotRead(gDetectedModel, gDetectedVersion, slot); },
            [](int slot, const QString& v) {
                return ParseWirelessSlot(gDetectedModel, gDetectedVersion, slot, v);
            },
            [](const WirelessMessageRecord& r, int) {
                return WirelessSlotLine(gDetectedModel, gDetectedVersion, r);
            },
            [windowModel](const WirelessMessageRecord& r, int) {
                return WirelessRowTexts(r, windowModel);
            }};
}

void SetRowTexts(QTreeWidgetItem* item, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
}

}  // namespace

// Templated over the record type, so one loader, uploader and refresher serve all five tables. Its
// members are static, and the only state they touch is the window passed in and the globals.
struct MessagePageLoader {
    // Reads the page's table from a file (at most kMostMessageRecords
    // records, however long the file), after the older layout's upgrade.
    template <class R>
    static bool ReadTable(const PageTable<R>& t, const QString& path, std::vector<R>& table) {
        // Clearing first means a failed read leaves an empty table, not the records of an earlier
        // read.
        table.clear();
        // Only a path whose extension equals upgradeKind is upgraded first. A failed upgrade ends
        // the read with false and no message here.
        if (t.upgradeKind && data::PathExtension(path) == QLatin1String(t.upgradeKind) &&
            !UpgradeMessageFile(QString::fromLatin1(t.upgradeKind)))
            return false;
        const data::RecordFile file(path, kRecordLength<R>);
        std::vector<QByteArray> records;
        const data::FileResult read =
            file.ReadCounted(records, std::min(file.RoundedCount(), kMostMessageRecords));
        if (!read.Ok()) {
            data::ShowReadFailure(path, read);
            return false;
        }
        // Records are decoded in file order, so table index p holds record p + 1.
        for (const QByteArray& bytes : records) table.push_back(DecodeRecord<R>(bytes));
        return true;
    }

    // Fills the page from its current file, or from the station (Download,
    // or no current file), which then becomes the page's default file. The
    // station is read into memory first and the default file replaced in one
    // step at the end, keeping the old one as the download's backup: the
    // default file exists whole at every instant. A download that fails or
    // is cancelled changes no file, and the page shows its file again.
    template <class R>
    static bool Load(KX_PPM_MainMessages& w, const PageTable<R>& t, bool download) {
        // Cleared first so cmdDownload_Click sees true only when this very call wrote the default
        // file.
        w.lastLoadWroteDefault_ = false;
        ShowBusyPointer();
        QTreeWidget* list = w.lvwMessages[t.page];
        list->clear();
        const TableKind kind = PageTableKind(t.page);
        const QString defaultPath = DefaultFilePath(kind);
        QString path = CurrentFilePath(kind);
        SetCurrentFilePath(kind, path);
        if (!download && !data::FileExists(path)) {
            // A lost default file comes back from the download's backup, and
            // a default file that holds a table is shown rather than
            // overwritten by a blank one because another file went missing.
            data::RestoreFromBackup(defaultPath, DownloadBackupPath(kind));
            // The page switches to the default file, and the settings are saved, only when the
            // restore left that file in place. Otherwise the missing path is kept and the station
            // is read below.
            if (data::FileExists(defaultPath)) {
                path = defaultPath;
                SetCurrentFilePath(kind, path);
                SaveSettings(SettingsSave::Automatic);
            }
        }
        std::vector<R> table;
        bool ok = true;
        // The station is read on Download, or when neither the current file nor a restored default
        // file exists.
        if (data::FileExists(path) && !download) {
            ok = ReadTable(t, path, table);
        } else {
            ConnectToDevice(true, false, nullptr);
            // Every slot starts blank, so unread or refused slots keep their blank record. For
            // example, a capacity of 3 gives blanks for slots 1 to 3 at indices 0 to 2. A capacity
            // of zero or less gives an empty table.
            const int count = std::max<int>(*t.capacity, 0);
            for (int n = 1; n <= count; ++n) table.push_back(t.blank(n));
            SlotDownloadSpec spec;
            spec.count = count;
            // Slots are readable only if the last connection supports the page and the table's
            // gate allows it.
            spec.readable = *t.supported && t.readGate();
            // requested tells the download whether the user asked for it or the load fell back to
            // the station.
            spec.requested = download;
            spec.readSlot = [&t](int n) -> std::optional<QString> {
                const SlotRead r = t.read(n);
                // Silent, refused and malformed slots all get the question.
                const QString value =
                    QueryDevice(r.command, r.parameter, r.replyLength, kSlotReadTicks);
                if (value.isEmpty()) return std::nullopt;
                return value;
            };
            spec.store = [&t, &table](int n, const QString& value) {
                const std::optional<R> record = t.parse(n, value);
                // Slot n is stored at index n - 1. A reply that does not parse leaves the blank
                // record in place and reports false.
                if (record) table[n - 1] = *record;
                return record.has_value();
            };
            const DownloadOutcome outcome = RunSlotDownload(spec, w);
            // A communication error is shown only for an explicit download. A fallback load that
            // goes unanswered carries on silently.
            if (outcome == DownloadOutcome::Unanswered && download) ShowCommunicationError();
            bool written = false;
            // A fallback load writes its table even when unanswered, so the page gets a default
            // file, possibly all blank. An explicit download writes only once it has completed.
            if (outcome == DownloadOutcome::Completed ||
                (outcome == DownloadOutcome::Unanswered && !download)) {
                // Exactly the N records, the old default file kept as the
                // download's backup.
                const data::FileResult result =
                    data::RecordFile(defaultPath, kRecordLength<R>)
                        .WriteAll(EncodeRecordTable(table),
                                  download ? DownloadBackupPath(kind) : QString());
                if (result.Ok()) {
                    SetCurrentFilePath(kind, defaultPath);
                    SaveSettings(SettingsSave::Automatic);
                    path = defaultPath;
                    // Set only after a successful write; cmdDownload_Click reads it to decide
                    // whether the station and the PC now agree.
                    w.lastLoadWroteDefault_ = written = true;
                } else {
                    data::ShowWriteFailure(defaultPath, result);
                    ok = false;
                }
            } else if (outcome == DownloadOutcome::BadValue) {
                ok = false;
            }
            // Nothing written: the page shows its unchanged file (the table
            // read so far when there is none).
            if (!written && data::FileExists(path) && !ReadTable(t, path, table)) ok = false;
        }
        QList<QTreeWidgetItem*> rows;
        // Positions are taken from table order before sorting, so a Fast Key row shows its slot
        // number, not its place after SortList.
        for (size_t p = 0; p < table.size(); ++p) {
            auto* item = new QTreeWidgetItem();
            SetRowTexts(item, t.row(table[p], int(p + 1)));
            rows.append(item);
        }
        list->addTopLevelItems(rows);
        w.SortList(t.page);
        if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
        // Message pages always use the brief column weights; only the scheduled page has a details
        // form.
        ResizeListColumns(list, MessageColumns(t.page, w.modelName_, false).weights, false);
        // Shows the path the rows came from: the default file after a write, otherwise the current
        // or restored path.
        w.txtFileName->setText(path);
        ShowDefaultPointer();
        return ok;
    }

    // Sends the page's current file (or its default file) slot by slot.
    template <class R>
    static bool Upload(KX_PPM_MainMessages& w, const PageTable<R>& t) {
        const TableKind kind = PageTableKind(t.page);
        QString path = CurrentFilePath(kind);
        // The default path is used only when no current path is set. No existence check is made
        // here.
        if (path.isEmpty()) path = DefaultFilePath(kind);
        SlotUploadSpec spec;
        spec.count = std::max<int>(*t.capacity, 0);
        spec.path = path;
        spec.recordLength = kRecordLength<R>;
        // Bracketing is chosen by the detected model, not the window's model.
        spec.bracket = gDetectedModel == QLatin1String("KR6235");
        // Each slot's raw bytes from the file are decoded into a record, and the table's line
        // builder formats it at the given position.
        spec.line = [&t](int position, const QByteArray& bytes) {
            return t.line(DecodeRecord<R>(bytes), position);
        };
        return RunSlotUpload(spec, w);
    }

    // Rewrites a row from its record of the page's current file.
    template <class R>
    static void Refresh(const PageTable<R>& t, QTreeWidgetItem* row) {
        // A row without a number, or whose record cannot be read from the current file, is left
        // unchanged.
        const int n = FieldNumber(row->text(0));
        R record;
        if (n < 1 || !ReadRecordAt(CurrentFilePath(PageTableKind(t.page)), n, record)) return;
        SetRowTexts(row, t.row(record, n));
    }
};

// Each call builds its table afresh, so the capacity, supported flag and detected model are those
// in force at that moment.
bool KX_PPM_MainMessages::LoadAlarmMessages(bool download) {
    return MessagePageLoader::Load(*this, AlarmTable(modelName_), download);
}
bool KX_PPM_MainMessages::LoadPabxMessages(bool download) {
    return MessagePageLoader::Load(*this, TextTable(kPabxPage), download);
}
bool KX_PPM_MainMessages::LoadFastKeyMessages(bool download) {
    return MessagePageLoader::Load(*this, TextTable(kFastKeyPage), download);
}
bool KX_PPM_MainMessages::LoadFreeTextMessages(bool download) {
    return MessagePageLoader::Load(*this, FreeTextTable(), download);
}
bool KX_PPM_MainMessages::LoadWirelessMessages(bool download) {
    return MessagePageLoader::Load(*this, WirelessTable(modelName_), download);
}
bool KX_PPM_MainMessages::UploadFreeTextMessages() {
    return MessagePageLoader::Upload(*this, FreeTextTable());
}
bool KX_PPM_MainMessages::UploadWirelessMessages() {
    return MessagePageLoader::Upload(*this, WirelessTable(modelName_));
}
bool KX_PPM_MainMessages::UploadAlarmMessages() {
    return MessagePageLoader::Upload(*this, AlarmTable(modelName_));
}
bool KX_PPM_MainMessages::UploadPabxMessages() {
    return MessagePageLoader::Upload(*this, TextTable(kPabxPage));
}
bool KX_PPM_MainMessages::UploadFastKeyMessages() {
    return MessagePageLoader::Upload(*this, TextTable(kFastKeyPage));
}

bool KX_PPM_MainMessages::LoadPage(int page, bool download) {
    switch (page) {
        case kAlarmPage:
            return LoadAlarmMessages(download);
        case kPabxPage:
            return LoadPabxMessages(download);
        case kFastKeyPage:
            return LoadFastKeyMessages(download);
        case kFreeTextPage:
            return LoadFreeTextMessages(download);
        case kWirelessPage:
            return LoadWirelessMessages(download);
        default:
            // Every other page, including the scheduled page, lists the displayed weekday of the
            // schedule.
            return ListScheduledPages(DisplayedDay(), showNonActive_);
    }
}

bool KX_PPM_MainMessages::UploadPage(int page) {
    switch (page) {
        case kAlarmPage:
            return UploadAlarmMessages();
        case kPabxPage:
            return UploadPabxMessages();
        case kFastKeyPage:
            return UploadFastKeyMessages();
        case kFreeTextPage:
            return UploadFreeTextMessages();
        case kWirelessPage:
            return UploadWirelessMessages();
        default:
            // The scheduled page and unknown pages send nothing and return false.
            return false;
    }
}

void KX_PPM_MainMessages::RefreshMessageRow(int page, QTreeWidgetItem* row) {
    switch (page) {
        case kAlarmPage:
            MessagePageLoader::Refresh(AlarmTable(modelName_), row);
            break;
        case kPabxPage:
        case kFastKeyPage:
            // PABX and Fast Key use the same text table builder, which picks its settings by page.
            MessagePageLoader::Refresh(TextTable(page), row);
            break;
        case kFreeTextPage:
            MessagePageLoader::Refresh(FreeTextTable(), row);
            break;
        case kWirelessPage:
            MessagePageLoader::Refresh(WirelessTable(modelName_), row);
            break;
        default:
            break;
    }
}

// ---- TransferView ----

void KX_PPM_MainMessages::BeginProgress(int maximum) {
    // A negative maximum becomes 0. The progress bar and info label take the place of the file
    // name line until EndProgress puts it back.
    prgProgress->setRange(0, std::max(maximum, 0));
    prgProgress->setValue(0);
    prgProgress->show();
    lblFileName->hide();
    txtFileName->hide();
    lblInfo->clear();
    lblInfo->show();
}

void KX_PPM_MainMessages::SetProgress(int value, const QString& status) {
    prgProgress->setValue(value);
    lblInfo->setText(status);
}

void KX_PPM_MainMessages::EndProgress(const QString& finalStatus) {
    lblInfo->setText(finalStatus);
    lblInfo->hide();
    prgProgress->hide();
    lblFileName->show();
    txtFileName->show();
}

// ---- buttons ----

void KX_PPM_MainMessages::cmdUpload_Click() {
    // Admin rights, an accepted device and a Yes answer are each required; any one of them can
    // stop the upload before anything is sent.
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    const QString caption = CurrentPageCaption();
    // The wording depends on the selected model, while the model named in the text is the detected
    // one.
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
    // The scheduled page is not uploaded from here: the page test short-circuits and uploaded
    // stays false.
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
    // The page is checked after the question, so on the scheduled page the question is asked but
    // nothing is downloaded.
    if (currentPage_ >= kScheduledPage) return;
    SetBusy(true);
    // The loader reads the station into memory and replaces the default
    // file only when the download completes; the old one becomes its backup.
    LoadPage(currentPage_, true);
    // This flag, not Load's return value, decides whether the station and the PC are now in step.
    const bool completed = lastLoadWroteDefault_;
    SetBusy(false);
    if (completed) mDeviceUploadRequired = false;
}

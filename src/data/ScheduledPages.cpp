/*
 * Holds the scheduled-paging table in gScheduledPages and moves it to and from the file the
 * settings name. Loading first tries a backup restore and then reads the named file. If that file
 * is missing, the default file is read or, when absent, written from 700 default entries, and it
 * becomes the current file in the settings. Every read keeps the in-memory Triggered marks. Single
 * entries or the whole table are written back by record number index + 1.
 */
#include "data/ScheduledPages.h"

#include <vector>

#include "core/BusyPointer.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"
#include "platform/PumpEvents.h"

std::array<ScheduledPageRecord, kScheduledPageCount> gScheduledPages{};

namespace {

// Reads path into the table; elements after the file's last record get the
// default entry. Triggered marks are kept either way.
bool ReadTable(const QString& path) {
    std::vector<QByteArray> records;
    const data::FileResult result = data::RecordFile(path, kRecordLength<ScheduledPageRecord>)
                                        .ReadAll(records, kScheduledPageCount);
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return false;
    }
    for (int k = 0; k < kScheduledPageCount; ++k) {
        if (k < int(records.size())) {
            // Triggered is a run-time mark, so the value in memory wins over the one in the file.
            const int16_t triggered = gScheduledPages[k].Triggered;
            gScheduledPages[k] = DecodeRecord<ScheduledPageRecord>(records[k]);
            gScheduledPages[k].Triggered = triggered;
        } else {
            SetDefaultScheduledPage(k);
        }
    }
    return true;
}

bool LoadTable() {
    QString path = gSettings.ScheduledPagingFile.Trimmed();
    gSettings.ScheduledPagingFile.Set(path);
    data::RestoreFromBackup(path);
    // A named file that exists but fails to read returns false here, without falling back to the
    // default file.
    if (data::FileExists(path)) return ReadTable(path);

    platform::PumpPendingEvents();
    path = DefaultFilePath(TableKind::ScheduledPaging);
    if (data::FileExists(path)) {
        // The default file already holds a table: use it rather than
        // overwrite it because another file went missing.
        if (!ReadTable(path)) return false;
    } else {
        for (int k = 0; k < kScheduledPageCount; ++k) SetDefaultScheduledPage(k);
        const data::FileResult result =
            data::RecordFile(path, kRecordLength<ScheduledPageRecord>)
                .WriteAll(EncodeRecordTable(gScheduledPages), QString());
        if (!result.Ok()) {
            data::ShowWriteFailure(path, result);
            return false;
        }
    }
    // This is reached only after the default file was read or written. On either failure the
    // settings keep the old name.
    gSettings.ScheduledPagingFile.Set(path);
    SaveSettings(SettingsSave::Automatic);
    platform::PumpPendingEvents();
    return true;
}

}  // namespace

int ScheduledPageIndex(int day, int eventNo) {
    if (day < 0 || day >= kScheduledPageDays || eventNo < 1 || eventNo > kScheduledPagesPerDay)
        return -1;
    // Example: day 1, entry 1 gives index 100, which is record 101 of the file.
    return day * kScheduledPagesPerDay + eventNo - 1;
}

void SetDefaultScheduledPage(int index) {
    if (index < 0 || index >= kScheduledPageCount) return;
    ScheduledPageRecord& r = gScheduledPages[index];
    // Example: index 150 gives entry number 51.
    r.EventNo = int16_t(index % kScheduledPagesPerDay + 1);
    r.Zone = 0;
    r.Description.Blank();
    r.Message.Blank();
    r.Time = 0;
    r.Type = 1;
    r.Length = 0;
    r.Level = 1;
    r.Repeat = 0;
    r.Pause = 0;
    r.ActionType = 1;
    r.Duration = 0;
    r.Active = false;
}

bool LoadScheduledPagingFile() {
    ShowBusyPointer();
    const bool ok = LoadTable();
    ShowDefaultPointer();
    return ok;
}

bool SaveScheduledPage(int index) {
    if (index < 0 || index >= kScheduledPageCount) return false;
    return WriteRecordAt(gSettings.ScheduledPagingFile.Trimmed(), index + 1,
                         gScheduledPages[index]);
}

bool SaveScheduledPagingFile() {
    const QString path = gSettings.ScheduledPagingFile.Trimmed();
    return WriteRecordTable(path, gScheduledPages, data::BackupPathFor(path));
}

// The scheduled-paging page of the messages window: one weekday of the
// scheduled-paging table, its detail and inactive toggles, copying a day
// and testing the selected entry.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "basestation/messages/RecordPatch.h"
#include "basestation/messages/ScheduledPageRows.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ListServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/Paging.h"

namespace {

// Copies each text from ScheduledPageRowTexts into the column at the same position, then colours
// only the Active column by the entry's Active flag. Listing a day and refreshing one row both use
// this, so a row looks the same either way.
void FillScheduledRow(QTreeWidgetItem* item, const ScheduledPageRecord& entry) {
    const QStringList texts = ScheduledPageRowTexts(entry);
    for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
    item->setForeground(kScheduleActive, ScheduledActiveColour(entry.Active));
}

}  // namespace

// The weekday comes from the combo's item data, not its index. Any value outside
// 1..kScheduledPageDays falls back to day 1, including missing data, which toInt turns into 0.
// Callers therefore always get a day in range.
int KX_PPM_MainMessages::DisplayedDay() const {
    const int day = cmbWeekDay->currentData().toInt();
    return day >= 1 && day <= kScheduledPageDays ? day : 1;
}

// An out-of-range day is rejected before the list is touched. If the file fails to load, the
// pointer is reset and the list keeps its old rows. It returns true only once the day's rows are
// shown.
bool KX_PPM_MainMessages::ListScheduledPages(int day, bool showNonActive) {
    if (day < 1 || day > kScheduledPageDays) return false;
    ShowBusyPointer();
    if (!LoadScheduledPagingFile()) {
        ShowDefaultPointer();
        return false;
    }
    txtFileName->setText(gSettings.ScheduledPagingFile.Trimmed());
    QTreeWidget* list = lvwMessages[kScheduledPage];
    list->clear();
    QList<QTreeWidgetItem*> rows;
    // Day d owns the block of kScheduledPagesPerDay entries that starts at (d - 1) *
    // kScheduledPagesPerDay. With N entries per day, day 3 covers indices 2N to 3N - 1 of
    // gScheduledPages.
    for (int index = (day - 1) * kScheduledPagesPerDay; index < day * kScheduledPagesPerDay;
         ++index) {
        const ScheduledPageRecord& entry = gScheduledPages[index];
        // When showNonActive is off, inactive entries are skipped, so the list can hold fewer rows
        // than the day's block, or none.
        if (!showNonActive && !entry.Active) continue;
        auto* item = new QTreeWidgetItem();
        FillScheduledRow(item, entry);
        rows.append(item);
    }
    list->addTopLevelItems(rows);
    SortList(kScheduledPage);
    // The first row after sorting becomes current, so ApplyTestToneRule and the Test button have a
    // row to work on. An empty list is left with no current item.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    // Column widths follow details_, the same flag InitMessageColumns uses to build the columns.
    ResizeListColumns(list, MessageColumns(kScheduledPage, modelName_, details_).weights, false);
    ShowDefaultPointer();
    return true;
}

bool KX_PPM_MainMessages::CopyScheduledDay(int fromDay, int toDay) {
    if (fromDay < 1 || fromDay > kScheduledPageDays || toDay < 1 || toDay > kScheduledPageDays)
        return false;
    const QString path = gSettings.ScheduledPagingFile.Trimmed();
    ShowBusyPointer();
    // from and to are the first indices of the two day blocks, using the same layout as
    // ListScheduledPages. The whole target day is overwritten in memory before anything is written
    // to the file.
    const int from = (fromDay - 1) * kScheduledPagesPerDay;
    const int to = (toDay - 1) * kScheduledPagesPerDay;
    for (int i = 0; i < kScheduledPagesPerDay; ++i) {
        ScheduledPageRecord& target = gScheduledPages[to + i];
        const ScheduledPageRecord& source = gScheduledPages[from + i];
        target.EventNo = source.EventNo;
        target.Time = source.Time;
        target.Zone = source.Zone;
        target.Length = source.Length;
        target.Type = source.Type;
        target.Level = source.Level;
        target.Repeat = source.Repeat;
        target.Pause = source.Pause;
        target.Active = source.Active;
        target.Description = source.Description;
        target.Message = source.Message;
        target.ActionType = source.ActionType;
        target.Duration = source.Duration;
        // Triggered is reset rather than copied, so every target entry starts untriggered whatever
        // the source entry's state was.
        target.Triggered = 0;
    }
    // The day's 100 records are patched into the file, which is replaced
    // whole, so it is never left half written.
    NumberedRecords records;
    // Record numbers in the file are 1-based: entry index i is record i + 1. For example, the
    // first entry of day 2 (index N) is record N + 1.
    for (int i = 0; i < kScheduledPagesPerDay; ++i)
        records.emplace_back(to + i + 1, EncodeRecord(gScheduledPages[to + i]));
    const data::FileResult result = PatchRecords(path, kRecordLength<ScheduledPageRecord>, records);
    ShowDefaultPointer();
    // On failure the path and result are shown and false is returned. gScheduledPages already
    // holds the copied day at that point.
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return false;
    }
    return true;
}

void KX_PPM_MainMessages::SetCopyFromEnabled() {
    // Copy From is enabled only when the two combos select different weekdays, compared by index.
    cmdCopyFrom->setEnabled(cmbWeekDay->currentIndex() != cmbCopyWeekDay->currentIndex());
}

void KX_PPM_MainMessages::cmbWeekDay_Click() {
    // Relists the newly chosen day and re-checks Copy From, since changing the day can make the
    // two combos equal.
    ListScheduledPages(DisplayedDay(), showNonActive_);
    SetCopyFromEnabled();
}

void KX_PPM_MainMessages::cmbCopyWeekDay_Click() { SetCopyFromEnabled(); }

void KX_PPM_MainMessages::cmdCopyFrom_Click() {
    // The copy needs admin rights and a Yes answer to a question whose default is No.
    if (!RequireAdmin()) return;
    const QString question = QStringLiteral("Are you sure you want to copy the schedule from ") +
                             cmbCopyWeekDay->currentText() + QStringLiteral(" to ") +
                             cmbWeekDay->currentText() + QStringLiteral(" ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The source day comes from the copy combo's item data, unchecked here. CopyScheduledDay
    // rejects out-of-range days, and the displayed day is then listed again from the file either
    // way.
    CopyScheduledDay(cmbCopyWeekDay->currentData().toInt(), DisplayedDay());
    ListScheduledPages(DisplayedDay(), showNonActive_);
}

void KX_PPM_MainMessages::cmdDetails_Click() {
    // The list is hidden while InitMessageColumns rebuilds its columns for the new flag, then
    // shown again and given focus.
    details_ = !details_;
    cmdDetails->setText(details_ ? QStringLiteral("Hide Deta&ils")
                                 : QStringLiteral("Show Deta&ils"));
    QTreeWidget* list = lvwMessages[kScheduledPage];
    list->hide();
    InitMessageColumns();
    list->show();
    SetFocusSafe(list);
}

void KX_PPM_MainMessages::cmdNonActive_Click() {
    // The filter decides which rows exist, so the day is listed again after it flips.
    showNonActive_ = !showNonActive_;
    cmdNonActive->setText(showNonActive_ ? QStringLiteral("Hide Non Acti&ve")
                                         : QStringLiteral("Show Non Acti&ve"));
    ListScheduledPages(DisplayedDay(), showNonActive_);
    SetFocusSafe(lvwMessages[kScheduledPage]);
}

// Test is disabled on an empty list. Otherwise the rule uses the current row, or the first row
// when none is current. Test is disabled when the Type column's leading digits equal
// kStartCountdownType or kDeviceActivationType.
void KX_PPM_MainMessages::ApplyTestToneRule() {
    QTreeWidget* list = lvwMessages[kScheduledPage];
    bool enabled = false;
    if (list->topLevelItemCount() > 0) {
        QTreeWidgetItem* row = list->currentItem();
        if (!row) row = list->topLevelItem(0);
        const int type = LeadingDigits(row->text(kScheduleType));
        enabled = type != kStartCountdownType && type != kDeviceActivationType;
    }
    cmdTest->setEnabled(enabled);
}

void KX_PPM_MainMessages::cmdTest_Click() {
    QTreeWidget* list = lvwMessages[kScheduledPage];
    // Nothing happens on an empty list, or when no accepted device is detected after connecting.
    // The row is chosen the same way as in ApplyTestToneRule.
    if (list->topLevelItemCount() == 0) return;
    ConnectToDevice(false, true, this);
    if (!CheckDetectedDevice()) return;
    QTreeWidgetItem* row = list->currentItem() ? list->currentItem() : list->topLevelItem(0);
    QStringList texts;
    // Every column text is passed, including zero-width columns, because those still hold their
    // text.
    for (int c = 0; c < kScheduleColumnCount; ++c) texts << row->text(c);
    const ScheduledTest test = ScheduledTestFromRow(texts);
    // The window stays disabled for the whole exchange, so nothing else is
    // started from it while the device is answering.
    SetBusy(true);
    cmdTest->setEnabled(false);
    if (test.isPage)
        SendPage(test.page);
    else
        SendToneActivation(test.tone, false);
    cmdTest->setEnabled(true);
    SetBusy(false);
}

void KX_PPM_MainMessages::RefreshSelectedRow() {
    // A scheduled row is rebuilt from gScheduledPages, using the weekday and the row's number. A
    // negative index from ScheduledPageIndex leaves the row as it is. Rows on other pages are
    // rebuilt from their current file.
    QTreeWidgetItem* row = SelectedRow();
    if (!row) return;
    if (currentPage_ == kScheduledPage) {
        const int index =
            ScheduledPageIndex(cmbWeekDay->currentIndex(), LeadingDigits(row->text(kScheduleNo)));
        if (index >= 0) FillScheduledRow(row, gScheduledPages[index]);
        return;
    }
    RefreshMessageRow(currentPage_, row);
}

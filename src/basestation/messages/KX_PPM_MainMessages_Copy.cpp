// Copy to a range of slots on the message pages, and the From and To boxes.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "basestation/messages/RecordPatch.h"
#include "basestation/messages/ScheduledPageRows.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/KeyFilters.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileMessages.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "serial/ConnectedDevice.h"

namespace {

// Largest device ID a copy may get; a range whose last copy would go above it is refused before
// anything is written.
constexpr int kMaxDeviceId = 999;
// Wireless codes at or above this value are copied unchanged, even when code counting is asked
// for.
constexpr int32_t kCodeCountLimit = 9999999;

// Valid only for pages 0 to 4, since the index is used unchecked; callers must be on a message
// page, not the scheduled-paging page.
TableKind PageKind(int page) {
    static constexpr TableKind kKinds[] = {TableKind::Alarm, TableKind::Pabx, TableKind::FastKey,
                                           TableKind::FreeText, TableKind::Wireless};
    return kKinds[page];
}

// The capacities are read through pointers, so each call sees their current values; any page
// outside 0 to 4 gives capacity 0.
int PageCapacity(int page) {
    static int16_t* const kCapacities[] = {&gMaxAlarmMessages, &gMaxPabxMessages,
                                           &gMaxFastKeyMessages, &gMaxFreeTextMessages,
                                           &gMaxWirelessMessages};
    return page >= 0 && page < kScheduledPage ? *kCapacities[page] : 0;
}

void Exclamation(const QString& text) {
    ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation);
}

// NoFile is returned without any message to the user; Failed is returned after a message has been
// shown.
enum class CopyResult { Written, NoFile, Failed };

// Copies record Source of the file to slots From..To, each with its own slot
// number, counting up the device ID and the wireless code when asked.
template <class R>
CopyResult CopyRecords(const QString& path, int source, int from, int to, bool incrementId,
                       bool incrementCode) {
    if (!data::FileExists(path)) return CopyResult::NoFile;
    const data::RecordFile file(path, kRecordLength<R>);
    QByteArray bytes;
    data::FileResult result = file.ReadOne(source, bytes);
    // A slot number past the file's rounded record count is reported as a read failure, even if
    // the read itself succeeded; e.g. source 12 in a file of 10 records is refused.
    if (result.Ok() && file.RoundedCount() < source) result.error = EINVAL;  // past the end
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return CopyResult::Failed;
    }
    const R original = DecodeRecord<R>(bytes);
    // This is a compile-time check, so only record types that have a DeviceID field get the range
    // check and the counting.
    if constexpr (requires { original.DeviceID; }) {
        // The wire field of a device ID has three digits.
        if (incrementId && original.DeviceID + (to - from + 1) > kMaxDeviceId) {
            Exclamation(QStringLiteral(
                "Invalid target messages range. Incremented device IDs can not be higher than "
                "999."));
            return CopyResult::Failed;
        }
    }
    // All copies are built first and written in a single patch, so a refused or failed read leaves
    // the file untouched.
    NumberedRecords records;
    for (int n = from; n <= to; ++n) {
        R copy = original;
        copy.No = int16_t(n);
        // Counting starts at 1 in slot From; e.g. ID 20 copied to slots 5..7 gives 21, 22 and 23.
        const int step = n - from + 1;
        if constexpr (requires { copy.DeviceID; })
            if (incrementId) copy.DeviceID = int16_t(original.DeviceID + step);
        if constexpr (requires { copy.Code; })
            if (incrementCode && original.Code < kCodeCountLimit) copy.Code = original.Code + step;
        records.emplace_back(n, EncodeRecord(copy));
    }
    // Each encoded copy is written at its own slot number.
    result = PatchRecords(path, kRecordLength<R>, records);
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return CopyResult::Failed;
    }
    return CopyResult::Written;
}

}  // namespace

bool KX_PPM_MainMessages::CopyMessageToRange(int source, int from, int to, bool incrementId,
                                             bool incrementSecondary) {
    // The path is the current page's file, not one chosen for the page argument.
    const QString path = CurrentFilePath(PageKind(currentPage_));
    ShowBusyPointer();
    CopyResult result = CopyResult::Failed;
    // Pabx and FastKey share a record type and never count; Alarm and FreeText can count the ID
    // only; Wireless can count both the ID and the code; any other page stays Failed.
    switch (currentPage_) {
        case kAlarmPage:
            result = CopyRecords<AlarmMessageRecord>(path, source, from, to, incrementId, false);
            break;
        case kPabxPage:
        case kFastKeyPage:
            result = CopyRecords<MessageTextRecord>(path, source, from, to, false, false);
            break;
        case kFreeTextPage:
            result = CopyRecords<FreeTextMessageRecord>(path, source, from, to, incrementId, false);
            break;
        case kWirelessPage:
            result = CopyRecords<WirelessMessageRecord>(path, source, from, to, incrementId,
                                                        incrementSecondary);
            break;
        default:
            break;
    }
    ShowDefaultPointer();
    return result == CopyResult::Written;
}

void KX_PPM_MainMessages::cmdCopyMessage_Click(int page) {
    // A click from the copy button of a page that is not shown, or from the scheduled-paging page,
    // is ignored.
    if (page != currentPage_ || page >= kScheduledPage) return;
    if (!RequireAdmin()) return;
    QTreeWidget* list = lvwMessages[page];
    QTreeWidgetItem* row = SelectedRow();
    if (!row) return;  // no slot to copy from
    // The source slot is the number in the first column of the selected row.
    const int source = FieldNumber(row->text(0));
    QLineEdit* fromBox = txtMessageFromID[page];
    QLineEdit* toBox = txtMessageToID[page];
    for (QLineEdit* box : {fromBox, toBox}) {
        // From is checked before To; the first box that is empty or zero gets the message and the
        // focus.
        if (box->text().trimmed().isEmpty() || FieldNumber(box->text().trimmed()) == 0) {
            ShowMessage(QStringLiteral("Please enter message number."), msg::kOk, msg::kResultOk,
                        msg::kCritical);
            SetFocusSafe(box);
            return;
        }
    }
    const int from = FieldNumber(fromBox->text().trimmed());
    const int to = FieldNumber(toBox->text().trimmed());
    QString refusal;
    // Overlap is tested first; e.g. source 7 with the range 5..10 is refused as a self-copy, and
    // source 3 with 10..5 is refused as reversed.
    if (from <= source && source <= to)
        refusal = QStringLiteral(
            "Copied message can not be within the target messages range (message can not be "
            "copied in to itself).");
    else if (from > to)
        refusal = QStringLiteral(
            "Invalid target messages range. Lower end can not be higher than upper end.");
    else if (to > PageCapacity(page))
        refusal = QStringLiteral(
            "Invalid target messages range. Upper end can not be higher than number of supported "
            "messages.");
    if (!refusal.isEmpty()) {
        Exclamation(refusal);
        SetFocusSafe(toBox);
        return;
    }
    const QString question =
        QStringLiteral("Are you sure you want to copy the selected message to messages ") +
        fromBox->text() + QStringLiteral(" through ") + toBox->text() + QStringLiteral(" ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes) {
        // A hidden checkbox counts as unchecked, so options a page hides never apply.
        const bool incrementId =
            !chkIncrementDeviceID[page]->isHidden() && chkIncrementDeviceID[page]->isChecked();
        const bool incrementSecondary = !chkIncrementSecondaryData[page]->isHidden() &&
                                        chkIncrementSecondaryData[page]->isChecked();
        SetBusy(true);
        CopyMessageToRange(source, from, to, incrementId, incrementSecondary);
        // The list is reloaded from the file even when the copy failed or was refused.
        LoadPage(page, false);
        SetBusy(false);
    }
    // Runs after both Yes and No; because the rows may have been rebuilt, the source row is found
    // again by its slot number.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (FieldNumber(list->topLevelItem(i)->text(0)) == source) {
            list->setCurrentItem(list->topLevelItem(i));
            break;
        }
    }
    SetFocusSafe(list);
}

void KX_PPM_MainMessages::ValidateRangeBox(int page, QLineEdit* box) {
    if (box->text().trimmed().isEmpty()) return;
    // Capacity comes from currentPage_, while the boxes that get reset come from the page
    // argument.
    const int capacity = PageCapacity(currentPage_);
    // An over-capacity entry resets the range to the whole page; e.g. with capacity 250, typing
    // 300 sets From to 1 and To to 250.
    if (FieldNumber(box->text().trimmed()) > capacity) {
        txtMessageFromID[page]->setText(ThreeDigits(1));
        txtMessageToID[page]->setText(ThreeDigits(capacity));
    }
    // The box is read again here, so a value that was just reset is the one that gets formatted.
    box->setText(ThreeDigits(FieldNumber(box->text().trimmed())));
}

void KX_PPM_MainMessages::SetUpRangeBoxes(int page) {
    // Both boxes accept digit keys only, pass their events through this window's eventFilter, and
    // are validated when editing finishes.
    for (QLineEdit* box : {txtMessageFromID[page], txtMessageToID[page]}) {
        InstallKeyFilter(box, DigitKeyFilter);
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this,
                [this, page, box] { ValidateRangeBox(page, box); });
    }
    connect(cmdCopyMessage[page], &QPushButton::clicked, this,
            [this, page] { cmdCopyMessage_Click(page); });
}

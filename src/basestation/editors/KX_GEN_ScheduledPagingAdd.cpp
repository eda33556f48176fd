/*
 * Edits one entry of the scheduled-paging table, chosen by the opener's week-day combo and its
 * selected row. Loading finds the entry through ScheduledAddress and fills the rows from the
 * in-memory gScheduledPages. Each row preparation first reapplies the ghosting rules. Save runs
 * the scheduled-page checks and asks before keeping an inactive entry. It then writes the record
 * at its file position, and only after that replaces the in-memory entry and refreshes the
 * opener's row. Unlike the message editors, it never connects to the device.
 */
#include "basestation/editors/KX_GEN_ScheduledPagingAdd.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/editors/RowEditorSpecs.h"
#include "basestation/editors/ScheduledPageEditing.h"
#include "basestation/messages/MessagesWindowAccess.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/Settings.h"

using namespace editors;

namespace {

// This is the opener column whose text colour shows whether the entry is active.
constexpr int kActiveColumn = 2;
const QColor kActiveColour(0xC0, 0, 0);    // &H0000C0
const QColor kInactiveColour(0, 0, 0xFF);  // &HFF0000
// This is a 12-hour time with AM/PM, for example "02:30 PM". It is used both for the picker
// display and for the stored value text.
const QString kTimeFormat = QStringLiteral("hh:mm AP");

SettingsWindowSpec WindowSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_ScheduledPagingAdd");
    spec.caption = QStringLiteral("Scheduled Paging");
    spec.heightTwips = 3975;
    spec.listHeightTwips = 3000;
    spec.helpContext = 201261;
    spec.policy.skipGhosted = true;
    spec.policy.lockCombo = true;
    spec.policy.dropDownOnlyUnlocked = true;
    spec.policy.picker = true;
    return spec;
}

}  // namespace

KX_GEN_ScheduledPagingAdd::KX_GEN_ScheduledPagingAdd(QWidget* opener)
    : MessagesEditorBase(WindowSpec(), opener) {
    Initialise();
}

int KX_GEN_ScheduledPagingAdd::Day() const {
    MessagesWindowAccess* opener = Opener();
    // Returns -1 when there is no opener or it has no week-day combo.
    return opener && opener->WeekDayCombo() ? opener->WeekDayCombo()->currentIndex() : -1;
}

QString KX_GEN_ScheduledPagingAdd::WindowCaption() const {
    MessagesWindowAccess* opener = Opener();
    return (opener ? opener->CurrentPageCaption() : Spec().caption) + QStringLiteral(" - Edit");
}

void KX_GEN_ScheduledPagingAdd::InitSettingsList() {
    specs_ = ScheduledPageRows();
    AddRows(Rows(), specs_);
}

void KX_GEN_ScheduledPagingAdd::LoadRecordIntoList() {
    QTreeWidgetItem* selected = OpenerRow();
    // The slot comes from the leading integer of the selected row's first column, or 0 when no row
    // is selected.
    const auto address = ScheduledAddress(Day(), selected ? LeadingInteger(selected->text(0)) : 0);
    // Without both an address and an existing file, the rows stay blank. The path is trimmed the
    // same way as in SaveRecordFromList.
    if (!address || !data::FileExists(gSettings.ScheduledPagingFile.Trimmed())) {
        Rows().Select(-1);  // rows blank, no row selected
        return;
    }
    Rows().ClearValues();
    // The values come from the table in memory, not from a fresh read of the file.
    PutValues(Rows(), ScheduledRowsFromRecord(gScheduledPages[size_t(address->index)]));
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_GEN_ScheduledPagingAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    // Ghosting is recomputed before each row editor opens, so the row's state follows the current
    // values of the other rows.
    UpdateSettingStates(rows, key);
    const RowSpec* spec = FindRow(specs_, key);
    if (!spec) return {};
    if (spec->fixed) rows.Find(key)->ghosted = true;
    RowEditorSpec editorSpec = EditorSpecOf(*spec);
    if (spec->editor == RowEditor::Time) {
        editorSpec.pickerFormat = kTimeFormat;
        editorSpec.valueFormat = kTimeFormat;
        // A time of day only: today from 00:00 to 23:59.
        editorSpec.pickerMinimum = QDateTime(QDate::currentDate(), QTime(0, 0));
        editorSpec.pickerMaximum = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    }
    return editorSpec;
}

void KX_GEN_ScheduledPagingAdd::ValidateText(SettingsRows&, const QString& key, QString& text) {
    text = ValidateScheduledText(key, text);
}

void KX_GEN_ScheduledPagingAdd::UpdateSettingStates(SettingsRows& rows, const QString&) {
    RowValues values = ValuesOf(rows);
    const QSet<QString> ghosted = ApplyScheduledGhosting(values);
    // I1's ghosted flag is saved here and restored after MarkAllApplicable, so an earlier ghosting
    // of the event row is not lost.
    const bool eventRowGhosted = rows.Has("I1") && rows.Find("I1")->ghosted;
    rows.MarkAllApplicable({QStringLiteral("I1")});
    if (eventRowGhosted) rows.Find("I1")->ghosted = true;
    // Each ghosted row keeps its current text and code.
    for (const QString& key : ghosted) rows.Ghost(key, values[key].text, values[key].code);
}

bool KX_GEN_ScheduledPagingAdd::IsOptionalRow(const QString& key) const {
    const RowSpec* spec = FindRow(specs_, key);
    return spec && spec->optional;
}

bool KX_GEN_ScheduledPagingAdd::OwnChecks() {
    const RowValues values = ValuesOf(Rows());
    // A refusal selects the offending row with its message, and SelectRowForMessage's result
    // becomes Save's result.
    if (const auto refusal = CheckScheduledPage(specs_, values))
        return SelectRowForMessage(refusal->key, refusal->message);
    // An inactive entry needs a Yes answer. Any other answer opens the option editor on row I11,
    // when that row exists, and Save stops.
    if (!ScheduledEntryActive(values) &&
        ShowMessage(QString::fromLatin1(kNotActivatedQuestion), msg::kYesNo, msg::kResultNo,
                    msg::kQuestion) != msg::kResultYes) {
        if (Rows().SelectKey(QStringLiteral("I11")))
            editor->ShowOptionEditor(lvwSettingsOptions, true);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    return true;
}

bool KX_GEN_ScheduledPagingAdd::SaveRecordFromList() {
    const RowValues values = ValuesOf(Rows());
    // The address is rebuilt from the day and the I1 row number, because the opener's selection
    // may have changed since loading.
    const auto address = ScheduledAddress(Day(), RowNumber(values, "I1"));
    if (!address) {  // no entry outside the table
        ShowMessage(QString::fromLatin1(data::kErrorAccessingFile), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    // The window stays disabled while the record is written.
    setEnabled(false);
    const ScheduledPageRecord record = ScheduledRecordFromRows(values);
    // The file position (record) and the table position (index) are separate fields of the
    // address.
    const bool written =
        WriteRecordAt(gSettings.ScheduledPagingFile.Trimmed(), address->record, record);
    if (written) {
        RefreshOpenerRow(values, ScheduledEntryActive(values));
        // Replaced only once the file holds it, so the seconds timer never
        // fires an entry the file lacks.
        gScheduledPages[size_t(address->index)] = record;
    }
    setEnabled(true);
    // On failure the focus returns to the list so the user can correct the entry and save again.
    if (!written) SetFocusSafe(lvwSettingsOptions);
    return written;
}

void KX_GEN_ScheduledPagingAdd::RefreshOpenerRow(const RowValues& values, bool active) {
    QTreeWidgetItem* item = OpenerRow();
    if (!item) return;
    const QStringList texts = ScheduledOpenerTexts(values);
    // The texts fill columns from 1 onwards. Column 0, the slot number, is left as it is.
    for (int i = 0; i < texts.size(); ++i) item->setText(i + 1, texts[i]);
    item->setForeground(kActiveColumn, active ? kActiveColour : kInactiveColour);
    ShowOpenerRow(item);
}

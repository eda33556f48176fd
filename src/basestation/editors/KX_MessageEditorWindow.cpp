/*
 * One window class serves every message kind, and all of its differences come from the flags and
 * callbacks in kind_. Loading reads the opener's selected slot through LoadMessageSlot. Save runs
 * the kind's check and connects to the device unless the opener is offline. It then calls
 * SaveMessageSlot, which sends the slot and writes the file. Afterwards it puts the saved values
 * back into the rows, marks an upload as due, and refreshes the opener's row.
 */
#include "basestation/editors/KX_MessageEditorWindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/editors/RowEditorSpecs.h"
#include "basestation/messages/MessagesWindowAccess.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"

using namespace editors;

namespace {

SettingsWindowSpec WindowSpecOf(const MessageEditorKind& kind) {
    SettingsWindowSpec spec;
    spec.name = QString::fromLatin1(kind.windowName);
    spec.caption = QString::fromLatin1(kind.title);
    spec.heightTwips = kind.heightTwips;
    spec.listHeightTwips = kind.listHeightTwips;
    spec.helpContext = kind.helpContext;
    spec.policy = SettingsPolicy{};  // no skipping, no combo lock, no first-entry default
    return spec;
}

}  // namespace

KX_MessageEditorWindow::KX_MessageEditorWindow(const MessageEditorKind& kind, QWidget* opener)
    : MessagesEditorBase(WindowSpecOf(kind), opener), kind_(kind) {
    Initialise();
}

bool KX_MessageEditorWindow::Offline() const {
    MessagesWindowAccess* opener = Opener();
    return opener && opener->OffLineBox() && opener->OffLineBox()->isChecked();
}

QString KX_MessageEditorWindow::Title() const {
    MessagesWindowAccess* opener = Opener();
    return opener ? opener->CurrentPageCaption() : QString::fromLatin1(kind_.title);
}

bool KX_MessageEditorWindow::IsEditMode() const {
    MessagesWindowAccess* opener = Opener();
    // Without an opener the window counts as adding, not editing.
    return opener && opener->Mode() != kEditorModeAdd;
}

QString KX_MessageEditorWindow::WindowCaption() const {
    // In add mode the caption is the kind's fixed title, not the opener's page caption.
    return IsEditMode() ? Title() + QStringLiteral(" - Edit") : Spec().caption;
}

void KX_MessageEditorWindow::InitSettingsList() {
    // The rows follow gSelectedModel as it is when the list is built.
    specs_ = kind_.rows(gSelectedModel);
    AddRows(Rows(), specs_);
}

void KX_MessageEditorWindow::LoadRecordIntoList() {
    QTreeWidgetItem* selected = OpenerRow();
    // A missing selection gives slot 0, which LoadMessageSlot reports as a read failure.
    const int slot = selected ? LeadingInteger(selected->text(0)) : 0;
    RowValues values;
    switch (LoadMessageSlot(kind_, slot, values)) {
        case SlotLoad::NoFile:
            Rows().Select(-1);  // rows empty, no editor shown
            return;
        case SlotLoad::Failed:
            // The failure message has already been shown, and the rows are left untouched.
            return;
        case SlotLoad::Loaded:
            break;
    }
    Rows().ClearValues();
    PutValues(Rows(), values);
    Rows().SelectKey(QStringLiteral("I2"));
}

RowEditorSpec KX_MessageEditorWindow::PrepareRow(SettingsRows& rows, const QString& key) {
    const RowSpec* spec = FindRow(specs_, key);
    if (!spec) return {};
    if (spec->fixed) rows.Find(key)->ghosted = true;
    return EditorSpecOf(*spec);
}

void KX_MessageEditorWindow::ValidateText(SettingsRows&, const QString& key, QString& text) {
    text = kind_.validate(key, text);
}

bool KX_MessageEditorWindow::IsOptionalRow(const QString& key) const {
    // Kinds without emptyRowCheck treat every row as optional, so empty rows never stop Save.
    if (!kind_.emptyRowCheck) return true;
    const RowSpec* spec = FindRow(specs_, key);
    return spec && spec->optional;
}

bool KX_MessageEditorWindow::OwnChecks() {
    if (kind_.check) {
        if (const auto refusal = kind_.check(specs_, ValuesOf(Rows())))
            return SelectRowForMessage(refusal->key, refusal->message);
    }
    // When offline, the device is skipped and only the file is saved.
    if (Offline()) return true;
    ConnectToDevice(true, true, this);
    // An unsupported capability shows its message but still lets Save continue. SendSlotWrite
    // receives the same flag and decides about sending.
    if (!*kind_.supported) {
        ShowOptionNotSupported(Title(), false);
        return true;  // the file only
    }
    // A refused detected device stops Save, with the focus left in the list.
    if (!CheckDetectedDevice()) {
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    return true;
}

bool KX_MessageEditorWindow::SaveRecordFromList() {
    setEnabled(false);
    RowValues values = ValuesOf(Rows());
    const SlotSave save = SaveMessageSlot(kind_, values, Offline());
    PutValues(Rows(), values);  // the rows as they were saved (cancel conversion)
    editor->RefreshList();
    if (MessagesWindowAccess* opener = Opener()) {
        if (save.uploadDue) opener->SetDeviceUploadRequired(true);
        if (save.written) RefreshOpenerRow();
    }
    setEnabled(true);
    if (!save.written) SetFocusSafe(lvwSettingsOptions);
    return save.written;
}

void KX_MessageEditorWindow::RefreshOpenerRow() {
    QTreeWidgetItem* item = OpenerRow();
    if (!item) return;
    for (const OpenerCell& cell : kind_.cells()) {
        const QString text = Rows().Value(cell.key);
        // Trimmed cells lose their blanks through TrimBlanks before reaching the opener.
        item->setText(cell.column, cell.trimmed ? TrimBlanks(text) : text);
    }
    ShowOpenerRow(item);
}

void KX_MessageEditorWindow::showEvent(QShowEvent* event) {
    MessagesEditorBase::showEvent(event);
    // Positioning runs after the base show handling. Of the shown kinds, only the alarm editor
    // sets belowMainWindow.
    if (kind_.belowMainWindow) PositionBelowMainForm(this);
}

/*
 * Base for the editors opened from the messages window. It keeps the opener in a QPointer, so a
 * destroyed opener reads as null. Every opener access goes through MessagesWindowOf.
 */
#include "basestation/editors/MessagesEditorBase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/messages/MessagesWindowAccess.h"
#include "core/WindowHelpers.h"

MessagesEditorBase::MessagesEditorBase(const SettingsWindowSpec& spec, QWidget* opener)
    : KX_SettingsEditorWindow(spec), opener_(opener) {}

MessagesWindowAccess* MessagesEditorBase::Opener() const {
    // The QPointer is null once the opener widget has been destroyed.
    return opener_ ? MessagesWindowOf(opener_) : nullptr;
}

QTreeWidgetItem* MessagesEditorBase::OpenerRow() const {
    MessagesWindowAccess* opener = Opener();
    return opener ? opener->SelectedRow() : nullptr;
}

void MessagesEditorBase::ShowOpenerRow(QTreeWidgetItem* item) {
    QTreeWidget* list = item ? item->treeWidget() : nullptr;
    if (!list) return;
    // The list is re-sorted in the header's current order so the edited row moves to its place,
    // then the row is scrolled into view.
    list->sortItems(0, list->header()->sortIndicatorOrder());
    list->scrollToItem(item);
}

void MessagesEditorBase::OnUnload() {
    if (MessagesWindowAccess* opener = Opener()) opener->EnableWindow(false);
}

void MessagesEditorBase::showEvent(QShowEvent* event) {
    KX_SettingsEditorWindow::showEvent(event);
    // Editing starts in the value editor (after the framework's own focus).
    QTimer::singleShot(0, this, [this] { SetFocusSafe(txtSettingsOptionsValue); });
}

/*
 * Drives the value editor that sits under a settings list. It builds the label, text box, combo,
 * optional date-time picker, optional "..." button and "Apply && Next", and keeps the list view in
 * step with the SettingsRows model. Selecting a row, whether by click, current-item change,
 * SelectRow or ApplyAndNext, runs ShowOptionEditor. That method resets every editor, asks the
 * SettingsRowRules for a RowEditorSpec, shows the one editor of that kind with the row's value,
 * and snapshots EditorValue into shownValue_. Applying runs StoreValue (validation,
 * ApplyOptionValue, then UpdateSettingStates), and ApplyAndNext then moves on. The filling_ and
 * refreshing_ flags silence the combo and list signals while this code changes those widgets
 * itself.
 */
#include "basestation/settingslist/SettingsValueEditor.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/ComboHelpers.h"
#include "core/ControlNames.h"
#include "core/KeyFilters.h"
#include "core/ListServices.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"

namespace {

// Heights and the square "..." size are in twips, the unit PlaceTwips and SetEditorWidth take.
constexpr int kTextHeight = 300;
constexpr int kComboHeight = 315;
constexpr int kButtonSize = 300;
constexpr int kEditorGap = 60;  // between a value editor and "Apply && Next"
// Base colour of the text box on a ghosted row, used only when policy_.lockedTextGrey is set;
// otherwise the label's Base colour is used.
const QColor kLockedBack(0xE0, 0xE0, 0xE0);
// Ghost greys both the caption and value columns, while Applicable colours only the caption column
// (see RefreshList).
const QColor kGhostColour(128, 128, 128);
const QColor kApplicableColour(0, 0, 255);

// Only a key press counts, so a Return press and its release do not both act. Return and keypad
// Enter are treated alike.
bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The controls exist before any filter or connection refers to them. Both list signals lead to
// OnItemClicked, and refreshing_ keeps RefreshList's own setCurrentItem from re-showing the
// editor. A null current item, as after clear(), is ignored.
SettingsValueEditor::SettingsValueEditor(QWidget* host, QTreeWidget* list, SettingsRows* rows,
                                         SettingsRowRules* rules, const SettingsPolicy& policy,
                                         const ValueEditorGeometry& geometry)
    : QObject(host), list_(list), rows_(rows), rules_(rules), policy_(policy), geometry_(geometry) {
    BuildControls(host);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!refreshing_ && item) OnItemClicked();
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this] {
        if (!refreshing_) OnItemClicked();
    });
}

void SettingsValueEditor::BuildControls(QWidget* host) {
    using platform::PlaceTwips;
    const ValueEditorGeometry& g = geometry_;
    lblSettingsOptionsValue = Named(new QLabel(QStringLiteral("Set Value to:"), host),
                                    "lblSettingsOptionsValue", QStringLiteral("Set Value to:"));
    lblSettingsOptionsValue->setFont(DesignFont(true));
    // The label fills the gap up to the editors: with the default geometry that is 1250 - 150 =
    // 1100 twips wide.
    PlaceTwips(lblSettingsOptionsValue, g.labelLeft, g.labelTop, g.editorLeft - g.labelLeft, 255);

    txtSettingsOptionsValue =
        Named(new QLineEdit(host), "txtSettingsOptionsValue", QStringLiteral("Set Value to:"));
    PlaceTwips(txtSettingsOptionsValue, g.editorLeft, g.editorTop, g.textWidth, kTextHeight);
    txtSettingsOptionsValue->hide();
    // The filter reads spec_ at each key, so it follows whichever row is shown without being
    // installed again.
    InstallKeyFilter(txtSettingsOptionsValue, [this](int key) { return KeyFilterFor(key); });
    txtSettingsOptionsValue->installEventFilter(this);

    cmbSettingsOptionsValue =
        Named(new QComboBox(host), "cmbSettingsOptionsValue", QStringLiteral("Set Value to:"));
    PlaceTwips(cmbSettingsOptionsValue, g.editorLeft, g.editorTop, g.comboWidth, kComboHeight);
    cmbSettingsOptionsValue->hide();
    cmbSettingsOptionsValue->installEventFilter(this);
    // Enter and mouse releases in the open drop-down list go to its view and viewport, not to the
    // combo, so both are watched too.
    cmbSettingsOptionsValue->view()->installEventFilter(this);
    cmbSettingsOptionsValue->view()->viewport()->installEventFilter(this);
    // activated fires on user choices. filling_ skips ShowOptionEditor's own changes and the focus
    // test skips changes made while the combo is unfocused, so only a real pick makes "Apply &&
    // Next" the default.
    connect(cmbSettingsOptionsValue, &QComboBox::activated, this, [this] {
        if (!filling_ && cmbSettingsOptionsValue->hasFocus()) SetApplyDefault(true);
    });

    // Without these policies the picker and "..." pointers stay null, and every later use checks
    // them.
    if (policy_.picker) {
        dtpSettingsOptionsValue = Named(new QDateTimeEdit(host), "dtpSettingsOptionsValue",
                                        QStringLiteral("Set Value to:"));
        PlaceTwips(dtpSettingsOptionsValue, g.editorLeft, g.editorTop, g.pickerWidth, kTextHeight);
        dtpSettingsOptionsValue->hide();
        dtpSettingsOptionsValue->installEventFilter(this);
    }
    if (policy_.dialogButton) {
        cmdSettingsOptionsValue = Named(new QPushButton(QStringLiteral("..."), host),
                                        "cmdSettingsOptionsValue", QStringLiteral("..."));
        cmdSettingsOptionsValue->hide();
        connect(cmdSettingsOptionsValue, &QPushButton::clicked, this,
                &SettingsValueEditor::OnDialogButton);
    }

    cmdApplySettingsOptions = Named(new QPushButton(QStringLiteral("Apply && Next"), host),
                                    "cmdApplySettingsOptions", QStringLiteral("Apply & Next"));
    cmdApplySettingsOptions->setToolTip(QStringLiteral("Apply & Move to Next Setting (ENTER)"));
    // A positive applyTop puts the button on its own row; otherwise it shares editorTop with the
    // editors.
    PlaceTwips(cmdApplySettingsOptions, g.applyLeft, g.applyTop > 0 ? g.applyTop : g.editorTop,
               g.applyWidth, kTextHeight);
    connect(cmdApplySettingsOptions, &QPushButton::clicked, this,
            &SettingsValueEditor::ApplyAndNext);
}

// The width is capped by the room left by "Apply && Next". Default geometry (applyTop 0) gives
// 4600 - 1250 - 60 = 3290 twips. A text box with "..." loses a further 330, giving 2960, so a
// request for 4000 becomes 2960. A room of zero or less leaves the request uncapped. The height is
// kept.
void SettingsValueEditor::SetEditorWidth(QWidget* editor, int twips) {
    // A row's width never reaches under "Apply && Next", nor, with the button
    // on a row of its own, past its right edge.
    int room = geometry_.applyTop > 0
                   ? geometry_.applyLeft + geometry_.applyWidth - geometry_.editorLeft
                   : geometry_.applyLeft - geometry_.editorLeft - kEditorGap;
    // Reserves the square button plus a 30-twip gap to its left.
    if (editor == txtSettingsOptionsValue && cmdSettingsOptionsValue) room -= kButtonSize + 30;
    if (room > 0) twips = std::min(twips, room);
    editor->resize(platform::TwipsToPixels(twips), editor->height());
    // The "..." button follows the capped width, 30 twips to the right of the text box.
    if (editor == txtSettingsOptionsValue && cmdSettingsOptionsValue)
        platform::PlaceTwips(cmdSettingsOptionsValue, geometry_.editorLeft + twips + 30,
                             geometry_.editorTop, kButtonSize, kButtonSize);
}

void SettingsValueEditor::SetApplyDefault(bool isDefault) {
    cmdApplySettingsOptions->setDefault(isDefault);
}

// PhoneAndComma lets ',' through unchanged and sends every other key through PhoneKeyFilter.
// Custom, like None, returns the key here because KeyFilterFor handles Custom itself.
int ApplyRowKeyFilter(RowKeyFilter filter, int keyAscii) {
    switch (filter) {
        case RowKeyFilter::Digits:
            return DigitKeyFilter(keyAscii);
        case RowKeyFilter::Phone:
            return PhoneKeyFilter(keyAscii);
        case RowKeyFilter::PhoneAndComma:
            return keyAscii == ',' ? keyAscii : PhoneKeyFilter(keyAscii);
        default:
            return keyAscii;
    }
}

int SettingsValueEditor::KeyFilterFor(int keyAscii) const {
    // A Custom row without a function keeps every key.
    if (spec_.filter == RowKeyFilter::Custom)
        return spec_.customFilter ? spec_.customFilter(keyAscii) : keyAscii;
    return ApplyRowKeyFilter(spec_.filter, keyAscii);
}

// isHidden reads the widget's own hidden flag, so this works even before the host is shown.
// ShowOptionEditor shows at most one editor, so the fixed order only matters if a caller shows
// another.
QWidget* SettingsValueEditor::VisibleEditor() const {
    if (!txtSettingsOptionsValue->isHidden()) return txtSettingsOptionsValue;
    if (!cmbSettingsOptionsValue->isHidden()) return cmbSettingsOptionsValue;
    if (dtpSettingsOptionsValue && !dtpSettingsOptionsValue->isHidden())
        return dtpSettingsOptionsValue;
    return nullptr;
}

// Items are rebuilt only when the row count or key order has changed; otherwise they are updated
// in place. Example: list A,B,C against rows A,B,C only changes texts, but rows A,D,B,C clear and
// rebuild the list.
void SettingsValueEditor::RefreshList() {
    refreshing_ = true;
    // The loop stops at the first key that differs.
    bool sameRows = list_->topLevelItemCount() == rows_->Count();
    for (int i = 0; sameRows && i < rows_->Count(); ++i)
        sameRows = list_->topLevelItem(i)->data(0, kListItemKeyRole).toString() == rows_->At(i).key;
    if (!sameRows) {
        list_->clear();
        for (int i = 0; i < rows_->Count(); ++i) {
            auto* item = new QTreeWidgetItem(list_);
            SetListItemKey(item, rows_->At(i).key);
        }
    }
    for (int i = 0; i < rows_->Count(); ++i) {
        const SettingsRow& row = rows_->At(i);
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setText(0, rows_->Caption(i));
        item->setText(1, row.value);
        item->setText(2, row.code);
        switch (row.colour) {
            // Empty brushes return both columns to the view's default colour.
            case RowColour::Normal:
                item->setForeground(0, QBrush());
                item->setForeground(1, QBrush());
                break;
            case RowColour::Applicable:
                item->setForeground(0, kApplicableColour);
                item->setForeground(1, QBrush());
                break;
            case RowColour::Ghost:
                item->setForeground(0, kGhostColour);
                item->setForeground(1, kGhostColour);
                break;
        }
    }
    // A negative selection clears the current item. refreshing_ is still set here, so the
    // currentItemChanged handler does nothing.
    const int selected = rows_->Selected();
    QTreeWidgetItem* current = selected >= 0 ? list_->topLevelItem(selected) : nullptr;
    list_->setCurrentItem(current);
    if (current) list_->scrollToItem(current);
    refreshing_ = false;
}

// Ignores calls for any other list. filling_ is held for the whole method, so clearing, filling
// and setting the combo neither makes "Apply && Next" the default nor opens the drop-down.
void SettingsValueEditor::ShowOptionEditor(QTreeWidget* list, bool enabled) {
    if (list != list_) return;
    // 1. Every editor hidden, emptied and at its default width.
    filling_ = true;
    cmbSettingsOptionsValue->hide();
    cmbSettingsOptionsValue->clear();
    SetEditorWidth(cmbSettingsOptionsValue, geometry_.comboWidth);
    txtSettingsOptionsValue->hide();
    SetEditorWidth(txtSettingsOptionsValue, geometry_.textWidth);
    // 32767 is QLineEdit's default limit, and it undoes any smaller limit a previous text row set.
    txtSettingsOptionsValue->setMaxLength(32767);
    if (dtpSettingsOptionsValue) {
        dtpSettingsOptionsValue->hide();
        SetEditorWidth(dtpSettingsOptionsValue, geometry_.pickerWidth);
    }
    if (cmdSettingsOptionsValue) cmdSettingsOptionsValue->hide();
    // Resetting spec_ first means an early return leaves KindEditor and KeyFilterFor with no kind
    // and no filter.
    spec_ = RowEditorSpec{};
    comboLocked_ = false;

    shownValue_.clear();
    SettingsRow* row = rows_->SelectedRow();
    if (!row) {
        filling_ = false;
        RefreshList();
        return;
    }
    // 2. The row loses its ghosted mark; the window's rules may ghost it again.
    const QString key = row->key;
    row->ghosted = false;
    spec_ = rules_->PrepareRow(*rows_, key);
    row = rows_->Find(key);  // the rules may have rebuilt the rows
    if (!row) {
        filling_ = false;
        RefreshList();
        return;
    }

    // 3. The editor the row calls for.
    using Kind = RowEditorSpec::Kind;
    if (spec_.kind == Kind::Text) {
        if (spec_.maxLength > 0) txtSettingsOptionsValue->setMaxLength(spec_.maxLength);
        if (spec_.widthTwips > 0) SetEditorWidth(txtSettingsOptionsValue, spec_.widthTwips);
    } else if (spec_.kind == Kind::List) {
        if (spec_.widthTwips > 0) SetEditorWidth(cmbSettingsOptionsValue, spec_.widthTwips);
        if (spec_.fill) spec_.fill(cmbSettingsOptionsValue);
    } else if (spec_.kind == Kind::Picker && dtpSettingsOptionsValue) {
        if (spec_.widthTwips > 0) SetEditorWidth(dtpSettingsOptionsValue, spec_.widthTwips);
        dtpSettingsOptionsValue->setDisplayFormat(spec_.pickerFormat);
        // Unset bounds fall back: the minimum to midnight today, and the maximum to the minimum.
        const QDateTime minimum = spec_.pickerMinimum.isValid()
                                      ? spec_.pickerMinimum
                                      : QDateTime(QDate::currentDate(), QTime(0, 0));
        const QDateTime maximum = spec_.pickerMaximum.isValid() ? spec_.pickerMaximum : minimum;
        dtpSettingsOptionsValue->setDateTimeRange(minimum, maximum);
    }

    // 4. Enabled state.
    txtSettingsOptionsValue->setEnabled(enabled);
    cmbSettingsOptionsValue->setEnabled(enabled);
    if (dtpSettingsOptionsValue) dtpSettingsOptionsValue->setEnabled(enabled);

    // 5. The chosen editor with the row's value. A value the combo does not
    // list leaves it without a selection and skips the first-entry default.
    bool valueListed = true;
    if (spec_.kind == Kind::Text) {
        txtSettingsOptionsValue->setText(row->value);
        txtSettingsOptionsValue->show();
        if (cmdSettingsOptionsValue && spec_.dialogButton && policy_.dialogButton)
            cmdSettingsOptionsValue->show();
    } else if (spec_.kind == Kind::List) {
        cmbSettingsOptionsValue->show();
        // An empty value keeps whatever the filler selected. With a value, exact findText gives -1
        // when the value is absent, and setCurrentIndex(-1) then leaves no entry selected.
        if (!row->value.isEmpty()) {
            const int index = cmbSettingsOptionsValue->findText(row->value, Qt::MatchExactly);
            cmbSettingsOptionsValue->setCurrentIndex(index);
            valueListed = index >= 0;
        }
    } else if (spec_.kind == Kind::Picker && dtpSettingsOptionsValue) {
        const QString format = spec_.valueFormat.isEmpty() ? spec_.pickerFormat : spec_.valueFormat;
        // Only the time is read from the row, and unparsable text gives midnight. The date is
        // always the picker's minimum date.
        QTime time = QTime::fromString(row->value, format);
        if (!time.isValid()) time = QTime(0, 0);
        dtpSettingsOptionsValue->setDateTime(
            QDateTime(dtpSettingsOptionsValue->minimumDate(), time));
        dtpSettingsOptionsValue->show();
    }

    // 6. Locks follow the ghosted mark, also when the value was not listed.
    txtSettingsOptionsValue->setReadOnly(row->ghosted);
    QPalette palette = txtSettingsOptionsValue->palette();
    palette.setColor(QPalette::Base,
                     row->ghosted && policy_.lockedTextGrey
                         ? kLockedBack
                         : lblSettingsOptionsValue->palette().color(QPalette::Base));
    txtSettingsOptionsValue->setPalette(palette);
    comboLocked_ = row->ghosted && policy_.lockCombo;

    // 7. An empty list row takes the first entry.
    if (valueListed && policy_.firstEntryDefault && spec_.kind == Kind::List &&
        cmbSettingsOptionsValue->currentIndex() < 0 && cmbSettingsOptionsValue->count() > 0) {
        cmbSettingsOptionsValue->setCurrentIndex(0);
        row->value = cmbSettingsOptionsValue->currentText();
        row->code = ComboCode();
        rules_->FirstEntryTaken(*rows_, key);
    }
    // Snapshotting after every change means HasPendingValue starts false for the shown row.
    shownValue_ = EditorValue();
    filling_ = false;
    // Refreshing here shows ghost marks set by PrepareRow and any first entry that was taken.
    RefreshList();
}

// Unlike VisibleEditor, this follows spec_.kind. It is null for Kind::None, for a missing picker,
// and for a kind whose editor is hidden.
QWidget* SettingsValueEditor::KindEditor() const {
    using Kind = RowEditorSpec::Kind;
    QWidget* editor = nullptr;
    if (spec_.kind == Kind::Text) editor = txtSettingsOptionsValue;
    if (spec_.kind == Kind::List) editor = cmbSettingsOptionsValue;
    if (spec_.kind == Kind::Picker) editor = dtpSettingsOptionsValue;
    return editor && !editor->isHidden() ? editor : nullptr;
}

// The prefix keeps values of different kinds apart, and the combo's index separates entries with
// the same text. Example: "L:2:Yes" differs from "L:0:Yes".
QString SettingsValueEditor::EditorValue() const {
    const QWidget* editor = KindEditor();
    if (editor && editor == txtSettingsOptionsValue)
        return QStringLiteral("T:") + txtSettingsOptionsValue->text();
    if (editor && editor == cmbSettingsOptionsValue)
        return QStringLiteral("L:%1:").arg(cmbSettingsOptionsValue->currentIndex()) +
               cmbSettingsOptionsValue->currentText();
    if (editor && editor == dtpSettingsOptionsValue)
        return QStringLiteral("P:") + dtpSettingsOptionsValue->time().toString(Qt::ISODateWithMs);
    return QString();
}

// With nothing selected or no editor showing there is nothing to take, so it returns false.
bool SettingsValueEditor::HasPendingValue() const {
    // A locked editor takes nothing from the user.
    const QWidget* visible = VisibleEditor();
    if (!rows_->SelectedRow() || !visible) return false;
    if (visible == txtSettingsOptionsValue && txtSettingsOptionsValue->isReadOnly()) return false;
    if (visible == cmbSettingsOptionsValue && comboLocked_) return false;
    return EditorValue() != shownValue_;
}

// A codeOf converter takes precedence over the entry's item data.
QString SettingsValueEditor::ComboCode() const {
    if (spec_.codeOf) return spec_.codeOf(cmbSettingsOptionsValue->currentText());
    return cmbSettingsOptionsValue->currentData().toString();
}

// Only an editable text row with a selected key is checked. The rules may rewrite text through the
// reference before zero-filling to maxLength.
void SettingsValueEditor::ValidateTextBox() {
    if (txtSettingsOptionsValue->isHidden() || spec_.kind != RowEditorSpec::Kind::Text) return;
    if (txtSettingsOptionsValue->isReadOnly()) return;
    const QString key = rows_->SelectedKey();
    if (key.isEmpty()) return;
    QString text = txtSettingsOptionsValue->text();
    rules_->ValidateText(*rows_, key, text);
    if (spec_.zeroFill && spec_.maxLength > 0) text = ZeroFilled(text, spec_.maxLength);
    // The text is written back only when it differs.
    if (text != txtSettingsOptionsValue->text()) txtSettingsOptionsValue->setText(text);
}

// previousCode is read before any change so the cross-row rules can compare old and new codes.
// Text rows never touch the code.
void SettingsValueEditor::ApplyOptionValue(QTreeWidget* list) {
    if (list != list_) return;
    SettingsRow* row = rows_->SelectedRow();
    if (!row) return;
    const QString key = row->key;
    const QString previousCode = row->code;
    const QWidget* editor = KindEditor();
    if (editor && editor == txtSettingsOptionsValue) {
        row->value = txtSettingsOptionsValue->text();
    } else if (editor && editor == cmbSettingsOptionsValue) {
        // A combo with no text leaves the row's value and code unchanged.
        if (!cmbSettingsOptionsValue->currentText().isEmpty()) {
            row->value = cmbSettingsOptionsValue->currentText();
            row->code = ComboCode();
        }
    } else if (editor && editor == dtpSettingsOptionsValue) {
        const QString format = spec_.valueFormat.isEmpty() ? spec_.pickerFormat : spec_.valueFormat;
        // The picker's time is written in valueFormat, or in the display format when valueFormat
        // is empty, the same choice ShowOptionEditor parses with.
        row->value = dtpSettingsOptionsValue->time().toString(format);
    }
    // The snapshot is taken before the cross-row rules run, so HasPendingValue is false right
    // after an apply.
    shownValue_ = EditorValue();
    rules_->ApplyCrossRow(*rows_, key, previousCode);
    RefreshList();
}

// NextRow starts from the stored row's index, and skips ghosted rows when policy_.skipGhosted is
// set. A negative result means no next row: the list is refreshed, the default is dropped and
// focus returns to the list. Applied is emitted in both cases.
void SettingsValueEditor::ApplyAndNext() {
    const QString key = StoreValue();
    const int next = rows_->NextRow(rows_->IndexOf(key), policy_.skipGhosted);
    if (next >= 0) {
        rows_->Select(next);
        ShowOptionEditor(list_, true);
        if (QWidget* editor = VisibleEditor()) SetFocusSafe(editor);
    } else {
        RefreshList();
        SetApplyDefault(false);
        SetFocusSafe(list_);
    }
    emit Applied();
}

// Validation comes first so the applied text is the validated one. The ghosting rule runs last so
// it sees the new value.
QString SettingsValueEditor::StoreValue() {
    ValidateTextBox();
    ApplyOptionValue(list_);
    const QString key = rows_->SelectedKey();
    rules_->UpdateSettingStates(*rows_, key);
    return key;
}

// Applies the pending value without moving to another row. The second RefreshList shows any
// ghosting changes made by UpdateSettingStates.
void SettingsValueEditor::TakePendingValue() {
    if (!HasPendingValue()) return;
    StoreValue();
    RefreshList();
}

void SettingsValueEditor::SelectRow(int index) {
    rows_->Select(index);
    ShowOptionEditor(list_, true);
}

// PumpPendingEvents runs after the editor has been re-shown for the clicked row.
void SettingsValueEditor::OnItemClicked() {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) return;
    rows_->Select(list_->indexOfTopLevelItem(item));
    ShowOptionEditor(list_, true);
    platform::PumpPendingEvents();
}

// PickValue returning false leaves the text untouched. On true the value is entered and applied as
// if Enter had been pressed.
void SettingsValueEditor::OnDialogButton() {
    const QString key = rows_->SelectedKey();
    if (key.isEmpty()) return;
    QString value = txtSettingsOptionsValue->text();
    if (!rules_->PickValue(*rows_, key, value)) return;
    txtSettingsOptionsValue->setText(value);
    ApplyAndNext();
}

// Returning true consumes the event. Every unmatched case returns false, so the widget keeps its
// normal handling.
bool SettingsValueEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == list_) {
        // Enter on the list moves the focus on, as Tab does.
        if (IsEnter(event)) {
            // The Enter press is replaced by a synthetic Tab sent to the list, and the Enter
            // itself is consumed.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(list_, &tab);
            return true;
        }
        return false;
    }
    if (watched == txtSettingsOptionsValue) {
        // Focus makes "Apply && Next" the default, which the Enter branch below checks.
        if (type == QEvent::FocusIn) {
            SetApplyDefault(true);
            // The whole text is selected, so that typing replaces it. After a
            // click the selection waits for the click to end, and what is
            // typed meanwhile is kept.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                const QString before = txtSettingsOptionsValue->text();
                QTimer::singleShot(0, txtSettingsOptionsValue, [this, before] {
                    if (txtSettingsOptionsValue->text() == before)
                        txtSettingsOptionsValue->selectAll();
                });
            } else {
                txtSettingsOptionsValue->selectAll();
            }
        } else if (type == QEvent::FocusOut) {
            // Leaving the box validates it, so the rules' checks and zero-fill apply even without
            // an apply.
            ValidateTextBox();
            SetApplyDefault(false);
        } else if (IsEnter(event) && cmdApplySettingsOptions->isDefault()) {
            ApplyAndNext();
            return true;
        }
        return false;
    }
    if (watched == cmbSettingsOptionsValue) {
        if (type == QEvent::FocusIn) {
            SetApplyDefault(true);
            // The focus coming back from the combo's own list (closed with Esc
            // or a click outside) leaves the list closed.
            const bool fromOwnList =
                static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
            // The drop-down waits for the event loop and opens only if the combo still has focus
            // by then.
            if (!(comboLocked_ && policy_.dropDownOnlyUnlocked) && !filling_ && !fromOwnList)
                QTimer::singleShot(0, cmbSettingsOptionsValue, [this] {
                    if (cmbSettingsOptionsValue->hasFocus()) DropDownCombo(cmbSettingsOptionsValue);
                });
        } else if (type == QEvent::FocusOut) {
            SetApplyDefault(false);
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (IsEnter(event)) {
                if (cmdApplySettingsOptions->isDefault()) {
                    ApplyAndNext();
                    return true;
                }
                SetApplyDefault(true);
                // Enter when the button is not the default makes it the default, so a second Enter
                // applies. The key is consumed only when the combo is locked.
                return comboLocked_;
            }
            // Tab, Backtab and Escape pass through without making the button the default, so focus
            // can leave.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) return false;
            SetApplyDefault(true);
            return comboLocked_;  // a locked combo ignores input
        } else if (comboLocked_ && type == QEvent::Wheel) {
            return true;
        } else if (comboLocked_ &&
                   (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
            // Without drop-down on a locked combo the click opens nothing.
            return policy_.dropDownOnlyUnlocked;
        }
        return false;
    }
    if (watched == cmbSettingsOptionsValue->view() ||
        watched == cmbSettingsOptionsValue->view()->viewport()) {
        // Choosing in the open list: Enter takes the entry and applies it; a
        // locked combo only closes its list.
        if (IsEnter(event)) {
            // The entry under the list's current index is taken, except on a locked combo or when
            // no row is current.
            const int row = cmbSettingsOptionsValue->view()->currentIndex().row();
            if (!comboLocked_ && row >= 0) cmbSettingsOptionsValue->setCurrentIndex(row);
            cmbSettingsOptionsValue->hidePopup();
            SetApplyDefault(true);
            ApplyAndNext();
            return true;
        }
        // On a locked combo a click in the open list only closes it, without choosing.
        if (comboLocked_ && type == QEvent::MouseButtonRelease) {
            cmbSettingsOptionsValue->hidePopup();
            return true;
        }
        return false;
    }
    // The picker follows the text box: focus sets and clears the default, and Enter applies only
    // while the button is the default.
    if (dtpSettingsOptionsValue && watched == dtpSettingsOptionsValue) {
        if (type == QEvent::FocusIn) {
            SetApplyDefault(true);
        } else if (type == QEvent::FocusOut) {
            SetApplyDefault(false);
        } else if (IsEnter(event) && cmdApplySettingsOptions->isDefault()) {
            ApplyAndNext();
            return true;
        }
    }
    return false;
}

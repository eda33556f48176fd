/*
 * Edits the selected row of an option list: it builds the editing controls in a frame, shows the
 * row's cells in them, checks typed text against the row's rule and writes the result back to the
 * OptionListModel. Capcode lists get a seven-digit box, an optional alert-level combo and an
 * auto-increment pair. Other lists share one combo and one text box whose kind, width and
 * vocabulary follow each RowDecl. The list view's check and click signals and the focus events
 * caught in eventFilter lead into Show, which fills the controls, and into Apply and Store, which
 * write them back. The edited_ flag, raised only by changes made outside Show, decides whether
 * leaving a control or TakePendingEdit stores anything. applyOnLeave_ chooses between an Apply &&
 * Next button and storing as the focus leaves a control.
 */
#include "programmers/framework/lists/RowEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ComboHelpers.h"
#include "core/FrequencyRoutines.h"
#include "core/KeyFilters.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/NamedControl.h"
#include "vocabulary/ClockDisplayCombos.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/LedDisplayCombos.h"
#include "vocabulary/LevelCombos.h"
#include "vocabulary/LightCombos.h"
#include "vocabulary/RadioCombos.h"
#include "vocabulary/ReceiverLists.h"

namespace {

// Width in twips for a row whose widthTwips is 0; Show converts it with TwipsToPixels.
constexpr int kDefaultEditorWidth = 2500;

// A number typed into a digits-only box, zero-padded to `digits`.
QString PadDigits(const QString& text, int digits) {
    // Text that does not parse as a number gives 0, so "42" with 7 digits becomes "0000042" and ""
    // or "abc" becomes "0000000".
    return QStringLiteral("%1").arg(text.trimmed().toLongLong(), digits, 10, QLatin1Char('0'));
}

}  // namespace

// Fills the combo from the vocabulary named by a row. Every case except CodedList passes the row's
// default index. CodedList takes the codedList number instead and ignores index. None leaves the
// combo empty.
void LoadVocabularyCombo(QComboBox* combo, Vocabulary vocabulary, int index, int codedList) {
    switch (vocabulary) {
        case Vocabulary::OffOn:
            return LoadOffOnCombo(combo, index);
        case Vocabulary::NoneTo99:
            return LoadNoneTo99Combo(combo, index);
        case Vocabulary::OffLowMedHigh:
            return LoadOffLowMedHighCombo(combo, index);
        case Vocabulary::ZeroToNine:
            return LoadZeroToNineCombo(combo, index);
        case Vocabulary::DefaultOneToFour:
            return LoadDefaultOneToFourCombo(combo, index, true);
        case Vocabulary::Squelch:
            return LoadSquelchCombo(combo, index);
        case Vocabulary::RxBaud:
            return LoadRxBaudCombo(combo, index);
        case Vocabulary::Deviation3To5:
            return LoadDeviationCombo(combo, 3, 5, index);
        case Vocabulary::LowMedHigh:
            return LoadLowMedHighCombo(combo, index);
        case Vocabulary::IfBandwidth:
            return LoadIfBandwidthCombo(combo, index);
        case Vocabulary::PlToneSlot:
            return LoadPlToneSlotCombo(combo, index);
        case Vocabulary::LevelNineMid:
            return LoadLevelNineMidCombo(combo, index);
        case Vocabulary::LightColor:
            return LoadLightColorCombo(combo, index);
        case Vocabulary::LightIntensity:
            return LoadLightIntensityCombo(combo, index);
        case Vocabulary::LightModeWithoutOff:
            return LoadLightModeCombo(combo, index, false);
        case Vocabulary::LineLayout:
            return LoadLineLayoutCombo(combo, index);
        case Vocabulary::DisplayFont:
            return LoadDisplayFontCombo(combo, index);
        case Vocabulary::Alignment:
            return LoadAlignmentCombo(combo, index);
        case Vocabulary::LevelNine:
            return LoadLevelNineCombo(combo, index);
        case Vocabulary::LevelNineAlt:
            return LoadLevelNineAltCombo(combo, index);
        case Vocabulary::ClockFormat:
            return LoadClockFormatCombo(combo, index);
        case Vocabulary::Switch:
            return LoadSwitchCombo(combo, index);
        case Vocabulary::NoneToNine:
            return LoadNoneToNineCombo(combo, index);
        case Vocabulary::NoneToNineAlt:
            return LoadNoneToNineAltCombo(combo, index);
        case Vocabulary::PixelRow:
            return LoadPixelRowCombo(combo, index);
        case Vocabulary::DisplayTime:
            return LoadDisplayTimeCombo(combo, index);
        case Vocabulary::BeepMode:
            return LoadBeepModeCombo(combo, index);
        case Vocabulary::TwoDigitOrNa:
            return LoadTwoDigitOrNaCombo(combo, index);
        case Vocabulary::DefaultLevelFour:
            return LoadDefaultLevelFourCombo(combo, index);
        case Vocabulary::LevelFour:
            return LoadLevelFourCombo(combo, index);
        case Vocabulary::OneToFour:
            return LoadOneToFourCombo(combo, index);
        case Vocabulary::OneToNine:
            return LoadOneToNineCombo(combo, index);
        case Vocabulary::LevelFourAlt:
            return LoadLevelFourAltCombo(combo, index);
        case Vocabulary::ReceiverMode:
            return LoadReceiverModeCombo(combo, index);
        case Vocabulary::ClockFont:
            return LoadClockFontCombo(combo, index);
        case Vocabulary::CodedList:
            return LoadCodedListCombo(combo, codedList);
        case Vocabulary::None:
            combo->clear();
            return;
    }
}

// The editor is a child of the list view, so it is destroyed with it. Every control is created
// under frame, and optional ones only when names gives them a name.
RowEditor::RowEditor(OptionListView* list, QWidget* frame, const RowEditorNames& names,
                     RowEditorHooks hooks)
    : QObject(list), list_(list), hooks_(std::move(hooks)), applyOnLeave_(names.applyOnLeave) {
    // Without Apply && Next, Enter is left to the window's Enter policy.
    if (applyOnLeave_) hooks_.setDefaultButton = nullptr;
    // The label is kept so Show can hide it while a companion control is shown for a Button row.
    valueLabel = NamedControl(new QLabel(QStringLiteral("Set Value to:"), frame), names.valueLabel,
                              QStringLiteral("Set Value to:"));
    text = NamedControl(new QLineEdit(frame), names.text, QStringLiteral("Value"));
    // Capcode lists get a fixed layout: a 7-digit value box and a 2-digit increment box, both
    // limited to digits.
    if (IsCapcodes()) {
        if (Model()->Decl().HasAlertLevel()) {
            alertLabel = NamedControl(new QLabel(QStringLiteral("Alert Level:"), frame),
                                      "lblAlertLevel", QStringLiteral("Alert Level:"));
            alertLevel =
                NamedControl(new QComboBox(frame), names.combo, QStringLiteral("Alert Level"));
            // The filter lets the alert combo take part in the default-button and drop-down
            // handling.
            alertLevel->installEventFilter(this);
        }
        autoIncrement = NamedControl(new QCheckBox(QStringLiteral("Auto Increment by"), frame),
                                     "chkAutoIncrement", QStringLiteral("Auto Increment by"));
        increment = NamedControl(new QLineEdit(frame), "txtIncrement", QStringLiteral("Increment"));
        text->setMaxLength(7);
        increment->setMaxLength(2);
        increment->setText(QStringLiteral("01"));
        // The increment box stays disabled until the auto-increment box is checked; the lambda
        // below keeps the two in step on each click.
        increment->setEnabled(false);
        InstallKeyFilter(text, DigitKeyFilter);
        InstallKeyFilter(increment, DigitKeyFilter);
        connect(autoIncrement, &QCheckBox::clicked, this,
                [this](bool checked) { increment->setEnabled(checked); });
        for (QWidget* w : std::initializer_list<QWidget*>{text, increment})
            w->installEventFilter(this);
    } else {
        // The combo and the text box share one slot and both start hidden; Show reveals the one
        // the selected row needs.
        combo = NamedControl(new QComboBox(frame), names.combo, QStringLiteral("Value"));
        combo->hide();
        text->hide();
        // The text box's key filter depends on the selected row (its limit and filter kind), so it
        // is looked up on each key.
        InstallKeyFilter(text, [this](int key) { return KeyFilter(key); });
        combo->installEventFilter(this);
        text->installEventFilter(this);
        if (names.naLabel) {
            naLabel = NamedControl(new QLabel(QStringLiteral("N/A"), frame), names.naLabel,
                                   QStringLiteral("N/A"));
            naLabel->hide();
        }
    }
    // Entry i of names.colourLevels gets letter i, so a null name skips that letter without
    // shifting the others. The letter is kept as a property for LoadNumberedLabelCombo.
    static const char* const kColourLabels[] = {"R", "G", "B", "W"};
    for (size_t i = 0; i < names.colourLevels.size(); ++i) {
        if (!names.colourLevels[i]) continue;
        auto* level = NamedControl(new QComboBox(frame), names.colourLevels[i],
                                   QStringLiteral("%1 level").arg(kColourLabels[i]));
        level->setProperty("levelLabel", QString::fromLatin1(kColourLabels[i]));
        level->hide();
        level->installEventFilter(this);
        colourLevels.push_back(level);
    }
    if (names.rowButton) {
        rowButton = NamedControl(new QPushButton(frame), names.rowButton, QStringLiteral("Test"));
        // autoDefault is off so these buttons do not become the dialog default when focused; the
        // default button is set only through hooks_.setDefaultButton.
        rowButton->setAutoDefault(false);
        rowButton->hide();
    }
    if (names.rowAutoIncrement) {
        const QString caption = QString::fromLatin1(names.rowAutoIncrementCaption);
        rowAutoIncrement = NamedControl(new QCheckBox(caption, frame), names.rowAutoIncrement,
                                        QString(caption).remove('&'));
        rowAutoIncrement->hide();
        rowAutoIncrement->setEnabled(false);
        rowAutoIncrement->installEventFilter(this);
        // Clicking the row's auto-increment box stores the row at once, without Apply && Next.
        connect(rowAutoIncrement, &QCheckBox::clicked, this, &RowEditor::Apply);
    }
    // Without storing on leave, an Apply && Next button moves down the list. With it, an optional
    // Apply button stores the selected row only.
    if (!applyOnLeave_) {
        apply = NamedControl(
            new QPushButton(names.applyCaption ? QString::fromLatin1(names.applyCaption)
                                               : QStringLiteral("Apply && Next"),
                            frame),
            names.apply, QStringLiteral("Apply & Next"));
        connect(apply, &QPushButton::clicked, this, &RowEditor::ApplyAndNext);
    } else if (names.apply) {
        apply = NamedControl(new QPushButton(QStringLiteral("Apply"), frame), names.apply,
                             QStringLiteral("Apply"));
        connect(apply, &QPushButton::clicked, this, &RowEditor::ApplyHere);
    }
    clear = NamedControl(new QPushButton(QStringLiteral("Clear Selected"), frame), names.clear,
                         QStringLiteral("Clear Selected"));
    for (QPushButton* b : {apply, clear})
        if (b) b->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &RowEditor::ClearSelected);
    // The list's user check and click signals drive which row is selected and shown.
    connect(list_, &OptionListView::UserCheckChanged, this, &RowEditor::RowCheckChanged);
    connect(list_, &OptionListView::RowClicked, this, &RowEditor::RowClicked);
    // A change of the controls outside Show is an edit of the selected row;
    // a row changed by another hand (a read, a run) drops it.
    for (QLineEdit* box : {text, increment})
        if (box) connect(box, &QLineEdit::textChanged, this, &RowEditor::MarkEdited);
    // toggled also fires for setChecked calls, but MarkEdited ignores them while showing_ is set.
    for (QCheckBox* box : {autoIncrement, rowAutoIncrement})
        if (box) connect(box, &QCheckBox::toggled, this, &RowEditor::MarkEdited);
    std::vector<QComboBox*> combos = colourLevels;
    for (QComboBox* c : {combo, alertLevel})
        if (c) combos.push_back(c);
    for (QComboBox* c : combos)
        connect(c, &QComboBox::currentIndexChanged, this, &RowEditor::MarkEdited);
    // When the model rewrites the selected row, any pending edit is dropped so leaving the editor
    // will not write old control contents over it.
    connect(Model(), &OptionListModel::RowChanged, this, [this](int number) {
        if (number == Model()->Selected()) edited_ = false;
    });
}

// Changes made by Show itself set showing_ and so do not count as edits.
void RowEditor::MarkEdited() {
    if (!showing_) edited_ = true;
}

OptionListModel* RowEditor::Model() const { return list_->Model(); }

bool RowEditor::IsCapcodes() const { return Model()->Decl().IsCapcodeList(); }

// The declaration of the model's selected row; Show, KeyFilter and ValidateBox all work on this
// row.
const RowDecl& RowEditor::Current() const { return Model()->RowDeclOf(Model()->Selected()); }

// Returns the key to accept or 0 in place of a refused one. Keys below 32 (control keys such as
// backspace) pass the length limit.
int RowEditor::KeyFilter(int key) const {
    // The limit counts typed characters only; a format rule may write more
    // ("095.50" into a box of five).
    const int limit = Current().limit;
    // Selected text is replaced by the key, so it does not count. With a limit of 5, "12345"
    // refuses a digit, but "12345" with "45" selected gives 3 and accepts it.
    if (limit > 0 && key >= 32 && text->text().size() - text->selectedText().size() >= limit)
        return 0;
    switch (Current().filter) {
        case KeyFilterKind::Digits:
            return DigitKeyFilter(key);
        case KeyFilterKind::Decimal:
            return DecimalKeyFilter(key, text->text(), text->cursorPosition());
        case KeyFilterKind::None:
            return key;
    }
    return key;
}

// Fills the controls from the selected row and enables them when enabled is true. showing_ is set
// for the whole call, and the rollback restores it on every return path.
void RowEditor::Show(bool enabled) {
    const QScopedValueRollback<bool> showing(showing_, true);
    edited_ = false;
    const RowDecl& row = Current();
    const OptionRow& cells = Model()->Row(Model()->Selected());
    // Capcode rows do not reset first. An empty value or increment leaves the box as it was, so
    // the previous row's text stays visible.
    if (IsCapcodes()) {
        if (naLabel) naLabel->hide();
        if (!cells.value.isEmpty()) text->setText(cells.value);
        if (alertLevel && !cells.alertLevel.isEmpty() && row.hasAlertLevel)
            alertLevel->setCurrentIndex(alertLevel->findText(cells.alertLevel));
        autoIncrement->setChecked(cells.autoInc == QLatin1String("Yes"));
        if (!cells.incBy.isEmpty()) increment->setText(cells.incBy);
        text->setEnabled(enabled);
        autoIncrement->setEnabled(enabled);
        if (alertLevel) alertLevel->setEnabled(enabled && row.hasAlertLevel);
        // The increment box is enabled only when the editor is and auto-increment is checked.
        increment->setEnabled(enabled && autoIncrement->isChecked());
        return;
    }
    // 1: reset.
    combo->hide();
    // Clearing the combo before reloading it keeps a previous row's vocabulary from staying in the
    // list.
    combo->clear();
    text->hide();
    text->setReadOnly(false);
    text->setStyleSheet(QString());
    // A box that keeps its text for its rows keeps it while other rows show.
    const auto& rows = Model()->Decl().rows;
    // If any row of the list keeps its text, the box is never cleared here, so its text survives
    // while rows of other kinds are shown.
    if (std::none_of(rows.begin(), rows.end(), [](const RowDecl& r) { return r.keepsText; }))
        text->clear();
    if (naLabel) naLabel->hide();
    if (rowAutoIncrement) {
        rowAutoIncrement->hide();
        rowAutoIncrement->setEnabled(false);
    }
    if (companion) {
        valueLabel->hide();
        companion->hide();
    }
    if (txTest) txTest->hide();
    for (QComboBox* level : colourLevels) {
        level->hide();
        level->clear();
    }
    // 2: the row's editor.
    const int width = row.widthTwips ? row.widthTwips : kDefaultEditorWidth;
    // The text box is placed at the combo's position so both editors appear in the same place.
    const QPoint at = combo->pos();
    switch (row.editor) {
        case EditorKind::NotApplicable:
            if (naLabel) naLabel->show();
            break;
        case EditorKind::Text:
        case EditorKind::Display:
            // A Display row with limit 5 gets max length 5. A Text row ignores limit here, because
            // KeyFilter counts typed keys and a format rule may write longer text.
            text->setMaxLength(row.editor == EditorKind::Display && row.limit > 0 ? row.limit
                                                                                  : 32767);
            text->setGeometry(at.x(), at.y(), platform::TwipsToPixels(width), text->height());
            if (row.editor == EditorKind::Display) {
                text->setReadOnly(true);
                // A Display row is read-only and greyed by style, not disabled, so its text stays
                // readable.
                text->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
            }
            text->show();
            break;
        case EditorKind::Combo:
            LoadVocabularyCombo(combo, row.vocabulary, row.defaultIndex, row.codedList);
            combo->resize(platform::TwipsToPixels(width), combo->height());
            combo->show();
            break;
        case EditorKind::Channel:
            // The channel list is loaded only when the channelsConfirmed hook exists and returns
            // true; otherwise the combo stays empty after the reset.
            if (hooks_.channelsConfirmed && hooks_.channelsConfirmed()) LoadChannelCombo(combo, -1);
            combo->resize(platform::TwipsToPixels(width), combo->height());
            combo->show();
            break;
        case EditorKind::ColourLevels:
            for (QComboBox* level : colourLevels) {
                // Every level combo is loaded with its own letter and the row's default index.
                LoadNumberedLabelCombo(level, level->property("levelLabel").toString(),
                                       row.defaultIndex);
                level->show();
            }
            break;
        case EditorKind::Button:
        case EditorKind::Capcode:
            break;
    }
    if (companion) {
        if (row.editor == EditorKind::Button) {
            companion->show();
            // The companion control of a Button row is enabled only when the ruleHolds hook
            // approves the row.
            companion->setEnabled(hooks_.ruleHolds && hooks_.ruleHolds(row));
        } else {
            valueLabel->show();
        }
    }
    if (txTest) {
        txTest->setVisible(row.showsTxTest);
        txTest->setEnabled(hooks_.txTestEnabled && hooks_.txTestEnabled());
    }
    if (rowButton) {
        if (row.rowButton) {
            const QString caption = QString::fromLatin1(row.rowButton);
            rowButton->setText(caption);
            rowButton->setAccessibleName(caption);
            rowButton->show();
            // The row names its own button caption, and the button is enabled only when the
            // rowButtonEnabled hook exists and returns true.
            rowButton->setEnabled(hooks_.rowButtonEnabled && hooks_.rowButtonEnabled());
        } else if (row.rowButtonDisabled) {
            // The button stays with the caption of the row before, disabled.
            rowButton->setEnabled(false);
        } else {
            rowButton->hide();
        }
    }
    // 3: enabled as asked.
    combo->setEnabled(enabled);
    text->setEnabled(enabled);
    for (QComboBox* level : colourLevels) level->setEnabled(enabled);
    // The row's auto-increment box is shown only for rows that ask for it and mirrors the row's
    // "Yes" in autoInc.
    if (rowAutoIncrement && row.autoIncrementBox) {
        rowAutoIncrement->setChecked(cells.autoInc == QLatin1String("Yes"));
        rowAutoIncrement->show();
        rowAutoIncrement->setEnabled(enabled);
    }
    // 4: the row's value (a row that keeps the text keeps it for an empty one).
    switch (row.editor) {
        case EditorKind::Text:
        case EditorKind::Display:
            if (!row.keepsText || !cells.value.isEmpty()) text->setText(cells.value);
            break;
        case EditorKind::Combo:
            // findText gives -1 for a value not in the vocabulary, which leaves the combo with no
            // current item.
            if (!cells.value.isEmpty()) combo->setCurrentIndex(combo->findText(cells.value));
            break;
        case EditorKind::Channel: {
            bool ok = false;
            const int channel = cells.value.toInt(&ok);
            // Channels are 1-based in the cell and 0-based in the combo: "3" selects index 2. "0",
            // text that is not a number, or a number above the count selects nothing.
            combo->setCurrentIndex(ok && channel >= 1 && channel <= combo->count() ? channel - 1
                                                                                   : -1);
            break;
        }
        case EditorKind::ColourLevels:
            if (!cells.value.isEmpty()) ShowColourLevels(cells.value);
            break;
        default:
            break;
    }
}

// Writes the controls into the selected row, then drops the row's Status when a written cell
// actually changed. Storing identical values keeps the Status.
void RowEditor::Apply() {
    const int number = Model()->Selected();
    const OptionRow before = Model()->Row(number);
    Store(number);
    edited_ = false;
    // A Status belongs to the cells that were written: a changed row loses it.
    const OptionRow& after = Model()->Row(number);
    if (!after.status.isEmpty() &&
        (after.value != before.value || after.alertLevel != before.alertLevel ||
         after.autoInc != before.autoInc || after.incBy != before.incBy))
        Model()->SetStatus(number, QString());
}

// Writes the editor controls into row number. Capcode lists write all four cells; other rows write
// what their editor kind holds.
void RowEditor::Store(int number) {
    const RowDecl& row = Model()->RowDeclOf(number);
    if (IsCapcodes()) {
        Model()->SetValue(number, text->text());
        // A list without alert levels never fills its unnamed column.
        if (alertLevel)
            Model()->SetAlertLevel(
                number, row.hasAlertLevel ? alertLevel->currentText() : QStringLiteral("N/A"));
        // An unchecked box stores "No" with an empty increment, whatever the increment box shows.
        if (autoIncrement->isChecked())
            Model()->SetAutoIncrement(number, QStringLiteral("Yes"), increment->text());
        else
            Model()->SetAutoIncrement(number, QStringLiteral("No"), QString());
        return;
    }
    // The row's auto-increment box first, then the value.
    if (rowAutoIncrement && row.autoIncrementBox)
        Model()->SetAutoIncrement(
            number, rowAutoIncrement->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"),
            QString());
    switch (row.editor) {
        case EditorKind::Text:
            Model()->SetValue(number, text->text());
            break;
        case EditorKind::Combo:
            // With no current item the row keeps its previous value rather than getting an empty
            // one.
            if (combo->currentIndex() >= 0) Model()->SetValue(number, combo->currentText());
            break;
        case EditorKind::Channel:
            if (combo->currentIndex() >= 0)
                Model()->SetValue(number, QString::number(combo->currentData().toInt()));
            break;
        case EditorKind::ColourLevels: {
            // A combo that shows nothing gives an empty part; the separators stay.
            QStringList parts;
            for (QComboBox* level : colourLevels) parts << level->currentText();
            Model()->SetValue(number, parts.join(QStringLiteral(", ")));
            break;
        }
        default:
            break;
    }
}

// Applies the selected row's text rule to box, rewriting its text. Returns false only when a
// frequency is refused, after showing the notice and moving the focus back to the box.
bool RowEditor::ValidateBox(QLineEdit* box) {
    if (IsCapcodes()) {
        // Capcode boxes are always padded: the value box to 7 digits, the increment box to 2.
        box->setText(PadDigits(box->text(), box == increment ? 2 : 7));
        return true;
    }
    switch (Current().rule) {
        case TextRule::None:
            return true;
        case TextRule::ZeroPad:
            // An empty box stays empty, while "7" with a limit of 3 becomes "007".
            if (!box->text().trimmed().isEmpty())
                box->setText(PadDigits(box->text(), Current().limit));
            return true;
        case TextRule::CapcodeLimit: {
            // Below 1 becomes 1, above 2097151 becomes 2097151; an empty box
            // gives the lowest limit.
            const long long n = std::clamp(box->text().trimmed().toLongLong(), 1LL, 2097151LL);
            box->setText(PadDigits(QString::number(n), 7));
            return true;
        }
        case TextRule::ClampTo299: {
            const long long n = box->text().trimmed().toLongLong();
            // "450" becomes "299" and "7" becomes "007".
            box->setText(PadDigits(QString::number(std::min(n, 299LL)), 3));
            return true;
        }
        case TextRule::FmFrequency:
        case TextRule::FmFrequencyCut: {
            QString t = box->text();
            // Text IsNumericText rejects is cleared before the range check.
            if (!IsNumericText(t)) t.clear();
            if (!t.isEmpty()) {
                const double v = StripSeparators(t, QStringLiteral("0")).toDouble();
                // Two decimals, padded on the left to six characters: "95.5" becomes "095.50". The
                // Cut variant then keeps limit characters, so 5 gives "095.5".
                t = QString::number(v, 'f', 2).rightJustified(6, QLatin1Char('0'));
                if (Current().rule == TextRule::FmFrequencyCut && Current().limit > 0)
                    t = t.left(Current().limit);
            }
            box->setText(t);
            const float f = StripSeparators(t, QStringLiteral("0")).toFloat();
            const long hundredths = std::lround(f * 100.0f);
            // The value must lie in 80 to 110 and be a whole tenth: 95.5 gives 9550 hundredths and
            // passes, 95.55 gives 9555 and is refused.
            if (f >= 80.0f && f <= 110.0f && hundredths % 10 == 0) return true;
            ShowMessage(QStringLiteral(
                            "Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps)."),
                        msg::kOk, msg::kResultOk, msg::kExclamation);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Sets each level combo from the matching part of a stored colour value, in combo order. The last
// combo takes the rest of the string.
void RowEditor::ShowColourLevels(const QString& value) {
    // "R: 3, G: 2, B: 1, W: 0": each part up to the next ", ". A value with
    // fewer parts, or a part no entry has, ends the set-up there.
    int from = 0;
    for (size_t i = 0; i < colourLevels.size(); ++i) {
        const bool last = i + 1 == colourLevels.size();
        // Parts are split at a comma and the following space is skipped by from = comma + 2. For
        // "R: 3" with four combos, the first comma search gives -1 and no combo changes.
        const int comma = last ? static_cast<int>(value.size()) : value.indexOf(',', from);
        if (comma < 0) return;
        const int index = colourLevels[i]->findText(value.mid(from, comma - from));
        // A part with no matching entry leaves that combo empty and stops the later combos from
        // being set.
        colourLevels[i]->setCurrentIndex(index);
        if (index < 0) return;
        from = comma + 2;
    }
}

// Runs the box's rule. For a value text box whose row stores on leaving, it also stores the row,
// even when the rule refused.
bool RowEditor::LeaveBox(QLineEdit* box) {
    const bool accepted = ValidateBox(box);
    if (box == text && !IsCapcodes() && Current().storesOnLeave) Apply();
    return accepted;
}

bool RowEditor::ValidateText() {
    // A hidden text box has nothing to check unless the list is a capcode list, whose box is
    // always in use.
    if (!text->isVisible() && !IsCapcodes()) return true;
    return IsCapcodes() ? ValidateBox(text) : LeaveBox(text);
}

// Moves the focus to whichever editor the selected row shows: the capcode box, the text box, the
// combo or the first colour level, in that order.
void RowEditor::FocusEditor() {
    if (IsCapcodes()) return SetFocusSafe(text);
    if (text->isVisible()) return SetFocusSafe(text);
    if (combo->isVisible()) return SetFocusSafe(combo);
    if (!colourLevels.empty() && colourLevels.front()->isVisible())
        SetFocusSafe(colourLevels.front());
}

void RowEditor::ApplyAndNext() {
    // 1: the text box's rule; a refusal keeps everything where it is (a
    // refusal just shown as the focus came here is not shown again).
    if (std::exchange(refusedTowardApply_, false) || !ValidateText()) return;
    const int number = Model()->Selected();
    // 2: only a checked row takes the value.
    if (Model()->Row(number).checked) Apply();
    // 3: on to the next row.
    if (number < Model()->RowCount()) {
        Model()->SetSelected(number + 1);
        const bool checked = Model()->Row(number + 1).checked;
        Show(checked);
        FocusEditor();
        // An unchecked next row is shown disabled, and the focus returns to the list instead of
        // staying in a disabled editor.
        if (checked) return;
    }
    // 4: back to the list.
    SetFocusSafe(list_);
}

// Used by the Apply button of lists that store on leaving: checks the text and stores the selected
// row without moving on.
void RowEditor::ApplyHere() {
    if (!ValidateText()) return;
    Apply();
}

// Stores an outstanding edit of the selected, checked row. Returns false only when the text rule
// refuses, so the caller can stay where it is.
bool RowEditor::TakePendingEdit() {
    if (!edited_ || !Model()->Row(Model()->Selected()).checked) return true;
    if (!ValidateText()) return false;
    Apply();
    return true;
}

void RowEditor::LeaveControl(QWidget* control) {
    // A box the user cannot type into, or one hidden or disabled, is not
    // edited; leaving it stores nothing.
    if (!control->isVisible() || !control->isEnabled()) return;
    // Combos and check boxes have no rule; only line edits are validated before storing.
    auto* box = qobject_cast<QLineEdit*>(control);
    if (box && box->isReadOnly()) return;
    if (box && !ValidateBox(box)) return;
    // Only a change is stored: an editor left untouched does not put back
    // a value the row has moved on from (a capcode a run incremented).
    if (edited_) Apply();
}

// Handles Tab or Backtab in an open drop-down list: closes it, takes the highlighted item as the
// choice, and resends the key to the combo so the focus moves on. Returns true only for those
// keys, which consumes the original event.
bool RowEditor::TabOutOfList(QComboBox* owner, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    const int highlighted = owner->view()->currentIndex().row();
    owner->hidePopup();
    // A list with no highlighted row leaves the combo's current item unchanged.
    if (highlighted >= 0) owner->setCurrentIndex(highlighted);
    QKeyEvent moveOn(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(owner, &moveOn);
    return true;
}

// Unchecks every row from 1 to RowCount, lets the window update its clear buttons, then disables
// the editors and returns the focus to the list.
void RowEditor::ClearSelected() {
    for (int n = 1; n <= Model()->RowCount(); ++n) Model()->SetChecked(n, false);
    if (hooks_.updateClearButtons) hooks_.updateClearButtons();
    if (IsCapcodes()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{text, alertLevel, autoIncrement, increment})
            if (w) w->setEnabled(false);
    } else {
        combo->setEnabled(false);
        if (rowAutoIncrement) rowAutoIncrement->setEnabled(false);
    }
    SetFocusSafe(list_);
}

// Handles a user check or uncheck: the row becomes selected, its rule may refuse the check, the
// editor is shown for the resulting state and the row is stored.
void RowEditor::RowCheckChanged(int number, bool checked) {
    // 1-2: the row becomes the selected row; its rule decides either way.
    Model()->SetSelected(number);
    const RowDecl& row = Current();
    bool refused = false;
    // A row with a check rule stays unchecked unless the ruleHolds hook exists and returns true.
    if (!row.check.Empty() && !(hooks_.ruleHolds && hooks_.ruleHolds(row))) {
        checked = false;
        refused = true;
    }
    Model()->SetChecked(number, checked);
    // 3-5.
    if (hooks_.updateClearButtons) hooks_.updateClearButtons();
    Show(checked);
    // The editor's contents are stored even when the row ends up unchecked.
    Apply();
    // 6-7.
    platform::PumpPendingEvents();
    if (checked) FocusEditor();
    // 8: the refusal notice.
    if (refused) {
        if (hooks_.flashNotSupported) hooks_.flashNotSupported();
        // After a refusal the focus returns to the list rather than to the disabled editor.
        SetFocusSafe(list_);
    }
}

// A click only selects and shows the row; the editor is enabled only if the row is checked.
void RowEditor::RowClicked(int number) {
    Model()->SetSelected(number);
    Show(Model()->Row(number).checked);
}

// Filters the drop-down list of owner so TabOutOfList can see its keys. Each combo is registered
// at most once.
void RowEditor::WatchDropDown(QComboBox* owner) {
    for (const auto& watchedList : comboLists_)
        if (watchedList.second == owner) return;
    // Asked for once the combo is on the screen (the drop-down list takes
    // its look from the combo as it is then).
    QAbstractItemView* view = owner->view();
    comboLists_.push_back({view, owner});
    view->installEventFilter(this);
}

// Returns false for every event except those on a watched drop-down list, so the controls still
// get their own events. Among the focus events, moves to another window or into a popup are
// ignored.
bool RowEditor::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& [view, owner] : comboLists_)
        if (watched == view) return TabOutOfList(owner, event);
    // Every combo that takes the focus gets its drop-down list watched, including the alert and
    // colour-level combos.
    if (event->type() == QEvent::FocusIn)
        if (auto* owner = qobject_cast<QComboBox*>(watched)) WatchDropDown(owner);
    // The row's auto-increment box makes Apply && Next the default button
    // while it has the focus.
    if (rowAutoIncrement && watched == rowAutoIncrement) {
        if (event->type() == QEvent::FocusIn && hooks_.setDefaultButton)
            hooks_.setDefaultButton(apply);
        else if (event->type() == QEvent::FocusOut && hooks_.setDefaultButton)
            hooks_.setDefaultButton(nullptr);
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* comboBox = qobject_cast<QComboBox*>(watched);
    // The colour levels before the last leave the default button as it is
    // and have no other handling; the last acts as a value combo. The
    // capcode box leaves it as it is when it takes the focus.
    const bool earlyLevel =
        comboBox && !colourLevels.empty() && comboBox != colourLevels.back() &&
        std::find(colourLevels.begin(), colourLevels.end(), comboBox) != colourLevels.end();
    // The value combo leaves it alone while the auto-increment box is shown.
    const bool keepsDefault =
        earlyLevel || (box && box == text && IsCapcodes()) ||
        (comboBox && comboBox == combo && rowAutoIncrement && rowAutoIncrement->isVisible());
    // With store-on-leave, a focus loss stores the control through LeaveControl and skips all
    // default-button handling. A loss caused by the combo's own popup or by another window does
    // not count.
    if (applyOnLeave_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LeaveControl(static_cast<QWidget*>(watched));
        return false;
    }
    // Early colour levels take part only in focus-in, and there keepsDefault makes them leave the
    // default button alone.
    if (earlyLevel && event->type() != QEvent::FocusIn) return false;
    if (event->type() == QEvent::FocusIn) {
        if (box) {
            // Queued so the selection happens after the box has processed the focus event itself.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            if (hooks_.setDefaultButton && !keepsDefault) hooks_.setDefaultButton(apply);
        } else if (comboBox) {
            if (hooks_.setDefaultButton && !keepsDefault) hooks_.setDefaultButton(apply);
            // The lists that store on leaving do not drop down.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, Backtab or a mouse click into a combo opens its list at once; focus set from
            // code does not.
            if (!applyOnLeave_ &&
                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::MouseFocusReason))
                DropDownCombo(comboBox);
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Losing the focus clears the default button, so Enter falls back to the window's own
        // handling.
        if (hooks_.setDefaultButton) hooks_.setDefaultButton(nullptr);
        // Leaving a value box runs its rule, wherever the focus goes.
        if (box && box->isVisible() && box->isEnabled() && !box->isReadOnly()) {
            const bool towardApply = apply && QApplication::focusWidget() == apply;
            // When the focus is headed for Apply && Next and the rule refused, the flag makes the
            // coming press do nothing. The zero timer clears the flag on the next event-loop pass
            // if no press uses it.
            if (!LeaveBox(box) && towardApply) {
                refusedTowardApply_ = true;
                QTimer::singleShot(0, this, [this] { refusedTowardApply_ = false; });
            }
        }
    } else if (event->type() == QEvent::KeyPress && comboBox) {
        // A key typed in a combo makes Apply && Next the default again, so Enter after choosing
        // moves on.
        if (hooks_.setDefaultButton) hooks_.setDefaultButton(apply);
    }
    return false;
}

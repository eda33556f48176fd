/*
 * Builds and drives the list programmer window. The constructor places the layout's frames, two
 * bit-box frames, and one model, view and RowEditor per layout list; these share an index across
 * models, lists and editors. Load then runs the opening steps in order. Configuration boxes govern
 * lists and editors through their declarations: ApplyDeviceConfiguration re-derives enabled states
 * and unchecks rows whose need fails, and UpdateStationLists does the same from the option boxes.
 * Reads and programming run through RunInFrame under a RunHold. While reading, mReadingDevice
 * stops box toggles from re-applying the configuration, which is applied once at the end.
 */
#include "programmers/framework/lists/ListProgrammerWindow.h"

#include <QApplication>
#include <QPointer>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/ChannelTable.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/RunFrame.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/framework/shell/RunHold.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/ToneCombos.h"

using platform::PlaceTwips;

namespace {

void Place(QWidget* widget, const QRect& r) {
    // Null widgets and empty rectangles are skipped, so a layout entry left empty leaves that
    // control where it is.
    if (widget && !r.isEmpty()) PlaceTwips(widget, r.x(), r.y(), r.width(), r.height());
}

}  // namespace

EditorPlaces EditorLine(QRect list, int top, int labelLeft, int valueLeft, int comboWidth,
                        int textWidth, QRect apply, QRect clear) {
    EditorPlaces e;
    e.list = list;
    // The label spans from labelLeft to 50 twips short of the value column, e.g. labelLeft 120 and
    // valueLeft 1800 give width 1630. It and the N/A label sit 40 twips below the value controls'
    // top.
    e.valueLabel = QRect(labelLeft, top + 40, valueLeft - labelLeft - 50, 255);
    e.combo = QRect(valueLeft, top, comboWidth, 315);
    e.text = QRect(valueLeft, top, textWidth, 285);
    e.naLabel = QRect(valueLeft, top + 40, 600, 255);
    e.apply = apply;
    e.clear = clear;
    return e;
}

ListProgrammerWindow::ListProgrammerWindow(const ProgrammerIdentity& identity,
                                           const ListWindowLayout& layout, QWidget* mainWindow)
    : ProgrammerWindow(identity, mainWindow), layout_(layout) {
    // Opening, steps 1 to 4: sizes, frames, the box frames and lists, members.
    LayoutForWidth(identity.narrowWidth, 105, 100);
    // Frame() below searches frames_, so BuildFrames must run before these lookups.
    BuildFrames();
    fraGeneralDetails = Frame("fraGeneralDetails");
    fraProgrammableOptions = Frame("fraProgrammableOptions");
    fraWirelessSettingsOptions = Frame("fraWirelessSettingsOptions");
    fraFMRadioOptions = Frame("fraFMRadioOptions");
    BuildBoxFrames();
    BuildListsAndEditors();
    // Runs after the box frames exist, since it connects the box vectors they fill.
    ConnectBoxes();
    tmrProgress->stop();
    mAdvancedShown = false;
    // Cleared so that configuration box toggles apply from the start.
    mReadingDevice = false;
}

void ListProgrammerWindow::BuildFrames() {
    for (const FrameDecl& f : layout_.frames) {
        auto* frame =
            NamedControl(new QGroupBox(QString::fromLatin1(f.caption), pbxDetails),
                         QString::fromLatin1(f.name), QString::fromLatin1(f.caption).trimmed());
        Place(frame, f.place);
        if (f.panelName) {
            auto* panel = NamedControl(new QWidget(frame), QString::fromLatin1(f.panelName),
                                       QString::fromLatin1(f.caption).trimmed());
            // The panel is inset 50 twips left and right, 200 at the top and 50 at the bottom. A
            // 3000 x 2000 frame gives a 2900 x 1750 panel at (50, 200).
            PlaceTwips(panel, 50, 200, f.place.width() - 100, f.place.height() - 250);
        }
        frames_.push_back(frame);
    }
}

QGroupBox* ListProgrammerWindow::Frame(const char* name) const {
    for (QGroupBox* frame : frames_)
        if (frame->objectName() == QLatin1String(name)) return frame;
    return nullptr;
}

std::vector<QWidget*> ListProgrammerWindow::FramePanels() const {
    std::vector<QWidget*> panels;
    // frames_ has one entry per layout frame in the same order, so one index serves both. A panel
    // that is not found adds a null.
    for (size_t i = 0; i < frames_.size(); ++i)
        if (const char* name = layout_.frames[i].panelName)
            panels.push_back(frames_[i]->findChild<QWidget*>(QString::fromLatin1(name)));
    return panels;
}

OptionListView* ListProgrammerWindow::List(const char* name) const {
    for (OptionListView* list : lists)
        if (list->objectName() == QLatin1String(name)) return list;
    return nullptr;
}

int ListProgrammerWindow::ListIndex(const OptionListView* list) const {
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i] == list) return static_cast<int>(i);
    // -1 when the view is not one of this window's lists.
    return -1;
}

namespace {

// A window without bit boxes keeps two empty, hidden box frames, so that
// the roles that walk the boxes find none.
const BitBoxFrameDecl kNoConfigurationFrame{"fraDeviceConfiguration",
                                            "",
                                            "chkProgramDeviceConfiguration",
                                            "chkDeviceConfiguration",
                                            "cmdClearDeviceConfiguration",
                                            "Clear All",
                                            false,
                                            {0},
                                            0,
                                            0,
                                            0};
const BitBoxFrameDecl kNoOptionsFrame{"fraDevicePreferences",
                                      "",
                                      "chkProgramDeviceOptions",
                                      "chkDeviceOptions",
                                      "cmdClearDeviceOptions",
                                      "Clear Selected",
                                      false,
                                      {0},
                                      0,
                                      0,
                                      0,
                                      "pbxDeviceOptionsMain",
                                      "pbxDeviceOptionsSec",
                                      "scrDeviceOptions"};
const std::vector<BitBoxDecl> kNoBoxes;

const std::vector<BitBoxDecl>& BoxesOf(const BoxFramePlace& p) {
    // A frame placement without a box table yields an empty table.
    return p.boxes ? *p.boxes : kNoBoxes;
}

BitBoxFrame* BoxFrame(QWidget* parent, const BoxFramePlace& p, const BitBoxFrameDecl& none) {
    // A placement with a declaration must also carry a box table, since it is dereferenced here.
    if (p.decl) return new BitBoxFrame(parent, *p.decl, *p.boxes, p.place, p.outer, p.clear);
    auto* frame = new BitBoxFrame(parent, none, kNoBoxes, QRect(), QRect(), QRect());
    frame->hide();
    return frame;
}

}  // namespace

void ListProgrammerWindow::BuildBoxFrames() {
    fraDeviceConfiguration = BoxFrame(pbxDetails, layout_.configuration, kNoConfigurationFrame);
    fraDeviceOptions = BoxFrame(pbxDetails, layout_.options, kNoOptionsFrame);
    // The aliases copy the frames' widget pointers and box vectors. The frames fill these in their
    // constructors, so the copies stay current.
    chkProgramDeviceConfiguration = fraDeviceConfiguration->titleBox;
    cmdClearDeviceConfiguration = fraDeviceConfiguration->clearButton;
    chkDeviceConfiguration = fraDeviceConfiguration->boxes;
    chkProgramDeviceOptions = fraDeviceOptions->titleBox;
    cmdClearDeviceOptions = fraDeviceOptions->clearButton;
    pbxDeviceOptionsMain = fraDeviceOptions->outerPanel;
    pbxDeviceOptionsSec = fraDeviceOptions->innerPanel;
    scrDeviceOptions = fraDeviceOptions->scrollBar;
    chkDeviceOptions = fraDeviceOptions->boxes;
}

void ListProgrammerWindow::BuildListsAndEditors() {
    for (const OptionListPlace& p : layout_.lists) {
        // The holder is looked up by object name among this window's children; the list and editor
        // are parented to it.
        auto* holder = findChild<QWidget*>(QString::fromLatin1(p.holder));
        auto* model = new OptionListModel(*p.decl, this);
        auto* list = new OptionListView(model, holder);
        Place(list, p.places.list);
        RowEditorHooks hooks;
        hooks.ruleHolds = [this](const RowDecl& row) { return RowRuleHolds(row); };
        hooks.channelsConfirmed = [this] { return ChannelFrequencyConfirmed(); };
        hooks.txTestEnabled = [this] { return TxTestEnabled(); };
        // A list no configuration box governs tests on every row.
        hooks.rowButtonEnabled = [this, list] {
            const int box = GoverningBox(list);
            return box < 0 || ConfigurationChecked(box);
        };
        hooks.updateClearButtons = [this] { UpdateClearButtons(); };
        hooks.flashNotSupported = [this] { FlashNotSupported(); };
        hooks.setDefaultButton = [this](QPushButton* button) { SetDefaultButton(button); };
        auto* editor = new RowEditor(list, holder, p.names, hooks);
        const EditorPlaces& e = p.places;
        Place(editor->valueLabel, e.valueLabel);
        Place(editor->apply, e.apply);
        Place(editor->clear, e.clear);
        Place(editor->combo, e.combo);
        Place(editor->text, e.text);
        Place(editor->naLabel, e.naLabel);
        Place(editor->alertLabel, e.alertLabel);
        Place(editor->alertLevel, e.alertLevel);
        Place(editor->autoIncrement, e.autoIncrement);
        Place(editor->increment, e.increment);
        for (size_t i = 0; i < editor->colourLevels.size() && i < e.colourLevels.size(); ++i)
            Place(editor->colourLevels[i], e.colourLevels[i]);
        Place(editor->rowButton, e.rowButton);
        Place(editor->rowAutoIncrement, e.rowAutoIncrement);
        // Pushed together, so index i names the same model, view and editor. The checks index
        // models and lists by one list number.
        models.push_back(model);
        lists.push_back(list);
        editors.push_back(editor);
    }
}

void ListProgrammerWindow::ConnectBoxes() {
    // A box changed by code runs the same handling as a click.
    for (QCheckBox* box : chkDeviceConfiguration)
        connect(box, &QCheckBox::toggled, this, [this] {
            // During a read mReadingDevice suppresses this, and RunReading applies the
            // configuration once afterwards.
            if (chkProgramDeviceConfiguration->isChecked() && !mReadingDevice)
                ApplyDeviceConfiguration();
        });
    for (QCheckBox* box : chkDeviceOptions)
        connect(box, &QCheckBox::toggled, this, [this] {
            UpdateClearButtons();
            UpdateStationLists();
        });
    // Toggling the title box enables or disables the frame's controls.
    connect(chkProgramDeviceConfiguration, &QCheckBox::toggled, this,
            &ListProgrammerWindow::ConfigurationTitleClicked);
    // The option title re-runs the whole configuration, which sets every option box's enabled
    // state from it.
    connect(chkProgramDeviceOptions, &QCheckBox::toggled, this,
            &ListProgrammerWindow::ApplyDeviceConfiguration);
}

void ListProgrammerWindow::ConfigurationTitleClicked(bool checked) {
    EnableDeviceConfiguration(checked);
}

void ListProgrammerWindow::Load() {
    // 5: placed below the main window.
    PositionBelowMainForm(this);
    platform::PumpPendingEvents();
    // 6: initial states; the production controls wait for the service view.
    chkProgramDeviceConfiguration->setChecked(false);
    chkProgramDeviceConfiguration->setEnabled(false);
    chkProgramDeviceConfiguration->hide();
    // With the title box hidden the caption drops the leading blanks; ShowConfigurationControls
    // restores them.
    if (layout_.configuration.decl)
        fraDeviceConfiguration->setTitle(QStringLiteral("Device Configuration"));
    cmdClearDeviceConfiguration->hide();
    cmdSupervisionTest->hide();
    txtVersion->setReadOnly(true);
    txtSerialNumber->setReadOnly(true);
    txtSerialNumber->setMaxLength(8);
    InitAlignmentControls();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->setText(QStringLiteral("01"));
    txtSNIncrement->setMaxLength(2);
    EnableDeviceConfiguration(false);
    LoadDeviceControls();
    // 7: the capcode editor.
    for (RowEditor* editor : editors) {
        if (!editor->IsCapcodes()) continue;
        if (editor->alertLevel) LoadDefaultOneToFourCombo(editor->alertLevel, 0, true);
        editor->text->setMaxLength(7);
        editor->text->setText(QStringLiteral("0000000"));
    }
    // 8: the alert numbers 1 to 90, the tenth entry selected.
    LoadDeviceFunctionCombo(cmbAlertNumber, 9, 1, 90, true, true, false);
    // 9: the channel table.
    LoadChannelFrequencies();
    // 10: quiet identification, no check and no message.
    ShowBusyPointer();
    if (IdentifiesAtLoad()) {
        // The result goes to DeviceIdentifiedQuietly, which runs after the connection attempt.
        ConnectToDevice(false, false, nullptr);
        DeviceIdentifiedQuietly();
    }
    // 11: tool-bar pictures; the window is already shown.
    InitToolbarImages();
    ShowDefaultPointer();
    platform::PumpPendingEvents();
    // 12: production controls and the advanced view.
    ShowFactorySettings();
    // 13: the lists, once the window is on the screen.
    BuildOptionLists();
    ApplyDeviceConfiguration();
    UpdateStationLists();
    for (OptionListView* list : lists) ShowOptionEditor(list, false);
    UpdateClearButtons();
    // 14: the automatic read when the setting asks and the device answers.
    if (gSettings.AutoReadConnectedDevice) {
        // The link session closes at the end of this block, before ReadCommand runs. When the ping
        // gets no answer, the port is closed.
        bool answered = false;
        {
            LinkSession link;
            answered = PingDevice(5);
            if (!answered) SetPortOpen(false, false);
        }
        if (answered) ReadCommand();
    }
    // 15: focus in the serial number box.
    SetFocusSafe(txtSerialNumber);
    // Set last, after every opening step has run.
    loaded_ = true;
}

void ListProgrammerWindow::ShowConfigurationControls() {
    chkProgramDeviceConfiguration->setEnabled(true);
    chkProgramDeviceConfiguration->show();
    cmdClearDeviceConfiguration->show();
    cmdSupervisionTest->show();
    if (layout_.configuration.decl)
        fraDeviceConfiguration->setTitle(QStringLiteral("     Device Configuration"));
}

void ListProgrammerWindow::BuildOptionLists() {
    for (OptionListView* list : lists) list->Build();
}

void ListProgrammerWindow::ShowOptionEditor(OptionListView* list, bool enabled) {
    for (RowEditor* editor : editors)
        if (editor->List() == list) editor->Show(enabled);
}

void ListProgrammerWindow::ApplyOptionValue(OptionListView* list) {
    for (RowEditor* editor : editors)
        if (editor->List() == list) editor->Apply();
}

void ListProgrammerWindow::UpdateClearButtons() {
    fraDeviceOptions->ShowCheckedCount();
    for (RowEditor* editor : editors)
        editor->clear->setText(
            QStringLiteral("Clear Checked (%1)").arg(editor->Model()->CheckedCount()));
}

void ListProgrammerWindow::FlashNotSupported() {
    BusyGuard busy(this);
    // Three flashes, each 10 ticks shown and 10 hidden, under a busy guard.
    for (int i = 0; i < 3; ++i) {
        lblInfo->setText(QStringLiteral("Selected option is not supported or not programmable."));
        lblInfo->show();
        PauseTicks(10);
        lblInfo->hide();
        PauseTicks(10);
    }
}

bool ListProgrammerWindow::ConfigurationChecked(int index) const {
    // Negative or out-of-range indexes read as unchecked, so -1 from GoverningBox counts as an
    // unchecked box.
    return index >= 0 && index < static_cast<int>(chkDeviceConfiguration.size()) &&
           chkDeviceConfiguration[static_cast<size_t>(index)]->isChecked();
}

bool ListProgrammerWindow::RowRuleHolds(const RowDecl& row) const {
    return CheckRuleHolds(
        row.check, [this](int box) { return ConfigurationChecked(box); },
        [this](int feature) { return IsFeatureSupported(feature); });
}

// Every feature reads as unsupported here.
bool ListProgrammerWindow::IsFeatureSupported(int) const { return false; }

bool ListProgrammerWindow::IsDeviceOptionSupported(int index, bool checkVersion) const {
    // The test uses the option box table, the configuration boxes and the detected version.
    return DeviceOptionSupported(
        BoxesOf(layout_.options), index, checkVersion,
        [this](int box) { return ConfigurationChecked(box); }, gDetectedVersion);
}

void ListProgrammerWindow::EnableDeviceConfiguration(bool enabled) {
    fraDeviceConfiguration->SetControlsEnabled(enabled);
}

void ListProgrammerWindow::UpdateDeviceOptions() {
    for (size_t i = 0; i < chkDeviceOptions.size(); ++i) {
        QCheckBox* box = chkDeviceOptions[i];
        // Hidden boxes stay disabled. Supported boxes follow the option title box. Unsupported
        // ones are unchecked, which fires their toggled handlers, and then disabled.
        if (box->isHidden()) {
            box->setEnabled(false);
        } else if (IsDeviceOptionSupported(static_cast<int>(i), false)) {
            box->setEnabled(chkProgramDeviceOptions->isChecked());
        } else {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
    // The column is redrawn once.
    pbxDeviceOptionsSec->hide();
    platform::PumpPendingEvents();
    cmdClearDeviceOptions->setEnabled(chkProgramDeviceOptions->isChecked());
    platform::PumpPendingEvents();
    pbxDeviceOptionsSec->show();
}

bool ListProgrammerWindow::RowNeedHolds(const RowDecl& row) const {
    CheckRule boxes = row.check;
    // The feature is zeroed and features are taken as holding, so only the configuration box rules
    // decide the need.
    boxes.feature = 0;
    return CheckRuleHolds(
        boxes, [this](int box) { return ConfigurationChecked(box); }, [](int) { return true; });
}

int ListProgrammerWindow::GoverningBox(const OptionListView* list) const {
    // Returns the index of the first configuration box whose governed lists name the view, or -1
    // when none does.
    for (const BitBoxDecl& box : BoxesOf(layout_.configuration))
        for (const char* name : box.governs.lists)
            if (list && list->objectName() == QLatin1String(name)) return box.index;
    return -1;
}

bool ListProgrammerWindow::TxTestEnabled() const {
    for (OptionListModel* model : models)
        for (const RowDecl& row : model->Decl().rows)
            if (row.showsTxTest) return RowNeedHolds(row);
    return false;
}

void ListProgrammerWindow::ApplyDeviceConfiguration() {
    // 1-2: the option boxes and their Clear button.
    UpdateDeviceOptions();
    // 3-4: rows whose need fails are unchecked; the transmitter test follows
    // the need of its rows.
    for (OptionListModel* model : models)
        for (int r = 1; r <= model->RowCount(); ++r)
            if (!model->RowDeclOf(r).check.Empty() && !RowNeedHolds(model->RowDeclOf(r)))
                model->SetChecked(r, false);
    for (RowEditor* editor : editors)
        if (editor->txTest) editor->txTest->setEnabled(TxTestEnabled());
    // Value editors of the lists a clear box governs are disabled.
    for (const BitBoxDecl& box : BoxesOf(layout_.configuration)) {
        // Boxes that are checked leave their editors alone; only unchecked ones disable them.
        if (ConfigurationChecked(box.index)) continue;
        for (const char* name : box.governs.editorsOf)
            if (RowEditor* editor = EditorOf(List(name))) {
                editor->combo->setEnabled(false);
                editor->text->setEnabled(false);
            }
    }
    // 5-7: whole lists with their box.
    for (const BitBoxDecl& box : BoxesOf(layout_.configuration)) {
        const bool on = ConfigurationChecked(box.index);
        // An unchecked box closes its lists, which also unchecks all their rows.
        for (const char* name : box.governs.lists) SetListOpen(EditorOf(List(name)), on);
    }
    // 8.
    UpdateClearButtons();
}

void ListProgrammerWindow::SetListOpen(RowEditor* editor, bool open) {
    if (!editor) return;
    editor->List()->setEnabled(open);
    editor->clear->setEnabled(open);
    editor->valueLabel->setEnabled(open);
    // Opening enables only the list, its clear button and the label. The value controls keep the
    // state the editor gives them.
    if (open) return;
    OptionListModel* model = editor->Model();
    for (int r = 1; r <= model->RowCount(); ++r) model->SetChecked(r, false);
    // Selection returns to row 1 after every row is unchecked.
    if (model->RowCount() > 0) model->SetSelected(1);
    editor->combo->setEnabled(false);
    editor->text->setEnabled(false);
    for (QComboBox* level : editor->colourLevels) level->setEnabled(false);
    if (editor->rowButton) editor->rowButton->setEnabled(false);
}

bool ListProgrammerWindow::ListOpenByOptions(const OptionListView* list) const {
    for (const BitBoxDecl& box : BoxesOf(layout_.options))
        for (const char* name : box.governs.lists)
            if (list && list->objectName() == QLatin1String(name) &&
                box.index < static_cast<int>(chkDeviceOptions.size()) &&
                chkDeviceOptions[static_cast<size_t>(box.index)]->isChecked())
                return true;
    return false;
}

void ListProgrammerWindow::UpdateStationLists() {
    bool governed = false;
    for (OptionListView* list : lists) {
        bool listGoverned = false;
        for (const BitBoxDecl& box : BoxesOf(layout_.options))
            for (const char* name : box.governs.lists)
                if (list->objectName() == QLatin1String(name)) listGoverned = true;
        // Lists no option box names are left as they are. The clear buttons are refreshed only if
        // some list was governed.
        if (!listGoverned) continue;
        governed = true;
        SetListOpen(EditorOf(list), ListOpenByOptions(list));
    }
    if (governed) UpdateClearButtons();
}

bool ListProgrammerWindow::TakePendingEdits() {
    for (RowEditor* editor : editors)
        if (!editor->TakePendingEdit()) return false;
    return true;
}

RowEditor* ListProgrammerWindow::EditorOf(const OptionListView* list) const {
    for (RowEditor* editor : editors)
        if (editor->List() == list) return editor;
    return nullptr;
}

RowEditor* ListProgrammerWindow::ChannelEditor() const {
    for (RowEditor* editor : editors)
        for (const RowDecl& row : editor->Model()->Decl().rows)
            if (row.editor == EditorKind::Channel) return editor;
    return nullptr;
}

void ListProgrammerWindow::OpenChannelAssignment() {
    if (RowEditor* editor = ChannelEditor()) SetFocusSafe(editor->List());
    OpenCompanion(QStringLiteral("KX_GEN_ChannelFrequencyAssignment"));
}

QComboBox* ListProgrammerWindow::ChannelComboToRefill() {
    RowEditor* editor = ChannelEditor();
    return editor ? editor->combo : nullptr;
}

void ListProgrammerWindow::SetCaption(const QString& text) { lblInfo->setText(text); }

QString ListProgrammerWindow::Caption() const { return lblInfo->text(); }

void ListProgrammerWindow::ShowCaption() { lblInfo->show(); }

void ListProgrammerWindow::StartProgress(int maximum) {
    prgProgress->setRange(0, maximum);
    prgProgress->setValue(0);
    prgProgress->show();
}

void ListProgrammerWindow::StepProgress() {
    // Clamped at the maximum: at 5 of 5 the value stays 5.
    prgProgress->setValue(std::min(prgProgress->maximum(), prgProgress->value() + 1));
}

void ListProgrammerWindow::HideProgress() { prgProgress->hide(); }

void ListProgrammerWindow::DeviceIdentified(bool accepted) {
    if (accepted) txtVersion->setText(VersionText(gDetectedVersion));
}

bool ListProgrammerWindow::SerialLocked() const { return txtSerialNumber->isReadOnly(); }

QString ListProgrammerWindow::Serial() const { return txtSerialNumber->text(); }

void ListProgrammerWindow::SetSerial(const QString& serial) { txtSerialNumber->setText(serial); }

bool ListProgrammerWindow::SerialAutoIncrement() const { return chkSNAutoIncrement->isChecked(); }

QString ListProgrammerWindow::SerialIncrement() const { return txtSNIncrement->text(); }

bool ListProgrammerWindow::ProgramConfiguration() const {
    return chkProgramDeviceConfiguration->isChecked();
}

std::vector<bool> ListProgrammerWindow::ConfigurationForWrite() {
    // The boxes after the combo's low bits, when the frame has one.
    return fraDeviceConfiguration->MaskBits();
}

bool ListProgrammerWindow::ProgramOptions() const { return chkProgramDeviceOptions->isChecked(); }

std::vector<bool> ListProgrammerWindow::OptionBits() const {
    std::vector<bool> bits;
    for (QCheckBox* box : chkDeviceOptions) bits.push_back(box->isChecked());
    return bits;
}

bool ListProgrammerWindow::ReadWith(const std::function<ListReadResult()>& read) {
    ListReadResult result;
    // result is captured by reference. The read lambda fills it, and the apply lambda, which
    // RunReading calls only on an accepted read without failure, reads it.
    return RunReading(
        [&] {
            result = read();
            return ReadOutcome{result.accepted, result.failed, result.version, result.serial,
                               result.channelsConfirmed};
        },
        [&] {
            updFrequencyAlignment->setValue(result.alignment);
            ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
            fraDeviceConfiguration->SetMaskBits(result.configuration);
            fraDeviceOptions->SetBits(result.options);
        });
}

void ListProgrammerWindow::ReadCommandWith(const std::function<bool()>& read,
                                           const std::vector<int>& editorOrder) {
    // A failed identification leaves focus, lists and editors untouched.
    if (!IdentifyAndCheck()) return;
    if (!lists.empty()) SetFocusSafe(lists.front());
    read();
    for (int index : editorOrder) {
        OptionListView* view = lists[static_cast<size_t>(index)];
        // Each listed editor is shown enabled only when its list's selected row is checked.
        ShowOptionEditor(view, view->Model()->Row(view->Model()->Selected()).checked);
    }
    UpdateClearButtons();
}

void ListProgrammerWindow::ProgramKeepingFocus(const std::function<void()>& program,
                                               QWidget* focus) {
    if (focus) SetFocusSafe(focus);
    // A QPointer becomes null if the widget is deleted during programming, so focus is not
    // restored to a deleted widget.
    QPointer<QWidget> remembered = focus ? focus : QApplication::focusWidget();
    program();
    platform::PumpPendingEvents();
    SetFocusSafe(remembered);
}

bool ListProgrammerWindow::RunProgramming(const std::function<RunOutcome()>& run) {
    RunHold hold(this);
    RunOutcome outcome = RunOutcome::NotStarted;
    const bool ended = RunInFrame(
        *this, RunKind::Program, [&hold](bool busy) { hold.Set(busy); },
        [&] {
            // A started bracket is closed by the run.
            UseOwnAcceptedDevices();
            outcome = run();
        },
        [this] { MarkRowsNotWritten(); });
    // A run that did not end leaves the caption and progress bar as they are.
    if (!ended) return false;
    // A finished run fills the bar, also over steps the firmware skipped.
    if (outcome == RunOutcome::Done) prgProgress->setValue(prgProgress->maximum());
    // NotStarted reads as canceled; any outcome other than Done or NotStarted is an error.
    lblInfo->setText(outcome == RunOutcome::Done ? QStringLiteral("Done !")
                     : outcome == RunOutcome::NotStarted
                         ? QStringLiteral("Canceled !")
                         : QStringLiteral("Error programming device."));
    prgProgress->hide();
    return outcome == RunOutcome::Done;
}

void ListProgrammerWindow::MarkRowsNotWritten() {
    for (OptionListModel* model : models)
        for (int r = 1; r <= model->RowCount(); ++r)
            if (model->Row(r).checked && model->Row(r).status.isEmpty())
                model->SetStatus(r, QStringLiteral("Failed"));
}

bool ListProgrammerWindow::RunReading(const std::function<ReadOutcome()>& read,
                                      const std::function<void()>& apply) {
    // Held until the configuration rules below have run.
    RunHold hold(this);
    ReadOutcome result;
    const bool ended = RunInFrame(
        *this, RunKind::Read,
        [&hold](bool busy) {
            // Only takes the hold. It is released after ApplyDeviceConfiguration below, so the
            // rules run while the window is still held.
            if (busy) hold.Set(true);
        },
        [&] {
            UseOwnAcceptedDevices();
            mReadingDevice = true;
            result = read();
            if (result.accepted) {
                txtVersion->setText(result.version);
                // On a failed read the version is still shown, but the serial number and channel
                // state are left as they were.
                if (result.failed) {
                    lblInfo->setText(QStringLiteral("Error reading device."));
                    lblInfo->show();
                } else {
                    txtSerialNumber->setMaxLength(8);
                    txtSerialNumber->setText(result.serial);
                    SetChannelFrequencyConfirmed(result.channelsConfirmed);
                    if (apply) apply();
                }
            }
            platform::PumpPendingEvents();
        },
        // The device was identified before it went.
        [this] { txtVersion->setText(VersionText(gDetectedVersion)); });
    // Cleared before the single configuration pass, so the box rules run once with the values just
    // read.
    mReadingDevice = false;
    ApplyDeviceConfiguration();
    hold.Set(false);
    // True only when the frame ended and the read was accepted without failure.
    return ended && result.accepted && !result.failed;
}

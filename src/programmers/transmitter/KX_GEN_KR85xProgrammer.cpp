/*
 * Builds and runs the transmitter and repeater programmer window, placing the base controls,
 * building and binding the form and wiring its controls. Load shrinks the window into a user view,
 * with read-only boxes standing where the device and range lists sit, fills every list and closes
 * all field groups; ShowFactorySettings grows it into the service view and swaps the lists back
 * in. The device list chooses which modes the configuration mode list holds, and the chosen mode
 * opens field groups through the field state table and Condition. Read, Program, Reset and Test
 * hand their work to shared routines.
 */
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "core/BusyPointer.h"
#include "core/ComboHelpers.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FieldStateTable.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterCombos.h"
#include "programmers/transmitter/TransmitterFieldStates.h"
#include "programmers/transmitter/TransmitterForm.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/RadioCombos.h"

using transmitter::List;

namespace {

// The service view's extra height (twips), the room the load takes away
// first, and the device list's two widths.
constexpr int kServiceRowTwips = 400;
// Load takes 1000 twips off the identity height and GrowForFactorySettings puts 1400 back, so the
// service view is the identity height plus 400, the same 400 by which its frames grow and the
// lower controls move.
constexpr int kLoadShrinkTwips = 1000;
constexpr int kGrowTwips = 1400;
// The device list's narrow and wide widths; ShowFactorySettings switches the list to wide while no
// device model is selected.
constexpr int kNarrowDeviceTwips = 1200;
constexpr int kWideDeviceTwips = 2000;
// Firmware from which the radio fields are the device's to change.
constexpr double kNewerFirmware = 10.0;
// Applied to the transmitter frequency box when TxFrequencyStaysGrey says so for the selected
// mode, firmware and model.
const QString kGreyLook = QStringLiteral("background-color: rgb(224, 224, 224);");

// Whether the mode list holds the modes of a device type.
bool HoldsModesOf(const FormView& view, int deviceType) {
    // Compares codes in order, so the list holds a device type's modes only if it has exactly that
    // table's codes in the table's order; DeviceClicked uses this to decide whether a chosen mode
    // can survive a device change.
    std::vector<int> codes;
    for (const vocab::OptionEntry& e : transmitter::TxConfigurationModeTable(deviceType).entries)
        codes.push_back(e.code);
    return view.Codes(QStringLiteral("cmbTxConfigurationMode")) == codes;
}

}  // namespace

// The order matters: the form controls must exist before the Get lookups, and form_ must be
// created and bound before ConnectControls, whose Follow calls go through it.
KX_GEN_KR85xProgrammer::KX_GEN_KR85xProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(transmitter::WindowIdentity(), mainWindow) {
    platform::PlaceTwips(clbMenu, 0, 0, 9210, 390);
    platform::PlaceTwips(tlbMenu, 0, 0, 9210, 390);
    platform::PlaceTwips(pbxDetails, 0, 405, 9210, 6250);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();
    InitAlignmentControls();
    BuildFormControls(this, transmitter::Layout());
    cmbDevice_ = Get<WideningCombo>(QStringLiteral("cmbDevice"));
    cmbDevice_->SetWidths(kNarrowDeviceTwips, kWideDeviceTwips);
    txtViewSerialCommands = Get<QPlainTextEdit>(QStringLiteral("txtViewSerialCommands"));
    form_ = new FormBinder(this, transmitter::Fields());
    form_->Bind();
    ConnectControls();
}

// List changes are followed through the form binder; the buttons and the continuous box use plain
// Qt connections.
void KX_GEN_KR85xProgrammer::ConnectControls() {
    auto button = [this](const char* name) { return Get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdSecondaryFrequencies"), &QPushButton::clicked, this,
            &KX_GEN_KR85xProgrammer::SecondaryFrequenciesClicked);
    form_->Follow(QStringLiteral("cmbDevice"), [this] { DeviceClicked(); });
    form_->Follow(QStringLiteral("cmbTxConfigurationMode"),
                  [this] { TxConfigurationModeClicked(); });
    form_->Follow(QStringLiteral("cmbTxFrequencyRange"),
                  [this] { RangeClicked("cmbTxFrequencyRange", "txtTxFrequencyRange", true); });
    form_->Follow(QStringLiteral("cmbRxFrequencyRange"),
                  [this] { RangeClicked("cmbRxFrequencyRange", "txtRxFrequencyRange", false); });
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_KR85xProgrammer::ReadClicked);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_KR85xProgrammer::ProgramClicked);
    connect(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode")), &QCheckBox::toggled,
            this, &KX_GEN_KR85xProgrammer::ContinuousModeClicked);
    // This window's reset has its own question, wake and boxes.
    cmdReset->disconnect(this);
    // The disconnect above removes every connection from the reset button to this window, so this
    // is the only reset handler left on it.
    connect(cmdReset, &QPushButton::clicked, this, &KX_GEN_KR85xProgrammer::ResetClicked);
    connect(button("cmdTxTest"), &QPushButton::clicked, this, &KX_GEN_KR85xProgrammer::TestClicked);
    // Both edit buttons share EditClicked; the flag picks the transmitter frame or the receive and
    // repeater frame.
    connect(button("cmdTxEdit"), &QPushButton::clicked, this, [this] { EditClicked(true); });
    connect(button("cmdRxEdit"), &QPushButton::clicked, this, [this] { EditClicked(false); });
}

void KX_GEN_KR85xProgrammer::Load() {
    const ProgrammerIdentity& id = Identity();
    // 1-3: placed; the room of the service controls and the log taken away.
    mReadInProgress = false;
    PositionBelowMainForm(this);
    // The user view is the identity height less 1000 twips, with both frames 400 twips shorter.
    platform::FixClientSizeTwips(this, id.clientWidth, id.clientHeight - kLoadShrinkTwips);
    for (const char* name : {"fraGeneralDetails", "pbxDummy_0"})
        GrowTwips(Control(name), -kServiceRowTwips);
    // 4-5.
    txtViewSerialCommands->setReadOnly(true);
    txtViewSerialCommands->hide();
    mSecFrequencyCount = 0;
    ResetSecondaryFrequencies();
    // 6-7: the general boxes.
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(txtDevice, true);
    SetTextBoxLocked(txtSerialNumber, true);
    txtSerialNumber->setMaxLength(8);
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    txtSNIncrement->setText(QStringLiteral("01"));
    cmdReset->hide();
    // 8-9: the radio boxes.
    for (const char* name : {"txtTxFrequency", "txtRxFrequency"})
        form_->SetText(QString::fromLatin1(name), QStringLiteral("000.0000"));
    for (const char* name : {"txtTxPLTone", "txtRxPLTone"}) {
        SetTextBoxLocked(Get<QLineEdit>(QString::fromLatin1(name)), true);
        form_->SetText(QString::fromLatin1(name), QStringLiteral("000.0"));
    }
    form_->SetChecked(QStringLiteral("chkTxListenBeforeTransmit"), false);
    // Every field group starts closed and the mode list starts disabled and locked; DeviceClicked
    // opens the mode list once a model is chosen.
    EnableTxFields(false);
    auto* mode = Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"));
    mode->setEnabled(false);
    SetComboLocked(mode, true);
    form_->SetChecked(QStringLiteral("chkRxCapcodeRange"), false);
    EnableRxFields(false);
    EnableRepeaterOptions(false);
    // 10-11: the test and the lists wait for the service view.
    auto* cmbTxTest = Get<QComboBox>(QStringLiteral("cmbTxTest"));
    // The test list and button stay disabled and hidden until ShowFactorySettings shows and
    // enables them.
    for (QWidget* w : {static_cast<QWidget*>(cmbTxTest), Control("cmdTxTest")}) {
        w->setEnabled(false);
        w->hide();
    }
    for (const char* name : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
        Control(name)->hide();
    // In the user view, read-only boxes stand where the device and range lists sit;
    // ShowFactorySettings hides the boxes and shows the lists.
    for (const char* name : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"}) {
        auto* box = Get<QLineEdit>(QString::fromLatin1(name));
        SetTextBoxLocked(box, true);
        box->show();
    }
    // 12: the lists.
    auto combo = [this](const char* name) { return Get<QComboBox>(QString::fromLatin1(name)); };
    LoadDeviceCombo(cmbDevice_, 0);
    // Until a device is chosen, the mode list holds the plain transmitter type's modes;
    // DeviceClicked reloads it for the chosen type.
    transmitter::LoadTxConfigurationModeCombo(mode, transmitter::kTransmitterType);
    // mTxFrequencyRanges goes along with the list, because OutsideBand indexes it by the list's
    // current position, as SecondaryFrequenciesClicked does with mRxFrequencyRanges.
    transmitter::LoadFrequencyRangeCombo(combo("cmbTxFrequencyRange"), List::kTxFrequencyRange,
                                         mTxFrequencyRanges, 0);
    LoadIfBandwidthCombo(combo("cmbTxIFBandwidth"), -1);
    LoadDeviationCombo(combo("cmbTxDeviation"), 3, 5, -1);
    LoadLowMedHighCombo(combo("cmbTxPower"), -1);
    // Builds each name as cmb, then the side, then the list, e.g. cmbTxBaudRate and cmbRxBaudRate,
    // loading both sides from the same lists.
    for (const char* side : {"Tx", "Rx"}) {
        auto list = [&combo, side](const char* name) {
            return combo(QStringLiteral("cmb%1%2").arg(side, name).toLatin1().constData());
        };
        transmitter::LoadListCombo(list("BaudRate"), List::kBaudRate);
        transmitter::LoadListCombo(list("Type"), List::kMessageType);
        transmitter::LoadListCombo(list("Mode"), List::kMode);
        transmitter::LoadListCombo(list("Polarity"), List::kPolarity);
    }
    transmitter::LoadListCombo(combo("cmbTxTimeout"), List::kTxTimeout);
    transmitter::LoadListCombo(cmbTxTest, List::kTxTest, 0);
    transmitter::LoadFrequencyRangeCombo(combo("cmbRxFrequencyRange"), List::kRxFrequencyRange,
                                         mRxFrequencyRanges, 0);
    LoadDeviationCombo(combo("cmbRxDeviation"), 3, 5, -1);
    LoadIfBandwidthCombo(combo("cmbRxIFBandwidth"), -1);
    LoadSquelchCombo(combo("cmbRxSquelchLevel"), -1);
    transmitter::LoadListCombo(combo("cmbDelayedActivation"), List::kDelayedActivation);
    LoadNoneTo99Combo(combo("cmbIntercomRepeaterID"), -1);
    LoadClockSyncCombo(combo("cmbClockSyncSlot"), -1);
    // 13-15.
    Control("chkContinuousProgrammingModeReset")->hide();
    ShowBusyPointer();
    InitToolbarImages();
    ShowDefaultPointer();
    // Each not-applicable box takes its list's x position, reads "N/A", is locked and starts
    // hidden; UpdateNABoxes later passes the same boxes to UpdateOverlayBoxes.
    for (const OverlayBox& na : transmitter::NotApplicableBoxes()) {
        auto* box = Get<QLineEdit>(QString::fromLatin1(na.box));
        QWidget* list = Control(na.list);
        box->move(list->x(), box->y());
        box->setText(QStringLiteral("N/A"));
        SetTextBoxLocked(box, true);
        box->hide();
    }
    // 16-17.
    platform::PumpPendingEvents();
    // Pending events are pumped first; ShowFactorySettings(false) may then switch to the service
    // view and apply defaults without asking, and loaded_ is set only after that.
    ShowFactorySettings(false);
    loaded_ = true;
}

void KX_GEN_KR85xProgrammer::LoadDeviceCombo(QComboBox* combo, std::optional<int> position) {
    transmitter::LoadListCombo(combo, List::kDevice, position.value_or(-1));
}

void KX_GEN_KR85xProgrammer::LoadClockSyncSlotCombo(QComboBox* combo, int position) {
    transmitter::AppendClockSyncSlotEntries(combo, position);
}

// Acts only while the serial number box is read-only, the state that Condition("service") reads as
// not service. It grows the window, opens the serial number and increment controls, shows and
// enables reset and test, and swaps the read-only boxes for the device and range lists. The
// continuous reset box is enabled only when continuous mode is already checked.
void KX_GEN_KR85xProgrammer::ShowFactorySettings(bool askBeforeDefaults) {
    if (!txtSerialNumber->isReadOnly()) return;
    GrowForFactorySettings();
    SetTextBoxLocked(txtSerialNumber, false);
    chkSNAutoIncrement->show();
    txtSNIncrement->show();
    for (const char* name : {"cmdReset", "cmdTxTest", "cmbTxTest"}) {
        Control(name)->show();
        Control(name)->setEnabled(true);
    }
    auto* reset = Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingModeReset"));
    reset->show();
    reset->setEnabled(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode"))->isChecked());
    for (const char* name : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"})
        Control(name)->hide();
    for (const char* name : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
        Control(name)->show();
    // QString::toLongLong gives 0 both for "00000000" and for text that is not a number, so either
    // one sets the device box to "N/A" and the list to position 0.
    if (txtSerialNumber->text().toLongLong() == 0) {
        form_->SetText(QStringLiteral("txtDevice"), QStringLiteral("N/A"));
        cmbDevice_->setCurrentIndex(0);
    }
    // No model means nothing is selected or the entry has negative data; then the list goes wide
    // and the defaults are applied, with a question only if askBeforeDefaults is set.
    if (cmbDevice_->currentIndex() < 0 || cmbDevice_->currentData().toInt() < 0) {
        cmbDevice_->SetWide(true);
        // Pending events are processed around update() so the widening is handled before
        // ApplyDefaultSettings may open its question.
        platform::PumpPendingEvents();
        cmbDevice_->update();
        platform::PumpPendingEvents();
        // The mode is cleared only when the defaults were actually applied.
        if (ApplyDefaultSettings(askBeforeDefaults))
            Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"))->setCurrentIndex(-1);
        SetFocusSafe(cmbDevice_);
    } else {
        SetFocusSafe(txtSerialNumber);
    }
}

// With identity height H, the client height becomes H - 1000 + 1400 = H + 400. The three frames
// grow by 400, and the controls beneath them, including the now shown log, move 400 down.
void KX_GEN_KR85xProgrammer::GrowForFactorySettings() {
    const ProgrammerIdentity& id = Identity();
    platform::FixClientSizeTwips(this, id.clientWidth,
                                 id.clientHeight - kLoadShrinkTwips + kGrowTwips);
    for (const char* name : {"pbxDetails", "fraGeneralDetails", "pbxDummy_0"})
        GrowTwips(Control(name), kServiceRowTwips);
    for (const char* name :
         {"lblInfo", "prgProgress", "fraTxSettings", "fraRxSettings", "fraRxOptions"})
        MoveDownTwips(Control(name), kServiceRowTwips);
    txtViewSerialCommands->show();
    MoveDownTwips(txtViewSerialCommands, kServiceRowTwips);
}

// Stores the selected receiver range's limits for SecondaryFrequencyBand. With no valid selection
// the previously stored limits stay, and the companion window opens either way.
void KX_GEN_KR85xProgrammer::SecondaryFrequenciesClicked() {
    auto* ranges = Get<QComboBox>(QStringLiteral("cmbRxFrequencyRange"));
    const int at = ranges->currentIndex();
    if (at >= 0 && at < static_cast<int>(mRxFrequencyRanges.size())) {
        mRxSelectedFrequencyLowerLimit = mRxFrequencyRanges[static_cast<size_t>(at)].lower;
        mRxSelectedFrequencyUpperLimit = mRxFrequencyRanges[static_cast<size_t>(at)].upper;
    }
    OpenCompanion(QStringLiteral("KX_GEN_SecondaryFrequencies"));
}

// Never empty: it returns whatever limits SecondaryFrequenciesClicked last stored.
std::optional<FrequencyBand> KX_GEN_KR85xProgrammer::SecondaryFrequencyBand() const {
    return FrequencyBand{mRxSelectedFrequencyLowerLimit, mRxSelectedFrequencyUpperLimit};
}

// These are the names the field state table's conditions are evaluated against. "newer" includes
// 10.0 itself, "service" is true once the serial number box is writable, and any other name gives
// false.
bool KX_GEN_KR85xProgrammer::Condition(const QString& name) const {
    if (name == QLatin1String("newer")) return gDetectedVersion >= kNewerFirmware;
    if (name == QLatin1String("repeater"))
        return gDetectedModel == QLatin1String(transmitter::kRepeaterModel);
    if (name == QLatin1String("service")) return !txtSerialNumber->isReadOnly();
    return false;
}

// Gives -1 when the mode list has no code, which OpenGroupForMode and UnlockSecuredRxFields treat
// as no mode.
int KX_GEN_KR85xProgrammer::SelectedMode() const {
    return form_->Code(QStringLiteral("cmbTxConfigurationMode")).value_or(-1);
}

void KX_GEN_KR85xProgrammer::EnableTxFields(bool enabled) {
    SetFieldGroupOpen(this, transmitter::FieldStates(), transmitter::kTxGroup, enabled);
}

void KX_GEN_KR85xProgrammer::EnableRxFields(bool enabled) {
    SetFieldGroupOpen(this, transmitter::FieldStates(), transmitter::kRxGroup, enabled);
    // On every call, open or close, the two capcode boxes are limited to seven characters and
    // their text is passed through ZeroPaddedDigits with width 7.
    for (int i = 0; i < 2; ++i) {
        auto* box = Get<QLineEdit>(QStringLiteral("txtCapcode_%1").arg(i));
        box->setMaxLength(7);
        box->setText(ZeroPaddedDigits(box->text(), 7));
    }
}

void KX_GEN_KR85xProgrammer::EnableRepeaterOptions(bool enabled) {
    SetFieldGroupOpen(this, transmitter::FieldStates(), transmitter::kOptionsGroup, enabled);
}

// Opens, one row at a time, the rows of one group that FieldStateOpen allows for the selected mode
// and Condition. Rows it does not allow are left as they are, which is closed after
// CloseAllFields. With no selected mode, nothing opens.
void KX_GEN_KR85xProgrammer::OpenGroupForMode(int group) {
    const int mode = SelectedMode();
    if (mode < 0) return;
    const FieldStateTable& table = transmitter::FieldStates();
    const auto condition = [this](const QString& name) { return Condition(name); };
    for (const FieldStateRow& row : table.rows) {
        if (row.group != group) continue;
        if (!FieldStateOpen(table, row, mode, condition)) continue;
        // A one-row table that keeps the full modes list, so SetFieldGroupOpen opens just this
        // row.
        FieldStateTable one{table.modes, {row}};
        SetFieldGroupOpen(this, one, group, true);
    }
}

void KX_GEN_KR85xProgrammer::UnlockSecuredTxFields() {
    OpenGroupForMode(0);
    OpenGroupForMode(transmitter::kTxGroup);
    if (transmitter::TxFrequencyStaysGrey(SelectedMode(), Condition(QStringLiteral("newer")),
                                          Condition(QStringLiteral("repeater"))))
        Control("txtTxFrequency")->setStyleSheet(kGreyLook);
    // The edit button is disabled once its fields are open; UnlockSecuredRxFields does the same
    // for cmdRxEdit.
    Control("cmdTxEdit")->setEnabled(false);
}

void KX_GEN_KR85xProgrammer::UnlockSecuredRxFields() {
    const int mode = SelectedMode();
    if (mode < 0) return;
    OpenGroupForMode(transmitter::kRxGroup);
    // Modes that do not keep secondary frequencies drop them: the count goes to 0 and the list is
    // reset.
    if (!transmitter::KeepsSecondaryFrequencies(mode)) {
        mSecFrequencyCount = 0;
        ResetSecondaryFrequencies();
    }
    Control("cmdRxEdit")->setEnabled(false);
}

void KX_GEN_KR85xProgrammer::UnlockRepeaterOptions() {
    OpenGroupForMode(transmitter::kOptionsGroup);
}

// Only the transmitter and repeater device types update the boxes; the mode argument is not used.
void KX_GEN_KR85xProgrammer::UpdateNABoxes(int deviceType, int /*mode*/) {
    if (deviceType != transmitter::kTransmitterType && deviceType != transmitter::kRepeaterType)
        return;
    UpdateOverlayBoxes(this, transmitter::NotApplicableBoxes());
}

void KX_GEN_KR85xProgrammer::CloseAllFields() {
    EnableTxFields(false);
    EnableRxFields(false);
    EnableRepeaterOptions(false);
}

// With ask false the defaults are applied without a question; with ask true, only Yes applies
// them. Each default sets text when it has text; otherwise it checks a check box for a nonzero
// position or selects that list position. Returns whether the defaults were applied.
bool KX_GEN_KR85xProgrammer::ApplyDefaultSettings(bool ask) {
    const bool apply =
        !ask || ShowMessage(QStringLiteral("Clear all fields and apply default settings ?"),
                            msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes;
    if (apply) {
        for (const transmitter::DefaultSetting& d : transmitter::DefaultSettings()) {
            const QString name = QString::fromLatin1(d.control);
            if (d.text)
                form_->SetText(name, QString::fromLatin1(d.text));
            else if (qobject_cast<QCheckBox*>(Control(d.control)))
                form_->SetChecked(name, d.position != 0);
            else
                form_->SetPosition(name, d.position);
        }
    }
    const int mode = SelectedMode();
    auto* type = Get<QComboBox>(QStringLiteral("cmbRxType"));
    auto* baud = Get<QComboBox>(QStringLiteral("cmbRxBaudRate"));
    // This runs whether or not the defaults were applied. For modes 2, 12 and 14 the receiver type
    // and baud rate lists select data 1 and 2; for mode 13 they select data 1 and 1; other modes
    // leave both lists alone.
    if (mode == 2 || mode == 12 || mode == 14) {
        SelectComboItemByData(type, 1, 0);
        SelectComboItemByData(baud, 2, 0);
    } else if (mode == 13) {
        SelectComboItemByData(type, 1, 0);
        SelectComboItemByData(baud, 1, 0);
    }
    return apply;
}

// Writes the model's text, or "N/A" for no model, into the device box, takes the device type from
// that text and closes every field group. Outside a read, a model change offers the defaults.
// Declining keeps the mode and reopens its fields only if the mode list already holds this type's
// modes; otherwise the list is reloaded for the type. With no model, the mode list is cleared,
// disabled and locked.
void KX_GEN_KR85xProgrammer::DeviceClicked() {
    const bool model = cmbDevice_->currentIndex() >= 0 && cmbDevice_->currentData().toInt() >= 0;
    form_->SetText(QStringLiteral("txtDevice"),
                   model ? cmbDevice_->currentText() : QStringLiteral("N/A"));
    const int deviceType = transmitter::DeviceTypeIndex(form_->Text(QStringLiteral("txtDevice")));
    CloseAllFields();
    auto* mode = Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"));
    QWidget* label = Control("lblTxConfigurationMode");
    if (model) {
        // No to the defaults question changes nothing: a mode of this
        // device's list stays chosen, its fields open again.
        bool keepMode = false;
        if (!mReadInProgress) {
            const bool asked = mode->currentIndex() >= 0;
            // If no mode is chosen yet, asked is false, so the defaults apply without a question
            // and the mode is cleared.
            if (ApplyDefaultSettings(asked))
                mode->setCurrentIndex(-1);
            else
                keepMode = asked && HoldsModesOf(*form_, deviceType);
        }
        label->setEnabled(true);
        mode->setEnabled(true);
        SetComboLocked(mode, false);
        if (keepMode)
            OpenFieldsForMode();
        else
            transmitter::LoadTxConfigurationModeCombo(mode, deviceType);
    } else {
        mode->setCurrentIndex(-1);
        label->setEnabled(false);
        mode->setEnabled(false);
        SetComboLocked(mode, true);
    }
}

void KX_GEN_KR85xProgrammer::TxConfigurationModeClicked() {
    auto* mode = Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"));
    // A list emptied by the program brings no defaults; a mode chosen asks.
    if (!mReadInProgress && mode->currentIndex() >= 0) ApplyDefaultSettings(true);
    OpenFieldsForMode();
}

// Every group is closed first, so only the groups the current mode allows end up open. An entry
// with negative data opens nothing but still updates the N/A boxes, while no selection returns
// before reaching them.
void KX_GEN_KR85xProgrammer::OpenFieldsForMode() {
    auto* mode = Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"));
    CloseAllFields();
    if (mode->currentIndex() < 0) return;
    if (mode->currentData().toInt() >= 0) {
        UnlockSecuredTxFields();
        UnlockSecuredRxFields();
        UnlockRepeaterOptions();
    }
    UpdateNABoxes(transmitter::DeviceTypeIndex(cmbDevice_->currentText()),
                  mode->currentData().toInt());
}

// The box shows the selected range's text, or "N/A" for no selection or negative data; with
// cutMark set, as for the transmitter list, the last three characters are dropped first.
void KX_GEN_KR85xProgrammer::RangeClicked(const char* list, const char* box, bool cutMark) {
    auto* ranges = Get<QComboBox>(QString::fromLatin1(list));
    QString text = QStringLiteral("N/A");
    if (ranges->currentIndex() >= 0 && ranges->currentData().toInt() >= 0) {
        text = ranges->currentText();
        if (cutMark) text.chop(3);
    }
    form_->SetText(QString::fromLatin1(box), text);
}

// No is the default answer, and any answer but Yes leaves the fields closed; Yes opens the frame's
// secured fields and moves focus to its frequency box.
void KX_GEN_KR85xProgrammer::EditClicked(bool transmitterFrame) {
    const QString frame = transmitterFrame ? QStringLiteral("Transmitter Settings")
                                           : QStringLiteral("Receive Channel && Repeater Settings");
    if (ShowMessage(QStringLiteral("Modifying the secured ") + frame +
                        QStringLiteral(" fields may render the device inoperative.\r\n"
                                       "Are you sure you wish to modify these settings ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    if (transmitterFrame) {
        UnlockSecuredTxFields();
        SetFocusSafe(Control("txtTxFrequency"));
    } else {
        UnlockSecuredRxFields();
        SetFocusSafe(Control("txtRxFrequency"));
    }
}

FormView& KX_GEN_KR85xProgrammer::Fields() { return *form_; }

bool KX_GEN_KR85xProgrammer::LogShown() const { return !txtViewSerialCommands->isHidden(); }

void KX_GEN_KR85xProgrammer::ClearLog() { txtViewSerialCommands->clear(); }

void KX_GEN_KR85xProgrammer::AppendLog(const QString& line) {
    // A hidden log takes nothing.
    if (!LogShown()) return;
    txtViewSerialCommands->appendPlainText(line);
}

// The inner block ends the busy guard before focus moves: to the deviation list if the read left a
// positive serial number, otherwise to the serial number box.
void KX_GEN_KR85xProgrammer::ReadClicked() {
    {
        BusyGuard busy(this);
        ShowBusyPointer();
        UseOwnAcceptedDevices();
        transmitter::ReadDeviceSettings(*this);
        ShowDefaultPointer();
    }
    SetFocusSafe(txtSerialNumber->text().toLongLong() > 0 ? Control("cmbTxDeviation")
                                                          : static_cast<QWidget*>(txtSerialNumber));
}

// Wrapped the same way as a read, and returns the routine's result; ProgramClicked and each
// continuous run call it.
bool KX_GEN_KR85xProgrammer::ProgramDeviceSettings() {
    BusyGuard busy(this);
    ShowBusyPointer();
    UseOwnAcceptedDevices();
    const bool result = transmitter::ProgramDeviceSettings(*this);
    ShowDefaultPointer();
    return result;
}

// Once the reset is acknowledged, the device and range lists go to position 0 and their read-only
// boxes to "N/A"; askFocus is the version box and endFocus the device list.
void KX_GEN_KR85xProgrammer::ResetClicked() {
    FormResetSpec spec;
    spec.askFocus = txtVersion;
    spec.endFocus = cmbDevice_;
    spec.acknowledged = [this] {
        for (const char* list : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
            form_->SetPosition(QString::fromLatin1(list), 0);
        for (const char* box : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"})
            form_->SetText(QString::fromLatin1(box), QStringLiteral("N/A"));
    };
    ResetFormDevice(spec);
}

// The spec's closures read the test list only when TestTransmission calls them, so the test code
// and message follow the selection at that moment, and the detected model and version decide
// whether the test is supported.
void KX_GEN_KR85xProgrammer::TestClicked() {
    auto* list = Get<QComboBox>(QStringLiteral("cmbTxTest"));
    TestTransmissionSpec spec;
    spec.start = [list] {
        return transmitter::TestCode(gDetectedModel, gDetectedVersion, list->currentData().toInt());
    };
    spec.message = [list] {
        return QStringLiteral("Testing Tx - ") + list->currentText() + QStringLiteral(" ...");
    };
    spec.supported = [] { return transmitter::TestSupported(gDetectedModel, gDetectedVersion); };
    spec.button = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    spec.focus = list;
    spec.disableWindow = true;
    TestTransmission(spec);
}

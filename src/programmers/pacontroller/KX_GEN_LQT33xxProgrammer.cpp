/*
 * Builds and drives the PA controller's programmer window on top of ListProgrammerWindow. The
 * static layout places four option lists and two bit box frames in twips. The constructor then
 * adds the window's own labels and buttons and moves the shared service controls into its frames.
 * Read and Program both start with IdentifyAndCheck. Read then runs ReadPaController and writes
 * the alignment, the bits and the secondary frequency count back. Program runs a chain of
 * ProgramChecks before ProgramPaController. ApplyDeviceConfiguration ties Device Configuration
 * boxes to the rows and controls they gate. The captions of configuration box 4 and option box 13
 * follow gDetectedVersion, so they are refreshed after every identification.
 */
#include "programmers/pacontroller/KX_GEN_LQT33xxProgrammer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/ChannelTable.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/BitBoxFrame.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaControllerTables.h"
#include "programmers/pacontroller/PaOptionRules.h"
#include "programmers/pacontroller/PaReader.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/ToneCombos.h"

using platform::PlaceTwips;

namespace {

// clang-format off
const BitBoxFrameDecl kConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {150, 3200}, 280, 250, 2950};
const BitBoxFrameDecl kOptionsFrame{
    "fraDeviceOptions", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {60}, 60, 250, 5500, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions"};

// A list in the PA controller's way: value label, combo and text box on the
// editor line, Apply && Next and Clear at their own places.
EditorPlaces ValueEditor(QRect list, int editorTop, QRect apply, QRect clear) {
    // The General, FM Radio and Wireless lists differ only in the list rectangle, the editor
    // line's top and the button places; the fixed left positions are shared.
    return EditorLine(list, editorTop, 150, 1400, 2500, 2500, apply, clear);
}

// The capcode editor places each control on its own, in twips. Its list starts at 2950, below the
// General list (300 + 2050 = 2350) and the separator at 2850 in the same frame.
EditorPlaces CapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 2950, 7800, 1700);
    e.valueLabel = QRect(150, 4760, 1250, 255);
    e.text = QRect(1400, 4720, 900, 285);
    e.alertLabel = QRect(2400, 4760, 1000, 255);
    e.alertLevel = QRect(3400, 4720, 1250, 315);
    e.autoIncrement = QRect(4700, 4740, 2000, 255);
    e.increment = QRect(6750, 4720, 400, 285);
    e.apply = QRect(4500, 5150, 1500, 345);
    e.clear = QRect(6100, 5150, 1700, 345);
    return e;
}

// The constructor reads lists[] and editors[] by the kPa constants, so the list entries (General,
// Capcodes, FM Radio, Wireless) must keep the order of those constants. The Capcodes entry has no
// "NA" label name.
const ListWindowLayout& Layout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8100, 750)},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8100, 6200)},
         {"fraFMRadioOptions", "FM Radio Settings", QRect(180, 7300, 8100, 2550)},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(8505, 5400, 6250, 4450)}},
        {&kConfigurationFrame, &PaConfigurationBoxes(), QRect(8500, 100, 6250, 2350), QRect(),
         QRect(4850, 1900, 1250, 345)},
        {&kOptionsFrame, &PaOptionBoxes(), QRect(8505, 2600, 6250, 2650),
         QRect(150, 300, 5950, 1900), QRect(4400, 2230, 1700, 345)},
        {{&PaOptionList(kPaGeneral), "fraProgrammableOptions",
          {"lblGeneralOptionsValue", "cmbGeneralOptionsValue", "txtGeneralOptionsValue",
           "lblGeneralOptionsNA", "cmdApplyGeneralOptions", "cmdClearGeneralOptions"},
          ValueEditor(QRect(150, 300, 7800, 2050), 2420, QRect(4500, 2400, 1500, 345),
                      QRect(6100, 2400, 1700, 345))},
         {&PaOptionList(kPaCapcodes), "fraProgrammableOptions",
          {"lblProgrammableCapcodesValue", "cmbAlertLevel", "txtCapcode", nullptr,
           "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
          CapcodeEditor()},
         {&PaOptionList(kPaFmRadio), "fraFMRadioOptions",
          {"lblFMRadioOptionsValue", "cmbFMRadioOptionsValue", "txtFMRadioOptionsValue", nullptr,
           "cmdApplyFMRadioOptions", "cmdClearFMRadioOptions"},
          ValueEditor(QRect(150, 300, 7800, 1600), 2020, QRect(4500, 2000, 1500, 345),
                      QRect(6100, 2000, 1700, 345))},
         {&PaOptionList(kPaWireless), "fraWirelessSettingsOptions",
          {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
           "cmdClearWirelessSettingsOptions"},
          ValueEditor(QRect(150, 300, 5950, 2450), 2880, QRect(3300, 2860, 1500, 345),
                      QRect(4400, 3400, 1700, 345))}}};
    return layout;
}
// clang-format on

// Moves a control into a frame at a place in twips and shows it.
void Put(QWidget* control, QWidget* frame, int left, int top, int width, int height) {
    // Reparenting a widget in Qt hides it, so show() must follow setParent even for a control that
    // was visible.
    control->setParent(frame);
    PlaceTwips(control, left, top, width, height);
    control->show();
}

}  // namespace

// The base builds the frames, lists and service controls from Layout(), so the member pointers and
// BuildOwnControls must come after it. BuildOwnControls runs before PlaceServiceControls because
// it creates cmdTx1Test's companion wiring and the frames' own buttons.
KX_GEN_LQT33xxProgrammer::KX_GEN_LQT33xxProgrammer(QWidget* mainWindow)
    : ListProgrammerWindow(PaControllerIdentity(), Layout(), mainWindow) {
    lvwGeneralOptions = lists[kPaGeneral];
    lvwCapcodesOptions = lists[kPaCapcodes];
    lvwFMRadioOptions = lists[kPaFmRadio];
    lvwWirelessSettingsOptions = lists[kPaWireless];
    BuildOwnControls();
    PlaceServiceControls();
    // The secondary frequency count starts at zero; ReadDeviceSettings later sets it from the
    // device.
    mSecFrequencyCount = 0;
    ResetSecondaryFrequencies();
}

void KX_GEN_LQT33xxProgrammer::BuildOwnControls() {
    lblVersion = NamedControl(new QLabel(QStringLiteral("Version:"), fraGeneralDetails),
                              "lblVersion", "Version:");
    PlaceTwips(lblVersion, 150, 330, 700, 255);
    lblSerialNumber = NamedControl(new QLabel(QStringLiteral("Serial Number:"), fraGeneralDetails),
                                   "lblSerialNumber", "Serial Number:");
    PlaceTwips(lblSerialNumber, 1750, 330, 1350, 255);
    cmdSecondaryFrequencies = NamedControl(
        new QPushButton(QStringLiteral("Secondary Rx &Frequencies"), fraWirelessSettingsOptions),
        "cmdSecondaryFrequencies", "Secondary Rx &Frequencies");
    PlaceTwips(cmdSecondaryFrequencies, 150, 2860, 2300, 345);
    cmdChannelFrequencyAssignment = NamedControl(
        new QPushButton(QStringLiteral("Channel Assignment"), fraWirelessSettingsOptions),
        "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(cmdChannelFrequencyAssignment, 150, 3400, 2000, 345);
    for (QPushButton* b : {cmdSecondaryFrequencies, cmdChannelFrequencyAssignment})
        b->setAutoDefault(false);
    Put(cmdSupervisionTest, fraDeviceConfiguration, 3200, 1900, 1550, 345);
    fraSeparator = NamedControl(new QFrame(fraProgrammableOptions), "fraSeparator", "Separator");
    fraSeparator->setFrameShape(QFrame::HLine);
    PlaceTwips(fraSeparator, 150, 2850, 7800, 30);
    // The wireless row editor is handed the secondary frequencies button and the Tx test button as
    // its companion controls.
    editors[kPaWireless]->companion = cmdSecondaryFrequencies;
    editors[kPaWireless]->txTest = cmdTx1Test;
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT33xxProgrammer::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT33xxProgrammer::ProgramCommand);
    connect(cmdSecondaryFrequencies, &QPushButton::clicked, this,
            [this] { OpenCompanion(QStringLiteral("KX_GEN_SecondaryFrequencies")); });
    connect(cmdChannelFrequencyAssignment, &QPushButton::clicked, this,
            &KX_GEN_LQT33xxProgrammer::OpenChannelAssignment);
}

void KX_GEN_LQT33xxProgrammer::PlaceServiceControls() {
    // These controls already exist in the base; here they are moved into this window's frames at
    // their places.
    Put(txtVersion, fraGeneralDetails, 850, 300, 800, 285);
    Put(txtSerialNumber, fraGeneralDetails, 3100, 300, 1100, 285);
    Put(chkSNAutoIncrement, fraGeneralDetails, 4350, 315, 2000, 255);
    Put(txtSNIncrement, fraGeneralDetails, 6350, 300, 400, 285);
    Put(cmdReset, fraGeneralDetails, 6850, 270, 1100, 345);
    Put(cmbAlertNumber, fraProgrammableOptions, 150, 5720, 3300, 315);
    Put(cmdTest, fraProgrammableOptions, 3550, 5700, 1300, 345);
    Put(cmdAdvanced, fraProgrammableOptions, 5650, 5700, 2300, 345);
    Put(cmdTx1Test, fraWirelessSettingsOptions, 4950, 2880, 1150, 345);
    Put(lblFrequencyAlignment, fraWirelessSettingsOptions, 150, 3990, 1300, 255);
    Put(txtFrequencyAlignment, fraWirelessSettingsOptions, 1500, 3950, 525, 285);
    Put(updFrequencyAlignment, fraWirelessSettingsOptions, 2025, 3950, 300, 285);
    Put(cmdFrequencyAlignment, fraWirelessSettingsOptions, 2500, 3920, 1100, 345);
    // The version is only shown: it is read-only and grey.
    txtVersion->setReadOnly(true);
    txtVersion->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
}

void KX_GEN_LQT33xxProgrammer::LoadDeviceControls() { UpdateDeviceOptions(); }

// Even a quiet identification can change gDetectedVersion, so both version-dependent captions are
// redone.
void KX_GEN_LQT33xxProgrammer::DeviceIdentifiedQuietly() {
    SetConfiguration4Caption();
    SetOption14Caption();
}

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

QWidget* KX_GEN_LQT33xxProgrammer::CustomAlertsReturnFocus() { return lvwGeneralOptions; }

// Checking the title also checks boxes 0 and 1 before enabling. Unchecking keeps every box's state
// and only disables them.
void KX_GEN_LQT33xxProgrammer::ConfigurationTitleClicked(bool checked) {
    if (checked) {
        chkDeviceConfiguration[0]->setChecked(true);
        chkDeviceConfiguration[1]->setChecked(true);
    }
    EnableDeviceConfiguration(checked);
}

bool KX_GEN_LQT33xxProgrammer::IsFeatureSupported(int feature) const {
    return PaFeatureOfDetected(feature);
}

// Covers boxes 0 to 11, so chkDeviceConfiguration must hold at least 12. Box 4 is handled apart:
// without feature 2 or 15 it is unchecked and disabled even when enabled is true.
void KX_GEN_LQT33xxProgrammer::EnableDeviceConfiguration(bool enabled) {
    cmdClearDeviceConfiguration->setEnabled(enabled);
    for (int i = 0; i < 12; ++i)
        if (i != 4) chkDeviceConfiguration[static_cast<size_t>(i)]->setEnabled(enabled);
    if (IsFeatureSupported(2) || IsFeatureSupported(15)) {
        chkDeviceConfiguration[4]->setEnabled(enabled);
    } else {
        chkDeviceConfiguration[4]->setChecked(false);
        chkDeviceConfiguration[4]->setEnabled(false);
    }
}

// Each step only unchecks or disables when its box is off. It never re-checks rows, and it enables
// only the Tx test, the FM list, the FM clear button and the FM label.
void KX_GEN_LQT33xxProgrammer::ApplyDeviceConfiguration() {
    OptionListModel* capcodes = models[kPaCapcodes];
    OptionListModel* fm = models[kPaFmRadio];
    OptionListModel* wireless = models[kPaWireless];
    RowEditor* wirelessEditor = editors[kPaWireless];
    // 1.
    UpdateDeviceOptions();
    // 2: 2-Way Intercom.
    if (!ConfigurationChecked(5))
        for (int row : {6, 7, 9, 10, 11}) wireless->SetChecked(row, false);
    cmdTx1Test->setEnabled(ConfigurationChecked(5));
    // 3, 4: rows that need the intercom and a feature.
    if (!(ConfigurationChecked(5) && IsFeatureSupported(7))) {
        wireless->SetChecked(8, false);
        capcodes->SetChecked(10, false);
    }
    if (!(ConfigurationChecked(5) && IsFeatureSupported(4))) capcodes->SetChecked(9, false);
    // 5: 2-Way Radio / Scan Freq.
    if (!ConfigurationChecked(6)) {
        wireless->SetChecked(13, false);
        wireless->SetChecked(14, false);
        wirelessEditor->combo->setEnabled(false);
        wirelessEditor->text->setEnabled(false);
    }
    // 6: Secondary Transceiver.
    if (!ConfigurationChecked(8)) {
        wireless->SetChecked(15, false);
        cmdSecondaryFrequencies->setEnabled(false);
    }
    // 7: FM Radio Receiver.
    const bool fmOn = ConfigurationChecked(10);
    lvwFMRadioOptions->setEnabled(fmOn);
    editors[kPaFmRadio]->clear->setEnabled(fmOn);
    editors[kPaFmRadio]->valueLabel->setEnabled(fmOn);
    if (!fmOn) {
        // Rows are 1-based, 1 to RowCount. The selection moves to row 1 only when the list has
        // rows.
        for (int row = 1; row <= fm->RowCount(); ++row) fm->SetChecked(row, false);
        if (fm->RowCount() > 0) fm->SetSelected(1);
        editors[kPaFmRadio]->combo->setEnabled(false);
        editors[kPaFmRadio]->text->setEnabled(false);
    }
    // 8.
    UpdateClearButtons();
}

void KX_GEN_LQT33xxProgrammer::SetConfiguration4Caption() {
    // With no version detected yet (gDetectedVersion 0 or below), the caption is "Solar Power
    // Mode", as it is for firmware with feature 15.
    const bool solar = gDetectedVersion <= 0 || IsFeatureSupported(15);
    chkDeviceConfiguration[4]->setText(solar ? QStringLiteral("Solar Power Mode")
                                             : QStringLiteral("Alphanumeric Display"));
    // The accessible name is copied so screen readers follow the changed caption.
    chkDeviceConfiguration[4]->setAccessibleName(chkDeviceConfiguration[4]->text());
}

void KX_GEN_LQT33xxProgrammer::SetOption14Caption() {
    SetPaOption14Caption(chkDeviceOptions[13], gDetectedVersion);
}

// After the read, each list shows or hides its editor by whether its selected row is checked, and
// the clear buttons are updated last.
void KX_GEN_LQT33xxProgrammer::ReadCommand() {
    if (!IdentifyAndCheck()) return;
    SetFocusSafe(lvwGeneralOptions);
    ReadDeviceSettings(UsesLegacyRun(gDetectedVersion));
    for (OptionListView* list : lists)
        ShowOptionEditor(list, list->Model()->Row(list->Model()->Selected()).checked);
    UpdateClearButtons();
}

bool KX_GEN_LQT33xxProgrammer::ReadDeviceSettings(bool legacy) {
    PaReadResult result;
    // result is captured by reference, so the second lambda sees what the first stored. The
    // captions are set inside the first one, right after the read has updated the detected
    // version.
    return RunReading(
        [&] {
            result = ReadPaController(models, txtSerialNumber->text(), legacy);
            SetConfiguration4Caption();
            SetOption14Caption();
            // The channel table's confirmation is kept when it was not read.
            return ReadOutcome{result.accepted, false, result.version, result.serial,
                               result.channelsConfirmed.value_or(ChannelFrequencyConfirmed())};
        },
        [&] {
            updFrequencyAlignment->setValue(result.alignment);
            // The text shown is the up-down's own value after setValue, not result.alignment, so
            // the text box and the up-down agree.
            ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
            fraDeviceConfiguration->SetBits(result.configuration);
            // This runs after SetBits so that box 4 is unchecked again when the firmware lacks
            // features 2 and 15. It also makes the enabled state follow the Program checkbox.
            EnableDeviceConfiguration(chkProgramDeviceConfiguration->isChecked());
            fraDeviceOptions->SetBits(result.options);
            mSecFrequencyCount = result.secondaryCount;
        });
}

QString KX_GEN_LQT33xxProgrammer::TransmitterBaudValue() const {
    return models[kPaWireless]->Row(9).value;  // "Tx Baud Rate"
}

void KX_GEN_LQT33xxProgrammer::ProgramCommand() {
    // 1-2: identify and check; the captions for the device.
    if (!IdentifyAndCheck()) return;
    SetConfiguration4Caption();
    SetOption14Caption();
    // 3-8: the Operation Preferences question, then the lists; the gates
    // come after the value tests.
    const bool intercom = ConfigurationChecked(5);
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        ListValuesCheck({.list = kPaGeneral,
                         .emptyMessage = "Please select or enter applicable value.",
                         .mayBeEmpty = {1}}),
        ListValuesCheck({.list = kPaCapcodes,
                         .capcodes = true,
                         .keeps =
                             [this, intercom](int r) {
                                 // Capcode rows 9 and 10 need the intercom box and feature 4 or 7,
                                 // as in ApplyDeviceConfiguration. For example, with the intercom
                                 // on and no feature 7, row 10 returns false.
                                 if (r == 9) return intercom && IsFeatureSupported(4);
                                 if (r == 10) return intercom && IsFeatureSupported(7);
                                 return true;
                             }}),
        ListValuesCheck({.list = kPaWireless,
                         .mayBeEmpty = {15},
                         .channelRows = {1, 2, 6, 7, 8, 13},
                         .keeps =
                             [this, intercom](int r) {
                                 // Wireless row 15 depends on feature 3 and row 14 on feature 14,
                                 // whatever the configuration boxes. Row 8 needs the intercom and
                                 // feature 7.
                                 if (r == 15) return IsFeatureSupported(3);
                                 if (r == 14) return IsFeatureSupported(14);
                                 if (r == 8) return intercom && IsFeatureSupported(7);
                                 return true;
                             }}),
        ListValuesCheck({.list = kPaFmRadio,
                         .configurationBox = 10,
                         .keeps = [this](int r) { return r < 2 || IsFeatureSupported(12); }}),
    };
    // Any failing check stops the run before the intercom question and before the device is
    // written.
    if (!PassProgramChecks(checks)) return;
    // 9: the intercom wall station / digital audio questions.
    if (ConfigurationChecked(5)) AskPaIntercomMode(chkDeviceOptions[13], gDetectedVersion);
    // 10-11: the run by firmware; the focus given back.
    ProgramKeepingFocus([&] { ProgramDeviceSettings(UsesLegacyRun(gDetectedVersion)); });
}

bool KX_GEN_LQT33xxProgrammer::ProgramDeviceSettings(bool legacy) {
    // legacy comes from UsesLegacyRun(gDetectedVersion) in ProgramCommand, and the same value
    // picks the read path in ReadCommand.
    return RunProgramming([&] { return ProgramPaController(models, *this, legacy); });
}

void KX_GEN_LQT33xxProgrammer::DeviceIdentified(bool accepted) {
    // The base handling runs first, and the captions then follow the version it has just
    // identified.
    ListProgrammerWindow::DeviceIdentified(accepted);
    SetConfiguration4Caption();
    SetOption14Caption();
}

std::vector<bool> KX_GEN_LQT33xxProgrammer::ConfigurationForWrite() {
    // Enabling all boxes first also unchecks box 4 on firmware without feature 2 or 15, so its bit
    // is always written as off there. The boxes stay enabled afterwards.
    EnableDeviceConfiguration(true);
    return ListProgrammerWindow::ConfigurationForWrite();
}

std::vector<bool> KX_GEN_LQT33xxProgrammer::OptionsForWrite(bool clearBox13) {
    // This unchecks box 13 on screen as well, so the cleared state stays after the write.
    if (clearBox13) chkDeviceOptions[13]->setChecked(false);
    std::vector<bool> bits;
    // One bit per option box, in box order, unchecked boxes included.
    for (QCheckBox* box : chkDeviceOptions) bits.push_back(box->isChecked());
    return bits;
}

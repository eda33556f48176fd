/*
 * Builds the legacy PA controller's programmer window. It combines the shared list programmer with
 * two option lists (options and capcodes) and a form of transceiver, security key, paired capcode
 * and notified device fields. FormBinder binds the form, and SecuredFields guards it behind
 * cmdEdit. The constructor builds the controls, then connects them, and LoadDeviceControls presets
 * them and keeps the transceiver frames closed until the unlock. Read runs ReadLegacyPaController
 * into both models, and ShowReadResult then fills the form. Program runs numbered checks and
 * questions before ProgramLegacyPaController, and RunFields, OptionsForWrite and SerialDigits
 * expose the form's state as plain values.
 */
#include "programmers/legacy_pa_controller/KX_GEN_SpeakerProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ComboHelpers.h"
#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/form/SecuredFields.h"
#include "programmers/framework/lists/ListWindowParts.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "programmers/legacy_pa_controller/LegacyPaTables.h"
#include "programmers/legacy_pa_controller/LegacyReader.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaControllerTables.h"
#include "programmers/pacontroller/PaOptionRules.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/RadioCombos.h"
#include "vocabulary/RadioLists.h"

namespace {

// clang-format off
const BitBoxFrameDecl kLegacyConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {150, 2950}, 250, 250, 2750};
// Like the intercom options frame, it names main and secondary panels and a scroll bar. Its clear
// button is "Clear Selected".
const BitBoxFrameDecl kLegacyOptionsFrame{
    "fraDeviceOptions", "     Programmable Device Options", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {50}, 50, 250, 5300, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

RowEditorNames ApplyOnLeave(RowEditorNames names) {
    // Takes the names by value and returns the changed copy, so it can wrap a braced list inline
    // in the layout below.
    names.applyOnLeave = true;
    return names;
}

// The capcode list runs from 2850 to 4950, and the value line starts 70 twips below it at 5020.
// The auto increment line sits under the value line at about 5440.
EditorPlaces LegacyCapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 2850, 7800, 2100);
    e.valueLabel = QRect(150, 5060, 1150, 255);
    e.text = QRect(1300, 5020, 900, 285);
    e.alertLabel = QRect(2300, 5060, 1000, 255);
    e.alertLevel = QRect(3300, 5020, 1250, 315);
    e.apply = QRect(4650, 5005, 1400, 345);
    e.clear = QRect(6150, 5005, 1800, 345);
    e.autoIncrement = QRect(150, 5440, 1900, 255);
    e.increment = QRect(2100, 5420, 400, 285);
    return e;
}

// Both lists sit directly in fraProgrammableOptions rather than in panels, and both use
// ApplyOnLeave names. The option list's editor line at 2420 sits under its list, which ends at
// 2350.
const ListWindowLayout& LegacyLayout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8100, 1150)},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 1400, 8100, 7600)}},
        {&kLegacyConfigurationFrame, &LegacyPaConfigurationBoxes(), QRect(8500, 100, 6000, 2350),
         QRect(), QRect(4500, 1900, 1350, 345)},
        {&kLegacyOptionsFrame, &PaOptionBoxes(), QRect(8500, 2600, 6000, 3000),
         QRect(150, 300, 5700, 2250), QRect(4150, 2600, 1700, 345)},
        {{&LegacyPaOptionList(), "fraProgrammableOptions",
          ApplyOnLeave({"lblProgrammableOptionsValue", "cmbProgrammableOptionsValue",
                        "txtProgrammableOptionsValue", "lblProgrammableOptionsNA",
                        "cmdApplyProgrammableOptions", "cmdClearProgrammableOptions"}),
          EditorLine(QRect(150, 250, 7800, 2100), 2420, 150, 1400, 2500, 2500,
                     QRect(4650, 2405, 1400, 345), QRect(6150, 2405, 1800, 345))},
         {&LegacyPaCapcodeList(), "fraProgrammableOptions",
          ApplyOnLeave({"lblProgrammableCapcodesValue", "cmbAlertLevel", "txtCapcode", nullptr,
                        "cmdApplyProgrammableCapcodes", "cmdClearProgrammableCapcodes"}),
          LegacyCapcodeEditor()}}};
    return layout;
}

// Given to SecuredFields as its edit question.
const QString kEditQuestion = QStringLiteral(
    "Modifying the secured fields may render the device inoperative.\r\n"
    "Are you sure you wish to modify these settings ?");

}  // namespace

KX_GEN_SpeakerProgrammer::KX_GEN_SpeakerProgrammer(QWidget* mainWindow)
    : ListProgrammerWindow(LegacyPaIdentity(), LegacyLayout(), mainWindow) {
    // Indexed by the kLegacy list positions, which follow the layout's two list entries.
    lvwProgrammableOptions = lists[kLegacyOptions];
    lvwProgrammableCapcodes = lists[kLegacyCapcodes];
    BuildOwnControls();
    // Connecting comes after building because the connections use the pointers BuildOwnControls
    // fills.
    ConnectOwnControls();
}

void KX_GEN_SpeakerProgrammer::BuildOwnControls() {
    BuildFormControls(this, pbxDetails, LegacyPaFormPlaces());
    // The title boxes sit over their frames' leading blanks.
    for (const TitledFrame& t : LegacyPaTitledFrames()) {
        // Get finds controls by object name, so each name must match the control built by
        // BuildFormControls.
        auto* frame = Get<QGroupBox>(t.frame);
        auto* box = Get<QCheckBox>(t.titleBox);
        box->setText(QString());
        // The check box's text is cleared so that only the box shows over the blanks at the start
        // of the frame's title.
        PlaceOverTitleBlanks(frame, box);
    }
    PutControl(cmdSupervisionTest, fraDeviceConfiguration, QRect(2950, 1900, 1450, 345));
    fraTransceiversCommonSettings = Get<QGroupBox>("fraTransceiversCommonSettings");
    fraPrimaryTransceiverSettings = Get<QGroupBox>("fraPrimaryTransceiverSettings");
    fraSecondaryTransceiverSettings = Get<QGroupBox>("fraSecondaryTransceiverSettings");
    fraAlphanumericDisplay = Get<QGroupBox>("fraAlphanumericDisplay");
    // The alphanumeric display frame is hidden here and is never shown in this file.
    fraAlphanumericDisplay->hide();
    chkProgramTransceiversCommonSettings = Get<QCheckBox>("chkProgramTransceiversCommonSettings");
    // The name is used with the double "r" as it stands, and it must match the control's object
    // name.
    chkProgramPrimaryTransceiverrSettings = Get<QCheckBox>("chkProgramPrimaryTransceiverrSettings");
    chkProgramSecondaryTransceiverSettings =
        Get<QCheckBox>("chkProgramSecondaryTransceiverSettings");
    chkProgramAlphanumericDisplay = Get<QCheckBox>("chkProgramAlphanumericDisplay");
    txtRx1Frequency = Get<QLineEdit>("txtRx1Frequency");
    txtRx1RSSI = Get<QLineEdit>("txtRx1RSSI");
    txtSecurityKey = Get<QLineEdit>("txtSecurityKey");
    chkPairedCapcode = Get<QCheckBox>("chkPairedCapcode");
    txtPairedCapcode = Get<QLineEdit>("txtPairedCapcode");
    chkProgramNotifiedDevice = Get<QCheckBox>("chkProgramNotifiedDevice");
    txtNotifyFrequency = Get<QLineEdit>("txtNotifyFrequency");
    txtNotifyCapcode = Get<QLineEdit>("txtNotifyCapcode");
    txtPLTone = Get<QLineEdit>("txtPLTone");
    cmbTxDeviation = Get<QComboBox>("cmbTxDeviation");
    cmbPower = Get<QComboBox>("cmbPower");
    cmbIFBandwidth = Get<QComboBox>("cmbIFBandwidth");
    cmbTxBaudRate = Get<QComboBox>("cmbTxBaudRate");
    txtTx1Frequency = Get<QLineEdit>("txtTx1Frequency");
    txtRx2Frequency = Get<QLineEdit>("txtRx2Frequency");
    txtTx2Frequency = Get<QLineEdit>("txtTx2Frequency");
    txtRx2RSSI = Get<QLineEdit>("txtRx2RSSI");
    cmdEdit = Get<QPushButton>("cmdEdit");
    cmdSecondaryFrequencies = Get<QPushButton>("cmdSecondaryFrequencies");
    cmdTx2Test = Get<QPushButton>("cmdTx2Test");
    // With autoDefault off, none of these buttons becomes the dialog's default button when it
    // takes focus.
    for (QPushButton* b : {cmdEdit, cmdSecondaryFrequencies, cmdTx2Test}) b->setAutoDefault(false);
    // The RSSI boxes only display values: ShowReadResult fills them, and nothing here makes them
    // editable.
    for (QLineEdit* rssi : {txtRx1RSSI, txtRx2RSSI}) SetTextBoxLocked(rssi, true);
    // Each dependency pairs a check box with the controls it governs. The paired capcode box
    // governs its text box, and the notified device box governs the notify capcode and frequency
    // labels and boxes.
    form_ = new FormBinder(
        this, LegacyPaFields(),
        {{"chkPairedCapcode", {"txtPairedCapcode"}, "txtPairedCapcode"},
         {"chkProgramNotifiedDevice",
          {"lblNotifyCapcode", "txtNotifyCapcode", "lblNotifyFrequency", "txtNotifyFrequency"},
          "txtNotifyFrequency"}});
    form_->Bind();
    // The secured fields wrap the bound form, so Bind runs first.
    secured_ = new SecuredFields(form_, cmdEdit);
    secured_->SetEditQuestion(kEditQuestion);
    secured_->SetEditFocus(txtRx1Frequency);
    // The unlock undoes what LoadDeviceControls closed: it shows the Rx1 RSSI pair and enables the
    // three transceiver frames and their program boxes.
    secured_->SetAfterUnlock([this] {
        for (QWidget* w : std::initializer_list<QWidget*>{Get<QLabel>("lblRx1RSSI"), txtRx1RSSI})
            w->show();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 fraTransceiversCommonSettings, fraPrimaryTransceiverSettings,
                 fraSecondaryTransceiverSettings, chkProgramTransceiversCommonSettings,
                 chkProgramPrimaryTransceiverrSettings, chkProgramSecondaryTransceiverSettings})
            w->setEnabled(true);
        // Power becomes editable only while the serial number box is not read-only. That same
        // state is what makes the power check in FieldChecks apply.
        if (!txtSerialNumber->isReadOnly()) cmbPower->setEnabled(true);
    });
}

void KX_GEN_SpeakerProgrammer::ConnectOwnControls() {
    connect(chkProgramTransceiversCommonSettings, &QCheckBox::toggled, this,
            &KX_GEN_SpeakerProgrammer::EnableCommonTransceiverFields);
    connect(chkProgramPrimaryTransceiverrSettings, &QCheckBox::toggled, this,
            &KX_GEN_SpeakerProgrammer::EnablePrimaryTransceiverFields);
    connect(chkProgramSecondaryTransceiverSettings, &QCheckBox::toggled, this,
            &KX_GEN_SpeakerProgrammer::EnableSecondaryTransceiverFields);
    connect(chkProgramAlphanumericDisplay, &QCheckBox::toggled, this,
            &KX_GEN_SpeakerProgrammer::EnableAlphanumericDisplayFields);
    connect(cmdSecondaryFrequencies, &QPushButton::clicked, this,
            [this] { OpenCompanion(QStringLiteral("KX_GEN_SecondaryFrequencies")); });
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_SpeakerProgrammer::ReadCommand);
    connect(cmdTx2Test, &QPushButton::clicked, this,
            &KX_GEN_SpeakerProgrammer::TestSecondaryTransmitter);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_SpeakerProgrammer::ProgramCommand);
    // Configuration box 5 is the box whose check also triggers the intercom questions at Program.
    connect(chkDeviceConfiguration[5], &QCheckBox::toggled, this,
            &KX_GEN_SpeakerProgrammer::NotifiedDeviceFollowsIntercom);
    // Every options box is connected, but PairedCapcodeFollowsOption9 reads only box 9, so each
    // toggle re-evaluates that single box.
    for (QCheckBox* box : chkDeviceOptions)
        connect(box, &QCheckBox::toggled, this,
                &KX_GEN_SpeakerProgrammer::PairedCapcodeFollowsOption9);
    // The capcode editor's auto increment stores the row at once.
    RowEditor* capcodes = editors[kLegacyCapcodes];
    // Uses clicked rather than toggled, so only a user's click stores the row, not a programmatic
    // change.
    connect(capcodes->autoIncrement, &QCheckBox::clicked, this, [capcodes] { capcodes->Apply(); });
}

void KX_GEN_SpeakerProgrammer::LoadDeviceControls() {
    // Service controls until the service view: a 7-digit serial number, the
    // alignment from -9 to +9.
    txtSerialNumber->setMaxLength(7);
    // The range and the "+0" text are presets that hold only until the service view.
    updFrequencyAlignment->setRange(-9, 9);
    txtFrequencyAlignment->setText(QStringLiteral("+0"));
    // Field presets.
    txtPLTone->setMaxLength(5);
    txtPLTone->setText(QStringLiteral("000.0"));
    // The PL tone stays locked until EnableCommonTransceiverFields(true) unlocks it from the
    // common settings box.
    SetTextBoxLocked(txtPLTone, true);
    for (QLineEdit* box :
         {txtRx1Frequency, txtTx1Frequency, txtRx2Frequency, txtTx2Frequency, txtNotifyFrequency}) {
        box->setMaxLength(8);
        box->setText(QStringLiteral("000.0000"));
    }
    // The Rx1 frequency stays locked, and its label stays disabled. SecuredFields has this box as
    // its edit focus.
    SetTextBoxLocked(txtRx1Frequency, true);
    Get<QLabel>("lblRx1Frequency")->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Get<QLabel>("lblRx1RSSI"), txtRx1RSSI})
        w->hide();
    // The frames closed; the transceiver frames wait for the unlock.
    EnableAlphanumericDisplayFields(false);
    EnableCommonTransceiverFields(false);
    EnablePrimaryTransceiverFields(false);
    // The frames and their program boxes are disabled after their fields are, and only the unlock
    // in BuildOwnControls re-enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             fraTransceiversCommonSettings, fraPrimaryTransceiverSettings,
             fraSecondaryTransceiverSettings, chkProgramTransceiversCommonSettings,
             chkProgramPrimaryTransceiverrSettings, chkProgramSecondaryTransceiverSettings})
        w->setEnabled(false);
    EnableSecondaryTransceiverFields(false);
    // The security key, the paired capcode and the notified device.
    txtSecurityKey->setMaxLength(3);
    txtSecurityKey->setText(ZeroPaddedDigits(QStringLiteral("274"), 3));
    for (QLineEdit* box : {txtPairedCapcode, txtNotifyCapcode}) {
        box->setMaxLength(7);
        // Pads whatever text the box already holds to seven digits.
        box->setText(ZeroPaddedDigits(box->text(), 7));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtPairedCapcode, chkPairedCapcode, chkProgramNotifiedDevice,
             Get<QLabel>("lblNotifyFrequency"), txtNotifyFrequency, Get<QLabel>("lblNotifyCapcode"),
             txtNotifyCapcode})
        w->setEnabled(false);
    // The radio lists.
    LoadLowMedHighCombo(cmbPower, 7);
    LoadDeviationCombo(cmbTxDeviation, 3, 5, 2);
    LoadIfBandwidthCombo(cmbIFBandwidth, 0);
    LoadRxBaudCombo(cmbTxBaudRate, -1);
    // Runs last, after every preset is in place.
    UpdateDeviceOptions();
}

void KX_GEN_SpeakerProgrammer::ShowFactorySettings() {
    ListProgrammerWindow::ShowFactorySettings();
    // Factory settings unlock the secured fields without going through cmdEdit, and the focus then
    // goes to the serial number.
    UnlockSecuredFields();
    SetFocusSafe(txtSerialNumber);
}

void KX_GEN_SpeakerProgrammer::UnlockSecuredFields() { secured_->Unlock(); }

void KX_GEN_SpeakerProgrammer::EnableCommonTransceiverFields(bool enabled) {
    for (QComboBox* combo : {cmbPower, cmbTxDeviation, cmbIFBandwidth, cmbTxBaudRate})
        combo->setEnabled(enabled);
    SetTextBoxLocked(txtPLTone, !enabled);
}

void KX_GEN_SpeakerProgrammer::EnablePrimaryTransceiverFields(bool enabled) {
    cmdSecondaryFrequencies->setEnabled(enabled);
    cmdTx1Test->setEnabled(enabled);
    // The Tx test button and the secondary frequencies button follow the primary frame's program
    // box together with the Tx1 frequency.
    SetTextBoxLocked(txtTx1Frequency, !enabled);
}

void KX_GEN_SpeakerProgrammer::EnableSecondaryTransceiverFields(bool enabled) {
    SetTextBoxLocked(txtRx2Frequency, !enabled);
    SetTextBoxLocked(txtTx2Frequency, !enabled);
    cmdTx2Test->setEnabled(enabled);
}

void KX_GEN_SpeakerProgrammer::EnableAlphanumericDisplayFields(bool enabled) {
    for (const char* name :
         {"cmbDisplayEffect", "cmbDisplayColor", "cmbDisplayTimeout", "cmbDisplayFont",
          "cmbDisplayAlignment", "cmbDisplaySlot", "cmbDisplaySlice"})
        Get<QComboBox>(name)->setEnabled(enabled);
}

void KX_GEN_SpeakerProgrammer::EnableDeviceConfiguration(bool enabled) {
    ListProgrammerWindow::EnableDeviceConfiguration(enabled);
    const bool pa =
        gDetectedModel == QLatin1String("LQT3385") || gDetectedModel == QLatin1String("LQT3355");
    if (pa && gDetectedVersion >= 4.0) {
        chkDeviceConfiguration[4]->setChecked(false);
        chkDeviceConfiguration[4]->setEnabled(false);
    }
}

bool KX_GEN_SpeakerProgrammer::IsFeatureSupported(int feature) const {
    return PaFeatureOfDetected(feature);
}

QWidget* KX_GEN_SpeakerProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_SpeakerProgrammer::AdvancedHiddenFocus() { return lvwProgrammableOptions; }

QWidget* KX_GEN_SpeakerProgrammer::CustomAlertsReturnFocus() { return lvwProgrammableOptions; }

void KX_GEN_SpeakerProgrammer::CommandButtonsEnabled(bool enabled) {
    // The secondary test waits with the other buttons; coming back, each
    // transceiver frame's fields and test button follow their own frame box.
    if (!enabled) {
        // Only the secondary test button is disabled here. The primary fields keep their state
        // while the buttons are off.
        cmdTx2Test->setEnabled(false);
        return;
    }
    // On re-enabling, each transceiver frame's fields and test button follow its own program box
    // rather than simply turning on.
    EnablePrimaryTransceiverFields(chkProgramPrimaryTransceiverrSettings->isChecked());
    EnableSecondaryTransceiverFields(chkProgramSecondaryTransceiverSettings->isChecked());
}

// The toggled value is ignored. The box is first unchecked and disabled, and it is re-enabled only
// from 4.19 and while box 5 is checked. Example: version 4.0 with box 5 on leaves it disabled.
void KX_GEN_SpeakerProgrammer::NotifiedDeviceFollowsIntercom() {
    chkProgramNotifiedDevice->setChecked(false);
    chkProgramNotifiedDevice->setEnabled(false);
    if (gDetectedVersion >= 4.19) chkProgramNotifiedDevice->setEnabled(ConfigurationChecked(5));
}

void KX_GEN_SpeakerProgrammer::PairedCapcodeFollowsOption9() {
    const bool on = chkDeviceOptions[9]->isChecked();
    chkPairedCapcode->setEnabled(on);
    // Turning box 9 off also clears the paired capcode box, so a hidden choice is not programmed.
    if (!on) chkPairedCapcode->setChecked(false);
}

void KX_GEN_SpeakerProgrammer::SetOption14Caption() {
    // Option 14 is box 13 because the labels count from 1.
    SetPaOption14Caption(chkDeviceOptions[13], gDetectedVersion);
}

void KX_GEN_SpeakerProgrammer::DeviceIdentifiedQuietly() { SetOption14Caption(); }

void KX_GEN_SpeakerProgrammer::ReadCommand() {
    ReadCommandWith([this] { return ReadDeviceSettings(); }, {kLegacyOptions, kLegacyCapcodes});
}

// result is shared by reference between the two lambdas: the first fills it from the read, and
// ShowReadResult then displays it. The caption is refreshed inside the read, so it follows the
// version just read.
bool KX_GEN_SpeakerProgrammer::ReadDeviceSettings() {
    LegacyReadResult result;
    return RunReading(
        [&] {
            result = ReadLegacyPaController(models[kLegacyOptions], models[kLegacyCapcodes],
                                            txtSerialNumber->text());
            SetOption14Caption();
            return ReadOutcome{result.accepted, false, result.version, result.serial, false};
        },
        [&] { ShowReadResult(result); });
}

void KX_GEN_SpeakerProgrammer::ShowReadResult(const LegacyReadResult& r) {
    // Optional fields overwrite a box only when the read returned them. The RSSI values, the
    // alignment and the security key are always set.
    auto setIf = [](QLineEdit* box, const std::optional<QString>& text) {
        if (text) box->setText(*text);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{
             Get<QLabel>("lblRx1Frequency"), txtRx1Frequency, Get<QLabel>("lblRx1RSSI"), txtRx1RSSI,
             Get<QLabel>("lblRx2RSSI"), txtRx2RSSI})
        w->show();
    setIf(txtRx1Frequency, r.rx1Frequency);
    txtRx1RSSI->setText(r.rx1Rssi);
    updFrequencyAlignment->setValue(r.alignment);
    txtFrequencyAlignment->setText(r.alignmentText);
    txtSecurityKey->setText(r.securityKey);
    setIf(txtPairedCapcode, r.pairedCapcode);
    setIf(txtNotifyFrequency, r.notifyFrequency);
    setIf(txtNotifyCapcode, r.notifyCapcode);
    fraDeviceConfiguration->SetBits(r.configuration);
    // EnableDeviceConfiguration is re-run after the bits are loaded so that the PA models' box 4
    // rule applies again over the bits just read.
    EnableDeviceConfiguration(chkProgramDeviceConfiguration->isChecked());
    fraDeviceOptions->SetBits(r.options);
    SelectComboItemByData(cmbPower, r.power);
    SelectComboItemByData(cmbTxDeviation, r.deviation);
    SelectComboItemByData(cmbIFBandwidth, r.ifBandwidth);
    setIf(txtTx1Frequency, r.tx1Frequency);
    setIf(txtRx2Frequency, r.rx2Frequency);
    setIf(txtTx2Frequency, r.tx2Frequency);
    // An entry the list does not hold ("2400") leaves the list as it was.
    if (r.txBaud && (r.txBaud->isEmpty() || cmbTxBaudRate->findText(*r.txBaud) >= 0))
        cmbTxBaudRate->setCurrentIndex(cmbTxBaudRate->findText(*r.txBaud));
    txtRx2RSSI->setText(r.rx2Rssi);
    // The secondary frequency count is kept so that RunFields can pass it to programming.
    mSecFrequencyCount = r.secondaryCount;
    setIf(txtPLTone, r.plTone);
}

std::vector<ProgramCheck> KX_GEN_SpeakerProgrammer::FieldChecks() {
    ProgramCheck paired;
    paired.applies = [this] { return chkPairedCapcode->isChecked(); };
    paired.fails = [this] {
        // Non-numeric text gives 0 from toLongLong and so fails. For example, "0000007" fails and
        // "0000008" passes.
        const long long n = txtPairedCapcode->text().trimmed().toLongLong();
        return n < 8 || n > 2097151;
    };
    paired.message = [] {
        return QStringLiteral("Capcode must be in the range of 0000008 to 2097151.");
    };
    paired.focus = [this] { SetFocusSafe(txtPairedCapcode); };
    ProgramCheck power;
    // Power is checked only while its combo is enabled. A current index below 0 means nothing is
    // selected.
    power.applies = [this] { return cmbPower->isEnabled(); };
    power.fails = [this] { return cmbPower->currentIndex() < 0; };
    power.message = [] { return QStringLiteral("Please select power level."); };
    power.focus = [this] { SetFocusSafe(cmbPower); };
    return {paired, power};
}

void KX_GEN_SpeakerProgrammer::ProgramCommand() {
    // 1-3: identify and check; option 14's caption for the device.
    if (!IdentifyAndCheck()) return;
    // The caption is set again here because IdentifyAndCheck may have found a new firmware
    // version.
    SetOption14Caption();
    // 4: options the firmware does not offer.
    if (!PassProgramChecks({UnsupportedOptionsCheck()})) return;
    // 5: the Rx frequency (its own message).
    if (!ValidateFrequencyText(txtRx1Frequency)) {
        SetFocusSafe(txtRx1Frequency);
        return;
    }
    // 6-9: the lists, the paired capcode, power.
    std::vector<ProgramCheck> checks = {
        ListValuesCheck({.list = kLegacyOptions, .mayBeEmpty = {kLegacyDateTime}}),
        ListValuesCheck({.list = kLegacyCapcodes, .capcodes = true})};
    for (ProgramCheck& c : FieldChecks()) checks.push_back(std::move(c));
    if (!PassProgramChecks(checks)) return;
    // 10: the intercom questions.
    if (ConfigurationChecked(5)) AskPaIntercomMode(chkDeviceOptions[13], gDetectedVersion);
    // 11-12: fields the firmware does not take are refused and rewritten.
    const bool paModel =
        gDetectedModel == QLatin1String("LQT3355") || gDetectedModel == QLatin1String("LQT3385");
    ProgramCheck tx2;
    tx2.applies = [this, paModel] {
        return paModel && gDetectedVersion >= 5.0 &&
               chkProgramSecondaryTransceiverSettings->isChecked();
    };
    // From 5.0 the secondary Tx frequency must stay "000.0000". The focus callback writes that
    // value back, so a second Program passes this check.
    tx2.fails = [this] { return txtTx2Frequency->text() != QLatin1String("000.0000"); };
    tx2.message = [] {
        return QStringLiteral(
            "Secondary Transceiver Tx Frequency field is not applicable to the detected "
            "version.\r\nPlease use Primary Transceiver Tx Frequency field.");
    };
    tx2.focus = [this] {
        txtTx2Frequency->setText(QStringLiteral("000.0000"));
        SetFocusSafe(txtTx2Frequency);
    };
    ProgramCheck pl;
    pl.applies = [this, paModel] {
        return paModel && gDetectedVersion < 5.0 &&
               chkProgramTransceiversCommonSettings->isChecked();
    };
    // Before 5.0 the PL tone must read "110.0". For example, at 4.5 with common settings checked,
    // "123.0" is refused and rewritten to "110.0".
    pl.fails = [this] { return txtPLTone->text() != QLatin1String("110.0"); };
    pl.message = [] {
        return QStringLiteral("PL Tone is not programmable on the detected version.");
    };
    pl.focus = [this] {
        txtPLTone->setText(QStringLiteral("110.0"));
        SetFocusSafe(txtPLTone);
    };
    if (!PassProgramChecks({tx2, pl})) return;
    // 13: the run, the list focused before and after it.
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); }, lvwProgrammableOptions);
}

bool KX_GEN_SpeakerProgrammer::ProgramDeviceSettings() {
    const bool done = RunProgramming([this] {
        return ProgramLegacyPaController(models[kLegacyOptions], models[kLegacyCapcodes], *this);
    });
    // The caption is refreshed whether or not the run succeeded.
    SetOption14Caption();
    return done;
}

std::vector<bool> KX_GEN_SpeakerProgrammer::OptionsForWrite(bool clearBox13) {
    // Clearing box 13 changes the window's own check box, so the change shows there as well as in
    // the bits returned.
    if (clearBox13) chkDeviceOptions[13]->setChecked(false);
    return OptionBits();
}

// Returns the box's maximum length, which LoadDeviceControls sets to 7.
int KX_GEN_SpeakerProgrammer::SerialDigits() const { return txtSerialNumber->maxLength(); }

LegacyRunFields KX_GEN_SpeakerProgrammer::RunFields() const {
    LegacyRunFields f;
    f.securityKey = txtSecurityKey->text();
    // True only while the Rx1 box is both shown and not read-only.
    f.rx1Open = txtRx1Frequency->isVisible() && !txtRx1Frequency->isReadOnly();
    f.rx1Frequency = txtRx1Frequency->text();
    f.programNotified = chkProgramNotifiedDevice->isChecked();
    f.notifyFrequency = txtNotifyFrequency->text();
    f.notifyCapcode = txtNotifyCapcode->text();
    f.programPaired = chkPairedCapcode->isChecked();
    f.pairedCapcode = txtPairedCapcode->text();
    f.programCommon = chkProgramTransceiversCommonSettings->isChecked();
    auto code = [](const QComboBox* combo) {
        // Gives -1 when nothing is selected, and otherwise the selected item's data as an int.
        return combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
    };
    f.power = code(cmbPower);
    f.deviation = code(cmbTxDeviation);
    f.ifBandwidth = code(cmbIFBandwidth);
    f.txBaud = cmbTxBaudRate->currentText();
    f.plTone = txtPLTone->text();
    // Tells programming whether the PL tone was still locked, meaning the common settings box had
    // not unlocked it.
    f.plLocked = txtPLTone->isReadOnly();
    f.programPrimary = chkProgramPrimaryTransceiverrSettings->isChecked();
    f.tx1Frequency = txtTx1Frequency->text();
    f.programSecondary = chkProgramSecondaryTransceiverSettings->isChecked();
    f.rx2Frequency = txtRx2Frequency->text();
    f.tx2Frequency = txtTx2Frequency->text();
    f.programAlphanumeric = chkProgramAlphanumericDisplay->isChecked();
    f.secondaryCount = mSecFrequencyCount;
    return f;
}

QString KX_GEN_SpeakerProgrammer::TransmitterBaudValue() const {
    return cmbTxBaudRate->currentText();
}

void KX_GEN_SpeakerProgrammer::TestSecondaryTransmitter() {
    TestTransmissionSpec spec;
    // The device is identified once, by the test itself.
    spec.supported = LegacyTx2Offered;
    // The refusal repeats the Program check's message and its reset of the Tx2 frequency to
    // "000.0000".
    spec.refusal = [this] {
        ShowMessage(QStringLiteral("Secondary Transceiver Tx Frequency field is not applicable to "
                                   "the detected version.\r\nPlease use Primary Transceiver Tx "
                                   "Frequency field."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        txtTx2Frequency->setText(QStringLiteral("000.0000"));
        SetFocusSafe(txtTx2Frequency);
    };
    // The start text is the current baud value passed through PagerBaudText, with "2" appended.
    // The stop text is "02".
    spec.start = [this] { return PagerBaudText(TransmitterBaudValue(), false) + "2"; };
    spec.stop = QStringLiteral("02");
    spec.message = [this] {
        return QStringLiteral("Testing Secondary Tx at ") + TransmitterBaudValue() +
               QStringLiteral(" bps...");
    };
    spec.pingFailure = TestPingFailure::CommunicationError;
    TestTransmission(spec);
}

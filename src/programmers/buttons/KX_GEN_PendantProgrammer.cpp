/*
 * Builds the HNZ pendant programmer window, binds its fields and routes its buttons to the pendant
 * read, program, reset and test routines. The constructor places the frame controls and builds the
 * form from pendant::Layout, then binds the pendant field table and enable rules through
 * FormBinder and hands the Edit button to SecuredFields, and only then connects the signals. Load
 * configures and locks the controls in numbered steps, fills the combos, ends in the service view
 * through ShowFactorySettings and sets loaded_ last. The read and program runs call the pendant::
 * routines with the callbacks from Hooks, which let a run enable the window, enable a named
 * control or select a combo entry by its text.
 */
#include "programmers/buttons/KX_GEN_PendantProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/BusyPointer.h"
#include "core/FrequencyRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/buttons/PendantForm.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/form/SecuredFields.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/RadioCombos.h"
#include "vocabulary/RadioLists.h"

using platform::PlaceTwips;

namespace {

// The row control's name as a QString, copied from the bytes RowControl keeps alive; for example
// base "txtCapcode" and row 2 give "txtCapcode_2".
QString PendantRowName(const char* base, int row) {
    return QString::fromLatin1(pendant::RowControl(base, row));
}

}  // namespace

KX_GEN_PendantProgrammer::KX_GEN_PendantProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(pendant::WindowIdentity(), mainWindow) {
    // BuildControls has to come first: the binder, SecuredFields and every Get look controls up by
    // object name, and findChild returns null for a control that has not been created yet.
    BuildControls();
    form_ = new FormBinder(this, pendant::Fields(), pendant::EnableRules());
    form_->Bind();
    // SecuredFields gets the bound form and the Edit button; the fields marked secured in
    // pendant::Fields are the frequency, deviation and power.
    secured_ = new SecuredFields(form_, Get<QPushButton>(QStringLiteral("cmdEdit")));
    ConnectControls();
}

void KX_GEN_PendantProgrammer::BuildControls() {
    // Sizes are in twips: the menu strip and the toolbar share the top 390 twips, and the details
    // box starts just below them at 405.
    PlaceTwips(clbMenu, 0, 0, 9310, 390);
    PlaceTwips(tlbMenu, 0, 0, 9310, 390);
    PlaceTwips(pbxDetails, 0, 405, 9310, 6050);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();
    FormLayoutStyle style;
    style.boldCaptions = true;
    // Every control in pendant::Layout is created under the parent it names, with the frame and
    // panel captions in bold.
    BuildFormControls(this, pbxDetails, pendant::Layout(), style);
}

void KX_GEN_PendantProgrammer::ConnectControls() {
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_PendantProgrammer::ReadClicked);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_PendantProgrammer::ProgramClicked);
    // The pendant's own reset and test in place of the programmers' common ones.
    disconnect(cmdReset, &QPushButton::clicked, nullptr, nullptr);
    connect(cmdReset, &QPushButton::clicked, this, &KX_GEN_PendantProgrammer::ResetClicked);
    connect(Get<QPushButton>(QStringLiteral("cmdTxTest")), &QPushButton::clicked, this,
            &KX_GEN_PendantProgrammer::TestClicked);
    // toggled fires when the box is checked and when it is cleared; ContinuousModeClicked acts
    // only when it is cleared.
    connect(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode")), &QCheckBox::toggled,
            this, &KX_GEN_PendantProgrammer::ContinuousModeClicked);
}

void KX_GEN_PendantProgrammer::Load() {
    // 1.
    PositionBelowMainForm(this);
    // 2.
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(txtDevice, true);
    SetTextBoxLocked(txtSerialNumber, true);
    // Padded to 8 digits, the width of txtSerialNumber in block 01.
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    // 3.
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    // The serial increment is a two-digit value, like the capcode increments that are set to "01"
    // further down.
    txtSNIncrement->setText(QStringLiteral("01"));
    cmdReset->hide();
    InitAlignmentControls();
    // 4.
    auto* txtFrequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    SetTextBoxLocked(txtFrequency, true);
    // The frequency is shown locked; it is one of the secured fields in pendant::Fields.
    txtFrequency->setText(QStringLiteral("462.7500"));
    // Power and deviation start disabled and locked; in the service view UnlockSecuredFields
    // unlocks the secured fields and shows these combos.
    for (const char* name : {"cmbPower", "cmbDeviation"}) {
        auto* combo = Get<QComboBox>(QString::fromLatin1(name));
        combo->setEnabled(false);
        SetComboLocked(combo, true);
    }
    auto* cmdTxTest = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    cmdTxTest->hide();
    cmdTxTest->setEnabled(false);
    Get<QWidget>(QStringLiteral("cmbBaudRate"))->setEnabled(false);
    Get<QWidget>(QStringLiteral("cmbPagerType"))->setEnabled(false);
    // 5.
    for (int n = 0; n < pendant::kCapcodeRows; ++n) {
        auto* capcode = Get<QLineEdit>(PendantRowName("txtCapcode", n));
        capcode->setEnabled(false);
        // Seven digits, the width of txtCapcode in block 05.
        capcode->setText(ZeroPaddedDigits(capcode->text(), 7));
        Get<QWidget>(PendantRowName("chkAutoIncrement", n))->setEnabled(false);
        auto* increment = Get<QLineEdit>(PendantRowName("txtIncrement", n));
        increment->setEnabled(false);
        increment->setText(QStringLiteral("01"));
        Get<QWidget>(PendantRowName("lblMessage", n))->setEnabled(false);
        Get<QWidget>(PendantRowName("txtMessage", n))->setEnabled(false);
    }
    // 6.
    LoadLowMedHighCombo(Get<QComboBox>(QStringLiteral("cmbPower")), 1);
    LoadDeviationCombo(Get<QComboBox>(QStringLiteral("cmbDeviation")), 1, 9, 4);
    // The IF bandwidth label and combo stay hidden, but the combo is still loaded, because block
    // 03 reads and writes cmbIFBandwidth.
    Get<QWidget>(QStringLiteral("cmbIFBandwidth"))->hide();
    Get<QWidget>(QStringLiteral("lblIFBandwidth"))->hide();
    LoadIfBandwidthCombo(Get<QComboBox>(QStringLiteral("cmbIFBandwidth")), 0);
    LoadRxBaudCombo(Get<QComboBox>(QStringLiteral("cmbBaudRate")), 0);
    LoadPagerClassCombo(Get<QComboBox>(QStringLiteral("cmbPagerType")), 0, false);
    // 7.
    LoadToolbarPictures();
    // 8.
    ShowFactorySettings();
    // Set only after every step, the service view included, has run, so Loaded is false during the
    // opening sequence.
    loaded_ = true;
}

void KX_GEN_PendantProgrammer::ShowFactorySettings() {
    ShowSerialServiceControls();
    auto* cmdTxTest = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    cmdTxTest->show();
    cmdTxTest->setEnabled(true);
    UnlockSecuredFields();
    SetFocusSafe(txtSerialNumber);
}

void KX_GEN_PendantProgrammer::UnlockSecuredFields() {
    secured_->Unlock();
    for (const char* name : {"lblPower", "cmbPower", "cmbDeviation"})
        Get<QWidget>(QString::fromLatin1(name))->show();
}

void KX_GEN_PendantProgrammer::ContinuousModeClicked() {
    // Nothing happens when the box is checked. On clearing it, the reset-before-programming box is
    // cleared too, but only while the Reset button is visible and enabled, and Load hides that
    // button.
    if (form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    if (!cmdReset->isHidden() && cmdReset->isEnabled())
        form_->SetChecked(QStringLiteral("chkContinuousProgrammingModeReset"), false);
}

// Built fresh for each run. The callbacks capture this, so they must not outlive the window; a
// name with no matching control is skipped, and text missing from a combo gives findText -1, which
// clears the selection.
pendant::PendantHooks KX_GEN_PendantProgrammer::Hooks() {
    pendant::PendantHooks hooks;
    hooks.enableWindow = [this](bool enabled) { setEnabled(enabled); };
    hooks.enableControl = [this](const QString& field, bool enabled) {
        if (QWidget* w = Get<QWidget>(field)) w->setEnabled(enabled);
    };
    hooks.selectText = [this](const QString& field, const QString& text) {
        if (auto* combo = Get<QComboBox>(field)) combo->setCurrentIndex(combo->findText(text));
    };
    return hooks;
}

bool KX_GEN_PendantProgrammer::ReadDeviceSettings() {
    UseOwnAcceptedDevices();
    return pendant::ReadDeviceSettings(*form_, Hooks());
}

bool KX_GEN_PendantProgrammer::ProgramDeviceSettings() {
    UseOwnAcceptedDevices();
    return pendant::ProgramDeviceSettings(*form_, Hooks(), mProgrammingFailed);
}

void KX_GEN_PendantProgrammer::ReadClicked() {
    ReadDeviceSettings();
    // After a read, focus goes to the baud rate check box, the first control of Programmable
    // Options.
    SetFocusSafe(Get<QWidget>(QStringLiteral("chkProgramBaudType")));
}

// The frequency is checked first and on its own. Each ProgramCheck then gives whether it applies,
// whether the value fails, its message and where focus goes, and the whole list is handed to
// PassProgramChecks.
bool KX_GEN_PendantProgrammer::PassChecks() {
    auto* frequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    if (!ValidateFrequencyText(frequency)) {
        SetFocusSafe(frequency);
        return false;
    }
    std::vector<ProgramCheck> checks;
    // A list is looked at only while the user can choose in it.
    for (const auto& [name, message] :
         {std::pair{"cmbPower", "Please select power level."},
          std::pair{"cmbDeviation", "Please select deviation value."}}) {
        auto* combo = Get<QComboBox>(QString::fromLatin1(name));
        checks.push_back({[combo] { return combo->isEnabled(); },
                          [combo] { return combo->currentIndex() < 0; },
                          [text = QString::fromLatin1(message)] { return text; },
                          [combo] { SetFocusSafe(combo); }});
    }
    for (int n = 0; n < pendant::kCapcodeRows; ++n) {
        auto* program = Get<QCheckBox>(PendantRowName("chkProgramCapcode", n));
        auto* capcode = Get<QLineEdit>(PendantRowName("txtCapcode", n));
        checks.push_back(
            {[program] { return program->isChecked(); },
             [capcode] {
                 // toLongLong yields 0 for empty or non-digit text, so such a capcode fails as
                 // below 8; "0000007" fails, "0000008" and "2097151" pass, "2097152" fails.
                 const long long value = capcode->text().trimmed().toLongLong();
                 return value < 8 || value > 2097151;
             },
             [] { return QStringLiteral("Capcode must be in the range of 0000008 to 2097151."); },
             [capcode] { SetFocusSafe(capcode); }});
    }
    return PassProgramChecks(checks);
}

void KX_GEN_PendantProgrammer::ProgramClicked() {
    if (!IdentifyAndCheck()) return;
    if (!PassChecks()) return;
    // The result of this first run is passed to ProgramContinuously.
    const bool first = ProgramDeviceSettings();
    // The box is read once, after the first run.
    if (!form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    ContinuousSpec spec;
    spec.pingEvery = 10;
    spec.reidentify = true;
    spec.program = [this] { return ProgramDeviceSettings(); };
    // When a continuous run is refused, focus returns to the baud rate check box.
    spec.refusalFocus = [this] {
        SetFocusSafe(Get<QWidget>(QStringLiteral("chkProgramBaudType")));
    };
    ProgramContinuously(spec, first);
}

void KX_GEN_PendantProgrammer::ResetClicked() {
    FormResetSpec spec;
    spec.wake.firstPingTicks = 10;
    spec.wake.holdPrompt = pendant::kHoldPromptText;
    spec.wake.pings = 5;
    spec.wake.pingTicks = 10;
    spec.wake.silentWhenAbsent = true;
    spec.wordTicks = 40;
    spec.pauseTicks = 10;
    // The version box takes the focus both when the reset asks and when it ends.
    spec.askFocus = txtVersion;
    spec.endFocus = txtVersion;
    ResetFormDevice(spec);
}

void KX_GEN_PendantProgrammer::TestClicked() {
    auto* baud = Get<QComboBox>(QStringLiteral("cmbBaudRate"));
    TestTransmissionSpec spec;
    // The start command is the pager baud code for the selected rate, or "5" when it has none,
    // followed by "1"; with no code the command is "51".
    spec.start = [baud] {
        const QString code = PagerBaudText(baud->currentText(), false);
        return (code.isEmpty() ? QStringLiteral("5") : code) + QStringLiteral("1");
    };
    spec.stop = QStringLiteral("01");
    spec.message = [baud] {
        return QStringLiteral("Testing Tx at ") + baud->currentText() + QStringLiteral(" bps...");
    };
    spec.supported = [] {
        return pendant::TestTransmissionSupported(gDetectedModel, gDetectedVersion);
    };
    // The window is held while the test runs, so no Read starts in the middle.
    spec.disableWindow = true;
    spec.pingFailure = TestPingFailure::MarkStepFailed;
    TestTransmission(spec);
}

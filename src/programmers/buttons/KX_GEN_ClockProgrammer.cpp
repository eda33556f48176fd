/*
 * Builds the sync clock programmer window and drives its read, program and factory-reset runs. The
 * constructor builds the controls from the syncclock layout, binds them to the syncclock fields
 * and enable rules through a FormBinder, then wires the buttons; Load then sets the starting
 * states. Read and Program hand the form, with this window as the hooks, to the syncclock runs.
 * Program first checks the frequency and the three list selections, and can repeat in continuous
 * mode. UpdateModeOptions keeps the battery, no-sync and compatibility boxes consistent with the
 * selected mode.
 */
#include "programmers/buttons/KX_GEN_ClockProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "core/BusyPointer.h"
#include "core/FrequencyRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/buttons/ClockForm.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/RadioCombos.h"

using platform::PlaceTwips;

// Order matters: the controls must exist before Bind attaches fields to them, and ConnectControls
// uses form_ and the built controls, so it comes last. Positions are in twips.
KX_GEN_ClockProgrammer::KX_GEN_ClockProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(syncclock::WindowIdentity(), mainWindow) {
    PlaceTwips(clbMenu, 0, 0, 8510, 390);
    PlaceTwips(tlbMenu, 30, 30, 8385, 330);
    PlaceTwips(pbxDetails, 0, 405, 8510, 3700);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();
    FormLayoutStyle style;
    style.boldCaptions = true;
    BuildFormControls(this, pbxDetails, syncclock::Layout(), style);
    form_ = new FormBinder(this, syncclock::Fields(), syncclock::EnableRules());
    form_->Bind();
    ConnectControls();
}

void KX_GEN_ClockProgrammer::ConnectControls() {
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_ClockProgrammer::ReadClicked);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_ClockProgrammer::ProgramClicked);
    // The clock's own reset in place of the programmers' common one.
    disconnect(cmdReset, &QPushButton::clicked, nullptr, nullptr);
    connect(cmdReset, &QPushButton::clicked, this, &KX_GEN_ClockProgrammer::ResetClicked);
    connect(Get<QCheckBox>(QStringLiteral("chkMode")), &QCheckBox::toggled, this,
            &KX_GEN_ClockProgrammer::UpdateModeOptions);
    form_->Follow(QStringLiteral("cmbMode"), [this] { UpdateModeOptions(); });
    connect(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode")), &QCheckBox::toggled,
            this, [this](bool checked) {
                // Clearing continuous mode also clears its reset option, so that option is never
                // left set alone.
                if (!checked)
                    form_->SetChecked(QStringLiteral("chkContinuousProgrammingModeReset"), false);
            });
}

void KX_GEN_ClockProgrammer::Load() {
    // 1-2.
    PositionBelowMainForm(this);
    PaintLikeDetails({Get<QWidget>(QStringLiteral("pbxDummy_0"))});
    // 3.
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(Get<QLineEdit>(QStringLiteral("txtDevice")), true);
    for (const char* name : {"lblRSSI", "txtRSSI"}) Get<QWidget>(QString::fromLatin1(name))->hide();
    InitAlignmentControls();
    // 4.
    SetTextBoxLocked(txtSerialNumber, true);
    // Pads the serial number to eight digits.
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    txtSNIncrement->setText(QStringLiteral("01"));
    cmdReset->hide();
    // 5.
    auto* txtFrequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    // An all-zero frequency with the box left unlocked, so the user types a value.
    txtFrequency->setText(QStringLiteral("000.0000"));
    SetTextBoxLocked(txtFrequency, false);
    // 6: the lists, only the deviation with a selection.
    auto* deviation = Get<QComboBox>(QStringLiteral("cmbRxDeviation"));
    deviation->setEnabled(false);
    LoadDeviationCombo(deviation, 1, 9, 4);
    auto* compatibility = Get<QComboBox>(QStringLiteral("cmbCompatibility"));
    compatibility->setEnabled(false);
    LoadClockFamilyCombo(compatibility, -1, false);
    auto* mode = Get<QComboBox>(QStringLiteral("cmbMode"));
    mode->setEnabled(false);
    LoadClockTypeCombo(mode, -1, false);
    // 7.
    for (const char* name : {syncclock::kLowBatteryBox, syncclock::kNoSyncBox, "chkCompatibility"})
        Get<QWidget>(QString::fromLatin1(name))->setEnabled(false);
    // 8.
    LoadToolbarPictures();
    // 9.
    ShowFactorySettings();
    // Set only after every step above has run.
    loaded_ = true;
}

void KX_GEN_ClockProgrammer::ShowFactorySettings() {
    ShowSerialServiceControls();
    SetFocusSafe(Get<QWidget>(QStringLiteral("txtFrequency")));
}

// Runs when chkMode is toggled and when cmbMode changes, and does nothing while no mode is
// selected. For an analog mode, the low battery and no-sync boxes are offered only while chkMode
// is checked, and compatibility is cleared and disabled. For a digital mode, the two boxes are
// cleared and disabled, and compatibility is enabled.
void KX_GEN_ClockProgrammer::UpdateModeOptions() {
    auto* mode = Get<QComboBox>(QStringLiteral("cmbMode"));
    if (!mode || mode->currentIndex() < 0) return;
    const bool analog = !syncclock::IsDigitalMode(mode->currentData().toInt());
    const bool modeChecked = form_->Checked(QStringLiteral("chkMode"));
    for (const char* name : {syncclock::kLowBatteryBox, syncclock::kNoSyncBox}) {
        auto* box = Get<QCheckBox>(QString::fromLatin1(name));
        box->setEnabled(analog && modeChecked);
        if (!analog) box->setChecked(false);
    }
    auto* compatibility = Get<QCheckBox>(QStringLiteral("chkCompatibility"));
    if (analog) compatibility->setChecked(false);
    compatibility->setEnabled(!analog);
}

void KX_GEN_ClockProgrammer::SetBusy(bool busy) { runHold_.Set(busy); }

void KX_GEN_ClockProgrammer::FocusField(const QString& field) {
    // A widget in a disabled window cannot take the focus, so the window is enabled first.
    SetBusy(false);  // the focus reaches an enabled window
    SetFocusSafe(Get<QWidget>(field));
}

bool KX_GEN_ClockProgrammer::ReadDeviceSettings() {
    // Called before each run, just as in ProgramDeviceSettings.
    UseOwnAcceptedDevices();
    return syncclock::ReadDeviceSettings(*form_, *this);
}

bool KX_GEN_ClockProgrammer::ProgramDeviceSettings() {
    UseOwnAcceptedDevices();
    return syncclock::ProgramDeviceSettings(*form_, *this);
}

void KX_GEN_ClockProgrammer::ReadClicked() {
    // The result is not used; the focus goes back to the frequency either way.
    ReadDeviceSettings();
    SetFocusSafe(Get<QWidget>(QStringLiteral("txtFrequency")));
}

void KX_GEN_ClockProgrammer::ProgramClicked() {
    auto* frequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    if (!ValidateFrequencyText(frequency)) {
        SetFocusSafe(frequency);
        return;
    }
    std::vector<ProgramCheck> checks;
    // Each check fails when its box is checked but its list has no selection. The failing check
    // shows its message and focuses the list.
    for (const auto& [box, list, message] :
         {std::tuple{"chkRxDeviation", "cmbRxDeviation", "Please select Rx deviation value."},
          std::tuple{"chkMode", "cmbMode", "Please select Mode."},
          std::tuple{"chkCompatibility", "cmbCompatibility",
                     "Please select Digital Clock Compatibility."}}) {
        auto* check = Get<QCheckBox>(QString::fromLatin1(box));
        auto* combo = Get<QComboBox>(QString::fromLatin1(list));
        checks.push_back({[check] { return check->isChecked(); },
                          [combo] { return combo->currentIndex() < 0; },
                          [text = QString::fromLatin1(message)] { return text; },
                          [combo] { SetFocusSafe(combo); }});
    }
    if (!PassProgramChecks(checks)) return;
    // The first run's result is handed on to ProgramContinuously, which repeats the run while
    // continuous mode is checked.
    const bool first = ProgramDeviceSettings();
    if (!form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    ContinuousSpec spec;
    spec.pingEvery = 10;
    spec.program = [this] { return ProgramDeviceSettings(); };
    ProgramContinuously(spec, first);
}

void KX_GEN_ClockProgrammer::ResetClicked() {
    // One ping of 20 ticks, then the identification and its check: a device
    // this window does not accept is never reset.
    FormResetSpec spec;
    spec.question = "Are you sure you want to reset the clock to the factory defaults?";
    spec.wake.firstPingTicks = 0;
    spec.wake.pings = 1;
    spec.wake.pingTicks = 20;
    spec.wake.silentWhenAbsent = false;
    spec.wordTicks = 20;
    spec.pauseTicks = 0;
    // The version box takes the focus both when the question is asked and when the reset ends.
    spec.askFocus = txtVersion;
    spec.endFocus = txtVersion;
    ResetFormDevice(spec);
}
